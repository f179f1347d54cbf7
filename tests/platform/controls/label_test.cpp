#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include "platform/controls/TLabel.h"

namespace orv {
namespace {

TEST(Label, CaptionUnderlinesTheMarkedLetter) {
    const struct { const char* caption; const char* html; } cases[] = {
        {"&Drive && Directory:", "<u>D</u>rive &amp; Directory:"},
        {"Found &List:", "Found <u>L</u>ist:"},
        {"a&&b", "a&amp;b"},
        {"&&&x", "&amp;<u>x</u>"},
        {"end&", "end"},
        {"&<b>", "<u>&lt;</u>b&gt;"},
        {"two  blanks", "two  blanks"},
        {"", ""},
    };
    for (const auto& c : cases) {
        TLabel label;
        label.setCaption(QString::fromUtf8(c.caption));
        // Blanks are kept as written (rich text would fold a run of them into one).
        EXPECT_EQ(label.text(), QStringLiteral("<span style=\"white-space:pre-wrap\">") +
                                    QString::fromUtf8(c.html) + QStringLiteral("</span>"))
            << c.caption;
        EXPECT_EQ(label.textFormat(), Qt::RichText);
        EXPECT_EQ(label.Caption(), QString::fromUtf8(c.caption));
    }
}

// A word-wrapped label breaks at its blanks; one without word wrap stays on one line.
TEST(Label, WordWrapBreaksAtBlanks) {
    const QString caption = QStringLiteral("Press &License to read the licence agreement  of the suite");
    for (bool wrap : {false, true}) {
        TLabel label;
        label.setAutoSize(false);
        label.setWordWrap(wrap);
        label.setGeometry(0, 0, 120, 60);
        label.setCaption(caption);
        const int lineHeight = label.fontMetrics().height();
        if (wrap)
            EXPECT_GE(label.heightForWidth(120), 3 * lineHeight);
        else
            EXPECT_LT(label.sizeHint().height(), 2 * lineHeight);
    }
    // With AutoSize the wrapped label keeps its width and takes the height of its lines.
    TLabel sized;
    sized.setWordWrap(true);
    sized.setGeometry(0, 0, 120, 13);
    sized.setCaption(caption);
    EXPECT_EQ(sized.width(), 120);
    EXPECT_GE(sized.height(), 3 * sized.fontMetrics().height());
}

TEST(Label, PlainTextShowsAmpersandsAsTheyAre) {
    TLabel label;
    label.setCaption(QStringLiteral("&Caption"));
    label.SetText(QStringLiteral("/tmp/a&b <c>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), QStringLiteral("/tmp/a&b <c>"));
}

TEST(Label, AutoSizeFitsTheTextUnlessSwitchedOff) {
    TLabel label;
    label.setGeometry(8, 8, 20, 13);
    label.setCaption(QStringLiteral("&Predefined File Types:"));
    EXPECT_EQ(label.size(), label.sizeHint());
    EXPECT_GT(label.width(), 20);

    TLabel fixed;
    fixed.setAutoSize(false);
    fixed.setGeometry(8, 8, 20, 13);
    fixed.setCaption(QStringLiteral("&Predefined File Types:"));
    EXPECT_EQ(fixed.size(), QSize(20, 13));
}

// A window whose menu bar has "&File" and whose label says "&File Filter:".
struct MenuWindow {
    QMainWindow window;
    QMenu* fileMenu;
    QLineEdit* first;
    QLineEdit* second;
    TLabel* label;

    MenuWindow() {
        fileMenu = window.menuBar()->addMenu(QStringLiteral("&File"));
        fileMenu->addAction(QStringLiteral("&Close"));
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        first = new QLineEdit;
        label = new TLabel;
        label->setCaption(QStringLiteral("&File Filter:"));
        second = new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(label);
        layout->addWidget(second);
        window.setCentralWidget(central);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QApplication::processEvents();
    }
};

TEST(Label, AltWithItsLetterMovesNoFocusAndLeavesTheMenuItsKey) {
    MenuWindow w;
    ASSERT_TRUE(w.first->hasFocus());
    EXPECT_EQ(w.label->focusPolicy(), Qt::NoFocus);

    QTest::keyClick(w.first, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(w.fileMenu->isVisible()) << "Alt+F should open the \"&File\" menu";
    EXPECT_FALSE(w.second->hasFocus());
    QTest::keyClick(w.fileMenu, Qt::Key_Escape);
    QTest::keyClick(w.window.menuBar(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w.fileMenu->isVisible());
    EXPECT_EQ(w.window.focusWidget(), w.first);

    QTest::mouseClick(w.label, Qt::LeftButton);
    EXPECT_EQ(w.window.focusWidget(), w.first);
}

TEST(Label, AltWithItsLetterDoesNothingWithoutAMenu) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* label = new TLabel;
    label->setCaption(QStringLiteral("&Recurse"));
    auto* second = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(label);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_R, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(first->hasFocus());
}

}  // namespace
}  // namespace orv
