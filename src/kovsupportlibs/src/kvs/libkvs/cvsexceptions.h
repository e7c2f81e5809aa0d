// cVSExceptions: the throw functions of the version system. Every failure is a
// kstd::cRuntimeException carrying a translatable message; failures about one history item
// carry the item's location and have the specific failure linked behind it.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

namespace kucs {
class cLIMessage;
class cString;
} // namespace kucs

class cVSItem;

/// Static throw functions; none returns.
class cVSExceptions {
public:
    cVSExceptions() = delete;

    // Versions and item texts.
    /// "Invalid vs tag!": an item text that does not start with F, R, B, S or T.
    [[noreturn]] static void throwInvalidTag();
    /// "Unable to use invalid timestamp "<ts>"!".
    [[noreturn]] static void throwInvalidTimestamp(const kstd::cAsciiString& ts);
    /// "Version level "<level>" is out of range!": a level that does not fit 32 bits.
    [[noreturn]] static void throwVersionLevelOutOfRange(const kstd::cAsciiString& level);
    /// "A version can hold at most <max> levels (<levels> needed)!".
    [[noreturn]] static void throwVersionTooLong(unsigned long long levels);

    // History calculation: each throws the item's locating exception with the specific
    // message linked behind it.
    /// "Refered item with timestamp "<ts>" not found in history!".
    [[noreturn]] static void throwReferencedItemNotFound(const cVSItem& item,
                                                         const kstd::cAsciiString& ts);
    /// "Missing parameter! Please specify the tag ...": an R or S item without reference.
    [[noreturn]] static void throwMissingReference(const cVSItem& item);
    /// "Only features can removed ...": an R item whose target is of type typeName.
    [[noreturn]] static void throwOnlyFeaturesRemovable(const cVSItem& item, const char* typeName);
    /// "Unable to apply a bugfix to a tag of type ...": an S item whose target is no bug.
    [[noreturn]] static void throwBugfixOnNonBug(const cVSItem& item, const char* typeName);
    /// "Unable to remove a feature which is already removed!".
    [[noreturn]] static void throwFeatureRemovedTwice(const cVSItem& item);
    /// "Unable to close a bug twice!".
    [[noreturn]] static void throwBugClosedTwice(const cVSItem& item);
    /// The item's locating exception with cause (and its history) linked behind it.
    [[noreturn]] static void throwItemFailed(const cVSItem& item,
                                             const kstd::cAbstractException& cause);

    // Version file text.
    /// "Wrong indention in dependency section (line <line>) in module "<module>"!".
    [[noreturn]] static void throwDependencyIndention(unsigned int line,
                                                      const kucs::cString& module);
    /// "Syntax error! Tabs are not allowed in version files. (See line <line>)!".
    [[noreturn]] static void throwTabInHistory(unsigned int line);
    /// "Unexpected description block close at line <line>!".
    [[noreturn]] static void throwUnexpectedBlockClose(unsigned int line);
    /// "Unexpected nested description block at line <line>! (Current block starts at ...".
    [[noreturn]] static void throwNestedBlock(unsigned int line, unsigned int blockStart);
    /// "Unable to handle description (start at: <start>)! No previous item!".
    [[noreturn]] static void throwNoPreviousItem(unsigned int blockStart);
    /// "Unclosed long description. (Start at line <start>!)".
    [[noreturn]] static void throwUnclosedDescription(unsigned int blockStart);
    /// "Syntax error in history description line <line>! (Unable to parse tag flag.)".
    [[noreturn]] static void throwFlagSyntax(unsigned int line);
    /// "Please write at least a short description for tag in line <line>".
    [[noreturn]] static void throwMissingShortDescription(unsigned int line);
    /// "Invalid version level at line <line>! Please use an appropriate indention level!".
    [[noreturn]] static void throwInvalidLevel(unsigned int line);

    // Modules and dependencies.
    /// "Type of dependency ("<path>") is not supported yet!".
    [[noreturn]] static void throwDependencyNotSupported(const kucs::cString& path);
    /// "Dependency on "<path>" forms a cycle!": a version file that depends on itself.
    [[noreturn]] static void throwCyclicDependency(const kucs::cString& path);
    /// "Unable to store unresolved dependency!".
    [[noreturn]] static void throwStoreUnresolved();
    /// "Unable to load unresolved dependency!".
    [[noreturn]] static void throwLoadUnresolved();

private:
    [[noreturn]] static void throwMessage(const kucs::cLIMessage& message);
    /// The item's locating exception with a runtime exception of specific linked behind it.
    [[noreturn]] static void throwItemMessage(const cVSItem& item,
                                              const kucs::cLIMessage& specific);
};
