// cMySplash: the splash window of the start-up: an image, a progress bar and three lines of
// text about the step in progress.
#pragma once

#include <QPixmap>
#include <QSplashScreen>
#include <QString>

namespace kq4splash {

/// Shows the start image until the progress reaches 100, then the final image. Owned by the
/// splash component. Main thread only.
class cMySplash : public QSplashScreen {
public:
    cMySplash();

    /// Stores the values (percent 100 switches to the final image) and repaints at once.
    void setProgress(int percent, const QString& step, const QString& object,
                     const QString& module);

    [[nodiscard]] int progress() const noexcept { return mProgress; }
    [[nodiscard]] const QString& stepWord() const noexcept { return mStep; }
    [[nodiscard]] const QString& objectWord() const noexcept { return mObject; }
    [[nodiscard]] const QString& moduleText() const noexcept { return mModule; }
    /// Whether the final image is shown.
    [[nodiscard]] bool showsFinalImage() const noexcept { return mFinal; }
    /// The image shown.
    [[nodiscard]] const QPixmap& image() const noexcept { return mImage; }

protected:
    /// The image, then the bar at (120, 187), 2 pixels per percent and 4 high, in red within
    /// a grey outline, the step and object words in white at (120, 60) and (150, 80), and
    /// the module text at (120, 210).
    void paintEvent(QPaintEvent* event) override;

private:
    int mProgress = 0;
    QString mStep;
    QString mObject;
    QString mModule;
    bool mFinal = false;
    QPixmap mImage;
};

} // namespace kq4splash
