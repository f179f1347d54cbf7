#include "platform/controls/TFileListBox.h"

#include "platform/core/Bytes.h"
#include "platform/core/CurrentDirectory.h"
#include "platform/drives/Path.h"
#include "platform/lists/FileNames.h"

namespace orv {

TFileListBox::TFileListBox(QWidget* parent) : TCustomListBox(parent) {
    Items().SetSorted(true);
    directory_ = CurrentDirectory();
    try {
        Update();
    } catch (const Exception&) {
        // An unreadable start directory shows an empty list.
    }
}

void TFileListBox::SetDirectory(const std::string& directory) {
    const std::string target = NormalizePath(directory, directory_);
    if (target == directory_) return;
    directory_ = target;
    Update();
}

void TFileListBox::setMask(const QString& mask) {
    if (mask == mask_) return;
    mask_ = mask;
    Update();
}

void TFileListBox::Update() {
    // The list empties first, so a directory that cannot be read shows no stale names.
    Items().Clear();
    Items().Assign(ListFileNames(directory_, Bytes(mask_)));
}

void TFileListBox::setFileEdit(const QString& name) {
    fileEditName_ = name;
    fileEdit_ = nullptr;
}

void TFileListBox::Loaded(QWidget* form) {
    fileEdit_ = fileEditName_.isEmpty() ? nullptr : FindLinkedControl<QLineEdit>(form, fileEditName_, objectName());
    shownInEdit_.clear();
    SelectionMoved();
}

void TFileListBox::SelectionMoved() {
    if (!fileEdit_) return;
    const std::int32_t current = ItemIndex();
    QString text = mask_;
    if (current >= 0 && Items().Selected(current)) {
        text = Shown(Items().Text(current));
    }
    // Compared with what was last written, so that moving entries costs no edit update.
    if (text == shownInEdit_ && fileEdit_->text() == text) return;
    shownInEdit_ = text;
    fileEdit_->setText(text);
}

}  // namespace orv
