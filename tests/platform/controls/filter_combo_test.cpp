/*
 * Checks how a filter string, captions and masks alternating between bars, becomes combo entries,
 * and when Change is raised. The first test sets filter and index from code and expects no signal;
 * the second chooses by mouse and key and records the mask at each Change.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "platform/controls/TFilterComboBox.h"
#include "tests/platform/controls/ComboChoice.h"

namespace orv {
namespace {

const QString kGrepFilter = QStringLiteral(
    "All files (*.*)|*.*|Text (*.TXT)|*.TXT|Docs (*.DOC)|*.DOC|"
    "Info (*.INF;*.INI;*.NFO;*.ME;*.1ST)|*.INF;*.INI;*.NFO;*.ME;*.1ST");

TEST(FilterComboBox, EntriesAndMasksComeFromTheFilter) {
    TFilterComboBox combo;
    QSignalSpy change(&combo, &TFilterComboBox::Change);
    combo.setFilter(kGrepFilter);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_FALSE(combo.isEditable());
    EXPECT_EQ(combo.itemText(3), QStringLiteral("Info (*.INF;*.INI;*.NFO;*.ME;*.1ST)"));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.Mask(), QStringLiteral("*.*"));
    combo.setCurrentIndex(2);
    EXPECT_EQ(combo.Mask(), QStringLiteral("*.DOC"));
    EXPECT_EQ(change.count(), 0) << "only the user's choice raises Change";

    // A caption without a mask still makes an entry: these three parts give two entries, and B at
    // index 1 has an empty mask.
    combo.setFilter(QStringLiteral("A|*.a|B"));
    EXPECT_EQ(combo.count(), 2);
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.Mask(), QString());

    combo.setFilter(QString());
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.Mask(), QString());
    EXPECT_EQ(change.count(), 0);
}

TEST(FilterComboBox, ChangeFollowsTheUsersChoiceByMouseAndKey) {
    TFilterComboBox combo;
    combo.setFilter(kGrepFilter);
    combo.show();
    QApplication::setActiveWindow(&combo);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&combo));
    QStringList masks;
    // The mask is read inside the slot, so the new choice must already be in place when Change is
    // raised.
    QObject::connect(&combo, &TFilterComboBox::Change, [&] { masks << combo.Mask(); });

    test::ChooseComboEntry(combo, 3);
    EXPECT_EQ(masks, QStringList{QStringLiteral("*.INF;*.INI;*.NFO;*.ME;*.1ST")});

    // Up goes from entry 3 to entry 2, whose mask is *.DOC.
    QTest::keyClick(&combo, Qt::Key_Up);
    EXPECT_EQ(masks.size(), 2);
    EXPECT_EQ(masks.last(), QStringLiteral("*.DOC"));
}

}  // namespace
}  // namespace orv
