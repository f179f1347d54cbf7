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
    TApplication::SetTitle(QStringLiteral("Orv Windows Grep"));
    if (seedSettings_) WriteSettings("[Product]\nName=Orv Windows Grep\n");
}

void GrepWindowTest::OpenWindow() {
    form_ = std::make_unique<TGrepForm>();
    GrepForm = form_.get();
    options_ = std::make_unique<TOptionsForm>(form_.get());
    OptionsForm = options_.get();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    TApplication::ProcessMessages();
}

void GrepWindowTest::TearDown() {
    options_.reset();
    form_.reset();
    OptionsForm = nullptr;
    GrepForm = nullptr;
    BrowserProgram.clear();
    RemoveSettings();
}

}  // namespace orv::test
