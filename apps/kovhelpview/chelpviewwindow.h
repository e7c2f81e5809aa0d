// cHelpViewWindow: the help viewer's window: the help browser over the help folder, titled
// after the page it shows, with a message for every link it refuses.
#pragma once

#include <QMainWindow>
#include <QString>

class QMessageBox;
class cHelpBrowser;

/// Owns (as Qt children) the browser and the message box that tells about a refused link.
/// The help folder is the folder of the first page; Escape closes the window. Main thread
/// only.
class cHelpViewWindow : public QMainWindow {
    Q_OBJECT

public:
    /// Shows page (a file path); its folder becomes the help folder. A page that does not
    /// exist shows the message at once.
    explicit cHelpViewWindow(const QString& page, QWidget* parent = nullptr);
    ~cHelpViewWindow() override;

    [[nodiscard]] cHelpBrowser& browser() noexcept { return *mpBrowser; }
    /// The message box of the last refused link (hidden while none is shown).
    [[nodiscard]] QMessageBox& message() noexcept { return *mpMessage; }

private Q_SLOTS:
    /// Shows message in the message box, without waiting for it.
    void uiRefused(const QString& message);
    /// The window title from the page's title.
    void uiSourceChanged();

private:
    cHelpBrowser* mpBrowser;
    QMessageBox* mpMessage;
};
