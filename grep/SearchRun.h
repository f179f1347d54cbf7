#pragma once
#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/outline/OutlineSink.h"

class TGrepEngine;
namespace orv {
class THeader;
}

// One search run: its engine (none when the run lists files), the count of files that
// matched, the stop test and the status line's progress. DoSearch makes it and it goes when
// DoSearch ends, also through an exception; while it lives, GrepEngine points at its engine.
class TSearchRun {
public:
    // Compiles the expression when it is not empty (throws as TGrepEngine does).
    // `MayGoOn` is the stop test: false once Stop has been pressed.
    TSearchRun(const std::string& Expression, bool CaseSensitive, orv::TOutlineSink& Outline,
               orv::THeader& StatusLine, std::function<bool()> MayGoOn);
    ~TSearchRun();
    TSearchRun(const TSearchRun&) = delete;
    TSearchRun& operator=(const TSearchRun&) = delete;

    // The run in progress, or nullptr: no run starts inside another.
    static TSearchRun* Current();

    bool HasEngine() const { return engine_ != nullptr; }
    bool MayGoOn() const { return mayGoOn_(); }

    // The message pumping before each file and directory: what the program has queued (a
    // Stop click posted meanwhile, say) is handled every time, the window system's input and
    // the timers once a frame. Between two of 40,000 small files a full pump would cost more
    // than the search; input is seen within a frame all the same.
    void ProcessMessages();

    // Scans one file into the tree: its file node at the first matching line, a line node per
    // matching line. A long file does not freeze the window: between two reads its input is
    // handled once a frame (counted from the last full pumping), and a Stop pressed meanwhile
    // (or the window closed) ends the scan at the next read; the lines found so far stay in
    // the tree and count. The file is opened as Name relative to the open directory
    // DirectoryFd (-1: as Path).
    void ScanFile(const std::string& Path, int DirectoryFd, const std::string& Name);
    // Lists one file: a file node without line nodes.
    void ListFile(const std::string& Path);
    // Files in which a line matched.
    std::int32_t FoundCount() const { return foundCount_; }

    // The status line names the current file within one frame: painted at once when a frame
    // has passed since its last paint, and otherwise from inside the next scan that lasts
    // longer than that. Painting it for every small file would cost more than the search.
    void ShowProgress(const QString& Text);

private:
    class TFileNodes;

    void BetweenReads();
    void ProcessAllMessages();
    void PaintProgressIfDue(qint64 now);
    qint64 Now() const { return clock_.elapsed(); }

    std::unique_ptr<TGrepEngine> engine_;
    orv::TOutlineSink& outline_;
    orv::THeader& statusLine_;
    std::function<bool()> mayGoOn_;
    std::int32_t foundCount_ = 0;
    bool progressPending_ = false;
    // Times in milliseconds of clock_, one look at the clock serving both decisions.
    QElapsedTimer clock_;
    qint64 progressPainted_ = 0;  // when the status line was last painted (none yet: 0)
    qint64 inputHandled_ = 0;     // when all messages were last handled
    qint64 now_ = 0;              // clock_ at the last pumping
    bool everHandled_ = false;    // the first pumping of the run handles everything
    bool everPainted_ = false;
};
