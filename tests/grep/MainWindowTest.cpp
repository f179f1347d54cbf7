// The main window as a user meets it: its size, layout, filter list, Case box, labels and
// the ways to close it.
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

#include "platform/app/Application.h"
#include "tests/grep/GrepFixture.h"
#include "tests/support/Modal.h"
#include "tests/support/TempDir.h"

namespace orv::test {
namespace {

// Opens the window during SetUp, so each test body starts with a shown form and a settings file
// that already holds the title.
class MainWindow : public GrepWindowTest {
protected:
    void SetUp() override {
        GrepWindowTest::SetUp();
        OpenWindow();
    }
    // Takes outer sizes, as Width() and Height() report them. QWidget::resize sets the client
    // size, so the frame is taken off the width first; the form's setHeight is given the outer
    // height as it is. Pending events are processed so that a test reads the geometry after the
    // layout has followed.
    void ResizeOuter(int width, int height) {
        form()->resize(width - TForm::kFrameWidth, form()->height());
        form()->setHeight(height);
        QApplication::processEvents();
    }
    // The outer minimum width: the stored 441, or more where the filter bar's captions need
    // more room with the desktop's font.
    int MinimumWidth() { return std::max(441, form()->minimumWidth() + TForm::kFrameWidth); }
};

TEST_F(MainWindow, OpensCentredAtItsMinimumSize) {
    EXPECT_GE(MinimumWidth(), 441);
    EXPECT_EQ(form()->Width(), MinimumWidth());
    EXPECT_EQ(form()->Height(), 363);
    EXPECT_EQ(form()->centralWidget()->size(), QSize(MinimumWidth() - TForm::kFrameWidth, 317));
    const QRect screen = form()->screen()->availableGeometry();
    // QRect::center rounds to whole pixels, so a window with an odd size can sit slightly off; 2
    // pixels are tolerated.
    EXPECT_NEAR(form()->frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(form()->frameGeometry().center().y(), screen.center().y(), 2);
}

TEST_F(MainWindow, CannotBeMadeSmallerThanTheMinimum) {
    const int minimum = MinimumWidth();
    // Width and height are limited independently: 600x300 keeps its width and gets height 363,
    // while 441x500 keeps its height and gets the minimum width. The rows with 500 and 600 hold
    // only while MinimumWidth() is no larger than that. All rows resize the same window, so each
    // starts from the size the row before left.
    const struct { int width, height, expectedWidth, expectedHeight; } cases[] = {
        {300, 200, minimum, 363}, {600, 300, 600, 363}, {minimum, 363, minimum, 363},
        {500, 400, 500, 400}, {441, 500, minimum, 500},
    };
    for (const auto& c : cases) {
        ResizeOuter(c.width, c.height);
        EXPECT_EQ(form()->Width(), c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(form()->Height(), c.expectedHeight) << c.width << "x" << c.height;
    }
}

TEST_F(MainWindow, TreeAndDirectoryListGrowWithTheWindow) {
    const int wider = MinimumWidth() - 441;  // what the filter bar's captions added
    EXPECT_EQ(form()->ListPanel->size(), QSize(272 + wider, 213));
    EXPECT_EQ(form()->Outline1->geometry(), QRect(8, 24, 256 + wider, 182));
    EXPECT_EQ(form()->DirectoryListBox1->geometry(), QRect(8, 64, 145, 142));

    // 541 is 100 more than 441, so the tree is 256 + 100 = 356 wide whatever the font added to the
    // minimum, provided that minimum is at most 541. The directory list keeps its 145.
    ResizeOuter(541, 363);
    EXPECT_EQ(form()->Outline1->geometry(), QRect(8, 24, 356, 182));
    EXPECT_EQ(form()->DirPanel->width(), 161);
    EXPECT_EQ(form()->DirectoryListBox1->geometry(), QRect(8, 64, 145, 142));

    // 50 more in height go to both lists: 182 becomes 232 and 142 becomes 192.
    ResizeOuter(541, 413);
    EXPECT_EQ(form()->Outline1->geometry(), QRect(8, 24, 356, 232));
    EXPECT_EQ(form()->DirectoryListBox1->geometry(), QRect(8, 64, 145, 192));
}

TEST_F(MainWindow, StartsWithTheStoredState) {
    EXPECT_EQ(form()->FilterEdit->text(), QStringLiteral("*.*"));
    EXPECT_EQ(form()->FilterComboBox1->currentIndex(), 0);
    EXPECT_TRUE(form()->ExpressionEdit1->text().isEmpty());
    EXPECT_FALSE(form()->CaseCheckBox->isEnabled());
    EXPECT_FALSE(form()->StopBtn->isEnabled());
    EXPECT_TRUE(form()->SearchBtn->isEnabled());
    EXPECT_EQ(form()->Outline1->ItemCount(), 0);
    EXPECT_TRUE(form()->StatLine->SectionText(0).startsWith(QStringLiteral("Orv Windows Grep")));
    EXPECT_FALSE(form()->DirLabel1->text().isEmpty());
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("Orv Windows Grep"));
}

TEST_F(MainWindow, ChoosingAFileTypeSetsTheFilter) {
    const char* masks[] = {"*.*", "*.TXT", "*.DOC", "*.INF;*.INI;*.NFO;*.ME;*.1ST"};
    // A text that matches no mask shows that the next choice replaces what was typed, rather than
    // finding the right mask already there.
    form()->FilterEdit->setText(QStringLiteral("typed by hand"));
    form()->FilterComboBox1->setFocus();
    // Walk down the list and back up with the keyboard, as a user picks entries.
    for (int entry = 1; entry < 4; ++entry) {
        QTest::keyClick(form()->FilterComboBox1, Qt::Key_Down);
        EXPECT_EQ(form()->FilterEdit->text(), QString::fromLatin1(masks[entry]));
    }
    form()->FilterEdit->setText(QStringLiteral("typed again"));
    // The walk down ended at entry 3, so the first Key_Up lands on entry 2.
    for (int entry = 2; entry >= 0; --entry) {
        QTest::keyClick(form()->FilterComboBox1, Qt::Key_Up);
        EXPECT_EQ(form()->FilterEdit->text(), QString::fromLatin1(masks[entry]));
    }
}

TEST_F(MainWindow, TypingIntoTheFilterLeavesTheListAlone) {
    QTest::keyClicks(form()->FilterEdit, QStringLiteral(";*.c"));
    EXPECT_EQ(form()->FilterComboBox1->currentIndex(), 0);
    EXPECT_EQ(form()->FilterEdit->text(), QStringLiteral("*.*;*.c"));
}

TEST_F(MainWindow, CaseBoxFollowsTheExpression) {
    // The box is still disabled here, but code can check it all the same. The mark has to survive
    // each change between enabled and disabled, so that emptying the expression does not lose the
    // user's choice.
    form()->CaseCheckBox->setChecked(true);
    QTest::keyClick(form()->ExpressionEdit1, Qt::Key_A);
    EXPECT_TRUE(form()->CaseCheckBox->isEnabled());
    QTest::keyClick(form()->ExpressionEdit1, Qt::Key_Backspace);
    EXPECT_FALSE(form()->CaseCheckBox->isEnabled());
    EXPECT_TRUE(form()->CaseCheckBox->isChecked());
    // A single blank already counts as an expression; the box does not wait for a visible
    // character.
    QTest::keyClick(form()->ExpressionEdit1, Qt::Key_Space);
    EXPECT_TRUE(form()->CaseCheckBox->isEnabled());
    EXPECT_TRUE(form()->CaseCheckBox->isChecked());
}

TEST_F(MainWindow, ExpressionTakesAtMost255CharactersAndBytes) {
    form()->ExpressionEdit1->setFocus();
    QTest::keyClicks(form()->ExpressionEdit1, QString(300, QLatin1Char('x')));
    EXPECT_EQ(form()->ExpressionEdit1->text().size(), 255);
    // ... and at most 255 bytes, so that nothing typed is dropped from the search.
    form()->ExpressionEdit1->clear();
    for (int i = 0; i < 200; ++i) {  // typed one by one: QTest knows no key for it
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0xE9)));
        QApplication::sendEvent(form()->ExpressionEdit1, &press);
    }
    // U+00E9 takes two bytes in UTF-8: 127 of them make 254 bytes, and one more would make 256,
    // over the limit. The 200 typed would pass the limit on characters, so it is the byte limit
    // that stops them.
    EXPECT_EQ(form()->ExpressionEdit1->text(), QString(127, QChar(0xE9)));
}

TEST_F(MainWindow, LabelLettersMoveNoFocus) {
    form()->FilterEdit->setFocus();
    // The loop can only show that focus stays put if it was in FilterEdit to begin with, hence the
    // ASSERT.
    ASSERT_EQ(QApplication::focusWidget(), form()->FilterEdit);
    for (Qt::Key key : {Qt::Key_P, Qt::Key_R, Qt::Key_E, Qt::Key_C, Qt::Key_D, Qt::Key_L}) {
        QTest::keyClick(form(), key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), form()->FilterEdit) << char(key);
    }
}

TEST_F(MainWindow, AltFOpensTheFileMenu) {
    form()->FilterEdit->setFocus();
    QTest::keyClick(form(), Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(form()->FileMenu->isVisible());
    // Closes the popup again, so that it is not left open when the form is destroyed.
    QTest::keyClick(form()->FileMenu, Qt::Key_Escape);
}

TEST_F(MainWindow, AltWithACommandsLetterRunsIt) {
    TempDir empty;
    // One empty file in a fresh directory fixes the expected counts: one searched, none found.
    empty.Write("only.txt", "");
    form()->DirectoryListBox1->SetDirectory(empty.Path());
    QTest::keyClick(form(), Qt::Key_S, Qt::AltModifier);  // "&Search..." acts at once
    EXPECT_EQ(form()->StatLine->SectionText(0), QStringLiteral("Searched 1 file(s), found 0"));

    bool optionsShown = false;
    // Set up before the key press, because the modal form has to be answered while the key press
    // is still being handled.
    AnswerModal([&](QWidget* modal) {
        optionsShown = modal == OptionsForm;
        modal->close();
    });
    QTest::keyClick(form(), Qt::Key_O, Qt::AltModifier);  // "&Options..."
    EXPECT_TRUE(optionsShown);
}

TEST_F(MainWindow, TabOrderIsTheStoredOne) {
    form()->DirectoryListBox1->setFocus();
    // The list ends with the control the walk started from, which proves that the order closes
    // into a circle.
    QWidget* expected[] = {form()->DriveComboBox3, form()->Outline1, form()->FilterEdit,
                           form()->ExpressionEdit1, form()->FilterComboBox1, form()->RecurseCheckBox,
                           form()->DirectoryListBox1};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    EXPECT_EQ(form()->SearchBtn->focusPolicy(), Qt::NoFocus);
}

// Each way of closing the window ends the message loop with exit code 0.
TEST_F(MainWindow, EveryCloseEndsTheProgramWithCodeZero) {
    const std::function<void(TGrepForm*)> closers[] = {
        [](TGrepForm* f) { QTest::mouseClick(f->CloseBtn, Qt::LeftButton); },
        [](TGrepForm* f) { f->FileCloseItem->trigger(); },
        [](TGrepForm* f) { f->windowHandle()->close(); },  // what the window manager sends
    };
    for (const auto& closeWindow : closers) {
        // TearDown at the end of a pass clears the form, so the later passes build a new window
        // while the first uses the one from SetUp. The fixture's own TearDown after the last pass
        // then finds no forms, which it tolerates.
        if (!form()) {
            GrepWindowTest::SetUp();
            OpenWindow();
        }
        TGrepForm* window = form();
        // The zero timer fires only once exec() is running; a quit requested before the loop
        // starts would have no effect and exec() would not return. Capturing closeWindow by
        // reference is fine because exec() ends within the same pass.
        QTimer::singleShot(0, window, [&closeWindow, window] { closeWindow(window); });
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(window->isVisible());
        TearDown();
    }
}

// Markup in an expression, a path or a title is shown as typed, never rendered.
TEST_F(MainWindow, EveryMessageBoxShowsItsTextAsPlainText) {
    TempDir tree;
    const struct {
        const char* what;
        std::function<void()> open;
        QString text;
    } cases[] = {
        {"error of a handler",
         [&] {
             form()->DirectoryListBox1->SetDirectory(tree.Path());
             // The unclosed parenthesis makes the expression invalid, so the search answers with
             // an error that quotes the markup.
             form()->ExpressionEdit1->setText(QStringLiteral("<h1>big</h1>("));
             QTest::mouseClick(form()->SearchBtn, Qt::LeftButton);
         },
         QStringLiteral("'<h1>big</h1>(' is not a valid expression")},
        {"error box", [] { TApplication::ShowException(QStringLiteral("<b>dir</b>")); }, QStringLiteral("<b>dir</b>.")},
        {"information", [] { TApplication::ShowInformation(QStringLiteral("<i>hi</i>")); }, QStringLiteral("<i>hi</i>")},
    };
    for (const auto& c : cases) {
        // Starting from RichText and an empty text makes the case fail if no box appears or its
        // label is not found.
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        AnswerModal([&](QWidget* modal) {
            // qt_msgbox_label is the object name Qt gives to the text label inside a QMessageBox.
            if (auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                format = label->textFormat();
                shown = label->text();
            }
            modal->close();
        });
        c.open();
        EXPECT_EQ(format, Qt::PlainText) << c.what;
        // Only the start is compared, so a box may add text after it.
        EXPECT_TRUE(shown.startsWith(c.text)) << c.what << ": " << shown.toStdString();
    }
}

}  // namespace
}  // namespace orv::test
