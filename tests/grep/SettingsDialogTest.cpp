// Reading the settings at start-up, the first-run welcome, and the options dialog.
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <cstdlib>
#include <string>

#include "platform/app/Application.h"
#include "tests/grep/GrepFixture.h"
#include "tests/support/Modal.h"
#include "tests/support/TempDir.h"

namespace orv::test {
namespace {

// Compared in full, after the box's title and a "|".
constexpr char kWelcome[] =
    "Welcome to Orv Windows Grep. Press the main dialog's About button to obtain informations "
    "about application and license.";

// Fixture for the settings file. Each test starts without one and writes its own content before
// opening the window, because the settings are read at start-up. That is why SetUp opens no
// window. A test that needs a second start calls the base TearDown and opens the window again.
class Settings : public GrepWindowTest {
protected:
    void SetUp() override {
        seedSettings_ = false;
        GrepWindowTest::SetUp();
        RemoveSettings();
    }
    void TearDown() override {
        GrepWindowTest::TearDown();
        // An empty savedConfig_ means the test never redirected the folder, so there is nothing to
        // restore.
        if (!savedConfig_.empty()) setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
    }

    // Opens the window and returns the text of the message box it shows at start-up, if any.
    QString OpenAndAnswer() {
        // The handler shares ownership of the string, so the string stays valid even if the
        // handler outlives this call.
        auto text = std::make_shared<QString>();
        // Set up before the window opens, since a message box at start-up would block until
        // answered. An empty result means that no box came up.
        AnswerModal([text](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) *text = box->windowTitle() + "|" + box->text();
            modal->close();
        }, 1500);
        OpenWindow();
        QTest::qWait(50);
        QApplication::processEvents();
        return *text;
    }

    // Opens the options dialog and lets `answer` close it.
    void Options(std::function<void(TOptionsForm*)> answer) {
        // Has to precede the click, which does not return until the dialog is closed.
        AnswerModal([answer](QWidget* modal) { answer(qobject_cast<TOptionsForm*>(modal)); });
        QTest::mouseClick(form()->OptionsBtn, Qt::LeftButton);
    }

    void UnwritableConfigFolder() {
        savedConfig_ = std::getenv("XDG_CONFIG_HOME");
        const std::string file = dir_.Write("plain-file", "");
        setenv("XDG_CONFIG_HOME", (file + "/config").c_str(), 1);  // ENOTDIR, for root too
    }

    TempDir dir_;
    std::string savedConfig_;
};

// With no file at all, the defaults apply: both boxes clear and Notepad.exe as the viewer. The
// title is the only thing stored.
TEST_F(Settings, FirstRunWelcomesOnceAndStoresTheTitle) {
    EXPECT_EQ(OpenAndAnswer(), QStringLiteral("Information|") + kWelcome);
    EXPECT_FALSE(form()->CaseCheckBox->isChecked());
    EXPECT_FALSE(form()->RecurseCheckBox->isChecked());
    EXPECT_EQ(BrowserProgram, "Notepad.exe");
    EXPECT_EQ(ReadSettings(), "[Product]\nName=Orv Windows Grep\n");

    GrepWindowTest::TearDown();  // keep the file: the next start is no first run
    // The file now holds what the first run stored, so this start must show no box.
    WriteSettings("[Product]\nName=Orv Windows Grep\n");
    EXPECT_EQ(OpenAndAnswer(), QString());
}

// "New" counts in this spelling alone; another case or an empty name is an ordinary start. Reading
// the file back also shows that such a start does not rewrite it, line ends included.
TEST_F(Settings, OnlyTheExactMarkerMakesAFirstRun) {
    for (const char* name : {"new", "NEW", ""}) {
        const std::string content = std::string("[Product]\r\nName=") + name + "\r\n";
        WriteSettings(content);
        EXPECT_EQ(OpenAndAnswer(), QString()) << name;
        EXPECT_EQ(ReadSettings(), content) << name;
        GrepWindowTest::TearDown();
    }
    WriteSettings("[Product]\nName=New\n");
    EXPECT_EQ(OpenAndAnswer(), QStringLiteral("Information|") + kWelcome);
}

// Any non-zero integer ticks the box. Hexadecimal works with $ or 0x, and a leading blank or
// enclosing quotes are ignored. Text that is not wholly a number, such as "12a", or a number too
// large reads as unticked.
TEST_F(Settings, BooleansReadAsIntegers) {
    const struct { const char* value; bool checked; } cases[] = {
        {"1", true}, {"2", true}, {"-1", true}, {"$1F", true}, {"0x10", true}, {" 7", true},
        {"0", false}, {"yes", false}, {"true", false}, {"12a", false}, {"", false},
        {"99999999999", false}, {"\"1\"", true},
    };
    for (const auto& c : cases) {
        // A name other than "New" keeps the welcome box away.
        WriteSettings(std::string("[Product]\r\nName=x\r\n[Defaults]\r\nCase Match=") + c.value +
                      "\r\nRecurse Subdirs=" + c.value + "\r\n");
        OpenAndAnswer();
        EXPECT_EQ(form()->CaseCheckBox->isChecked(), c.checked) << c.value;
        EXPECT_EQ(form()->RecurseCheckBox->isChecked(), c.checked) << c.value;
        EXPECT_FALSE(form()->CaseCheckBox->isEnabled());  // ticked although unavailable
        GrepWindowTest::TearDown();
    }
}

// A key that is present but empty is a value of its own. Notepad.exe stands in only when the key
// is missing.
TEST_F(Settings, AnEmptyBrowserStaysEmpty) {
    WriteSettings("[Product]\nName=x\n[Preferences]\nBrowser=\n");
    OpenAndAnswer();
    EXPECT_EQ(BrowserProgram, "");
    // Starts with a text the dialog would not show, so the check fails if the dialog never opened.
    QString shown = QStringLiteral("not shown");
    Options([&](TOptionsForm* dialog) {
        shown = dialog->DefaultBrowser->text();
        QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(shown, QString());
}

// Saving edits the file in place: comments, unknown keys, blank lines, order and line ends all
// survive. Sections and keys are recognised in spite of other case and extra blanks, and keep
// their spelling.
TEST_F(Settings, OkKeepsAHandWrittenFileButForTheThreeValues) {
    const std::string before =
        "; my settings\r\n[Other]\r\nkey = value\r\n\r\n[ defaults ]\r\n  case match =  \"0\"  \r\n"
        "Unknown=1\r\nRecurse Subdirs=0\r\n[Product]\r\nName=Orv Windows Grep\r\n"
        "[Preferences]\r\nBrowser=less\r\n; trailing comment\r\n";
    WriteSettings(before);
    OpenAndAnswer();
    EXPECT_EQ(BrowserProgram, "less");
    Options([](TOptionsForm* dialog) {
        dialog->CaseDefault->setChecked(true);
        dialog->RecurseDefault->setChecked(true);
        dialog->DefaultBrowser->setText(QStringLiteral("my viewer"));
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(form()->CaseCheckBox->isChecked());
    EXPECT_TRUE(form()->RecurseCheckBox->isChecked());
    EXPECT_EQ(BrowserProgram, "my viewer");
    // The expected file is the old one with three replacements, so any other changed byte fails
    // the comparison.
    std::string after = before;
    // The quoted zero and its two trailing blanks, five characters, become a bare 1; the blanks
    // after the equals sign stay.
    after.replace(after.find("\"0\"  "), 5, "1");  // the value with its blanks
    after.replace(after.find("Subdirs=0"), 9, "Subdirs=1");
    after.replace(after.find("=less"), 5, "=my viewer");
    EXPECT_EQ(ReadSettings(), after);
}

// Three ways to dismiss the dialog, all of which must discard its edits.
TEST_F(Settings, CancelEscAndCloseChangeNothing) {
    const std::string before = "[Product]\nName=x\n[Defaults]\nCase Match=1\n";
    WriteSettings(before);
    OpenAndAnswer();
    const std::function<void(TOptionsForm*)> dismissals[] = {
        [](TOptionsForm* d) { QTest::mouseClick(d->CancelBtn, Qt::LeftButton); },
        [](TOptionsForm* d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](TOptionsForm* d) { d->close(); },
    };
    for (const auto& dismiss : dismissals) {
        // Every edit differs from the value in force, so a single one that got through would be
        // seen in the window or in the file.
        Options([&](TOptionsForm* dialog) {
            dialog->CaseDefault->setChecked(false);
            dialog->RecurseDefault->setChecked(true);
            dialog->DefaultBrowser->setText(QStringLiteral("other"));
            dismiss(dialog);
        });
        EXPECT_TRUE(form()->CaseCheckBox->isChecked());
        EXPECT_FALSE(form()->RecurseCheckBox->isChecked());
        EXPECT_EQ(BrowserProgram, "Notepad.exe");
        EXPECT_EQ(ReadSettings(), before);
    }
}

// The dialog starts from the window's boxes, not from the file, so OK stores a tick that was made
// in the main window only.
TEST_F(Settings, OkWithoutChangesStoresTheWindowsCurrentBoxes) {
    WriteSettings("[Product]\nName=x\n");
    OpenAndAnswer();
    form()->RecurseCheckBox->setChecked(true);  // toggled in the main window only
    bool startedFromWindow = false;
    Options([&](TOptionsForm* dialog) {
        startedFromWindow = dialog->RecurseDefault->isChecked() && !dialog->CaseDefault->isChecked() &&
                            dialog->DefaultBrowser->text() == QStringLiteral("Notepad.exe");
        QTest::keyClick(dialog, Qt::Key_Return);  // Enter acts as OK
    });
    EXPECT_TRUE(startedFromWindow);
    // Sections that were missing are appended, each after a blank line, with ticks written as 0 or
    // 1.
    EXPECT_EQ(ReadSettings(),
              "[Product]\nName=x\n\n[Defaults]\nCase Match=0\nRecurse Subdirs=1\n\n[Preferences]\nBrowser=Notepad.exe\n");
}

// The lone byte E9 is not valid UTF-8, so it would not survive a trip through the dialog's text.
// An unedited viewer must therefore keep its original bytes.
TEST_F(Settings, AnUneditedViewerIsWrittenBackByteForByte) {
    const std::string before = "[Product]\nName=x\n[Preferences]\nBrowser=/opt/vi\xE9wer\n";
    WriteSettings(before);
    OpenAndAnswer();
    EXPECT_EQ(BrowserProgram, "/opt/vi\xE9wer");
    Options([](TOptionsForm* dialog) { QTest::mouseClick(dialog->OKBtn, Qt::LeftButton); });
    EXPECT_EQ(BrowserProgram, "/opt/vi\xE9wer");
    EXPECT_NE(ReadSettings().find("Browser=/opt/vi\xE9wer\n"), std::string::npos) << ReadSettings();

    Options([](TOptionsForm* dialog) {  // an edited one is stored as the edit shows it
        dialog->DefaultBrowser->setText(QStringLiteral("/opt/vi\u00E9wer"));
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
    // The typed letter is stored as UTF-8, two bytes in place of the former one.
    EXPECT_EQ(BrowserProgram, "/opt/vi\xC3\xA9wer");
}

// The limit applies to the value in use and to the one stored: of 300 characters, 255 remain in
// both.
TEST_F(Settings, ALongViewerIsCutTo255) {
    WriteSettings("[Product]\nName=x\n");
    OpenAndAnswer();
    Options([](TOptionsForm* dialog) {
        dialog->DefaultBrowser->setText(QString(300, QLatin1Char('v')));
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(BrowserProgram, std::string(255, 'v'));
    EXPECT_NE(ReadSettings().find("Browser=" + std::string(255, 'v') + "\n"), std::string::npos);
}

// With no settings file the start is a first run and tries to store the title. That fails, nothing
// is stored, and so the next start fails in the same way.
TEST_F(Settings, AFileThatCannotBeWrittenShowsTheErrorEachTime) {
    UnwritableConfigFolder();
    EXPECT_EQ(OpenAndAnswer(), QStringLiteral("Orv Windows Grep|Unable to write to OrvGrep.ini."));
    GrepWindowTest::TearDown();
    EXPECT_EQ(OpenAndAnswer(), QStringLiteral("Orv Windows Grep|Unable to write to OrvGrep.ini."));

    QString error;
    AnswerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TOptionsForm*>(modal);
        dialog->CaseDefault->setChecked(true);
        // Arranged from inside the first handler, because the error box comes up during the OK
        // click and would block it.
        AnswerModal([&](QWidget* box) {
            error = qobject_cast<QMessageBox*>(box)->text();
            box->close();
        });
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(form()->OptionsBtn, Qt::LeftButton);
    EXPECT_EQ(error, QStringLiteral("Unable to write to OrvGrep.ini."));
    EXPECT_TRUE(form()->CaseCheckBox->isChecked());  // the dialog's values stay in force
}

}  // namespace
}  // namespace orv::test
