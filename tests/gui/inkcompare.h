// Comparing two pictures of the same form by their ink: the pixels whose grey level differs
// from the background (the top left corner) by more than 48, so that the same texts and
// frames at the same places match whatever the colours of text, background and smoothing;
// or by their edges, where the two pictures colour their areas differently.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace kovqttest {

/// Whether the pixel at col, row is ink.
inline bool isInk(const QImage& image, int col, int row) {
    return std::abs(qGray(image.pixel(col, row)) - qGray(image.pixel(0, 0))) > 48;
}

/// Whether image has ink at col, row or at a pixel next to it.
inline bool hasInkNear(const QImage& image, int col, int row) {
    for (int r = std::max(0, row - 1); r <= std::min(image.height() - 1, row + 1); ++r)
        for (int c = std::max(0, col - 1); c <= std::min(image.width() - 1, col + 1); ++c)
            if (isInk(image, c, r))
                return true;
    return false;
}

/// The share of pixels (0..1) that are ink in one of a and b with no ink next to them in the
/// other; 1 for pictures of different sizes or none.
inline double inkDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    long differing = 0;
    for (int row = 0; row < a.height(); ++row)
        for (int col = 0; col < a.width(); ++col)
            if ((isInk(a, col, row) && !hasInkNear(b, col, row)) ||
                (isInk(b, col, row) && !hasInkNear(a, col, row)))
                ++differing;
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

/// Whether the pixel at col, row differs in grey level by more than 48 from its right or its
/// lower neighbour: an edge of a text, frame or area.
inline bool isEdge(const QImage& image, int col, int row) {
    const int grey = qGray(image.pixel(col, row));
    return (col + 1 < image.width() && std::abs(grey - qGray(image.pixel(col + 1, row))) > 48) ||
           (row + 1 < image.height() && std::abs(grey - qGray(image.pixel(col, row + 1))) > 48);
}

/// Whether image has an edge at col, row or at a pixel next to it.
inline bool hasEdgeNear(const QImage& image, int col, int row) {
    for (int r = std::max(0, row - 1); r <= std::min(image.height() - 1, row + 1); ++r)
        for (int c = std::max(0, col - 1); c <= std::min(image.width() - 1, col + 1); ++c)
            if (isEdge(image, c, r))
                return true;
    return false;
}

/// inkDifference for pictures whose colours differ too (a form in the designer's preview and
/// the same form deployed): the share of pixels that are an edge in one picture with no edge
/// next to them in the other.
inline double edgeDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    long differing = 0;
    for (int row = 0; row < a.height(); ++row)
        for (int col = 0; col < a.width(); ++col)
            if ((isEdge(a, col, row) && !hasEdgeNear(b, col, row)) ||
                (isEdge(b, col, row) && !hasEdgeNear(a, col, row)))
                ++differing;
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

} // namespace kovqttest
