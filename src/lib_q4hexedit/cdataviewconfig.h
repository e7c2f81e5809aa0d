// cDataViewConfig: the colours and bitmap fonts of one hex view, loaded from a theme (the
// default theme built into the library, or another in the same format).
#pragma once

#include "lib_q4hexedit/cbitmapfont.h"

#include <QColor>
#include <array>

namespace ksa {
class cAbstractDeserializer;
}

/// Two colour schemes (0 "cs-normal", 1 "cs-disabled") and eight bitmap fonts, owned by
/// value. A scheme is 78 colours: the 14 named ones (Colour), then 32 highlight pairs,
/// pair i being the foreground at 14 + 2i and the background at 15 + 2i. The view uses
/// scheme 0; scheme 1 is loaded and kept.
class cDataViewConfig {
public:
    /// The named colours, in scheme order.
    enum Colour : int {
        ViewBackground = 0,
        DataViewBackground = 1,
        AsciiViewBackground = 2,
        AbsAddressViewBackground = 3,
        OffsetAddressViewBackground = 4,
        HexValuesForegroundColor = 5,
        AsciiValuesForegroundColor = 6,
        UnmappedHexValuesForegroundColor = 7,
        UnmappedAsciiValuesForegroundColor = 8,
        DataPresenterPassiveFrame = 9,
        DataPresenterActiveFrame = 10,
        DataViewPresenterHighlight = 11,
        AsciiViewPresenterSelection = 12,
        AsciiViewPresenterHighlight = 13
    };
    /// The fonts.
    enum Font : int {
        FntAddressesNormal = 0,
        FntAddrOffsetNormal = 1,
        FntContentNormal = 2,
        FntContentUnmapped = 3,
        FntContentNormalSelected = 4,
        FntContentUnmappedSelected = 5,
        FntContentMonochrome = 6,
        FntAsciiMonochrome = 7
    };

    static constexpr int cNamedColours = 14;
    static constexpr int cHighlightPairs = 32;
    static constexpr int cSchemeColours = cNamedColours + 2 * cHighlightPairs;
    static constexpr int cFonts = 8;
    using tScheme = std::array<QColor, cSchemeColours>;

    /// The initial colours, the line "--------------------------- load defaullts
    /// ------------------" on the debug output, then the default theme
    /// (cDefaultThemeDeserializer). Throws what load() throws.
    cDataViewConfig();

    /// Reads a theme: the contexts "cs-normal" and "cs-disabled" with a label per named
    /// colour followed by its text ("#rrggbb"; text QColor cannot parse gives an invalid
    /// colour) and, when the label "Highlight" exists, a context of 64 colour texts; then the
    /// fonts under their labels ("mpFntAddrOffsetNormal" is optional: without it the address
    /// font serves). A missing label or context fails with the deserializer's error, a
    /// strip that is no image with "Invalid image format!". Strong guarantee: on failure the
    /// configuration is unchanged.
    void load(ksa::cAbstractDeserializer& d);

    /// Scheme index (0 or 1, asserted).
    [[nodiscard]] const tScheme& scheme(int index) const;
    [[nodiscard]] const cBitmapFont& font(Font font) const { return mFonts[font]; }

    /// The label of a named colour in a theme ("ViewBackground", ...); index 0 to 13.
    [[nodiscard]] static const char* colourName(int index);
    /// The label of a font in a theme ("mpFntAddressesNormal", ...).
    [[nodiscard]] static const char* fontName(Font font);

private:
    std::array<tScheme, 2> mSchemes;
    std::array<cBitmapFont, cFonts> mFonts;
};
