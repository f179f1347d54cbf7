// The search program's About box: its button and its menu item open the same box with the
// values stored in the main window's form, and the Help menu alone opens nothing.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <functional>

#include "tests/about/AboutFixture.h"
#include "tests/grep/GrepFixture.h"
#include "tests/support/Modal.h"

namespace orv::test {
namespace {

class GrepAbout : public GrepWindowTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the window is opened, so each test body finds
        // form() ready.
        GrepWindowTest::SetUp();
        OpenWindow();
    }
};

TEST_F(GrepAbout, ButtonAndMenuItemOpenTheSameBox) {
    const std::function<void()> openers[] = {
        [this] { QTest::mouseClick(form()->AboutBtn, Qt::LeftButton); },
        [this] { form()->HelpAboutItem->trigger(); },
    };
    TAboutCaptions shown[2];
    for (int i = 0; i < 2; ++i) {
        // Queued before the opener runs, since the opener comes back only when the box is closed.
        // By then shown[i] is filled, so capturing locals by reference holds.
        AnswerModal([&](QWidget* box) {
            shown[i] = CaptionsOf(box);
            box->close();
        });
        openers[i]();
        // Lets the pending window events through, so that the main window can become active again
        // before it is asked for.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), form()) << i;
    }
    EXPECT_EQ(shown[0].title, QStringLiteral("About Orv Windows Grep"));
    EXPECT_EQ(shown[0].version, QStringLiteral("Version 2.6"));
    EXPECT_TRUE(shown[0].copyright.startsWith(QStringLiteral("Copyright © "))) << shown[0].copyright.toStdString();
    EXPECT_TRUE(shown[0].comments.contains(QStringLiteral("RE2"))) << shown[0].comments.toStdString();
    EXPECT_TRUE(shown[0].comments.contains(QStringLiteral("Google")));
    // The texts were checked for the button's box above; the menu item's box only has to equal it.
    EXPECT_EQ(shown[1].title, shown[0].title);
    EXPECT_EQ(shown[1].copyright, shown[0].copyright);
    EXPECT_EQ(shown[1].comments, shown[0].comments);
}

// The stored values fit the labels that show them, which keep their fixed sizes.
TEST_F(GrepAbout, StoredValuesFitTheirLabels) {
    QStringList clipped;
    AnswerModal([&](QWidget* box) {
        for (const char* name : {"ProductName", "Version", "Copyright", "Comments"}) {
            auto* label = box->findChild<QLabel*>(QLatin1String(name));
            // A wrapping label has to fit in height at its fixed width, a single-line label in
            // width.
            const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                : label->sizeHint().width() <= label->width();
            if (!fits) clipped << QLatin1String(name);
        }
        box->close();
    });
    // Called directly, without a mouse click; it returns after the answer has closed the box, so
    // the list of clipped labels is complete below.
    form()->AboutBtnClick();
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char(' ')).toStdString();
}

TEST_F(GrepAbout, HelpMenuAloneOpensNothing) {
    // popup() returns at once, where exec() would wait for the menu to close and the checks would
    // come too late.
    form()->HelpMeu->popup(form()->mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    EXPECT_TRUE(form()->HelpMeu->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::keyClick(form()->HelpMeu, Qt::Key_Escape);
    // Hidden widgets are counted as well, so zero means that no box is left, not merely that none
    // is visible.
    EXPECT_EQ(LibraryWidgets(), 0);
}

// The component sits on the form as a widget that must neither show nor take the focus, while the
// values stored for it are already loaded.
TEST_F(GrepAbout, ComponentStaysHiddenAndOutOfTheFocusChain) {
    EXPECT_FALSE(form()->OrvAboutDlg->isVisible());
    EXPECT_EQ(form()->OrvAboutDlg->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form()->OrvAboutDlg->Product(), QStringLiteral("Orv Windows Grep"));
    EXPECT_EQ(form()->OrvAboutDlg->Country(), 0);
}

}  // namespace
}  // namespace orv::test
