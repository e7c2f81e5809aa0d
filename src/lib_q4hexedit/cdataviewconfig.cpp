// The hex view's configuration: initial colours, reading a theme, the default theme.
#include "lib_q4hexedit/cdataviewconfig.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/casciistring.h"
#include "lib_q4hexedit/cdefaultthemedeserializer.h"
#include "lib_q4hexedit/hexeditdebug.h"
#include "lib_q4hexedit/themecolournames.h"

#include <QString>
#include <cassert>

namespace {

constexpr const char* kSourceFile = "lib_q4hexedit/cdataviewconfig";

using q4hexedit::cThemeColourNames;
static_assert(q4hexedit::cThemeColourCount == cDataViewConfig::cNamedColours,
              "a theme's named colours are the configuration's named colours");

constexpr const char* cFontNames[cDataViewConfig::cFonts] = {
    "mpFntAddressesNormal",   "mpFntAddrOffsetNormal",      "mpFntContentNormal",
    "mpFntContentUnmapped",   "mpFntContentNormalSelected", "mpFntContentUnmappedSelected",
    "mpFntContentMonochrome", "mpFntAsciiMonochrome"};

/// The colours before any theme is read.
void setInitialColours(cDataViewConfig::tScheme& normal, cDataViewConfig::tScheme& disabled) {
    const QColor grey(150, 150, 150);
    const QColor light(218, 218, 218);
    const QColor white(240, 240, 240);
    for (int i = 0; i <= cDataViewConfig::OffsetAddressViewBackground; ++i) {
        normal[i] = grey;
        disabled[i] = light;
    }
    normal[cDataViewConfig::HexValuesForegroundColor] = QColor(55, 55, 55);
    disabled[cDataViewConfig::HexValuesForegroundColor] = QColor(255, 255, 255);
    normal[cDataViewConfig::AsciiValuesForegroundColor] = QColor(0, 0, 0);
    disabled[cDataViewConfig::AsciiValuesForegroundColor] = QColor(255, 255, 255);
    normal[cDataViewConfig::UnmappedHexValuesForegroundColor] = QColor(128, 128, 128);
    disabled[cDataViewConfig::UnmappedHexValuesForegroundColor] = grey;
    normal[cDataViewConfig::UnmappedAsciiValuesForegroundColor] = QColor(255, 128, 128);
    disabled[cDataViewConfig::UnmappedAsciiValuesForegroundColor] = grey;
    normal[cDataViewConfig::DataPresenterPassiveFrame] = QColor(250, 250, 230);
    disabled[cDataViewConfig::DataPresenterPassiveFrame] = QColor(255, 255, 0);
    normal[cDataViewConfig::DataPresenterActiveFrame] = QColor(255, 255, 0);
    disabled[cDataViewConfig::DataPresenterActiveFrame] = QColor(200, 200, 0);
    normal[cDataViewConfig::DataViewPresenterHighlight] = white;
    disabled[cDataViewConfig::DataViewPresenterHighlight] = white;
    normal[cDataViewConfig::AsciiViewPresenterSelection] = QColor();
    disabled[cDataViewConfig::AsciiViewPresenterSelection] = white;
    normal[cDataViewConfig::AsciiViewPresenterHighlight] = white;
    disabled[cDataViewConfig::AsciiViewPresenterHighlight] = white;
    for (int i = cDataViewConfig::cNamedColours; i < cDataViewConfig::cSchemeColours; i += 2) {
        normal[i] = QColor(255, 0, 0);
        normal[i + 1] = white;
        disabled[i] = QColor(200, 0, 0);
        disabled[i + 1] = light;
    }
}

/// The colour text of the value at the position.
QColor loadColour(ksa::cAbstractDeserializer& d) {
    kstd::cAsciiString text;
    d.load(text);
    return QColor(QString::fromLatin1(text.c_str(), static_cast<int>(text.length())));
}

/// Reads one scheme from the context of that name.
void loadScheme(ksa::cAbstractDeserializer& d, const char* name, cDataViewConfig::tScheme& scheme) {
    ksa::cContext context(d.getContext(name));
    for (int i = 0; i < cDataViewConfig::cNamedColours; ++i) {
        d.findLabel(cThemeColourNames[i]);
        scheme[i] = loadColour(d);
    }
    if (d.tryFindLabel("Highlight")) {
        ksa::cContext section(d.getContext(nullptr));
        for (int i = cDataViewConfig::cNamedColours; i < cDataViewConfig::cSchemeColours; ++i)
            scheme[i] = loadColour(d);
        section.release();
    }
    context.release();
}

} // namespace

cDataViewConfig::cDataViewConfig() {
    setInitialColours(mSchemes[0], mSchemes[1]);
    q4hexedit::debugLine(kSourceFile, __LINE__,
                         "--------------------------- load defaullts ------------------");
    cDefaultThemeDeserializer theme;
    load(theme);
}

void cDataViewConfig::load(ksa::cAbstractDeserializer& d) {
    std::array<tScheme, 2> schemes = mSchemes;
    loadScheme(d, "cs-normal", schemes[0]);
    loadScheme(d, "cs-disabled", schemes[1]);
    std::array<cBitmapFont, cFonts> fonts;
    const Font plain[] = {FntAddressesNormal, FntContentNormal, FntContentUnmapped,
                          FntContentNormalSelected, FntContentUnmappedSelected};
    for (const Font font : plain)
        fonts[font] = cBitmapFont(d.findLabel(cFontNames[font]), 0);
    for (const Font font : {FntContentMonochrome, FntAsciiMonochrome})
        fonts[font] = cBitmapFont(d.findLabel(cFontNames[font]), cBitmapFont::Recolourable);
    if (d.tryFindLabel(cFontNames[FntAddrOffsetNormal]))
        fonts[FntAddrOffsetNormal] = cBitmapFont(d, 0);
    else
        fonts[FntAddrOffsetNormal] = fonts[FntAddressesNormal];
    mSchemes = schemes;
    mFonts.swap(fonts);
}

const cDataViewConfig::tScheme& cDataViewConfig::scheme(int index) const {
    assert((index == 0 || index == 1) && "Invalid colour scheme index!");
    return mSchemes[index == 1 ? 1 : 0];
}

const char* cDataViewConfig::colourName(int index) {
    assert(index >= 0 && index < cNamedColours && "Invalid colour index!");
    return cThemeColourNames[index];
}

const char* cDataViewConfig::fontName(Font font) { return cFontNames[font]; }
