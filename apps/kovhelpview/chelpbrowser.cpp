// The help viewer's text browser: links and resources confined to the help folder.
#include "kovhelpview/chelpbrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

cHelpBrowser::cHelpBrowser(const QString& folder, QWidget* parent) : QTextBrowser(parent) {
    const QFileInfo info(folder);
    mFolder = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

cHelpBrowser::~cHelpBrowser() = default;

QUrl cHelpBrowser::resolved(const QUrl& url) const {
    return url.isRelative() ? source().resolved(url) : url;
}

bool cHelpBrowser::isInside(const QUrl& url) const {
    const QUrl target = resolved(url);
    if (!target.isLocalFile() || mFolder.isEmpty())
        return false;
    // The canonical path: "..", "." and links that point elsewhere are resolved first.
    const QString path = QFileInfo(target.toLocalFile()).canonicalFilePath();
    return !path.isEmpty() && path.startsWith(mFolder + QLatin1Char('/'));
}

QVariant cHelpBrowser::loadResource(int /*type*/, const QUrl& name) {
    if (!isInside(name))
        return {};
    // Opened without waiting and taken only when it is a regular file: a FIFO or a device
    // in the help folder must not block the viewer.
    const QString path = resolved(name).toLocalFile();
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Q_EMIT sigRefused(tr("The help page %1 is not a regular file.").arg(path));
        return {};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    return file.readAll(); // the document decodes HTML as the base's bytes
}

void cHelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    if (isInside(name)) {
        QTextBrowser::doSetSource(name, type);
        return;
    }
    const QUrl target = resolved(name);
    const QString local = target.isLocalFile() ? QDir::cleanPath(target.toLocalFile()) : QString();
    if (!local.isEmpty() && !QFileInfo::exists(local) &&
        local.startsWith(mFolder + QLatin1Char('/')))
        Q_EMIT sigRefused(tr("The help page %1 does not exist.").arg(local));
    else
        Q_EMIT sigRefused(tr("The link %1 leads out of the help and is not followed.")
                              .arg(target.toDisplayString()));
}
