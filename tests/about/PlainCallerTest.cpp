// The library as a plain C program meets it: two calls with a display (answered by a
// preloaded user), two without one, and the library's table of exported symbols.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace orv::test {
namespace {

struct Outcome {
    int exitCode = -1;
    std::string output, errors;
};

// Runs `command` through the shell (a fixed command line of the test's own), its stderr into
// a file of `dir`.
Outcome RunCommand(const TempDir& dir, const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>" + dir / "stderr").c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) outcome.output += chunk.data();
    const int status = pclose(pipe);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    outcome.errors = ReadFile(dir / "stderr").value_or("");
    return outcome;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string Environment(const TempDir& dir) {
    // Qt wants its runtime directory private.
    const std::string runtime = dir.MakeDir("runtime");
    chmod(runtime.c_str(), 0700);
    return "env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=" + runtime + " ";
}

TEST(PlainCaller, CallsTwiceAndGetsEachResult) {
    TempDir dir;
    const Outcome outcome = RunCommand(dir, Environment(dir) + "QT_QPA_PLATFORM=offscreen LD_PRELOAD=" ANSWER_DRIVER " " PLAIN_CALLER);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(outcome.output, "first 1\nsecond 2\ngoes on\n") << outcome.errors;
    std::vector<std::string> shown;
    for (const std::string& line : Lines(outcome.errors)) {
        if (line.rfind("shown: ", 0) == 0)
            shown.push_back(line);
        else  // nothing but the offscreen plugin's own notice
            EXPECT_NE(line.find("This plugin does not support"), std::string::npos) << line;
    }
    EXPECT_EQ(shown, std::vector<std::string>({"shown: About Plain Caller|Plain Caller",
                                               "shown: Info su Pendrel Quendle|Pendrel Quendle"}));
}

TEST(PlainCaller, WithoutADisplaySaysSoOnceAndGoesOn) {
    for (const char* platform : {"xcb", "wayland", "nosuchplugin"}) {
        TempDir dir;
        const Outcome outcome = RunCommand(dir, Environment(dir) + "QT_QPA_PLATFORM=" + platform + " " PLAIN_CALLER);
        EXPECT_EQ(outcome.exitCode, 0) << platform;
        EXPECT_EQ(outcome.output, "first 2\nsecond 2\ngoes on\n") << platform;
        EXPECT_EQ(Lines(outcome.errors).size(), 1u) << platform << "\n" << outcome.errors;
        EXPECT_EQ(outcome.errors.rfind("plain_caller: About box (libpendrel): cannot open a display", 0), 0u)
            << platform << "\n" << outcome.errors;
    }
}

TEST(PlainCaller, ExportIsTheLibrarysOnlySymbolOfItsOwn) {
    TempDir dir;
    const Outcome symbols = RunCommand(dir, "nm -D --defined-only " PENDREL_LIBRARY);
    ASSERT_EQ(symbols.exitCode, 0) << symbols.errors;
    std::vector<std::string> names;
    for (const std::string& line : Lines(symbols.output)) {
        const std::string name = line.substr(line.rfind(' ') + 1);
        if (line.find(" A ") == std::string::npos) names.push_back(name);  // "A": the version node
    }
    EXPECT_EQ(names, std::vector<std::string>({"SHOWORVABOUTBOX@@PENDREL_1"})) << symbols.output;

    const Outcome dynamic = RunCommand(dir, "readelf -d " PENDREL_LIBRARY " " PLAIN_CALLER);
    EXPECT_NE(dynamic.output.find("Library soname: [libpendrel.so.1]"), std::string::npos) << dynamic.output;
    // The caller needs the library by its major version, and no Qt of its own.
    const std::string caller = dynamic.output.substr(dynamic.output.find("File: " PLAIN_CALLER));
    EXPECT_NE(caller.find("Shared library: [libpendrel.so.1]"), std::string::npos) << caller;
    EXPECT_EQ(caller.find("Qt6"), std::string::npos) << caller;
}

}  // namespace
}  // namespace orv::test
