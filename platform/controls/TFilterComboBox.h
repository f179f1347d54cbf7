#pragma once
#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/controls/Loadable.h"

namespace orv {

class TFileListBox;

// A drop-down list of file types. Filter holds "description|mask|description|mask...";
// the list shows the descriptions and Mask() gives the chosen entry's mask. Setting the
// filter chooses the first entry. Change() is emitted only when the user chooses an entry,
// after the linked file list (FileList) has taken the entry's mask.
class TFilterComboBox : public QComboBox, public TLoadable {
    Q_OBJECT
    Q_PROPERTY(QString Filter READ Filter WRITE setFilter)
    Q_PROPERTY(QString FileList READ FileList WRITE setFileList)

public:
    explicit TFilterComboBox(QWidget* parent = nullptr);

    QString Filter() const { return filter_; }
    void setFilter(const QString& filter);

    // The chosen entry's mask ("*.TXT", or several joined by ";"); empty with no entries.
    QString Mask() const;

    QString FileList() const { return fileListName_; }
    void setFileList(const QString& name);

    void Loaded(QWidget* form) override;

signals:
    void Change();

private:
    QString filter_;
    QStringList masks_;
    QString fileListName_;
    QPointer<TFileListBox> fileList_;
};

}  // namespace orv
