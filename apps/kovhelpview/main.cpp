// kovhelpview: the help viewer. It shows the HTML page given as its only argument (by
// default help/index.html beside the program) and the pages it links to in the same folder.
#include "kovhelpview/chelpviewwindow.h"
#include "programoptions/cprogramoptions.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

const char* const cUsage = "usage: kovhelpview [PAGE]\n"
                           "       kovhelpview --help | --version\n"
                           "  Shows the HTML page (default: help/index.html beside the program)\n"
                           "  and the pages it links to in its folder.\n";

} // namespace

int main(int argc, char** argv) {
    // Before the application: these open no window.
    if (const std::optional<int> answered =
            answerProgramOptions(argc, argv, "kovhelpview", [] { return std::string(cUsage); }))
        return *answered;
    // Qt's own options have one dash.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--")) {
            std::fprintf(stderr, "kovhelpview: unknown option %s\n%s", argv[i], cUsage);
            return 2;
        }
    if (noDisplayFound(argc, argv)) {
        std::fputs(noDisplayText("kovhelpview", "").c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() > 2) {
        std::fputs("kovhelpview: more than one page given\n", stderr);
        std::fputs(cUsage, stderr);
        return 2;
    }
    const QString page = args.size() == 2
                             ? args.at(1)
                             : QDir(QApplication::applicationDirPath())
                                   .absoluteFilePath(QStringLiteral("help/index.html"));
    cHelpViewWindow window(page);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
