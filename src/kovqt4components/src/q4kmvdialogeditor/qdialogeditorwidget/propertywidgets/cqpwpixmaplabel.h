// cQPWPixmapLabel: the display widget of a pixmap property, its image centred and shrunk to
// fit the widget.
#pragma once

#include <QPixmap>
#include <QWidget>

/// Paints one pixmap, centred. A pixmap larger than the widget in either direction is kept
/// scaled to the widget's size with its aspect ratio (at the time it is set); a smaller one
/// unchanged. Its size hints are the stored pixmap's size. Main thread only.
class cQPWPixmapLabel : public QWidget {
    Q_OBJECT

public:
    explicit cQPWPixmapLabel(QWidget* parent);
    cQPWPixmapLabel(const cQPWPixmapLabel&) = delete;
    cQPWPixmapLabel& operator=(const cQPWPixmapLabel&) = delete;
    ~cQPWPixmapLabel() override;

    /// Stores pixmap (scaled down to the widget's current size when it is larger) and
    /// repaints; a null pixmap clears the label.
    void setPixmap(const QPixmap& pixmap);
    /// The stored pixmap.
    [[nodiscard]] const QPixmap& pixmap() const noexcept { return mPixmap; }
    /// Where paintEvent draws the stored pixmap: centred, halves truncated toward zero.
    [[nodiscard]] QPoint pixmapOrigin() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap mPixmap;
};
