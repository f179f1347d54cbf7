/*
 * Moves the whole process into a temporary tree and builds a directory list with its label there.
 * SetUp notes the old directory and TearDown returns to it, since the current directory outlives a
 * test. A test calls MakeForm first, then ShowForm before it sends input through the row helpers.
 */
#include "tests/platform/controls/DirectoryFixture.h"

#include <QApplication>
#include <QTest>

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/controls/Loadable.h"

namespace orv::test {

std::string WorkingDirectory() {
    // getcwd allocates the buffer itself when given null, so free must release it; a failure
    // yields an empty string.
    std::unique_ptr<char, decltype(&std::free)> path(getcwd(nullptr, 0), &std::free);
    return path ? std::string(path.get()) : std::string();
}

void DirectoryFixture::SetUp() {
    savedDirectory = WorkingDirectory();
    for (const char* name : {"alpha", "Beta/inner", "caf\xe9", ".hidden"}) temp.MakeDir(name);
    temp.Write("file.txt", "x");
    ASSERT_EQ(chdir(temp.Path().c_str()), 0);
    // Read back rather than taken from temp, because getcwd resolves symbolic links and tests
    // compare full paths.
    root = WorkingDirectory();
}

void DirectoryFixture::TearDown() {
    delete form;
    ASSERT_EQ(chdir(savedDirectory.c_str()), 0);
}

void DirectoryFixture::MakeForm(const std::function<void(QWidget*)>& more) {
    form = new QWidget;
    form->resize(200, 300);
    label = new TLabel(form);
    label->setObjectName(QStringLiteral("DirLabel1"));
    label->move(8, 48);
    list = new TDirectoryListBox(form);
    list->setObjectName(QStringLiteral("DirectoryListBox1"));
    list->setGeometry(8, 64, 145, 200);
    list->setDirLabel(QStringLiteral("DirLabel1"));
    if (more) more(form);
    FormLoaded(form);
}

void DirectoryFixture::ShowForm() {
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
}

int DirectoryFixture::RowOf(const std::string& path) const {
    for (std::int32_t row = 0; row < list->Items().Count(); ++row)
        if (list->EntryPath(row) == path) return row;
    return -1;
}

void DirectoryFixture::DoubleClickRow(int row) {
    // A failed assertion leaves only this helper, so after RowOf's -1 the calling test carries on.
    ASSERT_GE(row, 0);
    const QPoint at = list->ItemRect(row).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void DirectoryFixture::PressEnterOnRow(int row) {
    ASSERT_GE(row, 0);
    list->setFocus();
    list->SetItemIndex(row);
    QTest::keyClick(list, Qt::Key_Return);
}

}  // namespace orv::test
