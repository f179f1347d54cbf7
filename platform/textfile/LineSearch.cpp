#include "platform/textfile/LineSearch.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>

#include "platform/textfile/LineScan.h"
#include "platform/textfile/TextFile.h"

namespace orv {

std::uint64_t TSearchPace::SteadyClock() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

TSearchPace::TStretch TSearchPace::Next() {
    if (untilTrial_ > 0) {
        --untilTrial_;
        // Until both modes are known, stretches stay short: either may be the slow one.
        const bool known = rate_[0] != 0 && rate_[1] != 0;
        return {preferred_, known ? kStretchBytes : kTrialBytes};
    }
    const double preferredNs = rate_[static_cast<int>(preferred_)] * kTrialBytes * kTrialAllowance;
    trialNs_ = std::max(kMinTrialNs, static_cast<std::uint64_t>(preferredNs));
    return {preferred_ == TSearchMode::Candidates ? TSearchMode::EveryLine : TSearchMode::Candidates, kTrialBytes, trialNs_};
}

void TSearchPace::Took(TSearchMode mode, std::uint64_t bytes, std::uint64_t nanoseconds) {
    const bool cutShort = mode != preferred_ && nanoseconds >= trialNs_;
    if (bytes < kMinMeasured && !cutShort) return;  // a trial that said nothing is made again
    bytes = std::max<std::uint64_t>(bytes, 1);
    const double rate = static_cast<double>(nanoseconds) / static_cast<double>(bytes);
    double& known = rate_[static_cast<int>(mode)];
    known = known == 0 ? rate : (3 * known + rate) / 4;
    if (mode == preferred_) return;
    const double current = rate_[static_cast<int>(preferred_)];
    if (current == 0 || known < current) {
        preferred_ = mode;
        interval_ = 1;
    } else {
        // The further behind the other mode is, the longer it waits for its next trial.
        const double behind = known / std::max(current, 1e-3);
        const double grown = static_cast<double>(interval_) * std::max(2.0, behind);
        interval_ = grown >= static_cast<double>(kMaxInterval) ? kMaxInterval : static_cast<std::uint64_t>(grown);
    }
    untilTrial_ = interval_;
}

namespace {

constexpr std::size_t kLineMax = TTextFile::kLineMax;

// The line window of one search: the buffered text, a position that is always a line start,
// the number of lines before it, and the stretch being timed.
class TLineSearcher {
public:
    TLineSearcher(TTextFile& file, TLineMatcher& matcher, TLineSink& sink, TSearchPace& pace)
        : file_(file), matcher_(matcher), sink_(sink), pace_(pace) {}

    bool Run();

private:
    TTextFile& file_;
    TLineMatcher& matcher_;
    TLineSink& sink_;
    TSearchPace& pace_;
    std::string_view w_;       // the buffered text
    bool plain_ = false;       // w_ holds no CR and no zero byte: the common case, scanned faster
    std::size_t pos_ = 0;      // a line start in w_
    std::uint64_t lines_ = 0;  // lines that end before pos_
    bool result_ = false;

    bool inStretch_ = false;
    TSearchMode mode_ = TSearchMode::Candidates;
    std::size_t limit_ = 0;  // where the stretch ends: a line start, or the end of w_
    std::size_t stretchFrom_ = 0;
    std::uint64_t stretchStart_ = 0;
    std::uint64_t deadline_ = 0;  // when a trial ends at the latest (0: none)

    const char* Data(std::size_t at) const { return w_.data() + at; }
    const char* FindLineEnd(const char* p, const char* end) const {
        return plain_ ? orv::FindLineFeed(p, end) : orv::FindLineEnd(p, end);
    }
    void Refill(std::size_t keep);
    void ReadOn(std::size_t from);
    void SkipLine(std::size_t at);
    std::size_t LineStartOf(std::size_t at) const;
    std::size_t AfterLineEnd(std::size_t at) const;
    void BeginStretch();
    void EndStretch();
    TCandidate Find();
    void CountTo(std::size_t lineStart);
};

void TLineSearcher::Refill(std::size_t keep) {
    EndStretch();
    w_ = file_.Refill(keep);
    plain_ = !HoldsCROrZero(w_.data(), w_.data() + w_.size());
}

// Reads on, keeping w_[from, end): the start of a line whose text is not all here yet.
void TLineSearcher::ReadOn(std::size_t from) {
    const bool afterCR = from == w_.size() && !w_.empty() && w_.back() == '\r';
    Refill(w_.size() - from);
    pos_ = afterCR && !w_.empty() && w_[0] == '\n' ? 1 : 0;  // the LF of a CR LF
}

// Moves pos_ past the line end found from `at` on, reading on as needed.
void TLineSearcher::SkipLine(std::size_t at) {
    for (;;) {
        const char* end = FindLineEnd(Data(at), Data(w_.size()));
        if (end < Data(w_.size())) {
            pos_ = static_cast<std::size_t>(end - w_.data()) + 1;
            if (*end == '\r' && pos_ < w_.size() && w_[pos_] == '\n') ++pos_;
            return;
        }
        if (file_.AtEnd()) {
            pos_ = w_.size();
            return;
        }
        Refill(0);
        at = 0;
    }
}

// The start of the line that holds w_[at], searching back no further than pos_.
std::size_t TLineSearcher::LineStartOf(std::size_t at) const {
    const char* end = plain_ ? FindLastLineFeed(Data(pos_), Data(at)) : FindLastLineEnd(Data(pos_), Data(at));
    if (!end) return pos_;
    std::size_t start = static_cast<std::size_t>(end - w_.data()) + 1;
    if (*end == '\r' && start < w_.size() && w_[start] == '\n') ++start;
    return start;
}

// The start of the first line after the one that holds w_[at], or the end of w_ when that
// line may still go on in the next read.
std::size_t TLineSearcher::AfterLineEnd(std::size_t at) const {
    const char* end = FindLineEnd(Data(at), Data(w_.size()));
    if (end >= Data(w_.size()) - 1) return w_.size();  // none, or a CR whose LF may follow
    std::size_t next = static_cast<std::size_t>(end - w_.data()) + 1;
    if (*end == '\r' && w_[next] == '\n') ++next;
    return next;
}

void TLineSearcher::BeginStretch() {
    const TSearchPace::TStretch stretch = pace_.Next();
    mode_ = stretch.mode;
    const std::size_t bytes = std::max<std::size_t>(stretch.bytes, 1);
    limit_ = w_.size() - pos_ <= bytes ? w_.size() : AfterLineEnd(pos_ + bytes);
    stretchFrom_ = pos_;
    stretchStart_ = pace_.Now();
    deadline_ = stretch.nanoseconds ? stretchStart_ + stretch.nanoseconds : 0;
    inStretch_ = true;
}

void TLineSearcher::EndStretch() {
    if (!inStretch_) return;
    inStretch_ = false;
    const std::size_t to = std::max(std::min(pos_, w_.size()), stretchFrom_);
    pace_.Took(mode_, to - stretchFrom_, pace_.Now() - stretchStart_);
}

// The first candidate line from pos_ on within the stretch, at offsets of w_.
TCandidate TLineSearcher::Find() {
    TCandidate found;
    if (mode_ == TSearchMode::Candidates) found = matcher_.Find(Data(pos_), limit_ - pos_);
    if (found.result == TFindResult::NoSearch || mode_ == TSearchMode::EveryLine) {
        found.result = TFindResult::MayMatch;  // the line at pos_
        found.start = found.end = 0;
    }
    found.start += pos_;
    found.end += pos_;
    return found;
}

void TLineSearcher::CountTo(std::size_t lineStart) {
    lines_ += plain_ ? CountLineFeeds(Data(pos_), Data(lineStart)) : CountLineEnds(Data(pos_), Data(lineStart));
    pos_ = lineStart;
}

bool TLineSearcher::Run() {
    Refill(0);
    char line[kLineMax + 1];
    for (;;) {
        if (pos_ >= w_.size()) {
            if (file_.AtEnd()) break;
            ReadOn(w_.size());
            continue;
        }
        if (inStretch_ && (pos_ >= limit_ || (deadline_ && pace_.Now() >= deadline_))) EndStretch();
        if (!inStretch_) BeginStretch();
        TCandidate found = Find();
        std::size_t lineStart;
        if (found.result == TFindResult::NoMatch) {
            if (limit_ < w_.size()) {  // every line of the stretch is whole, and none matches
                CountTo(limit_);
                continue;
            }
            // No line that lies wholly here matches; only the last line may still grow.
            lineStart = LineStartOf(w_.size());
        } else {
            found.start = std::max(found.start, LineStartOf(found.start));
            found.end = std::max(found.end, found.start);
            lineStart = LineStartOf(found.start);
        }
        CountTo(lineStart);
        if (pos_ >= w_.size()) continue;

        const char* lineEnd = FindLineEnd(Data(pos_), Data(w_.size()));
        const std::size_t available = static_cast<std::size_t>(lineEnd - Data(pos_));
        const bool whole = lineEnd < Data(w_.size()) || file_.AtEnd();
        const void* zero = plain_ ? nullptr : std::memchr(Data(pos_), '\0', std::min(available, kLineMax));
        if (!whole && available < kLineMax && !zero) {
            ReadOn(pos_);  // the line's text may go on in the next read
            continue;
        }
        const std::size_t textLength =
            zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - Data(pos_)) : std::min(available, kLineMax);
        const std::size_t textEnd = pos_ + textLength;
        ++lines_;
        bool match = false;
        if (found.result == TFindResult::NoMatch || found.start > textEnd) {
            match = false;
        } else if (found.result == TFindResult::Matches && found.end <= textEnd) {
            match = true;
        } else {
            std::memcpy(line, Data(pos_), textLength);
            line[textLength] = '\0';
            match = matcher_.Matches(line, textLength);
        }
        if (match) {
            result_ = true;
            sink_.Line(lines_, Data(pos_), textLength);
        }
        SkipLine(static_cast<std::size_t>(lineEnd - w_.data()));
    }
    EndStretch();
    return result_;
}

}  // namespace

bool SearchLines(TTextFile& file, TLineMatcher& matcher, TLineSink& sink, TSearchPace& pace) {
    return TLineSearcher(file, matcher, sink, pace).Run();
}

}  // namespace orv
