/*
 * Prepares the private home before gtest starts, then returns gtest's exit status.
 */
#include <gtest/gtest.h>

#include "tests/support/TestHome.h"

int main(int argc, char** argv) {
    orv::test::UsePrivateHome();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
