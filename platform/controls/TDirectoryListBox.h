#pragma once
#include <QListWidget>
#include <QPointer>
#include <QString>

#include <string>
#include <vector>

#include "platform/controls/Loadable.h"

namespace orv {

class TLabel;
class TFileListBox;

// The path from "/" down to the current directory, then that directory's subdirectories.
// A double click or Enter on an entry moves there. Moving makes the directory the process's
// current one, moves the linked file list there (FileList), writes it into the linked label
// (DirLabel, shortened to the list's width) and emits Change() when it is another directory.
// Starts at the process's current directory.
class TDirectoryListBox : public QListWidget, public TLoadable {
    Q_OBJECT
    Q_PROPERTY(QString DirLabel READ DirLabel WRITE setDirLabel)
    Q_PROPERTY(QString FileList READ FileList WRITE setFileList)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)

public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    // Absolute, as bytes, with no trailing "/" except for "/".
    std::string Directory() const { return directory_; }
    // Moves to `directory` (relative to the current one when not absolute). Throws
    // orv::Exception when it cannot be read or entered; the list then stays as it was.
    void SetDirectory(const std::string& directory);

    // The directory that entry `row` stands for; empty for a row that is no entry.
    std::string EntryPath(int row) const;

    QString DirLabel() const { return dirLabelName_; }
    void setDirLabel(const QString& name);

    QString FileList() const { return fileListName_; }
    void setFileList(const QString& name);

    int ItemHeight() const { return itemHeight_; }
    void setItemHeight(int height);

    void Loaded(QWidget* form) override;

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OpenEntry(int row);
    void Fill(const std::vector<std::string>& subdirectories);
    void WriteLabel();

    std::string directory_;
    QString dirLabelName_;
    QPointer<TLabel> dirLabel_;
    QString fileListName_;
    QPointer<TFileListBox> fileList_;
    int itemHeight_ = 16;
};

}  // namespace orv
