// Throw functions of the version system: the messages of versions, items, histories,
// version files and modules.
#include "kvs/libkvs/cvsexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsitem.h"
#include "kvs/libkvs/cvsversion.h"

namespace {

/// A message made of key, ready for its values.
kucs::cLIMessage message(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

/// The message that says where item was defined.
kucs::cLIMessage locate(const cVSItem& item) {
    if (item.isNew()) {
        kucs::cLIMessage m = message("$KTR$Error in new item defined at line %line% in source "
                                     "\"%source%\"!");
        m << item.itemSourceLine() << item.itemSource();
        return m;
    }
    kucs::cLIMessage m = message("$KTR$Error in item with timestamp \"%ts%\" (defined at line "
                                 "%line% in source %source%)!");
    m << item.tsID() << item.itemSourceLine() << item.itemSource();
    return m;
}

} // namespace

void cVSExceptions::throwMessage(const kucs::cLIMessage& m) {
    throw kstd::cRuntimeException(m, nullptr, 0);
}

void cVSExceptions::throwItemMessage(const cVSItem& item, const kucs::cLIMessage& specific) {
    throwItemFailed(item, kstd::cRuntimeException(specific, nullptr, 0));
}

void cVSExceptions::throwInvalidTag() { throwMessage(message("$KTR$Invalid vs tag!")); }

void cVSExceptions::throwInvalidTimestamp(const kstd::cAsciiString& ts) {
    kucs::cLIMessage m = message("$KTR$Unable to use invalid timestamp \"%ts%\"!");
    m << kucs::cString(ts, '?');
    throwMessage(m);
}

void cVSExceptions::throwVersionLevelOutOfRange(const kstd::cAsciiString& level) {
    kucs::cLIMessage m = message("$KTR$Version level \"%level%\" is out of range!");
    m << kucs::cString(level, '?');
    throwMessage(m);
}

void cVSExceptions::throwVersionTooLong(unsigned long long levels) {
    kucs::cLIMessage m = message("$KTR$A version can hold at most %max% levels (%levels% "
                                 "needed)!");
    m << cVSVersion::cMaxLength << static_cast<std::uint64_t>(levels);
    throwMessage(m);
}

void cVSExceptions::throwReferencedItemNotFound(const cVSItem& item, const kstd::cAsciiString& ts) {
    kucs::cLIMessage m = message("$KTR$Refered item with timestamp \"%ts%\" not found in history!");
    m << kucs::cString(ts, '?');
    throwItemMessage(item, m);
}

void cVSExceptions::throwMissingReference(const cVSItem& item) {
    throwItemMessage(item, message("$KTR$Missing parameter! Please specify the tag you want to "
                                   "close or remove between \"[\"#<TimeStamp>\"]\"!"));
}

void cVSExceptions::throwOnlyFeaturesRemovable(const cVSItem& item, const char* typeName) {
    kucs::cLIMessage m = message("$KTR$Only features can removed with \"remove feature\" tag. "
                                 "Not items of type \"%type%\"!");
    m << typeName;
    throwItemMessage(item, m);
}

void cVSExceptions::throwBugfixOnNonBug(const cVSItem& item, const char* typeName) {
    kucs::cLIMessage m = message("$KTR$Unable to apply a bugfix to a tag of type \"%s%\"!");
    m << typeName;
    throwItemMessage(item, m);
}

void cVSExceptions::throwFeatureRemovedTwice(const cVSItem& item) {
    throwItemMessage(item, message("$KTR$Unable to remove a feature which is already removed!"));
}

void cVSExceptions::throwBugClosedTwice(const cVSItem& item) {
    throwItemMessage(item, message("$KTR$Unable to close a bug twice!"));
}

void cVSExceptions::throwItemFailed(const cVSItem& item, const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(locate(item), nullptr, 0);
    e.link(cause);
    throw e;
}

void cVSExceptions::throwDependencyIndention(unsigned int line, const kucs::cString& module) {
    kucs::cLIMessage m = message("$KTR$Wrong indention in dependency section (line %line%) in "
                                 "module \"%module%\"!");
    m << line << module;
    throwMessage(m);
}

void cVSExceptions::throwTabInHistory(unsigned int line) {
    kucs::cLIMessage m = message("$KTR$Syntax error! Tabs are not allowed in version files. (See "
                                 "line %line%)!");
    m << line;
    throwMessage(m);
}

void cVSExceptions::throwUnexpectedBlockClose(unsigned int line) {
    kucs::cLIMessage m = message("$KTR$Unexpected description block close at line %line%!");
    m << line;
    throwMessage(m);
}

void cVSExceptions::throwNestedBlock(unsigned int line, unsigned int blockStart) {
    kucs::cLIMessage m = message("$KTR$Unexpected nested description block at line %line%! "
                                 "(Current block starts at line %blockStart%.");
    m << line << blockStart;
    throwMessage(m);
}

void cVSExceptions::throwNoPreviousItem(unsigned int blockStart) {
    kucs::cLIMessage m = message("$KTR$Unable to handle description (start at: %descStart%)! No "
                                 "previous item!");
    m << blockStart;
    throwMessage(m);
}

void cVSExceptions::throwUnclosedDescription(unsigned int blockStart) {
    kucs::cLIMessage m = message("$KTR$Unclosed long description. (Start at line %line%!)");
    m << blockStart;
    throwMessage(m);
}

void cVSExceptions::throwFlagSyntax(unsigned int line) {
    kucs::cLIMessage m = message("$KTR$Syntax error in history description line %d%! (Unable to "
                                 "parse tag flag.)");
    m << line;
    throwMessage(m);
}

void cVSExceptions::throwMissingShortDescription(unsigned int line) {
    kucs::cLIMessage m =
        message("$KTR$Please write at least a short description for tag in line %d!");
    m << line;
    throwMessage(m);
}

void cVSExceptions::throwInvalidLevel(unsigned int line) {
    kucs::cLIMessage m = message("$KTR$Invalid version level at line %line%! Please use an "
                                 "appropriate indention level!");
    m << line;
    throwMessage(m);
}

void cVSExceptions::throwDependencyNotSupported(const kucs::cString& path) {
    kucs::cLIMessage m = message("$KTR$Type of dependency (\"%name%\") is not supported yet!");
    m << path;
    throwMessage(m);
}

void cVSExceptions::throwCyclicDependency(const kucs::cString& path) {
    kucs::cLIMessage m = message("$KTR$Dependency on \"%name%\" forms a cycle!");
    m << path;
    throwMessage(m);
}

void cVSExceptions::throwStoreUnresolved() {
    throwMessage(message("$KTR$Unable to store unresolved dependency!"));
}

void cVSExceptions::throwLoadUnresolved() {
    throwMessage(message("$KTR$Unable to load unresolved dependency!"));
}
