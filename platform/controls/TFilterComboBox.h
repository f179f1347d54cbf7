#pragma once
#include <QComboBox>
#include <QString>
#include <QStringList>

namespace orv {

// A drop-down list of file types. Filter holds "description|mask|description|mask...";
// the list shows the descriptions and Mask() gives the chosen entry's mask. Setting the
// filter chooses the first entry. Change() is emitted only when the user chooses an entry.
class TFilterComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString Filter READ Filter WRITE setFilter)

public:
    explicit TFilterComboBox(QWidget* parent = nullptr);

    QString Filter() const { return filter_; }
    void setFilter(const QString& filter);

    // The chosen entry's mask ("*.TXT", or several joined by ";"); empty with no entries.
    QString Mask() const;

signals:
    void Change();

private:
    QString filter_;
    QStringList masks_;
};

}  // namespace orv
