// The throw functions of the hex view's drawing core.
#include "lib_q4hexedit/chexeditexceptions.h"

#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <utility>

namespace {

[[noreturn]] void throwHexEditBug(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cBugException(message, nullptr, 0);
}

[[noreturn]] void throwHexEditRuntime(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cRuntimeException(std::move(message), nullptr, 0);
}

} // namespace

void cHexEditExceptions::throwUnmapWithoutBuffer() {
    throwHexEditBug("$KTR$Unable to unmap - no vmm!");
}

void cHexEditExceptions::throwNoLayout() {
    throwHexEditBug("$KTR$mpLayout != 0");
}

void cHexEditExceptions::throwNoGridPresenter() {
    throwHexEditBug("$KTR$No grid presenter! (Layout-Bug!");
}

void cHexEditExceptions::throwLayoutWithoutTemplate() {
    throwHexEditBug("$KTR$Attempt to create cDataViewLayout without valid layout template!");
}

void cHexEditExceptions::throwInvalidImageFormat() {
    throwHexEditRuntime("$KTR$Invalid image format!");
}

void cHexEditExceptions::throwInvalidFontData() {
    throwHexEditRuntime("$KTR$Unable to generate font from invalid data!");
}
