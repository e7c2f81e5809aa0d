// kguide::cGuideExceptions: the throw functions of the help component.
#pragma once

namespace kucs {
class cString;
}

namespace kguide {

/// Static throw functions; none returns. Each throws a kstd::cRuntimeException with a
/// translatable message and no source location.
class cGuideExceptions {
public:
    /// "$KTR$Help viewer %program% not found!": a viewer named without a folder is neither
    /// beside the program nor in the search path.
    [[noreturn]] static void throwViewerNotFound(const kucs::cString& program);
    /// "$KTR$Unable to start help viewer %program% with %file%!": the operating system did
    /// not start the program.
    [[noreturn]] static void throwViewerNotStarted(const kucs::cString& program,
                                                   const kucs::cString& file);
};

} // namespace kguide
