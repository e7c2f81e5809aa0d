// cKQ4Exceptions: the throw functions of the Qt integration's form building (item data, view
// plug-in registry, builders and standard dialogs), so that they report in the same words.
#pragma once

namespace kstd {
class cAsciiString;
}
namespace kucs {
class cString;
}

/// Static throw functions; none returns. Every exception carries a translatable message and
/// no source location.
class cKQ4Exceptions {
public:
    /// kstd::cRuntimeException "cKQ4KMVDialogViewItemData: Unsupported (abstract) MVI data
    /// type!": item data of another target kind was asked for.
    [[noreturn]] static void throwUnsupportedItemData();
    /// kstd::cBugException "cKQ4KMVAbstractMVIData::tryFindResource is depricated!".
    [[noreturn]] static void throwTryFindResourceDeprecated();
    /// kstd::cBugException "No parent widget!".
    [[noreturn]] static void throwNoParentWidget();
    /// kstd::cBugException "No parent layout!".
    [[noreturn]] static void throwNoParentLayout();
    /// kstd::cBugException "No parent tab widget!".
    [[noreturn]] static void throwNoParentTabWidget();
    /// kstd::cBugException "No parent splitter!".
    [[noreturn]] static void throwNoParentSplitter();
    /// kstd::cBugException "No parent menu!".
    [[noreturn]] static void throwNoParentMenu();
    /// kstd::cBugException "No parent toolbar!".
    [[noreturn]] static void throwNoParentToolBar();
    /// kstd::cRuntimeException "The file <file> is not a user interface extension!".
    [[noreturn]] static void throwNotAnExtension(const kucs::cString& file);
    /// kstd::cRuntimeException "User interface extension <file> already loaded!"; file is
    /// the library file, or the element type of a factory registered in code.
    [[noreturn]] static void throwExtensionLoaded(const kucs::cString& file);
    /// kstd::cRuntimeException "User interface extension "<type>" could not be found!".
    [[noreturn]] static void throwExtensionNotFound(const kstd::cAsciiString& type);
    /// kstd::cRuntimeException "Dialog structure is too complex! To avoid an infinite
    /// recursion the maximum depth is limited to <max> hierarchy levels.".
    [[noreturn]] static void throwDialogTooDeep(unsigned int max);
    /// kstd::cRuntimeException "Menu structure is too complex! To avoid an infinite
    /// recursion the maximum depth is limited to <max> hierarchy levels.".
    [[noreturn]] static void throwMenuTooDeep(unsigned int max);
    /// kstd::cRuntimeException "Unsupported type of menu item (<kind> / <type>)!".
    [[noreturn]] static void throwUnsupportedMenuItem(unsigned int kind,
                                                      const kstd::cAsciiString& type);
    /// kstd::cRuntimeException "Standard dialog of id <id> is not implemented!".
    [[noreturn]] static void throwStdDialogNotImplemented(unsigned int id);
};
