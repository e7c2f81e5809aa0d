// kq4msgpane::cMsgPaneExceptions: the throw functions of the message view.
#pragma once

#include <cstdint>

namespace kq4msgpane {

/// Static throw functions; none returns. Each throws a kstd::cRuntimeException.
class cMsgPaneExceptions {
public:
    /// "$KTR$cMessageViewWidget Error: ViewMaxIndentLevel must be set to at least \"1\"."
    [[noreturn]] static void throwIndentLimitZero();
    /// "$KTR$cMessageViewWidget Error: MaxMsgCount must be at least three items bigger than
    /// the ViewMaxIndentLevel. But is only \"%diff%\"." with diff bound.
    [[noreturn]] static void throwMessageLimitTooSmall(std::int64_t diff);
    /// "$KTR$cColumnHandler Error: Not message column defined."
    [[noreturn]] static void throwNoMessageColumn();
};

} // namespace kq4msgpane
