// The throw functions of the message view.
#include "kovqt4components/src/qmod_q4msgpane/cmsgpaneexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace kq4msgpane {

void cMsgPaneExceptions::throwIndentLimitZero() {
    throw kstd::cRuntimeException(
        kucs::cLIMessage() << "$KTR$cMessageViewWidget Error: ViewMaxIndentLevel must be set "
                              "to at least \"1\".",
        nullptr, 0);
}

void cMsgPaneExceptions::throwMessageLimitTooSmall(std::int64_t diff) {
    throw kstd::cRuntimeException(
        kucs::cLIMessage() << "$KTR$cMessageViewWidget Error: MaxMsgCount must be at least three "
                              "items bigger than the ViewMaxIndentLevel. But is only \"%diff%\"."
                           << diff,
        nullptr, 0);
}

void cMsgPaneExceptions::throwNoMessageColumn() {
    throw kstd::cRuntimeException(
        kucs::cLIMessage() << "$KTR$cColumnHandler Error: Not message column defined.", nullptr, 0);
}

} // namespace kq4msgpane
