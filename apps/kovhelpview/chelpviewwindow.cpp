// The help viewer's window: the browser, its title and the message about refused links.
#include "kovhelpview/chelpviewwindow.h"

#include "kovhelpview/chelpbrowser.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <QUrl>

cHelpViewWindow::cHelpViewWindow(const QString& page, QWidget* parent)
    : QMainWindow(parent), mpBrowser(new cHelpBrowser(QFileInfo(page).absolutePath(), this)),
      mpMessage(
          new QMessageBox(QMessageBox::Warning, tr("Help"), QString(), QMessageBox::Ok, this)) {
    // Link texts come from the pages: shown as they stand, never as markup.
    mpMessage->setTextFormat(Qt::PlainText);
    setCentralWidget(mpBrowser);
    setWindowTitle(tr("Help"));
    connect(mpBrowser, &cHelpBrowser::sigRefused, this, &cHelpViewWindow::uiRefused);
    connect(mpBrowser, &QTextBrowser::sourceChanged, this, &cHelpViewWindow::uiSourceChanged);
    mpBrowser->setSource(QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
    // Escape closes the viewer, as it closes a dialog.
    auto* const escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

cHelpViewWindow::~cHelpViewWindow() = default;

void cHelpViewWindow::uiRefused(const QString& message) {
    mpMessage->setText(message);
    // Not modal: the browser stays usable while the message shows.
    mpMessage->setWindowModality(Qt::NonModal);
    mpMessage->show();
}

void cHelpViewWindow::uiSourceChanged() {
    const QString title = mpBrowser->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Help") : title);
}
