#pragma once
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <string>

#include "platform/controls/Loadable.h"
#include "platform/controls/TCustomListBox.h"

namespace orv {

// The files of one directory that match the mask (see ListFileNames), sorted. It reads them
// anew only when its directory or its mask really changes; the entries that handlers add or
// delete change the shown list alone. A linked edit (FileEdit) shows the current entry's
// name while that entry is selected, and the mask otherwise; typing there changes nothing.
// It starts at the process's current directory with the mask "*.*".
class TFileListBox : public TCustomListBox, public TLoadable {
    Q_OBJECT
    Q_PROPERTY(QString Mask READ Mask WRITE setMask)
    Q_PROPERTY(QString FileEdit READ FileEdit WRITE setFileEdit)

public:
    explicit TFileListBox(QWidget* parent = nullptr);

    // Absolute, as bytes.
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& directory);

    QString Mask() const { return mask_; }
    void setMask(const QString& mask);

    QString FileEdit() const { return fileEditName_; }
    void setFileEdit(const QString& name);

    // Reads the directory again, whether or not anything changed.
    void Update();

    void Loaded(QWidget* form) override;

protected:
    void SelectionMoved() override;

private:
    std::string directory_;
    QString mask_ = QStringLiteral("*.*");
    QString fileEditName_;
    QPointer<QLineEdit> fileEdit_;
    QString shownInEdit_;
};

}  // namespace orv
