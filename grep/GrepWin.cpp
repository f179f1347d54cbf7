#include "grep/GrepWin.h"

#include <QCloseEvent>
#include <QCursor>

#include "grep/GrepEngine.h"
#include "grep/Options.h"
#include "platform/app/Application.h"
#include "platform/controls/Loadable.h"
#include "platform/controls/TByteLengthValidator.h"
#include "platform/core/ShortString.h"
#include "platform/inifile/IniFile.h"
#include "platform/shell/Shell.h"

TGrepForm* GrepForm = nullptr;
std::string BrowserProgram;
std::unique_ptr<TGrepEngine> GrepEngine;

// The pictures live in a static library; naming their resource keeps the linker from
// dropping them.
static void InitPictures() { Q_INIT_RESOURCE(pictures); }

namespace {

constexpr int kMinimumWidth = 441;
constexpr int kMinimumHeight = 363;
constexpr char kSettingsFile[] = "OrvGrep.ini";
constexpr int kShowNormal = 1;

QString Shown(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

std::string Bytes(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

TGrepForm::TGrepForm(QWidget* parent) : orv::TForm(parent) {
    InitPictures();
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
    if (searching_) StopBtn->setEnabled(false);
    orv::TForm::closeEvent(event);
}

// ---- Search run ----

void TGrepForm::SearchBtnClick() {
    orv::Guard([&] {
        StopBtn->setEnabled(true);
        SearchBtn->setEnabled(false);
        SearchItem->setEnabled(false);
        struct IdleAgain {
            TGrepForm* form;
            ~IdleAgain() {
                form->searching_ = false;
                form->SearchBtn->setEnabled(true);
                form->SearchItem->setEnabled(true);
                form->StopBtn->setEnabled(false);
            }
        } idleAgain{this};
        searching_ = true;
        DoSearch();
    });
}

void TGrepForm::DoSearch() {
    progressPainted_.invalidate();  // the first file of a run shows at once
    FFoundCount = 0;
    Outline1->Clear();
    const std::string expression = Bytes(ExpressionEdit1->text());
    if (!expression.empty()) {
        GrepEngine = std::make_unique<TGrepEngine>(expression, CaseCheckBox->isChecked());
        GrepEngine->SetReadHook([this] { PaintProgressIfDue(); });
    } else
        GrepEngine.reset();

    std::int32_t searched = 0;
    {
        struct FreeEngine {
            ~FreeEngine() { GrepEngine.reset(); }
        } freeEngine;
        searched = orv::WalkDirectory(
            DirectoryListBox1->Directory(), Bytes(FilterEdit->text()), RecurseCheckBox->isChecked(),
            [this](const std::string& path, const orv::TSearchRec& rec) { return DirectoryFound(path, rec); },
            [this](const std::string& path, const orv::TSearchRec& rec) { return FileFound(path, rec); });
    }
    // No repaint here: the final text shows when the status line next paints.
    progressPending_ = false;
    StatLine->SetSectionText(
        0, QStringLiteral("Searched %1 file(s), found %2").arg(searched).arg(FFoundCount));
}

bool TGrepForm::FileFound(const std::string& Path, const orv::TSearchRec& Rec) {
    orv::TApplication::ProcessMessages();
    if (StopBtn->isEnabled()) {
        ShowProgress(QStringLiteral("Searching : ") + Shown(Path));
        if (GrepEngine) {
            if (GrepEngine->ScanFileAt(Rec.DirectoryFd(), Rec.Name, Path, *Outline1)) ++FFoundCount;
        } else {
            Outline1->Add(Path);
        }
    }
    return StopBtn->isEnabled();
}

bool TGrepForm::DirectoryFound(const std::string& Path, const orv::TSearchRec&) {
    orv::TApplication::ProcessMessages();
    if (StopBtn->isEnabled()) {
        ShowProgress(QStringLiteral("Recursing directory: ") + Shown(Path));
    }
    return StopBtn->isEnabled();
}

void TGrepForm::ShowProgress(const QString& text) {
    StatLine->StoreSectionText(0, text);
    progressPending_ = true;
    PaintProgressIfDue();
}

void TGrepForm::PaintProgressIfDue() {
    constexpr qint64 kFrameMs = 16;
    if (!progressPending_) return;
    if (progressPainted_.isValid() && progressPainted_.elapsed() < kFrameMs) return;
    StatLine->repaint();
    progressPending_ = false;
    progressPainted_.start();
}

void TGrepForm::StopBtnClick() {
    orv::Guard([&] { StopBtn->setEnabled(false); });
}

// ---- Settings ----

void TGrepForm::FormActivate() {
    orv::Guard([&] {
        orv::TIniFile settings(kSettingsFile);
        const std::string name = settings.ReadString("Product", "Name", "New");
        CaseCheckBox->setChecked(settings.ReadBool("Defaults", "Case Match", false));
        RecurseCheckBox->setChecked(settings.ReadBool("Defaults", "Recurse Subdirs", false));
        BrowserProgram = settings.ReadString("Preferences", "Browser", "Notepad.exe");
        if (name == "New") {
            const QString title = orv::TApplication::Title();
            settings.WriteString("Product", "Name", Bytes(title));
            orv::TApplication::ShowInformation(
                QStringLiteral("Welcome to ") + title +
                QStringLiteral(". Press the main dialog's About button to obtain") +
                QStringLiteral(" informations about application and license."));
        }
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
        BrowserProgram = std::string(orv::CutUtf8(Bytes(OptionsForm->DefaultBrowser->text())));
        orv::TIniFile settings(kSettingsFile);
        settings.WriteBool("Defaults", "Case Match", CaseCheckBox->isChecked());
        settings.WriteBool("Defaults", "Recurse Subdirs", RecurseCheckBox->isChecked());
        settings.WriteString("Preferences", "Browser", BrowserProgram);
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
    return orv::ShellExecute(ProgramName, Parameters, WorkingDir, ShowCmd);
}
