// cErrorDialog: the error window, one page per shown exception (the latest in front), with
// Close and, while a start-up step has failed, Skip and Retry.
#pragma once

#include <QWidget>

class QPushButton;
class QStackedWidget;
class cKQ4Application;

namespace kstd {
class cAbstractException;
}

namespace kq4errorbox {

class cComponent;
class cErrorMessageView;

/// Borrows the application and the component (which outlive it); owns its pages through
/// Qt; the parts of the current page are borrowed from it. The flags record the last button:
/// Skip, Retry, or neither (Close, the close box). Closing only hides it; the component
/// destroys it. Main thread only.
class cErrorDialog : public QWidget {
    Q_OBJECT

public:
    cErrorDialog(cKQ4Application& app, cComponent& component);
    cErrorDialog(const cErrorDialog&) = delete;
    cErrorDialog& operator=(const cErrorDialog&) = delete;
    ~cErrorDialog() override;

    /// A page for e in front, the one before deleted. Outside start-up, the first form that
    /// the chain names (dialog()) is shown instead of the text when it can be built; the
    /// page then has no Close button.
    void addPage(const kstd::cAbstractException& e);
    /// Title, button texts and message in the application's language.
    void setTexts();

    [[nodiscard]] bool bug() const noexcept { return mBug; }
    [[nodiscard]] bool skip() const noexcept { return mSkip; }
    [[nodiscard]] bool retry() const noexcept { return mRetry; }
    /// The current page's parts; null where absent.
    [[nodiscard]] cErrorMessageView* messageView() const noexcept { return mpView; }
    [[nodiscard]] QPushButton* skipButton() const noexcept { return mpSkip; }
    [[nodiscard]] QPushButton* retryButton() const noexcept { return mpRetry; }
    [[nodiscard]] QPushButton* closeButton() const noexcept { return mpClose; }
    [[nodiscard]] QStackedWidget& pages() const noexcept { return *mpPages; }

Q_SIGNALS:
    /// The window was hidden (a button, a key, the close box).
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;
    /// Ignored: the window only hides.
    void closeEvent(QCloseEvent* event) override;
    /// Escape clicks Close; Return clicks Retry, else Close; then the base handling.
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void uiBtClose();
    void uiBtRetry();
    void uiBtSkip();

private:
    cKQ4Application& mApp;
    cComponent& mComponent;
    bool mBug = false;
    bool mSkip = false;
    bool mRetry = false;
    QStackedWidget* mpPages;
    cErrorMessageView* mpView = nullptr;
    QPushButton* mpSkip = nullptr;
    QPushButton* mpRetry = nullptr;
    QPushButton* mpClose = nullptr;
};

} // namespace kq4errorbox
