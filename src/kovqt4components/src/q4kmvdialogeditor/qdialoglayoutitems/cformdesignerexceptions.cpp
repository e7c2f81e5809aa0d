// The throw functions of the form designer's element tree and element records.
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cformdesignerexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace {

[[noreturn]] void throwBug(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cBugException(message, nullptr, 0);
}

} // namespace

void cFormDesignerExceptions::throwNoParent() {
    throwBug("$KTR$cQAbstractDialogLayoutItem No parent!");
}

void cFormDesignerExceptions::throwRemoveWithoutParent() {
    throwBug("$KTR$cQAbstractDialogLayoutItem: No parent!");
}

void cFormDesignerExceptions::throwNoChildBefore() {
    throwBug("$KTR$cQAbstractDialogLayoutItem: no child before!");
}

void cFormDesignerExceptions::throwElementNotLoaded(const kstd::cAsciiString& type) {
    kucs::cLIMessage message;
    message << "$KTR$ViewElement \"%name%\" is not loaded!" << type;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cFormDesignerExceptions::throwUnableToLoadDialog(const kstd::cAsciiString& type,
                                                      const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to load dialog in context %context%!" << type;
    kstd::cRuntimeException e(message, nullptr, 0);
    e.link(cause);
    throw e;
}

void cFormDesignerExceptions::throwNotAFormFile(const kucs::cString& file) {
    kucs::cLIMessage message;
    message << "$KTR$%file% is not a form file." << file;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cFormDesignerExceptions::throwNoXml(const kucs::cString& file, unsigned int row) {
    kucs::cLIMessage message;
    message << "$KTR$%file% is not a form file: line %row% is no valid XML." << file << row;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cFormDesignerExceptions::throwInvalidPreview() {
    kucs::cLIMessage message;
    message << "$KTR$Invalid preview!";
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cFormDesignerExceptions::throwUnableToCreatePath(const kucs::cString& path) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to create path %path%" << path;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cFormDesignerExceptions::throwOutsideIconFolders(const kucs::cString& path) {
    kucs::cLIMessage message;
    message << "$KTR$The folder %path% is outside the icon folders!" << path;
    throw kstd::cRuntimeException(message, nullptr, 0);
}
