// The stamping run through the window: files checked with stat, contents compared, boxes
// answered as a user would.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Screen.h"
#include "platform/regional/Regional.h"
#include "tests/touch/TouchFixture.h"
#include "touch/Stamp.h"

namespace orv::test {
namespace {

using Strings = std::vector<std::string>;

// Every message box that opens meanwhile: its caption and text, answered with OK.
class ModalWatch {
public:
    struct Box {
        QString title, text;
        QMessageBox::Icon icon;
        bool stopEnabled;  // the state the box found
        TCursor cursor;
    };
    ModalWatch() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                const bool stop = TouchForm && TouchForm->StopBtn->isEnabled();
                boxes.push_back({box->windowTitle(), box->text(), box->icon(), stop, TScreen::Cursor()});
                box->accept();
            }
        });
        timer_.start();
    }
    std::vector<Box> boxes;

private:
    QTimer timer_;
};

// Runs `step` each time the run lets messages through (a timer due at every pass).
class EachPass {
public:
    explicit EachPass(std::function<void()> step) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, std::move(step));
        timer_.start();
    }

private:
    QTimer timer_;
};

class StampRun : public TouchWindowTest {
protected:
    // Writes the files with an old time, shows them and moves `targets` to the target list.
    void Prepare(const Strings& files, const Strings& targets) {
        for (const std::string& name : files) {
            dir_->Write(name, "bytes of " + name + "\n\x01\x02");
            SetOld(*dir_ / name);
        }
        form()->FileListBox->Update();
        for (const std::string& name : targets) {
            TNameList& list = form()->FileListBox->Items();
            for (std::int32_t i = 0; i < list.Count(); ++i)
                if (list.Text(i) == name) list.SetSelected(i, true);
        }
        QTest::mouseClick(form()->AddFileBtn, Qt::LeftButton);
        ASSERT_EQ(Targets().size(), targets.size());
        contents_.clear();
        for (const std::string& name : files) contents_[name] = ReadFile(*dir_ / name).value_or("");
    }
    static void SetOld(const std::string& path) {
        const timespec old[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, AT_SYMLINK_NOFOLLOW), 0) << path;
    }
    void SetFields(const char* hour, const char* minute, const char* second) {
        form()->HourSpinEdit->Edit()->setText(QString::fromLatin1(hour));
        form()->MinuteSpinEdit->Edit()->setText(QString::fromLatin1(minute));
        form()->SecSpinEdit->Edit()->setText(QString::fromLatin1(second));
    }
    // Whether the file holds today's date with the time given.
    ::testing::AssertionResult StampedAt(const std::string& name, int hour, int minute, int second) {
        struct stat info {};
        if (stat((*dir_ / name).c_str(), &info) != 0) return ::testing::AssertionFailure() << name << " is gone";
        std::tm local{};
        localtime_r(&info.st_mtim.tv_sec, &local);
        const std::tm today = Now().tm;
        if (local.tm_year != today.tm_year || local.tm_mon != today.tm_mon || local.tm_mday != today.tm_mday ||
            local.tm_hour != hour || local.tm_min != minute || local.tm_sec != second || info.st_mtim.tv_nsec != 0)
            return ::testing::AssertionFailure() << name << " has " << 1900 + local.tm_year << "-" << local.tm_mon + 1 << "-"
                                                 << local.tm_mday << " " << local.tm_hour << ":" << local.tm_min << ":"
                                                 << local.tm_sec << "." << info.st_mtim.tv_nsec;
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Unstamped(const std::string& name) {
        struct stat info {};
        if (lstat((*dir_ / name).c_str(), &info) != 0) return ::testing::AssertionFailure() << name << " is gone";
        if (info.st_mtim.tv_sec != 978307200) return ::testing::AssertionFailure() << name << " was stamped";
        return ::testing::AssertionSuccess();
    }
    void ExpectContentsKept() {
        for (const auto& [name, content] : contents_)
            if (access((*dir_ / name).c_str(), F_OK) == 0) {
                EXPECT_EQ(ReadFile(*dir_ / name).value_or("?"), content) << name;
            }
    }
    void ExpectIdle() {
        EXPECT_FALSE(form()->StopBtn->isEnabled());
        EXPECT_EQ(TScreen::Cursor(), crDefault);
        EXPECT_FALSE(form()->Running());
    }

    std::map<std::string, std::string> contents_;
};

TEST_F(StampRun, StampsEachTargetWithTodayAndTheFieldsInSortedOrder) {
    Prepare({"c.txt", "A.txt", "b.txt", "10:30 notes", "back\\slash", "keep.txt"},
            {"c.txt", "A.txt", "b.txt", "10:30 notes", "back\\slash"});
    SetFields("12", "30", "58");
    Strings order;
    bool busy = true;
    EachPass record([&] {
        if (!form()->Running()) return;
        busy = busy && form()->StopBtn->isEnabled() && TScreen::Cursor() == crHourGlass;
        const TNameList& targets = form()->SelectedListBox->Items();
        if (targets.Count() > 0 && (order.empty() || order.back() != targets.Text(0))) order.emplace_back(targets.Text(0));
    });
    ModalWatch boxes;
    QTest::mouseClick(form()->TouchBtn, Qt::LeftButton);
    EXPECT_EQ(order, (Strings{"10:30 notes", "A.txt", "b.txt", "back\\slash", "c.txt"}));
    EXPECT_TRUE(busy) << "Stop enabled and the hourglass shown while the run lasts";
    for (const std::string& name : order) EXPECT_TRUE(StampedAt(name, 12, 30, 58));
    EXPECT_TRUE(Unstamped("keep.txt"));
    EXPECT_EQ(Files(), (Strings{"10:30 notes", "A.txt", "b.txt", "back\\slash", "c.txt", "keep.txt"}));
    EXPECT_EQ(Targets(), Strings{});
    EXPECT_FALSE(form()->TouchBtn->isEnabled());
    ExpectIdle();
    EXPECT_TRUE(boxes.boxes.empty());
    ExpectContentsKept();
}

// Seconds go in steps of two; the fields' numbers are read as typed until a field is left.
TEST_F(StampRun, TimesOfTheFields) {
    const struct { const char *hour, *minute, *second; int h, m, s; } cases[] = {
        {"23", "59", "59", 23, 59, 58}, {"12", "30", "58", 12, 30, 58}, {"0", "", "1", 0, 0, 0}, {"7", "05", "4", 7, 5, 4},
    };
    for (const auto& c : cases) {
        Prepare({"f"}, {"f"});
        SetFields(c.hour, c.minute, c.second);
        form()->ControlTouchItem->trigger();
        EXPECT_TRUE(StampedAt("f", c.h, c.m, c.s)) << c.hour << ":" << c.minute << ":" << c.second;
        ExpectIdle();
        ExpectContentsKept();
    }
    EXPECT_EQ(FullPath("/", "name"), "/name");
    EXPECT_EQ(FullPath("/a/b", "c:d\\e"), "/a/b/c:d\\e");
}

TEST_F(StampRun, StopEndsTheRunAfterTheEntryInProgress) {
    Prepare({"1", "2", "3", "4"}, {"1", "2", "3", "4"});
    EachPass stopAfterFirst([&] {
        if (form()->FileListBox->Items().Count() == 1 && form()->StopBtn->isEnabled())
            QTest::mouseClick(form()->StopBtn, Qt::LeftButton);
    });
    QTest::mouseClick(form()->TouchBtn, Qt::LeftButton);
    EXPECT_TRUE(StampedAt("1", 23, 0, 0));
    for (const char* name : {"2", "3", "4"}) EXPECT_TRUE(Unstamped(name));
    EXPECT_EQ(Targets(), (Strings{"2", "3", "4"}));
    EXPECT_TRUE(form()->TouchBtn->isEnabled());
    ExpectIdle();
}

TEST_F(StampRun, AVanishedFileIsSkippedWithoutAMessage) {
    Prepare({"gone", "here", "readonly"}, {"gone", "here", "readonly"});
    chmod((*dir_ / "readonly").c_str(), 0444);
    ASSERT_EQ(unlink((*dir_ / "gone").c_str()), 0);
    ModalWatch boxes;
    QTest::mouseClick(form()->TouchBtn, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(StampedAt("here", 23, 0, 0));
    EXPECT_TRUE(StampedAt("readonly", 23, 0, 0));  // the open asks for reading only
    EXPECT_EQ(Files(), (Strings{"gone", "here", "readonly"}));
    EXPECT_EQ(Targets(), Strings{});
    ExpectIdle();
    ExpectContentsKept();
}

// The system refuses to set the time of a file of another user: the entry moves back, the run
// goes on, and the end of the run names the file. As root the refusal comes from running as
// nobody meanwhile.
TEST_F(StampRun, AFileWhoseTimeIsRefusedIsNamedAtTheEnd) {
    const bool root = geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    if (root) {
        ASSERT_EQ(chmod(dir_->Path().c_str(), 0755), 0);
        Prepare({"locked.txt", "mine.txt"}, {"locked.txt", "mine.txt"});
        ASSERT_EQ(chown((*dir_ / "mine.txt").c_str(), kNobody, kNobody), 0);
    } else {
        struct stat system {};
        if (stat("/etc/passwd", &system) != 0 || system.st_uid == getuid()) GTEST_SKIP() << "no file of another user";
        Prepare({"mine.txt"}, {});
        ASSERT_EQ(symlink("/etc/passwd", (*dir_ / "locked.txt").c_str()), 0);
        form()->FileListBox->Update();
        DoubleClickEntry(form()->FileListBox, 0);
        DoubleClickEntry(form()->FileListBox, 0);
        ASSERT_EQ(Targets(), (Strings{"locked.txt", "mine.txt"}));
    }
    struct stat lockedBefore {};
    stat((*dir_ / "locked.txt").c_str(), &lockedBefore);
    ModalWatch boxes;
    if (root) {
        ASSERT_EQ(seteuid(kNobody), 0);
    }
    QTest::mouseClick(form()->TouchBtn, Qt::LeftButton);
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Orv Windows Touch"));
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral("The date and time of 1 file(s) could not be set:\nlocked.txt: Operation not permitted"));
    struct stat lockedAfter {};
    stat((*dir_ / "locked.txt").c_str(), &lockedAfter);
    EXPECT_EQ(lockedAfter.st_mtim.tv_sec, lockedBefore.st_mtim.tv_sec);
    EXPECT_TRUE(StampedAt("mine.txt", 23, 0, 0));
    EXPECT_EQ(Files(), (Strings{"locked.txt", "mine.txt"}));
    ExpectIdle();
}

TEST_F(StampRun, RefusalsAreCountedAndFiveNamed) {
    std::vector<std::pair<std::string, int>> refusals;
    for (int i = 1; i <= 7; ++i) refusals.emplace_back("f" + std::to_string(i), i == 7 ? EROFS : EPERM);
    const QString text = RefusalText(refusals);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The date and time of 7 file(s) could not be set:\nf1: Operation not permitted\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("f5: Operation not permitted")));
    EXPECT_FALSE(text.contains(QStringLiteral("f6")));
}

// An hour of 24 typed just before Touch: the run ends at the first entry with the conversion
// error, that entry back unstamped, the others still targets. Leaving the field first
// brings it to 23.
TEST_F(StampRun, AnHourOutOfRangeEndsTheRunWithTheConversionError) {
    Prepare({"a", "b", "c"}, {"a", "b", "c"});
    form()->HourSpinEdit->Edit()->setFocus();
    form()->HourSpinEdit->Edit()->selectAll();
    QTest::keyClicks(form()->HourSpinEdit->Edit(), QStringLiteral("24"));
    ModalWatch boxes;
    QTest::mouseClick(form()->TouchBtn, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const std::string stamp = StampText(FormatSettings(), Now().tm, 24, 0, 0);
    EXPECT_EQ(boxes.boxes[0].text, QString::fromStdString("'" + stamp + "' is not a valid date and time."));
    EXPECT_TRUE(QString::fromStdString(stamp).endsWith(QStringLiteral(" 24:0:0")));
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Orv Windows Touch"));
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(boxes.boxes[0].stopEnabled);  // the run was over when the box came
    EXPECT_EQ(boxes.boxes[0].cursor, crDefault);
    for (const char* name : {"a", "b", "c"}) EXPECT_TRUE(Unstamped(name));
    EXPECT_EQ(Files(), (Strings{"a"}));
    EXPECT_EQ(Targets(), (Strings{"b", "c"}));
    EXPECT_TRUE(form()->TouchBtn->isEnabled());
    ExpectIdle();

    QApplication::setActiveWindow(form());  // back from the error box
    form()->HourSpinEdit->Edit()->setFocus();
    form()->HourSpinEdit->Edit()->selectAll();
    QTest::keyClicks(form()->HourSpinEdit->Edit(), QStringLiteral("24"));
    QTest::mouseClick(form()->MinuteSpinEdit->Edit(), Qt::LeftButton);
    EXPECT_EQ(form()->HourSpinEdit->Text(), QStringLiteral("23"));
    QTest::mouseClick(form()->TouchBtn, Qt::LeftButton);
    EXPECT_TRUE(StampedAt("b", 23, 0, 0));
    EXPECT_TRUE(StampedAt("c", 23, 0, 0));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    ExpectContentsKept();
}

TEST_F(StampRun, TouchFromTheMenuWithNoTargets) {
    Prepare({"a"}, {});
    form()->TouchBtn->setEnabled(true);
    ModalWatch boxes;
    form()->ControlTouchItem->trigger();
    EXPECT_FALSE(form()->TouchBtn->isEnabled());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(Unstamped("a"));
    ExpectIdle();
}

TEST_F(StampRun, ASecondTouchTakesOverTheRest) {
    Prepare({"1", "2", "3", "4"}, {"1", "2", "3", "4"});
    bool pressed = false;
    EachPass pressAgain([&] {
        if (!pressed && form()->FileListBox->Items().Count() == 1) {
            pressed = true;
            SetFields("5", "6", "8");
            QTest::mouseClick(form()->TouchBtn, Qt::LeftButton);
            EXPECT_FALSE(form()->StopBtn->isEnabled());  // the inner run has ended
        }
    });
    QTest::mouseClick(form()->TouchBtn, Qt::LeftButton);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(StampedAt("1", 23, 0, 0));
    for (const char* name : {"2", "3", "4"}) EXPECT_TRUE(StampedAt(name, 5, 6, 8));
    EXPECT_EQ(Files(), (Strings{"1", "2", "3", "4"}));
    EXPECT_EQ(Targets(), Strings{});
    ExpectIdle();
}

TEST_F(StampRun, EmptyingTheTargetsEndsTheRun) {
    const std::function<void(TTouchForm*)> emptiers[] = {
        [](TTouchForm* f) { QTest::mouseClick(f->RemoveAllBtn, Qt::LeftButton); },
        [this](TTouchForm* f) { f->DirectoryListBox->SetDirectory(dir_->MakeDir("elsewhere")); },
    };
    for (const auto& empty : emptiers) {
        form()->DirectoryListBox->SetDirectory(dir_->Path());
        Prepare({"1", "2", "3"}, {"1", "2", "3"});
        EachPass emptyAfterFirst([&] {
            if (form()->Running() && form()->SelectedListBox->Items().Count() == 2) empty(form());
        });
        ModalWatch boxes;
        QTest::mouseClick(form()->TouchBtn, Qt::LeftButton);
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_TRUE(StampedAt("1", 23, 0, 0));
        EXPECT_TRUE(Unstamped("2"));
        EXPECT_TRUE(Unstamped("3"));
        EXPECT_EQ(Targets(), Strings{});
        EXPECT_FALSE(form()->TouchBtn->isEnabled());
        ExpectIdle();
    }
}

// Closing during a run keeps the window, and Stop, until the run is over; then the program
// ends.
TEST_F(StampRun, ClosingDuringARunEndsTheProgramAfterIt) {
    Prepare({"1", "2", "3", "4"}, {"1", "2", "3", "4"});
    bool stillShown = false;
    EachPass closeThenStop([&] {
        if (!form()->Running()) return;
        const std::int32_t back = form()->FileListBox->Items().Count();
        if (back == 1 && !stillShown) {
            QTest::mouseClick(form()->CloseBtn, Qt::LeftButton);
            stillShown = form()->isVisible();
        } else if (back == 2 && form()->StopBtn->isEnabled()) {
            QTest::mouseClick(form()->StopBtn, Qt::LeftButton);
        }
    });
    QTimer::singleShot(0, form(), [&] { QTest::mouseClick(form()->TouchBtn, Qt::LeftButton); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(stillShown);
    EXPECT_FALSE(form()->isVisible());
    EXPECT_TRUE(StampedAt("1", 23, 0, 0));
    EXPECT_TRUE(StampedAt("2", 23, 0, 0));
    EXPECT_TRUE(Unstamped("3"));
    EXPECT_EQ(Targets(), (Strings{"3", "4"}));
    ExpectIdle();
}

}  // namespace
}  // namespace orv::test
