#include "grep/GrepWin.h"

#include <QCloseEvent>
#include <QCursor>

#include "grep/GrepSettings.h"
#include "grep/Options.h"
#include "grep/SearchRun.h"
#include "platform/app/Application.h"
#include "platform/controls/Loadable.h"
#include "platform/controls/TByteLengthValidator.h"
#include "platform/core/Bytes.h"
#include "platform/core/Exception.h"
#include "platform/core/ShortString.h"
#include "platform/shell/Shell.h"

TGrepForm* GrepForm = nullptr;
std::string BrowserProgram;
TGrepEngine* GrepEngine = nullptr;

namespace {

constexpr int kMinimumWidth = 441;
constexpr int kMinimumHeight = 363;
constexpr int kShowNormal = 1;

using orv::Bytes;
using orv::Shown;

}  // namespace

TGrepForm::TGrepForm(QWidget* parent) : orv::TForm(parent) {
    setupUi(this);
    orv::FormLoaded(this);
    // The engine takes the expression as a short string of 255 bytes.
    ExpressionEdit1->setValidator(new orv::TByteLengthValidator(int(orv::kShortStringMax), ExpressionEdit1));
}

TGrepForm::~TGrepForm() = default;

void TGrepForm::FormResize() {
    orv::Guard([&] {
        if (Width() < kMinimumWidth) setWidth(kMinimumWidth);
        if (Height() < kMinimumHeight) setHeight(kMinimumHeight);
        // The panels follow their alignment; lay them out now rather than wait for a
        // nested resize that the window system may deliver later, or never.
        LayoutPanels();
        Outline1->setGeometry(8, 24, ListPanel->width() - 16, ListPanel->height() - 31);
        DirectoryListBox1->resize(DirectoryListBox1->width(), DirPanel->height() - 71);
    });
}

void TGrepForm::FilterComboBox1Change() {
    orv::Guard([&] { FilterEdit->setText(FilterComboBox1->Mask()); });
}

void TGrepForm::ExpressionEdit1Change() {
    orv::Guard([&] { CaseCheckBox->setEnabled(!ExpressionEdit1->text().isEmpty()); });
}

void TGrepForm::CloseBtnClick() {
    orv::Guard([&] { close(); });
}

void TGrepForm::closeEvent(QCloseEvent* event) {
    // Once the window is gone nobody could see or stop a running search: closing stops it
    // (the file being scanned is finished) and the program ends when the run has returned.
    if (TSearchRun::Current()) StopBtn->setEnabled(false);
    orv::TForm::closeEvent(event);
}

// ---- Search run ----

void TGrepForm::SearchBtnClick() {
    orv::Guard([&] {
        if (TSearchRun::Current()) return;  // one run at a time, whatever reaches this handler
        StopBtn->setEnabled(true);
        SearchBtn->setEnabled(false);
        SearchItem->setEnabled(false);
        try {
            DoSearch();
        } catch (...) {
            BecomeIdle();
            throw;
        }
        BecomeIdle();
    });
}

void TGrepForm::BecomeIdle() {
    SearchBtn->setEnabled(true);
    SearchItem->setEnabled(true);
    StopBtn->setEnabled(false);
}

void TGrepForm::DoSearch() {
    Outline1->Clear();
    std::int32_t searched = 0;
    std::int32_t found = 0;
    {
        TSearchRun run(Bytes(ExpressionEdit1->text()), CaseCheckBox->isChecked(), *Outline1, *StatLine,
                       [this] { return StopBtn->isEnabled(); });
        searched = orv::WalkDirectory(
            DirectoryListBox1->Directory(), Bytes(FilterEdit->text()), RecurseCheckBox->isChecked(),
            [this](const std::string& path, const orv::TSearchRec& rec) { return DirectoryFound(path, rec); },
            [this](const std::string& path, const orv::TSearchRec& rec) { return FileFound(path, rec); });
        found = run.FoundCount();
    }
    // No repaint here: the final text shows when the status line next paints.
    StatLine->SetSectionText(0, QStringLiteral("Searched %1 file(s), found %2").arg(searched).arg(found));
}

bool TGrepForm::FileFound(const std::string& Path, const orv::TSearchRec& Rec) {
    TSearchRun& run = *TSearchRun::Current();
    run.ProcessMessages();
    if (!run.MayGoOn()) return false;
    run.ShowProgress(QStringLiteral("Searching : ") + Shown(Path));
    if (run.HasEngine())
        run.ScanFile(Path, Rec.DirectoryFd(), Rec.Name);
    else
        run.ListFile(Path);
    // A file whose scan has begun counts, also when Stop ended that scan early; the next
    // callback sees the stop.
    return true;
}

bool TGrepForm::DirectoryFound(const std::string& Path, const orv::TSearchRec&) {
    TSearchRun& run = *TSearchRun::Current();
    run.ProcessMessages();
    if (run.MayGoOn()) run.ShowProgress(QStringLiteral("Recursing directory: ") + Shown(Path));
    return run.MayGoOn();
}

void TGrepForm::StopBtnClick() {
    orv::Guard([&] { StopBtn->setEnabled(false); });
}

// ---- Settings ----

void TGrepForm::FormActivate() {
    orv::Guard([&] {
        TGrepSettings settings;
        const bool firstRun = settings.IsFirstRun();
        CaseCheckBox->setChecked(settings.CaseMatch());
        RecurseCheckBox->setChecked(settings.RecurseSubdirs());
        BrowserProgram = settings.Browser();
        if (firstRun) settings.Welcome();
    });
}

void TGrepForm::OptionsBtnClick() {
    orv::Guard([&] {
        OptionsForm->CaseDefault->setChecked(CaseCheckBox->isChecked());
        OptionsForm->RecurseDefault->setChecked(RecurseCheckBox->isChecked());
        OptionsForm->DefaultBrowser->setText(Shown(BrowserProgram));
        if (OptionsForm->exec() != 1) return;
        CaseCheckBox->setChecked(OptionsForm->CaseDefault->isChecked());
        RecurseCheckBox->setChecked(OptionsForm->RecurseDefault->isChecked());
        // The edit shows bytes that are not UTF-8 as replacement characters: a value the user did
        // not edit keeps its bytes.
        if (OptionsForm->DefaultBrowser->text() != Shown(BrowserProgram))
            BrowserProgram = std::string(orv::CutUtf8(Bytes(OptionsForm->DefaultBrowser->text())));
        TGrepSettings().Save(CaseCheckBox->isChecked(), RecurseCheckBox->isChecked(), BrowserProgram);
    });
}

// ---- Result tree and viewer ----

void TGrepForm::Outline1Click() {
    orv::Guard([&] {
        const QPoint point = Outline1->viewport()->mapFromGlobal(QCursor::pos());
        if (point.x() >= Outline1->ItemHeight()) return;
        const std::int32_t item = Outline1->SelectedItem();
        if (Outline1->Expanded(item))
            Outline1->Collapse(item);
        else
            Outline1->Expand(item);
    });
}

void TGrepForm::Outline1DblClick() {
    orv::Guard([&] {
        const std::int32_t item = Outline1->SelectedItem();
        if (Outline1->Level(item) != 1) return;
        RunProgram(BrowserProgram, Outline1->Text(item), std::string(), kShowNormal);
    });
}

void TGrepForm::ViewFileItemClick() { Outline1DblClick(); }

// ---- About box ----

void TGrepForm::AboutBtnClick() {
    orv::Guard([&] { OrvAboutDlg->Execute(); });
}

int RunProgram(const std::string& ProgramName, const std::string& Parameters,
               const std::string& WorkingDir, int ShowCmd) {
    std::string failure;
    const int result = orv::ShellExecute(ProgramName, Parameters, WorkingDir, ShowCmd, &failure);
    // A viewer that does not start would otherwise leave the user's double click unanswered.
    if (result <= 32 && ProgramName.empty())
        throw orv::Exception("No viewer program is set: choose one in the Options dialog");
    if (result == orv::kShellNoAssociation) throw orv::Exception(failure + ": choose a viewer in the Options dialog");
    if (result <= 32) throw orv::Exception(failure);
    return result;
}
