// kovhelpview: the help viewer. It shows the HTML page given as its only argument (by
// default help/index.html beside the program) and the pages it links to in the same folder.
#include "kovhelpview/chelpviewwindow.h"
#include "programoptions/cprogramoptions.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const cUsage = "usage: kovhelpview [--] [PAGE]\n"
                           "       kovhelpview --help | --version\n"
                           "  Shows the HTML page (default: help/index.html beside the program)\n"
                           "  and the pages it links to in its folder.\n";

/// Whether Qt's option arg takes the next argument as its value.
bool takesValue(std::string_view arg) {
    static constexpr std::string_view cWithValue[] = {
        "-platform", "-platformpluginpath", "-platformtheme", "-plugin",   "-qwindowgeometry",
        "-qwindowicon", "-qwindowtitle",    "-session",       "-style",    "-stylesheet",
        "-display",  "-geometry",           "-title",         "-name",     "-fontengine"};
    for (const std::string_view option : cWithValue)
        if (arg == option)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Before the application: these open no window.
    if (const std::optional<int> answered =
            answerProgramOptions(argc, argv, "kovhelpview", [] { return std::string(cUsage); }))
        return *answered;
    // Qt's own options have one dash; "--" ends the options, so a page may start with one.
    std::vector<std::string> pages;
    bool ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (!ended && arg == "--") {
            ended = true;
        } else if (!ended && arg.starts_with("--")) {
            std::fprintf(stderr, "kovhelpview: unknown option %s\n%s", argv[i], cUsage);
            return 2;
        } else if (!ended && arg.size() > 1 && arg[0] == '-') {
            if (takesValue(arg))
                ++i;
        } else {
            pages.emplace_back(arg);
        }
    }
    if (pages.size() > 1) {
        std::fputs("kovhelpview: more than one page given\n", stderr);
        std::fputs(cUsage, stderr);
        return 2;
    }
    if (noDisplayFound(argc, argv)) {
        std::fputs(noDisplayText("kovhelpview", "").c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    const QString page = !pages.empty()
                             ? QString::fromLocal8Bit(pages.front().c_str())
                             : QDir(QApplication::applicationDirPath())
                                   .absoluteFilePath(QStringLiteral("help/index.html"));
    cHelpViewWindow window(page);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
