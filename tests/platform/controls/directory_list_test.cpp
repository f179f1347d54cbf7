#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/core/Exception.h"
#include "platform/drives/Path.h"
#include "tests/platform/controls/DirectoryFixture.h"
#include "tests/support/Modal.h"

namespace orv::test {
namespace {

using DirectoryList = DirectoryFixture;

std::vector<std::string> Entries(const TDirectoryListBox& list) {
    std::vector<std::string> paths;
    for (std::int32_t row = 0; row < list.Items().Count(); ++row) paths.push_back(list.EntryPath(row));
    return paths;
}

using orv::Shown;

// What the label shows for `path`: shortened in the middle to the list's width.
QString Fitted(const TLabel& label, const TDirectoryListBox& list, const std::string& path) {
    return QFontMetrics(label.font()).elidedText(Shown(path), Qt::ElideMiddle, list.width());
}

TEST_F(DirectoryList, StartsAtTheProcessDirectoryAndShowsItsPathThenSubdirectories) {
    MakeForm();
    EXPECT_EQ(list->Directory(), root);

    std::vector<std::string> expected = PathChain(root);
    for (const char* name : {"alpha", "Beta", "caf\xe9"}) expected.push_back(root + "/" + name);
    EXPECT_EQ(Entries(*list), expected);
    EXPECT_EQ(list->ItemIndex(), static_cast<int>(PathChain(root).size()) - 1);
    EXPECT_EQ(list->Items().Text(0), "/");
    EXPECT_EQ(Shown(list->Items().Text(list->Items().Count() - 1)), QStringLiteral("caf\uFFFD"));

    // The label shows the directory at once, before the form is ever shown.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(label->text(), Fitted(*label, *list, root));
    EXPECT_FALSE(label->text().isEmpty());
}

TEST_F(DirectoryList, DoubleClickAndEnterMoveThereWithLabelAndProcessDirectory) {
    MakeForm();
    ShowForm();
    QSignalSpy change(list, &TDirectoryListBox::Change);

    const std::string odd = root + "/caf\xe9";
    DoubleClickRow(RowOf(odd));
    EXPECT_EQ(list->Directory(), odd);
    EXPECT_EQ(WorkingDirectory(), odd);
    EXPECT_EQ(label->text(), Fitted(*label, *list, odd));
    EXPECT_TRUE(label->text().contains(QChar(0xFFFD)));
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(Entries(*list).back(), odd);  // no subdirectories

    // Up to the temporary root through its entry in the path, then down into "Beta".
    PressEnterOnRow(RowOf(root));
    EXPECT_EQ(list->Directory(), root);
    EXPECT_EQ(WorkingDirectory(), root);
    PressEnterOnRow(RowOf(root + "/Beta"));
    EXPECT_EQ(list->Directory(), root + "/Beta");
    EXPECT_EQ(WorkingDirectory(), root + "/Beta");
    EXPECT_EQ(Entries(*list).back(), root + "/Beta/inner");
    EXPECT_EQ(label->text(), Fitted(*label, *list, root + "/Beta"));
    EXPECT_EQ(change.count(), 3);

    // Entering the directory it already shows changes nothing.
    DoubleClickRow(RowOf(root + "/Beta"));
    EXPECT_EQ(change.count(), 3);
}

TEST_F(DirectoryList, DirectoryThatCannotBeEnteredShowsTheErrorBoxAndTheListStays) {
    MakeForm();
    ShowForm();
    // "alpha" is listed, then turns into a regular file: entering it is refused, root or not.
    const std::string alpha = root + "/alpha";
    const int row = RowOf(alpha);
    ASSERT_EQ(rmdir(alpha.c_str()), 0);
    temp.Write("alpha", "now a file");
    const std::vector<std::string> before = Entries(*list);
    QSignalSpy change(list, &TDirectoryListBox::Change);

    const QString message = ModalTextAfter([&] { DoubleClickRow(row); });
    EXPECT_TRUE(message.contains(QStringLiteral("alpha"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Not a directory"))) << message.toStdString();
    EXPECT_EQ(list->Directory(), root);
    EXPECT_EQ(Entries(*list), before);
    EXPECT_EQ(WorkingDirectory(), root);
    EXPECT_EQ(label->text(), Fitted(*label, *list, root));
    EXPECT_EQ(change.count(), 0);
}

TEST_F(DirectoryList, SetDirectoryThrowsForAPathThroughAFileAndKeepsTheList) {
    MakeForm();
    const std::vector<std::string> before = Entries(*list);
    for (const std::string& bad : {root + "/file.txt/sub", root + "/file.txt", root + "/missing"}) {
        EXPECT_THROW(list->SetDirectory(bad), Exception) << bad;
        EXPECT_EQ(list->Directory(), root);
        EXPECT_EQ(Entries(*list), before);
        EXPECT_EQ(WorkingDirectory(), root);
    }
    list->SetDirectory("Beta/inner/..");
    EXPECT_EQ(list->Directory(), root + "/Beta");
    list->SetDirectory("/");
    EXPECT_EQ(list->Directory(), "/");
    EXPECT_EQ(WorkingDirectory(), "/");
    EXPECT_EQ(Entries(*list).front(), "/");
}

TEST_F(DirectoryList, DirectoryThatCanBeReadButNotEnteredLeavesTheListAsItWas) {
    // Readable but not searchable: the listing works, entering it does not. Root may enter
    // anything, so the check runs as nobody in a child process.
    const std::string locked = temp.MakeDir("locked/sub");
    ASSERT_EQ(chmod(temp.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod((root + "/locked").c_str(), 0444), 0);
    MakeForm();
    const std::vector<std::string> before = Entries(*list);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0))
            _exit(10);
        int code = 0;
        try {
            list->SetDirectory(root + "/locked");
            code = 1;
        } catch (const Exception& error) {
            if (std::string(error.what()).find("Cannot change to directory") == std::string::npos) code = 2;
        }
        if (list->Directory() != root) code = 3;
        if (Entries(*list) != before) code = 4;
        if (WorkingDirectory() != root) code = 5;
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: entered, 2: other error, 3-5: state changed, 10: no nobody";
}

TEST_F(DirectoryList, LongPathIsShortenedToTheListsWidth) {
    const std::string deep = temp.MakeDir(std::string(60, 'x') + "/" + std::string(60, 'y') + "/end");
    ASSERT_EQ(chdir(deep.c_str()), 0);
    MakeForm();
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance(label->text()), list->width());
    EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("end")));
    EXPECT_LE(label->width(), list->width());
}

TEST_F(DirectoryList, RowsAreItemHeightHigh) {
    MakeForm();
    ShowForm();
    EXPECT_EQ(list->ItemHeight(), 16);
    EXPECT_EQ(list->ItemRect(0).height(), 16);
    list->setItemHeight(20);
    QApplication::processEvents();
    EXPECT_EQ(list->ItemRect(1).height(), 20);
}

TEST_F(DirectoryList, ThousandsOfSubdirectoriesAreListedInNameOrderToTheLastOne) {
    // ASCII case ignored by folding to upper case ("_" after the letters), ties in byte
    // order; made in reverse so that no creation order can pass for the sorted one.
    std::vector<std::string> names;
    static const char* cases[] = {"sub", "Sub", "SUB"};
    for (int i = 0; i < 3000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%04d", cases[i % 3], i);
        names.push_back(name);
    }
    for (const char* name : {"TWIN", "Twin", "twin", "ZetaA", "zeta_1"}) names.push_back(name);
    const std::string big = temp.MakeDir("big");
    for (auto name = names.rbegin(); name != names.rend(); ++name) temp.MakeDir("big/" + *name);
    temp.MakeDir("big/.sub0001");
    temp.Write("big/sub0002.txt", "not a directory");
    MakeForm();
    ShowForm();

    list->SetDirectory(big);
    std::vector<std::string> expected = PathChain(big);
    const int levels = static_cast<int>(expected.size());
    for (const std::string& name : names) expected.push_back(big + "/" + name);
    EXPECT_EQ(Entries(*list), expected);
    EXPECT_EQ(list->EntryLevel(levels - 1), levels - 1);
    EXPECT_EQ(list->EntryLevel(list->Items().Count() - 1), levels);

    // A typed letter moves to the next name that starts with it, ASCII case ignored (one
    // key again and again, so however slowly they come), around to the first again; End
    // reaches the last entry and shows it; Enter moves into it.
    list->setFocus();
    for (const char* name : {"ZetaA", "zeta_1", "ZetaA"}) {
        QTest::keyClick(list, Qt::Key_Z);
        EXPECT_EQ(list->EntryPath(list->ItemIndex()), big + "/" + name);
    }
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->ItemIndex(), list->Items().Count() - 1);
    EXPECT_TRUE(list->ItemRect(list->ItemIndex()).isValid());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->Directory(), big + "/zeta_1");
}

TEST_F(DirectoryList, LinkToAMissingLabelIsReported) {
    QWidget other;
    auto* lonely = new TDirectoryListBox(&other);
    lonely->setObjectName(QStringLiteral("DirectoryListBox1"));
    lonely->setDirLabel(QStringLiteral("NoSuchLabel"));
    try {
        FormLoaded(&other);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()).find("NoSuchLabel"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace orv::test
