#pragma once
#include <cstddef>
#include <cstdint>

namespace orv {

class TTextFile;

// What a candidate search says of a stretch of text that begins at a line start.
enum class TFindResult {
    NoSearch,  // the expression offers none: every line must be matched
    NoMatch,   // no line whose text lies wholly in the stretch matches
    MayMatch,  // the line holding `start` is the first that may match: match it
    Matches,   // [start, end) lying inside that line's text proves that it matches
};

struct TCandidate {
    TFindResult result = TFindResult::NoSearch;
    std::size_t start = 0;  // offsets in the text searched
    std::size_t end = 0;
};

// What the line searcher needs of an expression.
class TLineMatcher {
public:
    virtual ~TLineMatcher() = default;
    virtual TCandidate Find(const char* text, std::size_t length) = 0;
    // Whether one line's text matches: `line` holds `length` bytes and a zero after them,
    // and may be changed (folded) in place.
    virtual bool Matches(char* line, std::size_t length) = 0;
};

// Receives each matching line: its number (the first line is 1) and its text as read.
class TLineSink {
public:
    virtual ~TLineSink() = default;
    virtual void Line(std::uint64_t number, const char* text, std::size_t length) = 0;
};

enum class TSearchMode { Candidates, EveryLine };

// Chooses, stretch by stretch, between searching for candidates and matching every line.
// The candidate search pays off only while the matcher keeps within its state budget; once
// that runs out it rebuilds its automaton as it goes and falls far behind plain line-by-line
// matching. So each stretch is timed, the other mode is tried now and then on a short
// stretch, and the faster one is used; a mode that keeps losing is tried ever more rarely.
// One pace serves a whole run: most files are too small to tell.
class TSearchPace {
public:
    using TClock = std::uint64_t (*)();  // nanoseconds, monotonic
    static std::uint64_t SteadyClock();

    explicit TSearchPace(TClock clock = SteadyClock) : clock_(clock) {}
    virtual ~TSearchPace() = default;

    struct TStretch {
        TSearchMode mode;
        std::size_t bytes;              // about: the stretch ends at the next line start
        std::uint64_t nanoseconds = 0;  // a trial also ends after this long (0: no limit)
    };
    // The next stretch: in the preferred mode, or a short trial of the other one.
    virtual TStretch Next();
    // A stretch of `bytes` in `mode` took `nanoseconds`.
    virtual void Took(TSearchMode mode, std::uint64_t bytes, std::uint64_t nanoseconds);
    std::uint64_t Now() const { return clock_(); }

    TSearchMode Preferred() const { return preferred_; }

    static constexpr std::size_t kStretchBytes = 16 * 1024;
    static constexpr std::size_t kTrialBytes = 2 * 1024;
    // A trial may take this many times what the preferred mode takes for its bytes, and at
    // least kMinTrialNs, before it is cut short: a mode can be thousands of times slower.
    static constexpr double kTrialAllowance = 4;
    static constexpr std::uint64_t kMinTrialNs = 20'000;
    // Shorter stretches say more about the cost of a call than about the cost of the bytes.
    static constexpr std::uint64_t kMinMeasured = 1024;
    static constexpr std::uint64_t kMaxInterval = 4096;

private:
    TClock clock_;
    TSearchMode preferred_ = TSearchMode::Candidates;
    double rate_[2] = {0, 0};  // nanoseconds per byte, by mode; 0: not measured yet
    std::uint64_t interval_ = 1;  // stretches between trials of the other mode
    std::uint64_t untilTrial_ = 1;
    std::uint64_t trialNs_ = 0;  // the time limit of the trial under way
};

// Reads an open file a buffer at a time by the text-file rules and hands every matching line
// to the sink, in order, with the numbers and texts that reading line by line gives. Returns
// whether a line matched. Exceptions of the sink pass on.
bool SearchLines(TTextFile& file, TLineMatcher& matcher, TLineSink& sink, TSearchPace& pace);

}  // namespace orv
