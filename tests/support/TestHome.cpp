#include "tests/support/TestHome.h"

#include <ftw.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace orv::test {
namespace {

std::string home;

void RemoveHome() {
    if (home.empty()) return;
    nftw(home.c_str(), [](const char* path, const struct stat*, int type, struct FTW*) {
        if (type == FTW_D || type == FTW_DNR) chmod(path, 0700);
        return 0;
    }, 32, FTW_PHYS);
    nftw(home.c_str(), [](const char* path, const struct stat*, int, struct FTW*) {
        return remove(path);
    }, 32, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

void UsePrivateHome() {
    home = "/tmp/orv-test-home-XXXXXX";
    if (!mkdtemp(home.data())) throw std::runtime_error("cannot make a temporary home");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    // The desktop's files too (default applications and the like): none of the machine's.
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_DATA_DIRS", (home + "/system-data").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (home + "/system-config").c_str(), 1);
    // Qt wants a runtime directory of the user's own, mode 0700; without one it warns.
    const std::string runtime = home + "/runtime";
    if (mkdir(runtime.c_str(), 0700) != 0) throw std::runtime_error("cannot make a runtime directory");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::atexit(RemoveHome);
}

}  // namespace orv::test
