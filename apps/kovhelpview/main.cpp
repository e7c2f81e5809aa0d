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
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() > 2) {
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
