// cQEmptyPreview: the page the form preview shows while there is no preview: a fixed square
// with a red cross.
#pragma once

#include <QWidget>

/// 320 x 320 pixels, fixed.
class cQEmptyPreview : public QWidget {
public:
    explicit cQEmptyPreview(QWidget* parent);
    ~cQEmptyPreview() override;

    /// The side of the square in pixels.
    static constexpr int cSize = 320;

protected:
    /// Two red diagonals.
    void paintEvent(QPaintEvent* event) override;
};
