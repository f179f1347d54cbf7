#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/Application.h"
#include "tests/support/TestHome.h"

int main(int argc, char** argv) {
    orv::test::UsePrivateHome();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    orv::TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
