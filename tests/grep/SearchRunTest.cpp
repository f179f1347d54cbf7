// The search run driven through the window: counts, nodes, Stop, re-entry while it runs,
// a bad expression, and closing the window in the middle.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>
#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/app/Application.h"
#include "platform/textfile/TextFile.h"
#include "platform/core/Screen.h"
#include "tests/grep/GrepFixture.h"
#include "tests/support/Modal.h"
#include "tests/support/TempDir.h"

namespace orv::test {
namespace {

// Fixture for the run itself. Search returns when the run has ended, so whatever should happen in
// the middle has to be queued beforehand with AtFirstPump, StopAfterFirstEntry or a timer. The
// results are then read through Nodes and Status.
class SearchRun : public GrepWindowTest {
protected:
    void SetUp() override {
        GrepWindowTest::SetUp();
        OpenWindow();
    }

    void Search(const std::string& expression, const std::string& filter = "*.*",
                bool recurse = false, bool matchCase = false) {
        // All inputs are set before the click, because a run takes them at its start and ignores
        // later changes.
        form()->DirectoryListBox1->SetDirectory(tree_.Path());
        form()->ExpressionEdit1->setText(QString::fromStdString(expression));
        form()->FilterEdit->setText(QString::fromStdString(filter));
        form()->RecurseCheckBox->setChecked(recurse);
        form()->CaseCheckBox->setChecked(matchCase);
        // The whole run takes place inside this click.
        QTest::mouseClick(form()->SearchBtn, Qt::LeftButton);
    }

    // Runs `action` at the message pumping before the first file or subdirectory.
    void AtFirstPump(std::function<void()> action) { QTimer::singleShot(0, form(), std::move(action)); }

    // Clicks Stop at the pumping after the next one: the file whose pumping comes first
    // is scanned whole, as when Stop is pressed while it is being read.
    void StopAfterFirstEntry() {
        AtFirstPump([this] {
            // The click is posted from within the first pumping instead of being made there, which
            // puts it off until after the next entry has been handled.
            QMetaObject::invokeMethod(form(), [this] { QTest::mouseClick(form()->StopBtn, Qt::LeftButton); },
                                      Qt::QueuedConnection);
        });
    }

    // The tree as "level:text" lines, in tree order.
    std::vector<std::string> Nodes() {
        std::vector<std::string> nodes;
        // Items are numbered from 1 to ItemCount inclusive. A found line reads "2:    3: bar FOO":
        // level 2, then the blank-padded line number and the line.
        for (std::int32_t item = 1; item <= form()->Outline1->ItemCount(); ++item)
            nodes.push_back(std::to_string(form()->Outline1->Level(item)) + ":" + form()->Outline1->Text(item));
        return nodes;
    }

    QString Status() { return form()->StatLine->SectionText(0); }

    TempDir tree_;
};

// The second filter matches nothing and does no harm. "found" stays 0 because without an
// expression files are listed, not matched.
TEST_F(SearchRun, WithoutExpressionListsEveryFile) {
    const std::string a = tree_.Write("a.txt", "alpha\n");
    Search("", "a.txt;*.doc");
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"1:" + a}));
    EXPECT_EQ(Status(), QStringLiteral("Searched 1 file(s), found 0"));
}

// "found" counts files, not lines: a.txt has two matching lines and adds 1, while b.txt counts as
// searched only.
TEST_F(SearchRun, WithExpressionShowsFilesAndNumberedLines) {
    const std::string a = tree_.Write("a.txt", "x\nfoo\nbar FOO\n");
    tree_.Write("b.txt", "nothing here\n");
    Search("foo");
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"1:" + a, "2:    2: foo", "2:    3: bar FOO"}));
    EXPECT_EQ(Status(), QStringLiteral("Searched 2 file(s), found 1"));

    // Matching case drops "bar FOO", so nodes left over from the first run would show up in the
    // comparison.
    Search("foo", "*.*", false, true);  // a second run starts from an empty tree
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"1:" + a, "2:    2: foo"}));
    EXPECT_EQ(Status(), QStringLiteral("Searched 2 file(s), found 1"));
}

TEST_F(SearchRun, NoMatchLeavesTheTreeEmpty) {
    tree_.Write("a.txt", "alpha\n");
    tree_.Write("b.txt", "beta\n");
    Search("gamma");
    EXPECT_TRUE(Nodes().empty());
    EXPECT_EQ(Status(), QStringLiteral("Searched 2 file(s), found 0"));
}

// Every one of the 5000 lines matches, so a file scanned whole gives 5001 items with its own node.
// A scan cut short would give fewer, and a search of next.txt would give more.
TEST_F(SearchRun, StopDuringAFileFinishesThatFileOnly) {
    std::string longText;
    for (int line = 1; line <= 5000; ++line) longText += "line " + std::to_string(line) + "\n";
    tree_.Write("long.txt", longText);
    tree_.Write("next.txt", "line\n");
    StopAfterFirstEntry();
    Search("line", "long.txt;next.txt");
    EXPECT_EQ(form()->Outline1->ItemCount(), 5001);
    EXPECT_EQ(Status(), QStringLiteral("Searched 1 file(s), found 1"));
}

// Stop arrives after a.txt, when the subdirectory is the next entry, so sub/b.txt must be neither
// listed nor counted.
TEST_F(SearchRun, StopWhileRecursingDoesNotEnterTheDirectory) {
    const std::string a = tree_.Write("a.txt", "alpha\n");
    tree_.Write("sub/b.txt", "beta\n");
    StopAfterFirstEntry();
    Search("", "*.*", true);
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"1:" + a}));
    EXPECT_EQ(Status(), QStringLiteral("Searched 1 file(s), found 0"));
}

// Records the status text at every paint of the status line.
class PaintLog : public QObject {
public:
    // The log watches the header as an event filter, so the header has to outlive it for the log
    // to go on reading its text.
    explicit PaintLog(THeader* header) : header_(header) { header->installEventFilter(this); }
    // Runs before the header handles the event, so it notes the text about to be drawn. Returning
    // false lets the paint go ahead.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) texts.push_back(header_->SectionText(0));
        return false;
    }
    std::vector<QString> texts;

private:
    THeader* header_;
};

// Reads of large files take 10 ms each; small files read at full speed.
ssize_t SlowRead(int fd, void* buffer, std::size_t count) {
    struct stat status;
    // The size decides which files are slowed: one that fits into a single buffer is read at full
    // speed.
    if (fstat(fd, &status) == 0 && status.st_size > off_t(TTextFile::kBufferSize))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ::read(fd, buffer, count);
}

TEST_F(SearchRun, TheFileBeingReadIsOnScreenWithinAFrame) {
    const std::string small = tree_.Write("small.txt", "x\n");
    // Six full buffers and the final read that reports the end of the file make seven slow reads
    // of 10 ms.
    const std::string big = tree_.Write("big.txt", std::string(6 * TTextFile::kBufferSize, 'x'));
    PaintLog log(form()->StatLine);
    TTextFile::SetReadFunction(SlowRead);  // the big file lasts ~70 ms
    Search("nomatch", "small.txt;big.txt");
    // The read function is shared by all text files and would outlast the test, so it is reset as
    // soon as the search returns.
    TTextFile::SetReadFunction(nullptr);
    const QString smallText = QStringLiteral("Searching : ") + QString::fromStdString(small);
    const QString bigText = QStringLiteral("Searching : ") + QString::fromStdString(big);
    // The quick file's name must have been painted too, although reading it takes almost no time.
    EXPECT_NE(std::find(log.texts.begin(), log.texts.end(), smallText), log.texts.end());
    EXPECT_NE(std::find(log.texts.begin(), log.texts.end(), bigText), log.texts.end())
        << "painted from inside the scan";
    EXPECT_EQ(Status(), QStringLiteral("Searched 2 file(s), found 0"));
}

// Every read of a large file takes 10 ms and is counted.
int slowReads = 0;
ssize_t CountedSlowRead(int fd, void* buffer, std::size_t count) {
    struct stat status;
    if (fstat(fd, &status) == 0 && status.st_size > off_t(TTextFile::kBufferSize)) {
        // The count tells the test how far the scan got before it was stopped.
        ++slowReads;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ::read(fd, buffer, count);
}

// The file is long enough that the run can end early only if input is handled in the middle of a
// scan. Stop and closing the window must have the same effect: the scan breaks off, and what was
// found so far is kept.
TEST_F(SearchRun, WindowHandlesInputDuringALongFileAndStopEndsItsScan) {
    constexpr int kReads = 300;  // 3 s of reading if nothing stops it
    const std::string big = tree_.Write("big.txt", "hit\n");
    // Extends the four bytes to 300 buffers of zeros without writing them. The only match is thus
    // in the first buffer, found well before the action comes.
    ASSERT_EQ(truncate(big.c_str(), off_t(kReads * TTextFile::kBufferSize)), 0);
    tree_.Write("next.txt", "hit\n");
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Stop clicked", [this] { QTest::mouseClick(form()->StopBtn, Qt::LeftButton); }},
        {"window closed", [this] { form()->close(); }},
    };
    for (const Case& c : cases) {
        form()->show();
        slowReads = 0;
        // Starts as true, so the check below also fails if the timer never fires during the run.
        bool searchAvailable = true;
        // At 10 ms a read, 50 ms is about five reads into the 300.
        QTimer::singleShot(50, form(), [&] {
            searchAvailable = form()->SearchBtn->isEnabled() || form()->SearchItem->isEnabled();
            c.act();
        });
        TTextFile::SetReadFunction(CountedSlowRead);
        Search("hit", "big.txt;next.txt");
        TTextFile::SetReadFunction(nullptr);
        // Fewer than 150 reads proves that the scan ended early, with ample room for a slow
        // machine.
        EXPECT_LT(slowReads, kReads / 2) << c.what;
        EXPECT_FALSE(searchAvailable) << c.what;
        // The match found before the stop is kept, and next.txt is never reached.
        EXPECT_EQ(Nodes(), (std::vector<std::string>{"1:" + big, "2:    1: hit"})) << c.what;
        EXPECT_EQ(Status(), QStringLiteral("Searched 1 file(s), found 1")) << c.what;
    }
}

// Every read takes a tenth of a millisecond: a run over many small files lasts a while.
ssize_t SlightlySlowRead(int fd, void* buffer, std::size_t count) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    return ::read(fd, buffer, count);
}

// Between small files only what the program queued is handled every time; timers and the
// window system's input must still get through, once a frame.
TEST_F(SearchRun, ATimerFiresBetweenSmallFilesAndItsStopEndsTheRun) {
    constexpr int kFiles = 2000;  // at least 200 ms of reading
    for (int i = 0; i < kFiles; ++i) tree_.Write("f" + std::to_string(i) + ".txt", "hit\n");
    // The timer is due after 30 ms, well within the 200 ms or more that the reading takes.
    QTimer::singleShot(30, form(), [this] { QTest::mouseClick(form()->StopBtn, Qt::LeftButton); });
    TTextFile::SetReadFunction(SlightlySlowRead);
    Search("hit");
    TTextFile::SetReadFunction(nullptr);
    const QStringList words = Status().split(QLatin1Char(' '));  // "Searched N file(s), found M"
    // The words are used by index below, so a text of another form must end the test here.
    // "Searched 12 file(s), found 11" splits into five words, with the numbers at 1 and 4.
    ASSERT_EQ(words.size(), 5) << Status().toStdString();
    const int searched = words[1].toInt();
    EXPECT_GT(searched, 0);
    EXPECT_LT(searched, kFiles);
    // The file being read when Stop came counts as searched, its scan cut short.
    EXPECT_GE(words[4].toInt(), searched - 1);
}

// The files of a directory come before those of its subdirectories, and each file node is at level
// 1 however deep the file lies.
TEST_F(SearchRun, RecursesIntoSubdirectories) {
    const std::string a = tree_.Write("a.txt", "hit\n");
    const std::string b = tree_.Write("Sub/B.txt", "no\nhit\n");
    Search("hit", "*.*", true);
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"1:" + a, "2:    1: hit", "1:" + b, "2:    2: hit"}));
    EXPECT_EQ(Status(), QStringLiteral("Searched 2 file(s), found 2"));
}

// The run works with the expression and filter it started with. Had it picked up "zzz" or "*.none"
// midway, a.txt would not be listed.
TEST_F(SearchRun, InputsChangedDuringARunCountFromTheNextRun) {
    const std::string a = tree_.Write("a.txt", "alpha\n");
    AtFirstPump([this] {
        QTest::keyClicks(form()->ExpressionEdit1, QStringLiteral("zzz"));
        form()->FilterEdit->setText(QStringLiteral("*.none"));
    });
    Search("");
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"1:" + a}));
    EXPECT_EQ(Status(), QStringLiteral("Searched 1 file(s), found 0"));
}

TEST_F(SearchRun, SearchIsUnavailableWhileItRuns) {
    const std::string a = tree_.Write("a.txt", "alpha\n");
    // Each member starts with the opposite of what is expected during a run, so the checks fail if
    // the queued action never ran.
    struct { bool button = true, item = true, stop = false; TCursor cursor = crDefault; } during;
    AtFirstPump([&] {
        during = {form()->SearchBtn->isEnabled(), form()->SearchItem->isEnabled(),
                  form()->StopBtn->isEnabled(), TScreen::Cursor()};
        form()->SearchItem->trigger();  // a disabled command does nothing
        QTest::mouseClick(form()->SearchBtn, Qt::LeftButton);
        // The direct call gets past the disabled button and menu item, so the handler itself has
        // to refuse. A nested run would disturb the nodes and counts checked below.
        form()->SearchBtnClick();  // nor does the handler, whatever reaches it
    });
    Search("alpha");
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"1:" + a, "2:    1: alpha"}));
    EXPECT_FALSE(during.button);
    EXPECT_FALSE(during.item);
    EXPECT_TRUE(during.stop);
    EXPECT_EQ(during.cursor, crHourGlass);
    EXPECT_EQ(Status(), QStringLiteral("Searched 1 file(s), found 1"));

    // The state that must return after every way a run can end: complete, stopped, or broken off
    // by an exception.
    const auto idle = [this] {
        return form()->SearchBtn->isEnabled() && form()->SearchItem->isEnabled() &&
               !form()->StopBtn->isEnabled() && TScreen::Cursor() == crDefault;
    };
    EXPECT_TRUE(idle()) << "after a complete walk";
    StopAfterFirstEntry();
    Search("", "*.*", true);
    EXPECT_TRUE(idle()) << "after a stop";
    // The answer is arranged before the search, because the message box blocks until something
    // closes it.
    AnswerModal([](QWidget* box) { box->close(); });
    Search("(");
    EXPECT_TRUE(idle()) << "after an exception";
}

// The file contains the expression's own text, so falling back to a plain text search would
// produce a node and be noticed.
TEST_F(SearchRun, BadExpressionShowsTheErrorAndSearchesNothing) {
    tree_.Write("a.txt", "(\n");
    const QString banner = Status();
    const QString text = ModalTextAfter([&] { Search("("); });
    EXPECT_TRUE(text.startsWith(QStringLiteral("'(' is not a valid expression: "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1Char('.')));
    EXPECT_TRUE(Nodes().empty());
    EXPECT_EQ(Status(), banner);  // the final text is not written
    // A failed start must leave no engine behind.
    EXPECT_EQ(GrepEngine, nullptr);
}

// The run breaks off when the list reaches its memory limit, but the nodes added so far stay
// usable.
TEST_F(SearchRun, TooManyLinesEndTheSearchWithTheTreeKept) {
    std::string lines;
    for (int line = 0; line < 60000; ++line) lines += "hit\n";
    tree_.Write("a.txt", lines);
    tree_.Write("b.txt", "hit\n");
    // One mebibyte, too little for 60000 line nodes, so the limit is reached within a.txt.
    form()->Outline1->Items().SetMemoryLimit(1 << 20);
    const QString text = ModalTextAfter([&] { Search("hit", "a.txt;b.txt"); });
    // Taken after the run: the number in the message must be the number of entries actually kept.
    const QString held = QString::number(form()->Outline1->ItemCount());
    EXPECT_EQ(text, QStringLiteral("Too many lines found: the list holds at most %1 entries.").arg(held));
    EXPECT_GT(form()->Outline1->ItemCount(), 1000);
    // All of a.txt would take 60001 items, its own node included.
    EXPECT_LT(form()->Outline1->ItemCount(), 60001);
    EXPECT_EQ(form()->Outline1->Text(1), tree_ / "a.txt");
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Searching : "))) << "no final text after an error";
    EXPECT_TRUE(form()->SearchBtn->isEnabled());
    EXPECT_FALSE(form()->StopBtn->isEnabled());
    EXPECT_LE(form()->Outline1->Items().MemoryUsage(), std::size_t(1) << 20);
}

// No search is needed: an exception thrown inside Guard comes out as a message box instead of
// reaching the caller.
TEST_F(SearchRun, RunningOutOfMemorySaysSo) {
    const QString text = ModalTextAfter([] { Guard([] { throw std::bad_alloc(); }); });
    EXPECT_EQ(text, QStringLiteral("Out of memory."));
}

TEST_F(SearchRun, ClosingTheWindowDuringARunStopsItAndEndsTheProgram) {
    tree_.Write("a.txt", "alpha\n");
    tree_.Write("sub/b.txt", "beta\n");
    // The search starts from within the event loop, as in the real program, and the window is
    // closed at the run's first pumping. The nested run has to unwind before exec can return.
    QTimer::singleShot(0, form(), [this] {
        AtFirstPump([this] { form()->close(); });
        Search("", "*.*", true);
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form()->isVisible());
    EXPECT_EQ(form()->Outline1->ItemCount(), 0);  // stopped before the first file
    EXPECT_TRUE(form()->SearchBtn->isEnabled());
}

}  // namespace
}  // namespace orv::test
