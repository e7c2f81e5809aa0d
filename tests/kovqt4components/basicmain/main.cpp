// The main of the main window and language selection tests: each test makes its own
// application object (a QApplication) and ends it again, so no QApplication is made here.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
