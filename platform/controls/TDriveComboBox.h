#pragma once
#include <QComboBox>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/Loadable.h"
#include "platform/drives/Drives.h"

namespace orv {

class TDirectoryListBox;

// The drives (mounted file systems), each shown as its mount point with an icon for its
// kind. Linked to a directory list (DirList), it shows the drive that holds the list's
// directory and follows it; choosing a drive moves the list to that drive's current
// directory: the one last used there (the start directory counts), else its root.
class TDriveComboBox : public QComboBox, public TLoadable {
    Q_OBJECT
    Q_PROPERTY(QString DirList READ DirList WRITE setDirList)

public:
    using TDriveSource = std::function<std::vector<TDrive>()>;

    explicit TDriveComboBox(QWidget* parent = nullptr);

    QString DirList() const { return dirListName_; }
    void setDirList(const QString& name);

    // Where the drives come from (ReadDrives() unless set); read again at once, and each
    // time the list drops down, so that media mounted meanwhile show up.
    void SetDriveSource(TDriveSource source);
    const std::vector<TDrive>& Drives() const { return drives_; }

    // The mount point of the drive shown; empty when none is.
    std::string Drive() const;
    // The directory that choosing the drive at `mountPoint` moves to.
    std::string DriveDirectory(const std::string& mountPoint) const;

    void Loaded(QWidget* form) override;
    void showPopup() override;

private:
    void Reload();
    void Follow(const std::string& directory);
    void Choose(int index);
    std::string ShownDirectory() const;

    TDriveSource source_;
    std::vector<TDrive> drives_;
    std::map<std::string, std::string> lastDirectory_;  // mount point -> directory
    QString dirListName_;
    QPointer<TDirectoryListBox> dirList_;
};

}  // namespace orv
