// The line searcher over a buffer: the lines it hands on are those that reading line by line
// gives, whatever the candidate search says and however the stretches switch between its two
// modes; and the pace that chooses the mode, driven by made-up timings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/textfile/LineSearch.h"
#include "platform/textfile/TextFile.h"
#include "tests/platform/textfile/ReadHooks.h"
#include "tests/support/TempDir.h"

namespace {

using orv::TCandidate;
using orv::TFindResult;
using orv::TSearchMode;
using orv::TSearchPace;

// Lines that hold "foo"; its candidate search answers in one of the library's ways.
class TFooMatcher : public orv::TLineMatcher {
public:
    explicit TFooMatcher(TFindResult answer) : answer_(answer) {}

    TCandidate Find(const char* text, std::size_t length) override {
        TCandidate found;
        if (answer_ == TFindResult::NoSearch) return found;
        const void* hit = memmem(text, length, "foo", 3);
        found.result = hit ? answer_ : TFindResult::NoMatch;
        if (hit) {
            found.start = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
            found.end = found.start + 3;
        }
        return found;
    }
    bool Matches(char* line, std::size_t) override { return std::strstr(line, "foo") != nullptr; }

private:
    TFindResult answer_;
};

class TLines : public orv::TLineSink {
public:
    std::vector<std::string> lines;
    void Line(std::uint64_t number, const char* text, std::size_t length) override {
        lines.push_back(std::to_string(number) + ":" + std::string(text, length));
    }
};

// Switches mode at every stretch, with stretch lengths from one byte to a few kilobytes.
class TRestlessPace : public TSearchPace {
public:
    TStretch Next() override {
        mode_ = mode_ == TSearchMode::Candidates ? TSearchMode::EveryLine : TSearchMode::Candidates;
        // Now and then a stretch whose time is up at once: it ends after its first step.
        return {mode_, 1 + static_cast<std::size_t>(random_() % 3000), random_() % 4 == 0 ? 1u : 0u};
    }
    void Took(TSearchMode, std::uint64_t, std::uint64_t) override {}

private:
    TSearchMode mode_ = TSearchMode::Candidates;
    std::mt19937 random_{3};
};

std::string Generated(unsigned seed) {
    static const char* const kTokens[] = {"foo", "fo", "o", "x", " ", "\xC3\xA9", "ab"};
    static const char* const kEnds[] = {"\n", "\n", "\r\n", "\r", "\r\r\n", "\n\n"};
    std::mt19937 random(seed);
    std::string content;
    while (content.size() < 200000) {
        const int tokens = random() % 40 == 0 ? 150 : static_cast<int>(random() % 10);
        for (int i = 0; i < tokens; ++i) {
            if (random() % 300 == 0) content += '\0';
            content += kTokens[random() % std::size(kTokens)];
        }
        content += kEnds[random() % std::size(kEnds)];
        if (random() % 40000 == 0) content += '\x1a';
    }
    return content;
}

std::vector<std::string> ReadLineByLine(const std::string& path) {
    orv::TTextFile file;
    EXPECT_TRUE(file.Open(path));
    std::vector<std::string> lines;
    char line[orv::TTextFile::kLineMax + 1];
    for (std::uint64_t number = 1; !file.Eof(); ++number) {
        const std::size_t length = file.ReadLine(line);
        if (std::strstr(line, "foo")) lines.push_back(std::to_string(number) + ":" + std::string(line, length));
    }
    return lines;
}

TEST(LineSearch, GivesTheLinesOfLineByLineReadingInEveryMode) {
    orv::test::TempDir dir;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const std::string path = dir.Write("gen.txt", Generated(seed));
        const std::vector<std::string> expected = ReadLineByLine(path);
        ASSERT_FALSE(expected.empty());
        for (TFindResult answer : {TFindResult::NoSearch, TFindResult::MayMatch, TFindResult::Matches}) {
            for (bool restless : {false, true}) {
                for (bool trickle : {false, true}) {
                    SCOPED_TRACE("seed " + std::to_string(seed) + " answer " + std::to_string(static_cast<int>(answer)) +
                                 (restless ? ", modes switching" : "") + (trickle ? ", a few bytes per read" : ""));
                    orv::test::TReadHook hook(trickle ? orv::test::TrickleRead : nullptr);
                    orv::TTextFile file;
                    ASSERT_TRUE(file.Open(path));
                    TFooMatcher matcher(answer);
                    TLines sink;
                    TSearchPace steady;
                    TRestlessPace switching;
                    TSearchPace& pace = restless ? static_cast<TSearchPace&>(switching) : steady;
                    EXPECT_TRUE(orv::SearchLines(file, matcher, sink, pace));
                    EXPECT_EQ(sink.lines, expected);
                }
            }
        }
    }
}

// Runs a pace over `stretches` stretches whose cost per byte each mode has, and tells the mode
// it prefers at the end and the share of the run's time that trials of the other mode took.
struct TPaceRun {
    TSearchMode preferred;
    double trialShare;
};

TPaceRun RunPace(double candidateRate, double lineRate, int stretches) {
    TSearchPace pace;
    double total = 0, trials = 0;
    for (int i = 0; i < stretches; ++i) {
        const TSearchMode preferred = pace.Preferred();
        const TSearchPace::TStretch stretch = pace.Next();
        const double rate = stretch.mode == TSearchMode::Candidates ? candidateRate : lineRate;
        double bytes = static_cast<double>(stretch.bytes);
        double ns = rate * bytes;
        if (stretch.nanoseconds && ns > static_cast<double>(stretch.nanoseconds)) {  // cut short
            ns = static_cast<double>(stretch.nanoseconds);
            bytes = std::max(1.0, ns / rate);
        }
        total += ns;
        if (stretch.mode != preferred) trials += ns;
        pace.Took(stretch.mode, static_cast<std::uint64_t>(bytes), static_cast<std::uint64_t>(ns));
    }
    return {pace.Preferred(), trials / total};
}

TEST(LineSearch, PaceTakesTheFasterModeAndTriesTheOtherRarely) {
    const struct {
        const char* name;
        double candidateRate, lineRate;  // nanoseconds per byte
        TSearchMode preferred;
        double maxTrialShare;
    } rows[] = {
        {"a literal: candidates far ahead", 0.1, 4.0, TSearchMode::Candidates, 0.02},
        {"the automaton out of its state budget: lines far ahead", 400.0, 3.0, TSearchMode::EveryLine, 0.02},
        {"a pathological exact pattern: candidates thousands of times ahead", 0.4, 2700.0, TSearchMode::Candidates, 0.02},
        {"close: candidates a little ahead", 2.0, 2.5, TSearchMode::Candidates, 0.05},
        {"close: lines a little ahead", 2.5, 2.0, TSearchMode::EveryLine, 0.05},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TPaceRun run = RunPace(row.candidateRate, row.lineRate, 20000);
        EXPECT_EQ(run.preferred, row.preferred);
        EXPECT_LT(run.trialShare, row.maxTrialShare);
    }
}

TEST(LineSearch, PaceMeasuresNothingOnTinyStretches) {
    TSearchPace pace;
    pace.Next();
    pace.Took(TSearchMode::Candidates, 100, 1000000);  // one tiny file, slow for its size
    const TSearchPace::TStretch trial = pace.Next();
    pace.Took(trial.mode, 10, 1);
    EXPECT_EQ(pace.Preferred(), TSearchMode::Candidates);
}

}  // namespace
