// Helpers of the serial-number file tests: reading text into a content and catching a failure's
// message.
#pragma once

#include "mod_serialnumberprovider/csvvrkserialnumber/csvserialfile.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cvrkserialnumbercontent.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <string>

namespace serialtest {

/// Adds the records of text to content.
inline void read(const std::string& text, cVrkSerialNumberContent& content) {
    kserial::addRows(kserial::splitRows(text.data(), text.size()), content);
}

/// The untranslated message of the failure that reading text raises, or "" when none.
inline std::string failure(const std::string& text) {
    cVrkSerialNumberContent content;
    try {
        read(text, content);
    } catch (const kstd::cAbstractException& e) {
        kstd::cAsciiString out;
        if (e.liMessage() != nullptr)
            e.liMessage()->untranslated(out);
        return out.c_str();
    }
    return "";
}

/// The fields of a text as 8-bit strings.
inline std::string joined(const cCSVSerialDataRecord::tFields& fields) {
    std::string out;
    for (unsigned int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += '|';
        out += fields[i].ascii('?').c_str();
    }
    return out;
}

} // namespace serialtest
