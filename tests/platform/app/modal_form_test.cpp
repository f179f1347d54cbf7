// The layer's modal form: Esc answers only through an enabled cancel button, and captions
// that do not fit make their controls (and what holds them) grow.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTest>

#include "platform/app/ModalForm.h"
#include "platform/controls/TBitBtn.h"
#include "tests/support/Modal.h"

namespace orv::test {
namespace {

TEST(ModalForm, EscapeClosesOnlyThroughAnEnabledCancelButton) {
    const struct {
        const char* kind;
        bool enabled;
        int result;  // -1: Esc leaves the form open
    } cases[] = {{"", true, -1}, {"bkCancel", true, 2}, {"bkCancel", false, -1}, {"bkNo", true, 7}, {"bkOK", true, -1}};
    for (const auto& c : cases) {
        TModalForm form;
        form.resize(200, 80);
        auto* button = new TBitBtn(&form);
        button->setText(QStringLiteral("Button"));
        if (*c.kind) button->setKind(QString::fromLatin1(c.kind));
        button->setEnabled(c.enabled);
        bool open = false;
        AnswerModal([&](QWidget* shown) {
            QTest::keyClick(shown, Qt::Key_Escape);
            open = shown->isVisible();
            if (open) shown->close();
        });
        const int result = form.exec();
        EXPECT_EQ(open, c.result < 0) << c.kind << c.enabled;
        EXPECT_EQ(result, c.result < 0 ? 2 : c.result) << c.kind << c.enabled;
    }
}

TEST(ModalForm, ACaptionThatDoesNotFitGrowsItsControlAndWhatHoldsIt) {
    TModalForm form;
    form.setFixedSize(240, 100);
    auto* group = new QGroupBox(QStringLiteral("Group"), &form);
    group->setGeometry(8, 8, 120, 60);
    auto* narrow = new TBitBtn(group);
    narrow->setGeometry(8, 20, 40, 25);
    narrow->setText(QStringLiteral("A caption much wider than forty pixels"));
    auto* right = new TBitBtn(&form);
    right->setGeometry(136, 8, 96, 25);
    right->setText(QStringLiteral("OK"));
    auto* across = new QWidget(&form);  // reaches across the group's right edge
    across->setGeometry(8, 72, 224, 20);
    const int lacking = narrow->sizeHint().width() - 40;
    ASSERT_GT(lacking, 0);

    GrowToFitCaptions(&form);
    EXPECT_EQ(narrow->width(), narrow->sizeHint().width());
    EXPECT_EQ(group->geometry(), QRect(8, 8, 120 + lacking, 60));  // keeps its 8-pixel margin
    EXPECT_EQ(right->geometry(), QRect(136 + lacking, 8, 96, 25));
    EXPECT_EQ(across->geometry(), QRect(8, 72, 224 + lacking, 20));
    EXPECT_EQ(form.size(), QSize(240 + lacking, 100));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

}  // namespace
}  // namespace orv::test
