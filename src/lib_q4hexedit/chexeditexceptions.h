// cHexEditExceptions: the throw functions of the hex view's drawing core (themes, fonts,
// presenters and layouts), so that each failure reads the same wherever it is raised.
#pragma once

/// Static throw functions; none returns. Every exception carries a translatable message and
/// no source location.
class cHexEditExceptions {
public:
    /// kstd::cBugException "Unable to unmap - no vmm!": a presenter without a buffer was
    /// asked to unmap its cell.
    [[noreturn]] static void throwUnmapWithoutBuffer();
    /// kstd::cBugException "No grid presenter! (Layout-Bug!": the cell size of a layout
    /// template without a data prototype was asked for.
    [[noreturn]] static void throwNoGridPresenter();
    /// kstd::cBugException "Attempt to create cDataViewLayout without valid layout
    /// template!".
    [[noreturn]] static void throwLayoutWithoutTemplate();
    /// kstd::cBugException "mpLayout != 0": a content widget without a layout was asked for
    /// it.
    [[noreturn]] static void throwNoLayout();
    /// kstd::cRuntimeException "Invalid image format!": a font strip that is no image.
    [[noreturn]] static void throwInvalidImageFormat();
    /// kstd::cRuntimeException "Unable to generate font from invalid data!": a strip image
    /// that gives no pixmap.
    [[noreturn]] static void throwInvalidFontData();
};
