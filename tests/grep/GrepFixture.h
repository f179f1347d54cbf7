#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grep/GrepForms.h"
#include "grep/GrepWin.h"
#include "grep/Options.h"

namespace orv::test {

// Writes OrvGrep.ini in the test's private configuration folder ($XDG_CONFIG_HOME).
void WriteSettings(const std::string& content);
std::string ReadSettings();
void RemoveSettings();
std::string SettingsPath();

// The search program's two forms as its start-up makes them, shown and activated. By default
// the settings file already holds the title, so no welcome message interrupts the test.
class GrepWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates and shows the forms; call it yourself when the test sets up settings first.
    void OpenWindow();

    bool seedSettings_ = true;
    std::unique_ptr<TGrepForms> forms_;
    TGrepForm* form_ = nullptr;
    TGrepForm* form() { return form_; }
};

}  // namespace orv::test
