// Moving names between the file list and the target list, as a user does it.
#include <QApplication>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Screen.h"
#include "tests/touch/TouchFixture.h"

namespace orv::test {
namespace {

using Lists = TouchWindowTest;
using Strings = std::vector<std::string>;

TEST_F(Lists, SelectedEntriesMoveInSortedOrder) {
    MakeFiles({"a0.txt", "B1.txt", "c2.txt", "D3.txt", "e4.txt"});
    // The order ignores case: by plain byte values the capitals B and D would come before
    // "a0.txt".
    ASSERT_EQ(Files(), (Strings{"a0.txt", "B1.txt", "c2.txt", "D3.txt", "e4.txt"}));
    TFileListBox* files = form()->FileListBox;
    ClickEntry(files, 1);
    ClickEntry(files, 3, Qt::ControlModifier);
    // Shift with Ctrl adds the range from the last clicked entry, 3 to 4, and keeps entry 1, so
    // entries 1, 3 and 4 are selected.
    ClickEntry(files, 4, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(form()->FileEdit->text(), QStringLiteral("e4.txt"));  // the selected current entry
    QTest::mouseClick(form()->AddFileBtn, Qt::LeftButton);
    EXPECT_EQ(Files(), (Strings{"a0.txt", "c2.txt"}));
    EXPECT_EQ(Targets(), (Strings{"B1.txt", "D3.txt", "e4.txt"}));
    EXPECT_TRUE(form()->TouchBtn->isEnabled());
    // The default cursor must be back once the move is over.
    EXPECT_EQ(TScreen::Cursor(), crDefault);

    // Shift+click selects a range from the anchor; "Remove selected" takes exactly those.
    ClickEntry(form()->SelectedListBox, 0);
    ClickEntry(form()->SelectedListBox, 1, Qt::ShiftModifier);
    QTest::mouseClick(form()->RemoveFileBtn, Qt::LeftButton);
    EXPECT_EQ(Targets(), (Strings{"e4.txt"}));
    // The returned names are merged into their sorted places, not appended: "B1.txt" lands between
    // "a0.txt" and "c2.txt".
    EXPECT_EQ(Files(), (Strings{"a0.txt", "B1.txt", "c2.txt", "D3.txt"}));
    EXPECT_TRUE(form()->TouchBtn->isEnabled());
}

TEST_F(Lists, MoveAllThenRemoveAll) {
    MakeFiles({"x", "Y", "z", "_under", "[bracket"});
    const Strings before = Files();
    // Folding to small letters instead would put "[" and "_" before the letters, since both lie
    // between "Z" and "a" in ASCII.
    EXPECT_EQ(before, (Strings{"x", "Y", "z", "[bracket", "_under"}));  // letters fold to capitals, below "[" and "_"
    QTest::mouseClick(form()->AddAllBtn, Qt::LeftButton);
    EXPECT_EQ(Files(), Strings{});
    EXPECT_EQ(Targets(), before);
    EXPECT_TRUE(form()->TouchBtn->isEnabled());
    QTest::mouseClick(form()->RemoveAllBtn, Qt::LeftButton);
    EXPECT_EQ(Targets(), Strings{});
    EXPECT_EQ(Files(), before);
    EXPECT_FALSE(form()->TouchBtn->isEnabled());
    EXPECT_EQ(TScreen::Cursor(), crDefault);
}

// With nothing selected the buttons move nothing; the add side only ever enables Touch and
// the remove side only ever disables it.
TEST_F(Lists, NothingSelectedMovesNothing) {
    MakeFiles({"one", "two"});
    // The second and fourth rows start with a button state that disagrees with the target list, so
    // the click has to correct it. In the second, the one target "old" makes the add button enable
    // Touch although nothing moved; in the fourth, the empty target list makes the remove button
    // disable it.
    const struct { TSpeedButton* button; bool targetsBefore; bool touchBefore; bool touchAfter; } cases[] = {
        {form()->AddFileBtn, false, false, false},
        {form()->AddFileBtn, true, false, true},
        {form()->RemoveFileBtn, true, true, true},
        {form()->RemoveFileBtn, false, true, false},
    };
    for (const auto& c : cases) {
        // The lists and the button are set directly, not through clicks, so each row starts from
        // its own state whatever the row before it left.
        form()->SelectedListBox->Items().Clear();
        if (c.targetsBefore) form()->SelectedListBox->Items().Add("old");
        form()->FileListBox->Items().SelectOnly(-1, -1);
        form()->SelectedListBox->Items().SelectOnly(-1, -1);
        form()->TouchBtn->setEnabled(c.touchBefore);
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(Files(), (Strings{"one", "two"}));
        EXPECT_EQ(Targets().size(), c.targetsBefore ? 1u : 0u);
        EXPECT_EQ(form()->TouchBtn->isEnabled(), c.touchAfter);
    }
}

TEST_F(Lists, DoubleClicksMoveTheCurrentEntry) {
    MakeFiles({"alpha", "beta", "gamma"});
    DoubleClickEntry(form()->FileListBox, 1);
    EXPECT_EQ(Targets(), (Strings{"beta"}));
    // "gamma" has moved up to index 1, and "alpha" at index 0 is the entry for the next double
    // click.
    EXPECT_EQ(Files(), (Strings{"alpha", "gamma"}));
    EXPECT_TRUE(form()->TouchBtn->isEnabled());

    // Ctrl+double-click leaves the entry unselected, and it still moves.
    DoubleClickEntry(form()->FileListBox, 0, Qt::ControlModifier);
    EXPECT_EQ(Targets(), (Strings{"alpha", "beta"}));

    DoubleClickEntry(form()->SelectedListBox, 0);
    EXPECT_EQ(Targets(), (Strings{"beta"}));
    // One target is left, so Touch stays enabled; taking the last one away disables it.
    EXPECT_TRUE(form()->TouchBtn->isEnabled());
    DoubleClickEntry(form()->SelectedListBox, 0);
    EXPECT_EQ(Targets(), Strings{});
    EXPECT_FALSE(form()->TouchBtn->isEnabled());
    EXPECT_EQ(Files(), (Strings{"alpha", "beta", "gamma"}));

    // In an empty list a double click changes nothing.
    DoubleClickEntry(form()->SelectedListBox, -1);
    EXPECT_EQ(Files(), (Strings{"alpha", "beta", "gamma"}));
    EXPECT_FALSE(form()->TouchBtn->isEnabled());
    QTest::mouseClick(form()->AddAllBtn, Qt::LeftButton);
    // Touch is switched off by hand while the target list is full. An add that ran with nothing to
    // move would switch it on again, so the check below shows that the double click did not even
    // get that far.
    form()->TouchBtn->setEnabled(false);
    DoubleClickEntry(form()->FileListBox, -1);
    EXPECT_EQ(Targets(), (Strings{"alpha", "beta", "gamma"}));
    EXPECT_FALSE(form()->TouchBtn->isEnabled());
}

TEST_F(Lists, AFilterKeepsTheTargetsAndADirectoryChangeDropsThem) {
    MakeFiles({"main.c", "main.h", "notes.txt"});
    DoubleClickEntry(form()->FileListBox, 0);  // main.c
    ASSERT_EQ(Targets(), (Strings{"main.c"}));
    form()->FilterComboBox->setFocus();
    QTest::keyClick(form()->FilterComboBox, Qt::Key_Down);  // "Pascal sources (*.PAS)"
    EXPECT_EQ(form()->FileListBox->Mask(), QStringLiteral("*.PAS"));
    EXPECT_EQ(Files(), Strings{});
    EXPECT_EQ(form()->FileEdit->text(), QStringLiteral("*.PAS"));
    // Starts one entry above the wanted filter, so that the key press makes the final choice as a
    // user would.
    form()->FilterComboBox->setCurrentIndex(3);
    QTest::keyClick(form()->FilterComboBox, Qt::Key_Down);  // "C sources (*.C)"
    // The mask "*.C" matches "main.c" without regard to case. The name is back in the file list
    // although it is already a target, because a new mask lists the directory afresh without
    // leaving out the targets.
    EXPECT_EQ(Files(), (Strings{"main.c"}));
    EXPECT_EQ(Targets(), (Strings{"main.c"}));
    DoubleClickEntry(form()->FileListBox, 0);
    EXPECT_EQ(Targets(), (Strings{"main.c", "main.c"}));  // the same name stands twice

    // The directory chosen again changes nothing; another one empties the target list.
    form()->DirectoryListBox->SetDirectory(dir_->Path());
    EXPECT_EQ(Targets(), (Strings{"main.c", "main.c"}));
    EXPECT_TRUE(form()->TouchBtn->isEnabled());
    const std::string sub = dir_->MakeDir("sub");
    dir_->Write("sub/inner.c", "");
    // Changing the directory list box also moves the file list to the new directory, as the last
    // check of this test shows.
    form()->DirectoryListBox->SetDirectory(sub);
    EXPECT_EQ(Targets(), Strings{});
    EXPECT_FALSE(form()->TouchBtn->isEnabled());
    EXPECT_EQ(Files(), (Strings{"inner.c"}));  // the filter's mask stays
}

// An entry is a whole name as bytes: ":" and "\" are ordinary characters, and a name that is
// not UTF-8 moves both ways unchanged.
TEST_F(Lists, NamesMoveWholeWithTheirBytes) {
    // Written in the order in which the list sorts them, so the same value serves as input and as
    // expected result.
    const Strings odd = {"10:30 notes.txt", "back\\slash", "latin\xE9.txt", "line\nbreak"};
    MakeFiles(odd);
    EXPECT_EQ(Files(), odd);
    QTest::mouseClick(form()->AddAllBtn, Qt::LeftButton);
    EXPECT_EQ(Targets(), odd);
    // Index 0 each time, because the remaining entries move up after every removal; four rounds
    // empty the list.
    for (int i = 0; i < 4; ++i) DoubleClickEntry(form()->SelectedListBox, 0);
    EXPECT_EQ(Files(), odd);
    ClickEntry(form()->FileListBox, 2);
    // The byte E9 is not valid UTF-8 here, so the edit field shows the replacement character
    // U+FFFD. Only the displayed text changes: the check above has found the bytes in the list
    // intact.
    EXPECT_EQ(form()->FileEdit->text(), QStringLiteral("latin\uFFFD.txt"));
}

TEST_F(Lists, TheFileListShowsFilesAndLinksToThem) {
    dir_->Write("plain", "");
    dir_->Write("readonly", "");
    chmod((*dir_ / "readonly").c_str(), 0444);
    dir_->Write(".hidden", "");
    dir_->MakeDir("folder");
    symlink("plain", (*dir_ / "link-to-file").c_str());
    symlink("folder", (*dir_ / "link-to-folder").c_str());
    symlink("/dev/null", (*dir_ / "link-to-device").c_str());
    symlink("nowhere", (*dir_ / "dangling").c_str());
    mkfifo((*dir_ / "fifo").c_str(), 0600);
    // The entries were made behind the form's back, so the list has to be told to read the
    // directory again.
    form()->FileListBox->Update();
    // A link counts as what it points to: the one to a regular file is listed, while those to a
    // folder, a device or nothing are left out, as are the hidden file, the folder and the fifo.
    EXPECT_EQ(Files(), (Strings{"link-to-file", "plain", "readonly"}));

    // Several masks, and a file that two select comes once.
    form()->FileListBox->setMask(QStringLiteral("p*;*ONLY;pl?in"));
    // "plain" fits both "p*" and "pl?in" yet appears once, and "*ONLY" finds "readonly" whatever
    // the case.
    EXPECT_EQ(Files(), (Strings{"plain", "readonly"}));
    // Read again only on a real change.
    dir_->Write("plain2", "");
    // Mask and directory are both the current ones, so neither call reads the directory and
    // "plain2" stays unseen until the mask really changes.
    form()->FileListBox->setMask(QStringLiteral("p*;*ONLY;pl?in"));
    form()->FileListBox->SetDirectory(dir_->Path());
    EXPECT_EQ(Files(), (Strings{"plain", "readonly"}));
    form()->FileListBox->setMask(QStringLiteral("p*"));
    EXPECT_EQ(Files(), (Strings{"plain", "plain2"}));
}

// 40000 is above 32767, so a count or index kept in a signed 16-bit number would go wrong here.
TEST_F(Lists, ADirectoryOf40000FilesIsListedWhole) {
    const std::string big = dir_->MakeDir("big");
    for (int i = 0; i < 40000; ++i) {
        const std::string path = big + "/f" + std::to_string(i);
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    form()->DirectoryListBox->SetDirectory(big);
    ASSERT_EQ(form()->FileListBox->Items().Count(), 40000);
    EXPECT_EQ(form()->FileListBox->Items().Text(0), "f0");
    // Names sort as text, not as numbers: "f9999" comes after "f39999" because 9 is greater than 3
    // at the first digit, so it is last of all.
    EXPECT_EQ(form()->FileListBox->Items().Text(39999), "f9999");
    QTest::mouseClick(form()->AddAllBtn, Qt::LeftButton);
    EXPECT_EQ(form()->SelectedListBox->Items().Count(), 40000);
    // The list scrolls to its last entry, past any 16-bit count.
    form()->SelectedListBox->setFocus();
    QTest::keyClick(form()->SelectedListBox, Qt::Key_End);
    EXPECT_EQ(form()->SelectedListBox->ItemIndex(), 39999);
    DoubleClickEntry(form()->SelectedListBox, 39999);
    // Adding everything has emptied the file list, so the one name that comes back stands at index
    // 0.
    EXPECT_EQ(form()->FileListBox->Items().Text(0), "f9999");
    QTest::mouseClick(form()->RemoveAllBtn, Qt::LeftButton);
    // The other 39999 names join the one already returned, which must be neither lost nor doubled.
    EXPECT_EQ(form()->FileListBox->Items().Count(), 40000);
    EXPECT_FALSE(form()->TouchBtn->isEnabled());
}

}  // namespace
}  // namespace orv::test
