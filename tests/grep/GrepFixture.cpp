/*
 * Seeds, reads and deletes the settings file under $XDG_CONFIG_HOME and runs the search program's
 * forms around a test. The settings are written before the forms are created, and the forms are
 * destroyed before the file is removed.
 */
#include "tests/grep/GrepFixture.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/app/Application.h"
#include "tests/support/TempDir.h"

namespace orv::test {

std::string SettingsPath() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/OrvGrep.ini"; }

void WriteSettings(const std::string& content) {
    mkdir(std::getenv("XDG_CONFIG_HOME"), 0700);
    std::ofstream(SettingsPath(), std::ios::binary | std::ios::trunc) << content;
}

std::string ReadSettings() { return ReadFile(SettingsPath()).value_or(""); }

void RemoveSettings() { std::remove(SettingsPath().c_str()); }

void GrepWindowTest::SetUp() {
    if (seedSettings_) WriteSettings("[Product]\nName=Orv Windows Grep\n");
}

void GrepWindowTest::OpenWindow() {
    forms_ = std::make_unique<TGrepForms>();
    form_ = &forms_->Main();
    form_->show();
    QApplication::setActiveWindow(form_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    TApplication::ProcessMessages();
}

void GrepWindowTest::TearDown() {
    // form_ points into forms_, so both are cleared together; SetUp and OpenWindow may then be
    // called again.
    forms_.reset();
    form_ = nullptr;
    RemoveSettings();
}

}  // namespace orv::test
