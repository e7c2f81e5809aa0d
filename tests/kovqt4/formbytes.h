// Binary forms written for the form tests and benchmarks: the "FormInfo" header and element
// trees of "ViewElement" entries.
#pragma once

#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"

#include <functional>
#include <string>
#include <vector>

namespace kovformtest {

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// One element of a form: its type, DebugInfo (empty: none), properties and children.
struct cElement {
    std::string type;
    std::vector<cElement> children;
    std::string label;     ///< written as "Label" when not empty
    std::string debugInfo; ///< written as "DebugInfo" when not empty
    std::function<void(ksa::cAbstractSerializer&)> properties;
};

/// label "ViewElement", its entry context, "Element" and the property context with the
/// element's labels and its children.
inline void writeElement(ksa::cAbstractSerializer& s, const cElement& e) {
    s.newLabel("ViewElement");
    ksa::cContext entry(s.newContext("ViewElement"));
    s.newLabel("Element");
    ksa::cContext properties(s.newContext(e.type.c_str()));
    if (!e.debugInfo.empty())
        s.newLabel("DebugInfo").store(kstd::cAsciiString(e.debugInfo.c_str()));
    if (!e.label.empty())
        s.newLabel("Label").store(kstd::cAsciiString(e.label.c_str()));
    if (e.properties)
        e.properties(s);
    for (const cElement& child : e.children)
        writeElement(s, child);
    properties.release();
    entry.release();
}

/// Properties that bind an element's "Model" to the node element of the form argument param.
inline std::function<void(ksa::cAbstractSerializer&)> modelBinding(std::string param,
                                                                   std::string element) {
    return [param, element](ksa::cAbstractSerializer& s) {
        s.newLabel("Model");
        ksa::cContext model(s.newContext("Section"));
        s.newLabel("ModelParam").store(kstd::cAsciiString(param.c_str()));
        s.newLabel("Element").store(kstd::cAsciiString(element.c_str()));
        model.release();
    };
}

/// The "FormInfo" header.
inline void writeHeader(ksa::cAbstractSerializer& s, const char* type, const char* name) {
    s.newLabel("FormInfo");
    ksa::cContext info(s.newContext("FormInfo"));
    s.newLabel("Type").store(kstd::cAsciiString(type));
    s.newLabel("Name").store(kstd::cAsciiString(name));
    info.release();
}

/// A binary form: the header, then one entry per top-level element.
inline tBytes formBytes(const char* type, const char* name, const std::vector<cElement>& top) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    writeHeader(s, type, name);
    for (const cElement& e : top)
        writeElement(s, e);
    tBytes out;
    s.swapData(out);
    return out;
}

/// A reader over bytes (which must outlive it).
inline ksa::cDeserializeBinary reader(const tBytes& bytes) {
    return ksa::cDeserializeBinary(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
}

/// n test labels "L1" ... "Ln".
inline std::vector<cElement> labels(int n, int first = 1) {
    std::vector<cElement> out;
    for (int i = 0; i < n; ++i)
        out.push_back({"TestLabel", {}, "L" + std::to_string(first + i), "", {}});
    return out;
}

} // namespace kovformtest
