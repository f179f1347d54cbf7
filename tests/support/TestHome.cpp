#include "tests/support/TestHome.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace orv::test {

void UsePrivateHome() {
    std::string dir = "/tmp/orv-test-home-XXXXXX";
    if (!mkdtemp(dir.data())) throw std::runtime_error("cannot make a temporary home");
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
}

}  // namespace orv::test
