// The main of the Qt test executables: GoogleTest runs inside a QApplication, so that tests
// create widgets, use QTest and QSignalSpy and run event loops of their own.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // GoogleTest takes its flags first; Qt then sees the rest (-platform and the like).
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
