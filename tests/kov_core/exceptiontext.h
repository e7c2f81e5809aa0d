// Test helper: the text of an exception as users see it without translation.
#pragma once

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"

#include <string>

namespace kovtest {

/// The exception's message with its values filled in, untranslated (a "$KTR$" marker is
/// not part of it); the what text when the exception has no message.
inline std::string exceptionText(const kstd::cAbstractException& e) {
    kstd::cAsciiString text;
    e.toMessage().untranslated(text);
    return std::string(text.c_str(), text.length());
}

} // namespace kovtest
