#include "platform/controls/TFilterComboBox.h"

#include <QSignalBlocker>

namespace orv {

TFilterComboBox::TFilterComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] { emit Change(); });
    setFilter(QStringLiteral("All files (*.*)|*.*"));
}

void TFilterComboBox::setFilter(const QString& filter) {
    filter_ = filter;
    const QSignalBlocker blocker(this);
    clear();
    masks_.clear();
    if (filter.isEmpty()) return;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        addItem(parts[i]);
        masks_.append(i + 1 < parts.size() ? parts[i + 1] : QString());  // a last description may lack its mask
    }
    setCurrentIndex(0);
}

QString TFilterComboBox::Mask() const {
    const int index = currentIndex();
    if (index < 0 || index >= masks_.size()) return {};
    return masks_[index];
}

}  // namespace orv
