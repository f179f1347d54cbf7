/*
 * Splits the filter into shown descriptions and a parallel list of masks, and passes the chosen
 * mask to a linked file list. That list is looked up by name in Loaded(); until then a choice only
 * emits Change().
 */
#include "platform/controls/TFilterComboBox.h"

#include <QSignalBlocker>

#include "platform/app/Application.h"
#include "platform/controls/TFileListBox.h"

namespace orv {

TFilterComboBox::TFilterComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] {
        if (fileList_) Guard([&] { fileList_->setMask(Mask()); });
        emit Change();
    });
    setFilter(QStringLiteral("All files (*.*)|*.*"));
}

// A linked list keeps its old mask after this call: it gets the new one when the user chooses an
// entry or Loaded() runs.
void TFilterComboBox::setFilter(const QString& filter) {
    filter_ = filter;
    const QSignalBlocker blocker(this);
    clear();
    masks_.clear();
    if (filter.isEmpty()) return;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        // Both lists grow together, so the combo index is also the mask's index: "A|*.a|B" gives
        // the masks "*.a" and an empty one.
        addItem(parts[i]);
        masks_.append(i + 1 < parts.size() ? parts[i + 1] : QString());  // a last description may lack its mask
    }
    setCurrentIndex(0);
}

void TFilterComboBox::setFileList(const QString& name) {
    fileListName_ = name;
    fileList_ = nullptr;
}

void TFilterComboBox::Loaded(QWidget* form) {
    fileList_ = fileListName_.isEmpty() ? nullptr
                                        : FindLinkedControl<TFileListBox>(form, fileListName_, objectName());
    if (fileList_) fileList_->setMask(Mask());
}

QString TFilterComboBox::Mask() const {
    const int index = currentIndex();
    if (index < 0 || index >= masks_.size()) return {};
    return masks_[index];
}

}  // namespace orv
