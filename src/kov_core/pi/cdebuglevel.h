// cDebugLevel: scope guard that indents the system's debug output one level deeper.
#pragma once

/// While it lives, lines of the system's debug output are indented one level deeper.
class cDebugLevel {
public:
    cDebugLevel();
    ~cDebugLevel();
    cDebugLevel(const cDebugLevel&) = delete;
    cDebugLevel& operator=(const cDebugLevel&) = delete;
};
