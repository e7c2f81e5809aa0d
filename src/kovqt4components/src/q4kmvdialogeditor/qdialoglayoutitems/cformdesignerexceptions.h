// cFormDesignerExceptions: the throw functions of the form designer's element tree and
// element records, so that the layout items and the registry report in the same words.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

namespace kucs {
class cString;
}

/// Static throw functions; none returns. Every exception carries a translatable message and
/// no source location.
class cFormDesignerExceptions {
public:
    /// kstd::cBugException "cQAbstractDialogLayoutItem No parent!" (no colon): the parent of
    /// the root was asked for.
    [[noreturn]] static void throwNoParent();
    /// kstd::cBugException "cQAbstractDialogLayoutItem: No parent!": the root was asked to
    /// leave its parent.
    [[noreturn]] static void throwRemoveWithoutParent();
    /// kstd::cBugException "cQAbstractDialogLayoutItem: no child before!".
    [[noreturn]] static void throwNoChildBefore();
    /// kstd::cRuntimeException "ViewElement "<type>" is not loaded!".
    [[noreturn]] static void throwElementNotLoaded(const kstd::cAsciiString& type);
    /// kstd::cRuntimeException "Unable to load dialog in context <type>!" with cause linked.
    [[noreturn]] static void throwUnableToLoadDialog(const kstd::cAsciiString& type,
                                                     const kstd::cAbstractException& cause);
    /// kstd::cRuntimeException "<file> is not a form file.": XML without form records.
    [[noreturn]] static void throwNotAFormFile(const kucs::cString& file);
    /// kstd::cRuntimeException "<file> is not a form file: line <row> is no valid XML.": text
    /// the XML reader cannot parse.
    [[noreturn]] static void throwNoXml(const kucs::cString& file, unsigned int row);
    /// kstd::cRuntimeException "Invalid preview!": a null page was given to the preview.
    [[noreturn]] static void throwInvalidPreview();
    /// kstd::cRuntimeException "Unable to create path <path>": a copy target folder could not
    /// be made.
    [[noreturn]] static void throwUnableToCreatePath(const kucs::cString& path);
    /// kstd::cRuntimeException "The folder <path> is outside the icon folders!": a copy target
    /// that leads elsewhere (through a link).
    [[noreturn]] static void throwOutsideIconFolders(const kucs::cString& path);
};
