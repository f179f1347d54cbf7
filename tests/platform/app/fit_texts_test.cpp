// Fitting a form's texts to the desktop's font when it is shown: controls grow rather than
// clip, labels keep clear of their neighbours, and what holds them grows up to the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/app/Form.h"
#include "platform/app/ModalForm.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TLabel.h"

namespace orv::test {
namespace {

void Show(QWidget* form) {
    form->show();
    QApplication::processEvents();
}

TLabel* Label(QWidget* parent, const QString& caption, QRect place, bool autoSize = true) {
    auto* label = new TLabel(parent);
    label->setGeometry(place);
    label->setAutoSize(autoSize);
    label->setCaption(caption);
    return label;
}

TEST(FitTexts, ACaptionThatDoesNotFitGrowsItsControlAndWhatHoldsIt) {
    TModalForm form;
    form.resize(240, 100);
    auto* group = new QGroupBox(QStringLiteral("Group"), &form);
    group->setGeometry(8, 8, 120, 60);
    auto* narrow = new TBitBtn(group);
    narrow->setGeometry(8, 20, 40, 25);
    narrow->setText(QStringLiteral("A caption much wider than forty pixels"));
    auto* roomy = new QCheckBox(QStringLiteral("Box"), group);  // has room to spare
    roomy->setGeometry(60, 20, 16, 17);
    auto* right = new TBitBtn(&form);
    right->setGeometry(136, 8, 96, 25);
    right->setText(QStringLiteral("OK"));
    auto* across = new QWidget(&form);  // reaches across the group's right edge
    across->setGeometry(8, 72, 224, 20);
    auto* left = new QWidget(&form);  // ends left of the group's right edge
    left->setGeometry(8, 96, 100, 4);

    Show(&form);
    const int grown = narrow->width() - 40;
    ASSERT_GT(grown, 0);
    EXPECT_EQ(roomy->geometry(), QRect(60 + grown, 20, roomy->sizeHint().width(), 17));
    // The group keeps the 8-pixel margin its children keep on the left.
    EXPECT_EQ(group->geometry(), QRect(8, 8, roomy->geometry().right() + 1 + 8, 60));
    const int groupGrown = group->width() - 120;
    EXPECT_EQ(right->geometry(), QRect(136 + groupGrown, 8, 96, 25));
    EXPECT_EQ(across->geometry(), QRect(8, 72, 224 + groupGrown, 20));
    EXPECT_EQ(left->geometry(), QRect(8, 96, 100, 4));
    // A dialog border keeps a fixed size: the new one.
    EXPECT_EQ(form.size(), QSize(240 + groupGrown, 100));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

TEST(FitTexts, ALabelKeepsClearOfTheControlsToItsRightAndOnlyAFixedPlaceClips) {
    TModalForm form;
    form.resize(400, 100);
    auto* first = Label(&form, QStringLiteral("&A rather long caption:"), QRect(8, 2, 40, 13));
    auto* below = new QLineEdit(&form);  // narrower than its label above
    below->setGeometry(8, 20, 40, 20);
    auto* second = Label(&form, QStringLiteral("&Next"), QRect(56, 2, 40, 13));
    auto* secondBelow = new QLineEdit(&form);
    secondBelow->setGeometry(56, 20, 40, 20);
    const QString long_ = QStringLiteral("A text that a caller gave, far too long for its place");
    auto* kept = Label(&form, long_, QRect(8, 50, 60, 13), false);
    kept->setShowsData(true);
    auto* fixed = Label(&form, long_, QRect(8, 70, 60, 13), false);

    Show(&form);
    const int gap = 2 * first->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    EXPECT_EQ(second->x(), first->geometry().right() + 1 + gap);
    EXPECT_EQ(secondBelow->x(), second->x());
    EXPECT_EQ(below->geometry(), QRect(8, 20, 40, 20));
    EXPECT_EQ(kept->geometry(), QRect(8, 50, 60, 13));
    EXPECT_EQ(fixed->width(), fixed->sizeHint().width());
    EXPECT_GE(form.width(), fixed->geometry().right() + 1 + 8);
}

TEST(FitTexts, AMainWindowsMinimumFollowsAPanelThatALayoutPlaces) {
    TForm window;
    auto* client = new QWidget(&window);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(client);
    panel->setMinimumHeight(40);
    layout->addWidget(panel);
    window.setCentralWidget(client);
    window.setMinimumOuterSize(QSize(208, 100));
    window.resize(200, 100);
    auto* check = new QCheckBox(QStringLiteral("A check box whose caption is long"), panel);
    check->setGeometry(8, 8, 100, 17);

    Show(&window);
    EXPECT_EQ(check->width(), check->sizeHint().width());
    EXPECT_EQ(window.minimumWidth(), check->geometry().right() + 1 + 8);
    EXPECT_EQ(window.width(), window.minimumWidth());
    EXPECT_EQ(panel->width(), window.width());
    window.resize(150, 100);
    QApplication::processEvents();
    EXPECT_EQ(window.width(), window.minimumWidth());  // never narrower than its texts need
}

}  // namespace
}  // namespace orv::test
