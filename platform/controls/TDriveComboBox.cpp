/*
 * Shows the drives and keeps in step with a linked directory list in both directions. A choice
 * moves the list through Choose; the list's Change comes back to Follow, which records the
 * directory for its drive and shows that drive. Choose hangs on activated, which Qt sends for the
 * user's choices and not for setCurrentIndex, so following the list does not move it again.
 */
#include "platform/controls/TDriveComboBox.h"

#include "platform/app/Application.h"
#include "platform/controls/TDirectoryListBox.h"
#include "platform/controls/Pictures.h"
#include "platform/core/Bytes.h"
#include "platform/core/CurrentDirectory.h"
#include "platform/drives/Path.h"

namespace orv {

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent), source_(ReadDrives) {
    setEditable(false);
    setIconSize(QSize(16, 16));
    connect(this, &QComboBox::activated, this, [this](int index) { Choose(index); });
    Reload();
}

void TDriveComboBox::setDirList(const QString& name) {
    dirListName_ = name;
    // The connected handler reads dirList_, so the old list must stop calling it before the
    // pointer is cleared.
    if (dirList_) disconnect(dirList_, nullptr, this, nullptr);
    dirList_ = nullptr;
}

void TDriveComboBox::SetDriveSource(TDriveSource source) {
    source_ = std::move(source);
    Reload();
}

std::string TDriveComboBox::Drive() const {
    const int index = currentIndex();
    if (index < 0 || index >= static_cast<int>(drives_.size())) return {};
    return drives_[static_cast<std::size_t>(index)].MountPoint;
}

std::string TDriveComboBox::DriveDirectory(const std::string& mountPoint) const {
    const auto last = lastDirectory_.find(mountPoint);
    return last != lastDirectory_.end() ? last->second : mountPoint;
}

void TDriveComboBox::Loaded(QWidget* form) {
    if (dirListName_.isEmpty()) return;
    dirList_ = FindLinkedControl<TDirectoryListBox>(form, dirListName_, objectName());
    connect(dirList_, &TDirectoryListBox::Change, this, [this] { Follow(dirList_->Directory()); });
    Follow(dirList_->Directory());  // the start directory becomes its drive's current one
}

void TDriveComboBox::showPopup() {
    Reload();
    QComboBox::showPopup();
}

std::string TDriveComboBox::ShownDirectory() const {
    return dirList_ ? dirList_->Directory() : CurrentDirectory();
}

void TDriveComboBox::Reload() {
    // An empty source means no drives; calling it would throw std::bad_function_call.
    drives_ = source_ ? source_() : std::vector<TDrive>{};
    clear();
    for (const TDrive& drive : drives_)
        addItem(DriveIcon(drive.Kind),
                Shown(drive.MountPoint));
    // Rows and drives_ share their order, so one index serves both. The position may have changed
    // with the new drives, so it is found again from the directory.
    const auto shown = DriveOfPath(drives_, ShownDirectory());
    setCurrentIndex(shown ? static_cast<int>(*shown) : -1);
}

void TDriveComboBox::Follow(const std::string& directory) {
    const auto drive = DriveOfPath(drives_, directory);
    if (drive) lastDirectory_[drives_[*drive].MountPoint] = directory;
    setCurrentIndex(drive ? static_cast<int>(*drive) : -1);
}

void TDriveComboBox::Choose(int index) {
    // Without a linked list a choice moves nothing.
    if (index < 0 || index >= static_cast<int>(drives_.size()) || !dirList_) return;
    const std::string root = drives_[static_cast<std::size_t>(index)].MountPoint;
    Guard([&] {
        const std::string target = DriveDirectory(root);
        try {
            dirList_->SetDirectory(target);
        } catch (const Exception&) {
            // When the root itself fails there is nothing left to fall back on, so the error goes
            // on to Guard.
            if (target == root) throw;
            // The directory last used there is gone: the drive starts at its root again.
            lastDirectory_.erase(root);
            dirList_->SetDirectory(root);
        }
    });
    // Back to the list's drive when the move failed.
    if (dirList_) Follow(dirList_->Directory());
}

}  // namespace orv
