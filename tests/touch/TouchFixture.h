#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "touch/Touchwin.h"

namespace orv::test {

// The time-stamp program's window as its start-up makes it, shown and showing a fresh
// temporary directory.
class TouchWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void OpenWindow();

    TTouchForm* form() { return form_.get(); }
    // The names of a list, as bytes.
    static std::vector<std::string> Names(const TNameList& list);
    std::vector<std::string> Files() { return Names(form()->FileListBox->Items()); }
    std::vector<std::string> Targets() { return Names(form()->SelectedListBox->Items()); }
    // Writes the files into the directory and shows it anew.
    void MakeFiles(const std::vector<std::string>& names);
    // Clicks on entry `index` of a list, with the modifiers given.
    static void ClickEntry(TCustomListBox* list, std::int32_t index, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void DoubleClickEntry(TCustomListBox* list, std::int32_t index, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<TTouchForm> form_;
};

}  // namespace orv::test
