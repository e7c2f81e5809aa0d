// The main of the Qt test executables: GoogleTest runs inside a QApplication, so that tests
// create widgets, use QTest and QSignalSpy and run event loops of their own. The program and
// the hosts it starts keep their settings (Qt's file dialog history, the hosts' settings and
// window files) in a configuration folder of the run's own, never in the user's.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::string config = (std::filesystem::temp_directory_path() / "kovqttest-XXXXXX").string();
    if (::mkdtemp(config.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    int result = 0;
    {
        // GoogleTest takes its flags first; Qt then sees the rest (-platform and the like).
        ::testing::InitGoogleTest(&argc, argv);
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return result;
}
