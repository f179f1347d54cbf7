#pragma once
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace orv::test {

// Chooses entry `index` as a user does: drops the list down and clicks the entry.
inline void ChooseComboEntry(QComboBox& combo, int index) {
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    QApplication::processEvents();
    const QRect place = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    QApplication::processEvents();
}

}  // namespace orv::test
