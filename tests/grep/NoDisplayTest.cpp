// Started where no display can be opened, each program says so in one line and exits with 1.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// exitCode starts at -1, a value no process can exit with, so a pipe that failed to open or a
// shell that ended abnormally never passes for the expected 1.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

// The binary path and the environment go unquoted into a shell command, so neither may hold blanks
// or shell characters. popen captures stdout alone, hence the 2>&1.
Outcome RunProgram(const std::string& binary, const std::string& environment) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " " + binary + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) outcome.output += chunk.data();
    // pclose returns a wait status, not an exit code: an exit with 1 has to be unpacked by
    // WEXITSTATUS, which is valid only after a normal exit.
    const int status = pclose(pipe);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

TEST(NoDisplay, EveryPlatformSaysSoAndExitsWithOne) {
    const struct { const char* binary; std::string name; } programs[] = {{ORVGREP_BINARY, "orvgrep"}, {ORVTOUCH_BINARY, "orvtouch"}};
    for (const auto& program : programs)
    for (const char* platform : {"QT_QPA_PLATFORM=xcb", "QT_QPA_PLATFORM=wayland", "QT_QPA_PLATFORM=nosuchplugin"}) {
        const Outcome outcome = RunProgram(program.binary, platform);
        EXPECT_EQ(outcome.exitCode, 1) << platform << "\n" << outcome.output;
        // One line, ours, and nothing of the plugin's own.
        EXPECT_EQ(outcome.output.find('\n'), outcome.output.size() - 1) << platform << "\n" << outcome.output;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(outcome.output.rfind(program.name + ": cannot open a display", 0), 0u) << platform << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << platform;
    }
}

}  // namespace
