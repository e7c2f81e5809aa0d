// cDeserializeXML: the reader of XML-Config documents; parses the text into a value tree
// and reads the tree as the tree deserializer does.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "serialization_dom/cdeserializedom.h"
#include "serialization_dom/cvsacontext.h"

namespace kucs {
class cString;
}

/// A tree deserializer over its own tree, parsed at construction and positioned inside the
/// root element. Parse errors leave the constructor (kstd::cRuntimeException "Error parsing
/// xml data!" with the cause linked), so no half-read reader exists. The parser nests
/// elements at most 100 deep.
class cDeserializeXML : public ksa::cDeserializeDOM {
public:
    /// Parses the bytes up to the first zero byte (or the end); empty bytes give an empty
    /// root context.
    explicit cDeserializeXML(const kstd::tConstArrayRef<char>& bytes);
    /// Reads the whole file and parses it; an empty file is an empty document (a syntax
    /// error). File errors pass through unwrapped.
    explicit cDeserializeXML(const kucs::cString& file);
    ~cDeserializeXML() override;

private:
    /// Parses n bytes at text (n may be 0) into the root context.
    void parse(const char* text, std::size_t n);

    ksa::cVSAContext mRoot;
};
