// The main of the help tests: each test makes the application object it needs (a headless
// application, the Qt application or a plain QApplication) and ends it again.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
