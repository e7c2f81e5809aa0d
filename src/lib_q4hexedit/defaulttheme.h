// The bytes of the hex view's default theme, generated at build time by hexthemegen
// (themetool/) into the build tree and compiled into q4HexPaneCore.
#pragma once

namespace q4hexedit {

/// The default theme in the binary serialization (read by cDefaultThemeDeserializer).
extern const unsigned char cDefaultTheme[];
extern const unsigned int cDefaultThemeSize;

} // namespace q4hexedit
