#pragma once
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <string>

#include "platform/controls/TDirectoryListBox.h"
#include "platform/controls/TLabel.h"
#include "tests/support/TempDir.h"

namespace orv::test {

// The process's current directory now.
std::string WorkingDirectory();

// A temporary tree, entered as the process's current directory for the test and left
// again afterwards:
//   alpha/  Beta/  Beta/inner/  caf\xe9/ (not valid UTF-8)  .hidden/  file.txt
// and a form with the directory list "DirectoryListBox1" (145 wide) linked to "DirLabel1".
class DirectoryFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the form (after the test has set the current directory it wants); `more` adds
    // further controls before the links are made.
    void MakeForm(const std::function<void(QWidget*)>& more = {});
    // Shows the form and waits until it can take input.
    void ShowForm();
    // The row of the entry whose path is `path`; -1 when none is.
    int RowOf(const std::string& path) const;
    void DoubleClickRow(int row);
    void PressEnterOnRow(int row);

    TempDir temp;
    std::string root;  // temp's path as the process sees it
    std::string savedDirectory;
    QWidget* form = nullptr;
    TDirectoryListBox* list = nullptr;
    TLabel* label = nullptr;
};

}  // namespace orv::test
