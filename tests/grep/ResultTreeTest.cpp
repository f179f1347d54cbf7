// The result tree after a real search: the leftmost-column toggle, double clicks, "&View",
// the viewer launch with awkward paths, and the empty tree's error.
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "tests/grep/GrepFixture.h"
#include "tests/support/Modal.h"
#include "tests/support/TempDir.h"

namespace orv::test {
namespace {

// Fixture for acting on a finished search. A test writes files into tree_, runs SearchFor, drives
// the tree with the mouse or keys, and learns from ViewerArgs what the viewer was started with.
// The viewer and its record live in tools_, outside the searched directory, so they never turn up
// as results.
class ResultTree : public GrepWindowTest {
protected:
    void SetUp() override {
        GrepWindowTest::SetUp();
        OpenWindow();
        savedPath_ = std::getenv("PATH");
        // A viewer that records its arguments, NUL-separated, into a file.
        record_ = tools_ / "args";
        // The script writes to a .tmp file and then renames it, so record_ appears complete or not
        // at all and the polling reader cannot see half of it. NUL is the separator because it is
        // the one byte an argument cannot contain.
        viewer_ = tools_.Write("viewer", "#!/bin/sh\nfor a; do printf '%s\\0' \"$a\"; done > \"" +
                                             record_ + ".tmp\" && mv \"" + record_ + ".tmp\" \"" + record_ + "\"\n");
        chmod(viewer_.c_str(), 0755);
        BrowserProgram = viewer_;
    }
    void TearDown() override {
        // PATH belongs to the whole process, and some tests replace it; without this the change
        // would leak into later tests.
        setenv("PATH", savedPath_.c_str(), 1);
        GrepWindowTest::TearDown();
    }

    // Calls the button's handler directly. The run is over when it returns, so the tree can be
    // checked at once. The filter admits just a.txt and b.txt, whatever else a test writes.
    void SearchFor(const std::string& expression) {
        form()->DirectoryListBox1->SetDirectory(tree_.Path());
        form()->ExpressionEdit1->setText(QString::fromStdString(expression));
        form()->FilterEdit->setText(QStringLiteral("a.txt;b.txt"));
        form()->SearchBtnClick();
    }

    QWidget* View() { return form()->Outline1->viewport(); }
    // Rows are 16 pixels high and the point is in the middle of one: Row(1, 100) is (100, 24). A
    // row past the last item is allowed and gives a point in the empty area.
    QPoint Row(int row, int x) { return QPoint(x, row * 16 + 8); }

    // Moves the real pointer. The tree's behaviour depends on where it is, as the arrow key test
    // shows, so the helpers keep it in step with the position in the mouse event.
    void PointerAt(QPoint local) { QCursor::setPos(View()->mapToGlobal(local)); }
    void ClickAt(QPoint local) {
        PointerAt(local);
        QTest::mouseClick(View(), Qt::LeftButton, {}, local);
    }
    // Through the window, so the tree gets press, release, double click and release, as a
    // user's double click gives them.
    void DoubleClickAt(QPoint local) {
        PointerAt(local);
        // The event goes to the window handle, so the position is converted from viewport to
        // window coordinates.
        QTest::mouseDClick(form()->windowHandle(), Qt::LeftButton, {}, View()->mapTo(form(), local));
    }

    // The arguments the viewer got, waiting for it to write them; empty when none came.
    std::vector<std::string> ViewerArgs(int waitMs = 5000) {
        // The viewer is a separate process, so its record is polled for every 20 ms, up to 250
        // times with the default wait. A test that expects no start passes a short wait, because
        // the full time then elapses.
        for (int waited = 0; waited < waitMs; waited += 20) {
            std::ifstream in(record_, std::ios::binary);
            if (in) {
                std::stringstream all;
                all << in.rdbuf();
                std::vector<std::string> args;
                std::string arg;
                for (char c : all.str()) {
                    // Each NUL closes one argument, so empty arguments are kept as well.
                    if (c == '\0') { args.push_back(arg); arg.clear(); } else arg += c;
                }
                // Removing the record makes the next call wait for a new start instead of reading
                // this one again.
                std::remove(record_.c_str());
                return args;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {};
    }

    TempDir tree_, tools_;
    std::string viewer_, record_, savedPath_;
};

// The toggling column is 16 pixels wide: a click at x 16 merely selects, while clicks at 15 and at
// 0 toggle.
TEST_F(ResultTree, LeftmostColumnTogglesTheSelectedNode) {
    tree_.Write("a.txt", "hit\nhit\n");
    SearchFor("hit");
    TOutline& tree = *form()->Outline1;
    // One file node and its two line nodes; items are numbered from 1 and count even while hidden
    // under a collapsed node.
    ASSERT_EQ(tree.ItemCount(), 3);
    ClickAt(Row(0, 16));
    EXPECT_EQ(tree.SelectedItem(), 1);
    EXPECT_FALSE(tree.Expanded(1));
    ClickAt(Row(0, 15));
    EXPECT_TRUE(tree.Expanded(1));
    ClickAt(Row(0, 0));
    EXPECT_FALSE(tree.Expanded(1));
}

// A selection change by key toggles the newly selected node when the pointer is left of the tree,
// and leaves it alone when the pointer is over the tree.
TEST_F(ResultTree, ArrowKeysToggleOnlyWithThePointerLeftOfTheTree) {
    tree_.Write("a.txt", "hit\n");
    tree_.Write("b.txt", "hit\n");
    SearchFor("hit");
    TOutline& tree = *form()->Outline1;
    ClickAt(Row(0, 100));
    PointerAt(QPoint(-40, 8));  // over the directory panel
    QTest::keyClick(View(), Qt::Key_Down);
    EXPECT_EQ(tree.SelectedItem(), 3);  // the second file node; the first is collapsed
    EXPECT_TRUE(tree.Expanded(3));
    // With the pointer back over the tree, Up moves from item 3 to item 1, which stays collapsed.
    PointerAt(QPoint(100, 8));
    QTest::keyClick(View(), Qt::Key_Up);
    EXPECT_EQ(tree.SelectedItem(), 1);
    EXPECT_FALSE(tree.Expanded(1));
}

// A double click on a file node does two things, opening the file and toggling the node, so the
// expected state flips from one step to the next unless the leftmost column adds a toggle of its
// own.
TEST_F(ResultTree, DoubleClickOpensTheFileAndTogglesTheNode) {
    const std::string a = tree_.Write("a.txt", "hit\n");
    SearchFor("hit");
    TOutline& tree = *form()->Outline1;
    // At x 100 the click is outside the toggling column, so the double click's own toggle is the
    // only one and the collapsed node ends up expanded.
    DoubleClickAt(Row(0, 100));
    EXPECT_EQ(ViewerArgs(), (std::vector<std::string>{a}));
    EXPECT_TRUE(tree.Expanded(1));

    DoubleClickAt(Row(0, 5));  // the first click's toggle and the tree's own cancel out
    EXPECT_EQ(ViewerArgs(), (std::vector<std::string>{a}));
    EXPECT_TRUE(tree.Expanded(1));

    DoubleClickAt(Row(5, 100));  // below the last item: the selected node opens, and toggles
    EXPECT_EQ(ViewerArgs(), (std::vector<std::string>{a}));
    EXPECT_FALSE(tree.Expanded(1));

    // The step above left the node collapsed. It has to be open again for row 1 to be the line
    // node rather than empty space.
    tree.Expand(1);

    DoubleClickAt(Row(1, 100));  // a line node starts nothing
    EXPECT_EQ(tree.SelectedItem(), 2);
    // That nothing started can be shown only by waiting a while, here 300 ms.
    EXPECT_TRUE(ViewerArgs(300).empty());
}

// The right click lands on b.txt while a.txt is selected, so the path the viewer receives tells
// which of the two the command used.
TEST_F(ResultTree, ViewActsOnTheSelectedNodeNotTheOneUnderThePointer) {
    const std::string a = tree_.Write("a.txt", "hit\n");
    tree_.Write("b.txt", "hit\n");
    SearchFor("hit");
    TOutline& tree = *form()->Outline1;
    ClickAt(Row(0, 100));
    PointerAt(Row(1, 100));
    QTest::mouseClick(View(), Qt::RightButton, {}, Row(1, 100));
    // Lets pending events run so that the popup menu is up before it is checked and sent a key.
    QApplication::processEvents();
    ASSERT_TRUE(form()->OutlinePopup->isVisible());
    EXPECT_EQ(tree.SelectedItem(), 1);
    // V is the mnemonic of "&View", so this goes through the menu as a user would.
    QTest::keyClick(form()->OutlinePopup, Qt::Key_V);
    EXPECT_EQ(ViewerArgs(), (std::vector<std::string>{a}));
    EXPECT_FALSE(tree.Expanded(1));  // "&View" toggles nothing

    tree.Expand(1);
    tree.SetSelectedItem(2);  // a line node
    // Triggering the command on a line node must start nothing, just as a double click there does.
    form()->ViewFileItem->trigger();
    EXPECT_TRUE(ViewerArgs(300).empty());
}

// The name has a blank, both kinds of quotes, a semicolon and the byte E9, which is not valid
// UTF-8 here. The viewer must still get it as one argument, byte for byte. No expression is set,
// so the search lists the empty file too.
TEST_F(ResultTree, ListedFilesOpenLikeFoundOnes) {
    const std::string name = std::string("we ird \"quoted\" 'x';y \xE9.txt");
    const std::string file = tree_.Write(name, "");
    form()->DirectoryListBox1->SetDirectory(tree_.Path());
    // A wildcard is used because the semicolon in the file name would be taken as a separator
    // between filters.
    form()->FilterEdit->setText(QStringLiteral("*.txt"));
    form()->SearchBtnClick();
    ASSERT_EQ(form()->Outline1->ItemCount(), 1);
    DoubleClickAt(Row(0, 100));
    EXPECT_EQ(ViewerArgs(), (std::vector<std::string>{file}));
}

// Covers a missing file, a name not found on PATH, a file without execute permission given by path
// and by name, a directory, and an empty setting.
TEST_F(ResultTree, AViewerThatCannotStartShowsWhy) {
    tree_.Write("a.txt", "hit\n");
    SearchFor("hit");
    const std::string notExecutable = tools_.Write("plain-viewer", "#!/bin/sh\n");
    chmod(notExecutable.c_str(), 0644);
    const std::string directory = tools_.MakeDir("a-directory");
    // PATH is reduced to the tools directory so that the bare name "plain-viewer" is looked up
    // there and found, which gives "Permission denied" rather than "No such file".
    setenv("PATH", tools_.Path().c_str(), 1);
    const struct {
        std::string viewer;
        QString message;
    } cases[] = {
        {"/nonexistent/viewer", QStringLiteral("Cannot start \"/nonexistent/viewer\": No such file or directory.")},
        {"orv-no-such-viewer", QStringLiteral("Cannot start \"orv-no-such-viewer\": No such file or directory.")},
        {notExecutable, QStringLiteral("Cannot start \"%1\": Permission denied.").arg(QString::fromStdString(notExecutable))},
        {"plain-viewer", QStringLiteral("Cannot start \"plain-viewer\": Permission denied.")},
        {directory, QStringLiteral("Cannot start \"%1\": Permission denied.").arg(QString::fromStdString(directory))},
        {"", QStringLiteral("No viewer program is set: choose one in the Options dialog.")},
    };
    for (const auto& c : cases) {
        BrowserProgram = c.viewer;
        // The same failure must give the same text by both routes, the double click and the menu
        // command.
        EXPECT_EQ(ModalTextAfter([&] { DoubleClickAt(Row(0, 100)); }), c.message) << c.viewer;
        EXPECT_EQ(ModalTextAfter([&] { form()->ViewFileItem->trigger(); }), c.message) << c.viewer;
    }
}

TEST_F(ResultTree, NotepadIsAProgramOfThatNameOrTheDesktopsTextViewer) {
    const std::string a = tree_.Write("a.txt", "hit\n");
    SearchFor("hit");
    BrowserProgram = "Notepad.exe";
    // Our stand-ins alone are on PATH: a program of that very name, and xdg-open, which would
    // open a file by its own type and is never used. The test's desktop has no text viewer.
    TempDir path;
    const std::string script = "#!/bin/sh\nexec \"" + viewer_ + "\" \"$0\" \"$@\"\n";
    std::string notepad = path.Write("Notepad.exe", script);
    std::string opener = path.Write("xdg-open", script);
    chmod(notepad.c_str(), 0755);
    chmod(opener.c_str(), 0755);
    setenv("PATH", (path.Path() + ":/usr/bin:/bin").c_str(), 1);
    DoubleClickAt(Row(0, 100));
    EXPECT_EQ(ViewerArgs(), (std::vector<std::string>{notepad, a}));
    // With the program of that name gone, the desktop's text viewer is the next choice, and there
    // is none.
    std::remove(notepad.c_str());
    EXPECT_EQ(ModalTextAfter([&] { DoubleClickAt(Row(0, 100)); }),
              QStringLiteral("The desktop has no default program for text files: choose a viewer in the "
                             "Options dialog."));
    EXPECT_TRUE(ViewerArgs(300).empty());
}

// After a search that found something, the first node is selected already, so commands work before
// the user has clicked any row.
TEST_F(ResultTree, FirstFoundFileIsSelectedWithoutAClick) {
    const std::string a = tree_.Write("a.txt", "hit\n");
    tree_.Write("b.txt", "hit\n");
    const struct {
        const char* what;
        std::function<void()> act;
        bool opens;
    } cases[] = {
        {"View", [&] { form()->ViewFileItem->trigger(); }, true},
        {"double click below the last row", [&] { DoubleClickAt(Row(5, 100)); }, true},
        {"click in the leftmost column below the last row", [&] { ClickAt(Row(5, 5)); }, false},
    };
    for (const auto& c : cases) {
        // Every case starts from a fresh search, since an earlier one may have toggled the node.
        SearchFor("hit");
        ASSERT_EQ(form()->Outline1->SelectedItem(), 1) << c.what;
        // An empty text means that no message box came up.
        EXPECT_EQ(ModalTextAfter(c.act, 300), QString()) << c.what;
        // The click in the column opens no file; it toggles the selected node, which started
        // collapsed.
        if (c.opens) EXPECT_EQ(ViewerArgs(), (std::vector<std::string>{a})) << c.what;
        else EXPECT_TRUE(form()->Outline1->Expanded(1)) << c.what;
    }
}

// No search is run, so the tree has no items and nothing is selected. Each route has to report
// this instead of starting the viewer, which is set and would work.
TEST_F(ResultTree, EmptyTreeShowsInvalidOutlineIndex) {
    const std::function<void()> actions[] = {
        [&] { DoubleClickAt(Row(0, 100)); },
        [&] { form()->ViewFileItem->trigger(); },
        [&] { ClickAt(Row(0, 5)); },
    };
    for (const auto& act : actions) EXPECT_EQ(ModalTextAfter(act), QStringLiteral("Invalid outline index."));
    EXPECT_TRUE(ViewerArgs(200).empty());
}

}  // namespace
}  // namespace orv::test
