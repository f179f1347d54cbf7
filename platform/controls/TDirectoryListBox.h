#pragma once
#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/Loadable.h"
#include "platform/controls/TCustomListBox.h"

namespace orv {

class TLabel;
class TFileListBox;

// The path from "/" down to the current directory as open folders, each level indented by
// its depth, then that directory's subdirectories as closed folders. A double click or
// Enter on an entry moves there. Moving makes the directory the process's current one,
// moves the linked file list there (FileList), writes it into the linked label (DirLabel,
// shortened to the list's width) and emits Change() when it is another directory. Typing
// the first letters of a name moves the current entry to the next one that starts with
// them (ASCII case ignored; keys within the keyboard interval add up). Starts
// at the process's current directory. The entries are names in the list box's name list,
// so a directory of 100,000 subdirectories and more stays cheap.
class TDirectoryListBox : public TCustomListBox, public TLoadable {
    Q_OBJECT
    Q_PROPERTY(QString DirLabel READ DirLabel WRITE setDirLabel)
    Q_PROPERTY(QString FileList READ FileList WRITE setFileList)

public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    // Absolute, as bytes, with no trailing "/" except for "/".
    const std::string& Directory() const { return directory_; }
    // Moves to `directory` (relative to the current one when not absolute). Throws
    // orv::Exception when it cannot be read or entered; the list then stays as it was.
    void SetDirectory(const std::string& directory);

    // The directory that entry `row` stands for; empty for a row that is no entry.
    std::string EntryPath(std::int32_t row) const;
    // How deep entry `row` is indented: 0 for "/", one more for each level below.
    int EntryLevel(std::int32_t row) const;

    QString DirLabel() const { return dirLabelName_; }
    void setDirLabel(const QString& name);

    QString FileList() const { return fileListName_; }
    void setFileList(const QString& name);

    void Loaded(QWidget* form) override;

signals:
    void Change();

protected:
    void PaintEntry(QPainter& painter, const QRect& row, std::int32_t index) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OpenEntry(std::int32_t row);
    bool TypeAhead(const QKeyEvent& event);
    void Fill(const std::vector<std::string>& subdirectories);
    void WriteLabel();

    std::string directory_;
    std::int32_t levels_ = 0;  // the entries of the path, first in the list
    QString typed_;  // the keys of the type-ahead so far
    QElapsedTimer typedAt_;
    QIcon openFolder_;
    QIcon closedFolder_;
    QString dirLabelName_;
    QPointer<TLabel> dirLabel_;
    QString fileListName_;
    QPointer<TFileListBox> fileList_;
};

}  // namespace orv
