// The menu dock's trace lines on the debug output, and the removal of a dock menu's
// entries.
#pragma once

class QMenu;

namespace kstd {
class cAsciiString;
}

namespace kovmenudock {

/// One line on the debug output: text followed by value.
void traceLine(unsigned int line, const char* text, const kstd::cAsciiString& value,
               const char* tail);
/// Removes every entry of menu and deletes the actions it owns that no other widget shows,
/// as QMenu::clear does, but safely when deleting one action deletes another entry (a dock
/// action takes its own menu along).
void clearMenu(QMenu& menu);

} // namespace kovmenudock
