#include "touch/Touchwin.h"

#include <QCloseEvent>

#include <cstring>

#include "platform/app/Application.h"
#include "platform/controls/Loadable.h"
#include "platform/core/Bytes.h"
#include "platform/core/Clock.h"
#include "platform/core/Screen.h"
#include "platform/regional/Regional.h"
#include "touch/Stamp.h"

TTouchForm* TouchForm = nullptr;

namespace {

constexpr int kMinimumWidth = 502;
constexpr int kMinimumHeight = 334;
constexpr int kListsBelow = 96;   // the lists start 88 below their panel's top, 8 above its bottom
constexpr int kListMargins = 16;  // the target list's left and right margin together
constexpr std::size_t kRefusalsNamed = 5;

using orv::Shown;

// One entry moved from a list to another: added at its sorted place first, then deleted, so
// that a failed add leaves it where it was. The whole name moves; nothing is cut from it.
void MoveEntry(orv::TNameList& from, std::int32_t index, orv::TNameList& to) {
    const std::string name(from.Text(index));
    to.Add(name);
    from.Delete(index);
}

// The button handlers' walk over a source list: an entry that moves lets the next slide into
// its index, so the index only grows past entries that stay.
void MoveSelectedEntries(orv::TNameList& from, orv::TNameList& to) {
    for (std::int32_t index = 0; from.Count() > index;) {
        if (from.Selected(index))
            MoveEntry(from, index, to);
        else
            ++index;
    }
}

void MoveAllEntries(orv::TNameList& from, orv::TNameList& to) {
    while (from.Count() > 0) MoveEntry(from, 0, to);
}

// The hourglass for the duration of a list command; crDefault afterwards, however it ends.
struct THourGlass {
    THourGlass() { orv::TScreen::SetCursor(orv::crHourGlass); }
    ~THourGlass() { orv::TScreen::SetCursor(orv::crDefault); }
};

}  // namespace

TTouchForm::TTouchForm(QWidget* parent) : orv::TForm(parent) {
    setupUi(this);
    orv::FormLoaded(this);
}

// ---- Window ----

void TTouchForm::FormResize() {
    orv::Guard([&] {
        if (Height() < kMinimumHeight) setHeight(kMinimumHeight);
        if (Width() < kMinimumWidth) setWidth(kMinimumWidth);
        // The panels follow their alignment; lay them out now rather than wait for a nested
        // resize that the window system may deliver later, or never.
        LayoutPanels();
        DirectoryListBox->resize(DirectoryListBox->width(), DirPanel->height() - kListsBelow);
        FileListBox->resize(FileListBox->width(), DirPanel->height() - kListsBelow);
        SelectedListBox->resize(SelectedListBox->width(), ListPanel->height() - kListsBelow);
        SelectedListBox->resize(ListPanel->width() - kListMargins, SelectedListBox->height());
    });
}

void TTouchForm::Timer1Timer() {
    orv::Guard([&] {
        const std::tm now = orv::Now().tm;
        Header->SetSectionText(0, Shown(orv::FormatLongTime(orv::FormatSettings(), now.tm_hour, now.tm_min, now.tm_sec)));
    });
}

void TTouchForm::SetCurrentTimeBtnClick() {
    orv::Guard([&] {
        const std::tm now = orv::Now().tm;
        HourSpinEdit->setValue(now.tm_hour);
        MinuteSpinEdit->setValue(now.tm_min);
        SecSpinEdit->setValue(now.tm_sec);
    });
}

void TTouchForm::CloseBtnClick() {
    orv::Guard([&] { close(); });
}

void TTouchForm::closeEvent(QCloseEvent* event) {
    // Qt hides a window whose close it accepts: Stop could no longer be pressed and the end of
    // the run would have no window for its boxes. So a close during a run is kept for later
    // and the window closes when the outermost run is over.
    if (Running()) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    orv::TForm::closeEvent(event);
}

void TTouchForm::AboutBtnClick() {
    orv::Guard([&] { OrvAboutDlg->Execute(); });
}

// ---- File and target lists ----

void TTouchForm::FileListBoxDblClick() {
    orv::Guard([&] {
        const std::int32_t index = FileListBox->ItemIndex();
        if (index < 0) return;
        MoveEntry(FileListBox->Items(), index, SelectedListBox->Items());
        TouchBtn->setEnabled(true);
    });
}

void TTouchForm::SelectedListBoxDblClick() {
    orv::Guard([&] {
        const std::int32_t index = SelectedListBox->ItemIndex();
        if (index < 0) return;
        MoveEntry(SelectedListBox->Items(), index, FileListBox->Items());
        if (SelectedListBox->Items().Count() == 0) TouchBtn->setEnabled(false);
    });
}

void TTouchForm::AddFileBtnClick() {
    orv::Guard([&] {
        const THourGlass hourGlass;
        MoveSelectedEntries(FileListBox->Items(), SelectedListBox->Items());
        if (SelectedListBox->Items().Count() > 0) TouchBtn->setEnabled(true);
    });
}

void TTouchForm::AddAllBtnClick() {
    orv::Guard([&] {
        const THourGlass hourGlass;
        MoveAllEntries(FileListBox->Items(), SelectedListBox->Items());
        if (SelectedListBox->Items().Count() > 0) TouchBtn->setEnabled(true);
    });
}

void TTouchForm::RemoveFileBtnClick() {
    orv::Guard([&] {
        const THourGlass hourGlass;
        MoveSelectedEntries(SelectedListBox->Items(), FileListBox->Items());
        if (SelectedListBox->Items().Count() == 0) TouchBtn->setEnabled(false);
    });
}

void TTouchForm::RemoveAllBtnClick() {
    orv::Guard([&] {
        const THourGlass hourGlass;
        MoveAllEntries(SelectedListBox->Items(), FileListBox->Items());
        if (SelectedListBox->Items().Count() == 0) TouchBtn->setEnabled(false);
    });
}

void TTouchForm::DirectoryListBoxChange() {
    orv::Guard([&] {
        SelectedListBox->Items().Clear();
        TouchBtn->setEnabled(false);
    });
}

// ---- Stamping run ----

void TTouchForm::TouchBtnClick() {
    ++runDepth_;
    orv::Guard([&] { StampTargets(); });
    --runDepth_;
    if (Running()) return;
    // The outermost run is over: what the system refused is told after any error box, and a
    // close asked for meanwhile takes effect now.
    orv::Guard([&] { TellRefusals(); });
    if (closeRequested_) {
        closeRequested_ = false;
        close();
    }
}

void TTouchForm::StampTargets() {
    StopBtn->setEnabled(true);
    orv::TScreen::SetCursor(orv::crHourGlass);
    struct TIdleAgain {
        TTouchForm* form;
        ~TIdleAgain() {
            form->StopBtn->setEnabled(false);
            orv::TScreen::SetCursor(orv::crDefault);
        }
    } idleAgain{this};

    orv::TNameList& targets = SelectedListBox->Items();
    while (targets.Count() > 0) {
        orv::TApplication::ProcessMessages();
        if (!StopBtn->isEnabled() || targets.Count() == 0) break;
        const std::string name(targets.Text(0));
        const std::string fullPath = FullPath(DirectoryListBox->Directory(), name);
        const std::string stampText = StampText(orv::FormatSettings(), orv::Now().tm, HourSpinEdit->Value(),
                                                MinuteSpinEdit->Value(), SecSpinEdit->Value());
        // Whatever the stamping did, the entry goes back to the file list.
        TStampResult result{};
        try {
            result = SetFileTimeStamp(fullPath, stampText);
        } catch (...) {
            MoveEntry(targets, 0, FileListBox->Items());
            throw;
        }
        MoveEntry(targets, 0, FileListBox->Items());
        if (result.kind == TStampResult::Refused) refusals_.emplace_back(name, result.error);
    }
    if (targets.Count() == 0) TouchBtn->setEnabled(false);
}

void TTouchForm::TellRefusals() {
    if (refusals_.empty()) return;
    const QString text = RefusalText(refusals_);
    refusals_.clear();
    orv::TApplication::ShowInformation(text, orv::TApplication::Title());
}

void TTouchForm::StopBtnClick() {
    orv::Guard([&] { StopBtn->setEnabled(false); });
}

TStampResult SetFileTimeStamp(const std::string& FullPath, const std::string& StampText) {
    return StampFile(FullPath, StampText, orv::FormatSettings(), orv::Now().tm);
}

QString RefusalText(const std::vector<std::pair<std::string, int>>& refusals) {
    QString text = QStringLiteral("The date and time of %1 file(s) could not be set:").arg(refusals.size());
    for (std::size_t i = 0; i < refusals.size() && i < kRefusalsNamed; ++i)
        text += QLatin1Char('\n') + Shown(refusals[i].first) + QStringLiteral(": ") +
                QString::fromLocal8Bit(std::strerror(refusals[i].second));
    if (refusals.size() > kRefusalsNamed) text += QStringLiteral("\n...");
    return text;
}
