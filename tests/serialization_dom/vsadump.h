// Test helper: a compact text of a value tree, so that a whole tree is compared in one
// expectation. Labels "@name", values "<type>:<value>", contexts "<type>{children}".
#pragma once

#include "kov_core/std/casciistring.h"
#include "serialization_dom/cvsaasciistring.h"
#include "serialization_dom/cvsabool.h"
#include "serialization_dom/cvsachar.h"
#include "serialization_dom/cvsacontext.h"
#include "serialization_dom/cvsadouble.h"
#include "serialization_dom/cvsaint32.h"
#include "serialization_dom/cvsaint64.h"
#include "serialization_dom/cvsalabel.h"
#include "serialization_dom/cvsarawbytearray.h"
#include "serialization_dom/cvsauchar.h"
#include "serialization_dom/cvsaucstring.h"
#include "serialization_dom/cvsauint32.h"
#include "serialization_dom/cvsauint64.h"

#include <cstdio>
#include <string>

namespace kovtest {

/// Bytes as text; bytes outside 0x20..0x7E (and '\\', '"') as \xHH.
inline std::string quoted(const char* p, unsigned int n) {
    std::string out = "\"";
    for (unsigned int i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c < 0x20 || c > 0x7E || c == '\\' || c == '"') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

inline std::string textOf(const kstd::cAsciiString& s) {
    return std::string(s.c_str(), s.length());
}

inline std::string dumpElement(const ksa::cVSATreeElement& e);

/// The children of a context, separated by blanks.
inline std::string dumpChildren(const ksa::cVSAContext& c) {
    std::string out;
    for (const ksa::cVSATreeElement* child : c.children()) {
        if (!out.empty())
            out += ' ';
        out += dumpElement(*child);
    }
    return out;
}

inline std::string dumpElement(const ksa::cVSATreeElement& e) {
    if (const auto* p = e.isContext())
        return textOf(p->type()) + "{" + dumpChildren(*p) + "}";
    if (const auto* p = e.isLabel())
        return "@" + textOf(p->value());
    if (const auto* p = e.isAsciiString())
        return "A" + quoted(p->value().c_str(), p->value().length());
    if (const auto* p = e.isUCString()) {
        std::string out = "U\"";
        for (unsigned int i = 0; i < p->value().length(); ++i) {
            const unsigned int c = p->value()[i];
            if (c < 0x20 || c > 0x7E) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "\\u%X;", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
        return out + "\"";
    }
    if (const auto* p = e.isRawByteArray()) {
        std::string out = "B[";
        for (unsigned int i = 0; i < p->value().length(); ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(p->value()[i]));
            out += hex;
        }
        return out + "]";
    }
    if (const auto* p = e.isUInt32())
        return "u32:" + std::to_string(p->value());
    if (const auto* p = e.isInt32())
        return "i32:" + std::to_string(p->value());
    if (const auto* p = e.isUInt64())
        return "u64:" + std::to_string(p->value());
    if (const auto* p = e.isInt64())
        return "i64:" + std::to_string(p->value());
    if (const auto* p = e.isBool())
        return p->value() ? "b:true" : "b:false";
    if (const auto* p = e.isChar())
        return "c:" + std::to_string(p->value());
    if (const auto* p = e.isUChar())
        return "uc:" + std::to_string(p->value());
    if (const auto* p = e.isDouble()) {
        char text[32];
        std::snprintf(text, sizeof text, "d:%.17g", p->value());
        return text;
    }
    return "?";
}

} // namespace kovtest
