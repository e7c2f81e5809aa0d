// ksa::cSerializeXML: the writer of XML-Config documents, producing the XML text directly.
#pragma once

#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tarrayref.h"

#include <string>

namespace ksa {

class cSXMLStoreContextData;

/// Writes one XML-Config document: the declaration and the root element, inside it one
/// line per value, tag, context start and context end, indented by 4 blanks per open level.
/// A pending label names the next element; a label that is no element name is written in
/// the Label attribute of a "Labelled" element. Every store is all-or-nothing: a failure
/// (a character XML cannot carry, a type name that cannot be an element name, memory)
/// leaves the output and the pending label as they were. Writes go to the write position:
/// bytes behind it are overwritten and cut off by data(). Owns its output, which grows in
/// sectors of 2^18 bytes. Open contexts are owned by their handles; they close innermost
/// first and become inert when the writer goes. Prefers labels. Not copyable.
class cSerializeXML : public cAbstractSerializer {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    using tByteRef = kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>>;

    /// Writes the declaration and the start tag of the root element rootName, which must be
    /// an element name (cRuntimeException otherwise).
    explicit cSerializeXML(const kstd::cAsciiString& rootName);
    cSerializeXML(const cSerializeXML&) = delete;
    cSerializeXML& operator=(const cSerializeXML&) = delete;
    ~cSerializeXML() override;

    using cAbstractSerializer::store;
    /// The bytes as lines of at most 35 bytes in lower-case hex, in an element with the
    /// attribute Size (and Type "RawByteArray" when labelled). data may be null only when
    /// size is 0 (a failed assertion otherwise).
    void storeBlock(const char* data, unsigned int size) override;
    void store(const kucs::cString& value) override;
    void store(const kstd::cAsciiString& value) override;
    void store(double value) override;
    void store(bool value) override;
    void store(std::int64_t value) override;
    void store(std::uint64_t value) override;
    void store(int value) override;
    void store(unsigned int value) override;
    void store(signed char value) override;
    void store(unsigned char value) override;
    /// Drops the content of the innermost open context (it stays open), or with none open
    /// everything inside the root element; the pending label goes too.
    void rewind() override;
    /// Starts the document anew (declaration and root start tag); refused (cBugException)
    /// with an open context.
    void clear() override;
    /// Opens a context of typeName ("Section" when null). Labelled, the type goes into the
    /// ContextType attribute; unlabelled, it names the element and must be an element name
    /// that the reader does not take for a value (cRuntimeException otherwise).
    cContextRef newContext(const char* typeName) override;
    /// Releases the innermost open context; nothing when none is open.
    void releaseCurrentContext() override;
    /// A label still pending is written as a tag element first. A name holding a character
    /// XML cannot carry is refused (cRuntimeException). Returns this serializer.
    cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override;
    /// The document: the first call writes the root end tag; the output is cut at the write
    /// position. Refused (cBugException) with an open context.
    tByteRef data() override;
    /// array receives data(); the writer starts a new document.
    void swapData(tByteArray& array) override;

private:
    friend class cSXMLStoreContextData;

    /// Empties the output and writes the declaration and the root start tag.
    void startDocument();
    /// Writes n bytes at the position and advances.
    void writeRaw(const char* p, unsigned int n);
    void writeRaw(const std::string& text);
    /// Appends the start of the element for the pending label ("<L" or the Labelled form)
    /// and sets endName to its element name. forContext: the label must not read as a value.
    void appendLabelStart(std::string& line, std::string& endName, bool forContext) const;
    /// Writes one value element whose text appendText appends (escaped).
    template <class tAppendText> void storeValue(const char* typeName, tAppendText appendText);
    /// Writes the pending label as a tag element.
    void writePendingLabel();

    tByteArray mOutput;
    unsigned int mPos = 0;
    kstd::cAsciiString mRootName;
    unsigned int mIndentWidth = 0;
    unsigned int mRootContentStart = 0;
    bool mClosed = false;
    cSXMLStoreContextData* mpCurrent = nullptr;
    kstd::cAsciiString mPendingLabel;
    bool mLabelPending = false;
};

} // namespace ksa
