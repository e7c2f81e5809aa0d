// cCmdLineHelp: turns the parameter definitions of a command line into the rows of a help
// table.
#pragma once

#include "kcl/libkcl/ccmdline.h"

class cTextGrid;

/// Stateless; the one operation is static.
class cCmdLineHelp {
public:
    cCmdLineHelp() = delete;

    /// Appends one row per parameter of cmdLine's table, in table order, with three cells:
    /// "-c," for a short character c (else empty); "--", the long name, " <name>" per
    /// required argument, then " [...]" when there is no upper limit or " [name]" per
    /// optional argument; the description. Argument names are those of the argument
    /// descriptions ("unspecified" where there is none); names and description are shown
    /// as stored (ASCII, "?" for other bytes), untranslated.
    static void create(const cCmdLine& cmdLine, cTextGrid& table);
    /// Appends the row of parameter p, as create does.
    static void addRow(const cCmdLine::cParameter& p, cTextGrid& table);
};
