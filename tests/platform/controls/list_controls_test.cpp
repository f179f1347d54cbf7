// The list box's selection by keys and mouse, the spin edit's limits and the timer control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "platform/controls/TListBox.h"
#include "platform/controls/TSpinEdit.h"
#include "platform/controls/TTimer.h"

namespace orv {
namespace {

std::vector<bool> Marks(const TListBox& list) {
    std::vector<bool> marks;
    for (std::int32_t i = 0; i < list.Items().Count(); ++i) marks.push_back(list.Selected(i));
    return marks;
}

TEST(ListBox, KeysMoveTheFocusMarkAndExtendTheSelection) {
    TListBox list;
    list.resize(120, 100);
    list.setMultiSelect(true);
    list.setSorted(true);
    for (const char* name : {"d", "b", "a", "c", "e"}) list.Items().Add(name);
    EXPECT_EQ(list.ItemIndex(), 3);  // the first entry's mark stays on "d" as others come before it
    list.show();
    list.setFocus();
    list.SetItemIndex(0);
    const struct { Qt::Key key; Qt::KeyboardModifiers modifiers; std::int32_t current; std::vector<bool> marks; } steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 1, {false, true, false, false, false}},
        {Qt::Key_Down, Qt::ShiftModifier, 2, {false, true, true, false, false}},
        {Qt::Key_End, Qt::ShiftModifier, 4, {false, true, true, true, true}},
        {Qt::Key_Up, Qt::ControlModifier, 3, {false, true, true, true, true}},  // the mark alone
        {Qt::Key_Space, Qt::ControlModifier, 3, {false, true, true, false, true}},
        {Qt::Key_Home, Qt::NoModifier, 0, {true, false, false, false, false}},
    };
    for (const auto& step : steps) {
        QTest::keyClick(&list, step.key, step.modifiers);
        EXPECT_EQ(list.ItemIndex(), step.current) << step.key;
        EXPECT_EQ(Marks(list), step.marks) << step.key;
    }
    // The focus mark follows its entry when others come and go before it.
    list.SetItemIndex(2);
    list.Items().Delete(0);
    EXPECT_EQ(list.ItemIndex(), 1);
    list.Items().Add("0");
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.Items().Text(2), "c");
}

TEST(SpinEdit, EqualLimitsMeanNoLimit) {
    TSpinEdit spin;
    spin.setMinValue(5);
    spin.setMaxValue(5);
    spin.setValue(-100);
    EXPECT_EQ(spin.Value(), -100);
    spin.Edit()->setText(QStringLiteral("2147483647"));
    EXPECT_EQ(spin.Value(), 2147483647);
    spin.Edit()->setText(QStringLiteral("2147483648"));  // no 32-bit integer: reads as MinValue
    EXPECT_EQ(spin.Value(), 5);
    spin.Edit()->setText(QStringLiteral("-2147483648"));
    EXPECT_EQ(spin.Value(), -2147483647 - 1);
}

TEST(Timer, TicksWhileEnabled) {
    TTimer timer;
    EXPECT_FALSE(timer.isVisible());
    timer.setInterval(5);
    QSignalSpy ticks(&timer, &TTimer::Timer);
    EXPECT_TRUE(ticks.wait(1000));
    timer.setEnabledTimer(false);
    QTest::qWait(30);
    ticks.clear();
    QTest::qWait(30);
    EXPECT_EQ(ticks.count(), 0);
}

}  // namespace
}  // namespace orv
