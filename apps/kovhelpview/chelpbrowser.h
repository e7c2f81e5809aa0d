// cHelpBrowser: the text browser of the help viewer. It shows the HTML pages of one folder
// and follows only links and loads only resources that stay inside that folder.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>

/// Borrows nothing; the help folder is fixed at construction (its canonical path). A link is
/// followed only when it names an existing local file below the help folder (after
/// resolving it against the current page, "..", and symbolic links); anything else (another
/// scheme, another folder, a missing page) leaves the page as it is and emits
/// sigRefused. Resources (images, style sheets) outside the folder load as nothing. Main
/// thread only.
class cHelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    /// folder: the help folder; pages outside it are refused.
    explicit cHelpBrowser(const QString& folder, QWidget* parent = nullptr);
    ~cHelpBrowser() override;

    /// The help folder's canonical path (its absolute path when it does not exist).
    [[nodiscard]] const QString& folder() const noexcept { return mFolder; }
    /// Whether url, resolved against the current page, names an existing file inside the
    /// help folder.
    [[nodiscard]] bool isInside(const QUrl& url) const;
    /// The bytes of a url inside the help folder, else nothing. A page that is no regular
    /// file (a FIFO, a device) is refused at once, with sigRefused.
    QVariant loadResource(int type, const QUrl& name) override;

Q_SIGNALS:
    /// A link was not followed: the text says which and why.
    void sigRefused(const QString& message);

protected:
    /// Follows name when it lies inside the help folder, else refuses it.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    /// url resolved against the current page.
    [[nodiscard]] QUrl resolved(const QUrl& url) const;

    QString mFolder;
};
