// The layer's modal form: Esc answers only through an enabled cancel button.
#include <gtest/gtest.h>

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
        // exec() blocks until the form closes, so the key press and the look at the form are
        // handed over beforehand; the reply runs during exec() and leaves what it saw in `open`.
        AnswerModal([&](QWidget* shown) {
            QTest::keyClick(shown, Qt::Key_Escape);
            open = shown->isVisible();
            // Where Esc left the form open, this close lets exec() return; without it the test
            // would hang.
            if (open) shown->close();
        });
        const int result = form.exec();
        EXPECT_EQ(open, c.result < 0) << c.kind << c.enabled;
        // A row with -1 expects 2, the result of close(); with bkNo enabled, Esc itself must yield
        // 7.
        EXPECT_EQ(result, c.result < 0 ? 2 : c.result) << c.kind << c.enabled;
    }
}

}  // namespace
}  // namespace orv::test
