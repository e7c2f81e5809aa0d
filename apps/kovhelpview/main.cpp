// kovhelpview: the help viewer. It shows the HTML page given as its only argument (by
// default help/index.html beside the program) and the pages it links to in the same folder.
#include "kovhelpview/chelpviewwindow.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() > 2) {
        std::fprintf(stderr, "usage: kovhelpview [PAGE]\n");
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
