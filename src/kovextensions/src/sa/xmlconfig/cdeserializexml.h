// cDeserializeXML: the reader of XML-Config documents; parses the text into a value tree
// and reads the tree as the tree deserializer does.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/cstring.h"
#include "serialization_dom/cdeserializedom.h"
#include "serialization_dom/cvsacontext.h"

#include <cstddef>
#include <cstdint>

namespace kstd {
class cRuntimeException;
}

/// A tree deserializer over its own tree, parsed at construction and positioned inside the
/// root element. Parse errors leave the constructor (kstd::cRuntimeException "Error parsing
/// xml data!" with the cause linked), so no half-read reader exists. The parser nests
/// elements at most 100 deep. A read that fails (a load, getContext,
/// getNextContextTypeName, findLabel) throws the tree deserializer's exception with the
/// place of the element it concerns linked at the end of its chain
/// (cXMLExceptions::linkPlace): the row, and the file when the reader read one.
///
/// Cost: one pass over tinyxml2's DOM; each text is condensed and decoded once into a
/// reused scratch buffer and copied once into its value. A document above the chunk size
/// (64 KiB of root content, or KOV_XMLCONFIG_CHUNK_BYTES) whose root content can be cut
/// between children is parsed a chunk at a time, twice: once to check every chunk, then
/// chunk by chunk into the tree; its peak memory is the value tree plus one chunk's DOM.
/// Otherwise the peak is tinyxml2's DOM of the whole document plus the value tree, and the
/// input bytes are given back as soon as tinyxml2 has them. Results and errors are the
/// same either way: a document whose chunks tinyxml2 refuses is parsed whole.
class cDeserializeXML : public ksa::cDeserializeDOM {
public:
    /// Parses the bytes up to the first zero byte (or the end); empty bytes give an empty
    /// root context.
    explicit cDeserializeXML(const kstd::tConstArrayRef<char>& bytes);
    /// Longest XML-Config file read, in bytes: 1 GiB, room for a project with embedded
    /// buffers (two hex digits a byte) while the parse still fits the address space.
    static constexpr std::uint64_t cFileLimit = 0x40000000u;

    /// Reads the whole file and parses it; an empty file is an empty document (a syntax
    /// error). File errors pass through unwrapped, a file of more than cFileLimit bytes
    /// among them ("File ... is larger than ... bytes!").
    explicit cDeserializeXML(const kucs::cString& file);
    ~cDeserializeXML() override;

    /// A new reader over the bytes, the same as the constructor gives; a failure is thrown
    /// where fewer frames with cleanups are left to unwind.
    [[nodiscard]] static kstd::tAutoPtr<ksa::cAbstractDeserializer>
    read(const kstd::tConstArrayRef<char>& bytes);

    using ksa::cDeserializeDOM::load;
    void loadBlock(tByteArray& block) override;
    void load(kucs::cString& value) override;
    void load(kstd::cAsciiString& value) override;
    void load(double& value) override;
    void load(bool& value) override;
    void load(std::int64_t& value) override;
    void load(std::uint64_t& value) override;
    void load(int& value) override;
    void load(unsigned int& value) override;
    void load(unsigned char& value) override;
    void load(signed char& value) override;
    ksa::cContextRef getContext(const char* typeName) override;
    [[nodiscard]] kstd::cAsciiString getNextContextTypeName() override;
    cAbstractDeserializer& findLabel(const kstd::cAsciiString& name) override;

private:
    /// An empty reader, before parseBytes.
    cDeserializeXML();
    /// Parses the bytes as the constructor says and positions the reader; returns the
    /// exception to throw for a document that fails, else nothing.
    kstd::tAutoPtr<kstd::cRuntimeException> parseBytes(const kstd::tConstArrayRef<char>& bytes);
    /// Parses n bytes at text (n may be 0) into the root context; release, when given, is
    /// the buffer holding text, emptied as soon as tinyxml2 has its own copy of the whole
    /// document (it is kept while chunks are read). Returns the
    /// exception to throw for a document that fails (cXMLExceptions::parseFailed), else
    /// nothing.
    kstd::tAutoPtr<kstd::cRuntimeException> parse(const char* text, std::size_t n,
                                                  tByteArray* release);
    /// Runs read; an exception leaves with the place of the element it concerns (the
    /// current context when contextConcerned) linked.
    template <class tRead> decltype(auto) placed(tRead read, bool contextConcerned = false);

    kucs::cString mFile;
    ksa::cVSAContext mRoot;
};
