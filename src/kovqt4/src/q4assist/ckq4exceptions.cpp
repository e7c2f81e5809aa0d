// The throw functions of the Qt integration's form building.
#include "kovqt4/src/q4assist/ckq4exceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace {

[[noreturn]] void throwRuntime(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void throwBug(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cBugException(message, nullptr, 0);
}

} // namespace

void cKQ4Exceptions::throwUnsupportedItemData() {
    kucs::cLIMessage message;
    message << "$KTR$cKQ4KMVDialogViewItemData: Unsupported (abstract) MVI data type!";
    throwRuntime(message);
}

void cKQ4Exceptions::throwTryFindResourceDeprecated() {
    throwBug("$KTR$cKQ4KMVAbstractMVIData::tryFindResource is depricated!");
}

void cKQ4Exceptions::throwNoParentWidget() { throwBug("$KTR$No parent widget!"); }

void cKQ4Exceptions::throwNoParentLayout() { throwBug("$KTR$No parent layout!"); }

void cKQ4Exceptions::throwNoParentTabWidget() { throwBug("$KTR$No parent tab widget!"); }

void cKQ4Exceptions::throwNoParentSplitter() { throwBug("$KTR$No parent splitter!"); }

void cKQ4Exceptions::throwNoParentMenu() { throwBug("$KTR$No parent menu!"); }

void cKQ4Exceptions::throwNoParentToolBar() { throwBug("$KTR$No parent toolbar!"); }

void cKQ4Exceptions::throwNotAnExtension(const kucs::cString& file) {
    kucs::cLIMessage message;
    message << "$KTR$The file %file% is not a user interface extension!" << file;
    throwRuntime(message);
}

void cKQ4Exceptions::throwExtensionLoaded(const kucs::cString& file) {
    kucs::cLIMessage message;
    message << "$KTR$User interface extension %file% already loaded!" << file;
    throwRuntime(message);
}

void cKQ4Exceptions::throwExtensionNotFound(const kstd::cAsciiString& type) {
    kucs::cLIMessage message;
    message << "$KTR$User interface extension \"%extension%\" could not be found!" << type;
    throwRuntime(message);
}

void cKQ4Exceptions::throwDialogTooDeep(unsigned int max) {
    kucs::cLIMessage message;
    message << "$KTR$Dialog structure is too complex! To avoid an infinite recursion the "
               "maximum depth is limited to %max% hierarchy levels."
            << max;
    throwRuntime(message);
}

void cKQ4Exceptions::throwMenuTooDeep(unsigned int max) {
    kucs::cLIMessage message;
    message << "$KTR$Menu structure is too complex! To avoid an infinite recursion the "
               "maximum depth is limited to %max% hierarchy levels."
            << max;
    throwRuntime(message);
}

void cKQ4Exceptions::throwUnsupportedMenuItem(unsigned int kind, const kstd::cAsciiString& type) {
    kucs::cLIMessage message;
    message << "$KTR$Unsupported type of menu item (%d% / %s%)!" << kind << type;
    throwRuntime(message);
}

void cKQ4Exceptions::throwStdDialogNotImplemented(unsigned int id) {
    kucs::cLIMessage message;
    message << "$KTR$Standard dialog of id %id% is not implemented!" << id;
    throwRuntime(message);
}
