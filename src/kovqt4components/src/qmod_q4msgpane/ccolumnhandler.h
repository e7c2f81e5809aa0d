// cColumnHandler: the column types the message view shows, in column order, and their
// header keys.
#pragma once

#include "kov_core/std/tvector.h"

#include <cstdint>

namespace kstd {
class cAsciiString;
}

namespace kq4msgpane {

/// Holds the shown column types; the message column (type 1) is there from the start. The
/// widget it serves keeps the tree's columns in step. Plain value.
class cColumnHandler {
public:
    enum eColumnType : std::uint32_t {
        ctUnknown = 0,
        ctMessage = 1,
        ctLogLevel = 2,
        ctLogLevelIcon = 3,
        ctLogLevelTextIcon = 4,
        ctTimestamp = 5,
        ctTargetTimestamp = 6,
        ctLineNumber = 7,
        ctFile = 8,
        ctCount = 9,
        ctIndentLevel = 10,
        ctLogSource = 11
    };
    /// Number of column types that have a node (indexes of the widget's column node table).
    static constexpr unsigned int cTypeCount = 12;

    cColumnHandler();

    /// The header key of a type ("$KTR$Messages", ...); "$KTR$Unknown column" for 0 and for
    /// every type above 11.
    [[nodiscard]] static const char* headerKey(eColumnType type) noexcept;
    /// The column name without its "$KTR$" marker (for error texts).
    [[nodiscard]] static kstd::cAsciiString columnName(eColumnType type);

    [[nodiscard]] unsigned int count() const noexcept { return mTypes.size(); }
    [[nodiscard]] eColumnType type(unsigned int column) const { return mTypes[column]; }
    /// The column of type, or -1 when it is not shown. Cost: O(shown columns).
    [[nodiscard]] int columnOf(eColumnType type) const noexcept;
    /// Appends type as the last column; false when it is shown already.
    bool add(eColumnType type);
    /// Takes type out; false for the message column and for a type not shown.
    bool remove(eColumnType type);

private:
    kstd::tVector<eColumnType> mTypes;
};

} // namespace kq4msgpane
