// cDeserializeXML: parsing XML-Config text with tinyxml2 and turning the elements into a
// value tree by the element rules of the format, in one walk over tinyxml2's DOM.
#include "kovextensions/src/sa/xmlconfig/cdeserializexml.h"

#include "kov_core/io/wholefile.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/cnumberconversion.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cendecutf8.h"
#include "kovextensions/src/sa/xmlconfig/cxmlattributelimit.h"
#include "kovextensions/src/sa/xmlconfig/cxmlchunks.h"
#include "kovextensions/src/sa/xmlconfig/cxmlexceptions.h"
#include "kovextensions/src/sa/xmlconfig/cxmltext.h"
#include "serialization_dom/cvsaasciistring.h"
#include "serialization_dom/cvsabool.h"
#include "serialization_dom/cvsachar.h"
#include "serialization_dom/cvsadouble.h"
#include "serialization_dom/cvsaint32.h"
#include "serialization_dom/cvsaint64.h"
#include "serialization_dom/cvsalabel.h"
#include "serialization_dom/cvsarawbytearray.h"
#include "serialization_dom/cvsasharednames.h"
#include "serialization_dom/cvsauchar.h"
#include "serialization_dom/cvsaucstring.h"
#include "serialization_dom/cvsauint32.h"
#include "serialization_dom/cvsauint64.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <tinyxml2.h>
#include <utility>
#include <vector>

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
using tElement = kstd::tAutoPtr<ksa::cVSATreeElement>;

/// The value types an element can name; None: the element is a context.
enum class eValueType {
    None,
    UInt32,
    Int32,
    UInt64,
    Int64,
    Double,
    AsciiString,
    UCString,
    Char,
    UChar,
    Bool,
    Tag
};

eValueType valueTypeOf(const char* name) {
    static const struct {
        const char* name;
        eValueType type;
    } types[] = {
        {"UInt32", eValueType::UInt32},     {"Int32", eValueType::Int32},
        {"UInt64", eValueType::UInt64},     {"Int64", eValueType::Int64},
        {"Double", eValueType::Double},     {"AsciiString", eValueType::AsciiString},
        {"UCString", eValueType::UCString}, {"Char", eValueType::Char},
        {"UChar", eValueType::UChar},       {"Bool", eValueType::Bool},
        {"Tag", eValueType::Tag},
    };
    for (const auto& t : types)
        if (std::strcmp(name, t.name) == 0)
            return t.type;
    return eValueType::None;
}

/// The row of node, counted from 1.
unsigned int rowOf(const tinyxml2::XMLNode& node) {
    const int line = node.GetLineNum();
    return line > 0 ? static_cast<unsigned int>(line) : 1;
}

/// The double of a Double text; besides numbers the texts the writer gives the values that
/// are no numbers ("nan", "+inf", "-inf"). A text std::from_chars takes whole is read
/// exactly (the writer's shortest form comes back bit for bit); any other text (a leading
/// "+", a value beyond the range) is read by the framework's number conversion as before.
double doubleOf(const kstd::cAsciiString& text) {
    if (text == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "+inf")
        return std::numeric_limits<double>::infinity();
    if (text == "-inf")
        return -std::numeric_limits<double>::infinity();
    const char* const end = text.c_str() + text.length();
    double value = 0;
    const std::from_chars_result result = std::from_chars(text.c_str(), end, value);
    if (result.ec == std::errc() && result.ptr == end)
        return value;
    return text.toDouble();
}

bool isHexDigit(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// The byte of two hex digits; a character that is no hex digit gives the number
/// conversion's error.
unsigned char hexByte(char high, char low) {
    if (!isHexDigit(high) || !isHexDigit(low)) {
        const char pair[] = {high, low, 0};
        kstd::cNumberConversionFormat format(16);
        format.setBaseDetectionEnabled(false);
        (void)kstd::cNumberConversion::fromString(kstd::cAsciiString(pair), format);
    }
    const auto value = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    return static_cast<unsigned char>(value(high) << 4 | value(low));
}

/// Builds the value tree of a parsed document. Texts go through scratch buffers that are
/// reused from element to element, so a value costs no allocation besides its element.
class cTreeBuilder {
public:
    explicit cTreeBuilder(const kucs::cString& file) : mFile(file) { mNumber.setFitOnErase(false); }
    cTreeBuilder(const cTreeBuilder&) = delete;
    cTreeBuilder& operator=(const cTreeBuilder&) = delete;

    /// Converts the child elements of element, in order, into into; other nodes add nothing.
    /// A failure leaves with the failing element kept for failedPlaces: thrown, or held
    /// (failure()).
    void convertChildren(const tinyxml2::XMLElement& element, ksa::cVSAContext& into) {
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            mConverting = child;
            convertElement(*child, into);
            if (mFailure)
                return;
        }
        mConverting = &element;
    }
    /// The error a conversion ended with without throwing it, or null. Only a range error is
    /// held: being made rather than thrown, it spares a rejected document one unwinding.
    [[nodiscard]] kstd::cAbstractException* failure() const noexcept { return mFailure.get(); }

    /// After a failure in convertChildren(root, ...): the elements being converted, from the
    /// child of root inwards (empty when the failure was outside them). The elements must
    /// still exist.
    std::vector<cXMLExceptions::cElementPlace> failedPlaces(const tinyxml2::XMLElement& root) {
        std::vector<cXMLExceptions::cElementPlace> places;
        for (const tinyxml2::XMLNode* e = mConverting; e != nullptr && e != &root; e = e->Parent())
            places.push_back({e->Value(), rowOf(*e) + mRowOffset});
        std::reverse(places.begin(), places.end());
        return places;
    }

    /// Lines to add to the rows of the parsed text: the lines before it when it is a chunk
    /// of the document.
    void setRowOffset(unsigned int lines) noexcept { mRowOffset = lines; }

private:
    /// Adds what one element stands for to into.
    void convertElement(const tinyxml2::XMLElement& element, ksa::cVSAContext& into);
    /// The attribute value raw with its references decoded and two-byte UTF-8 forms of
    /// 0x80..0xFF made single bytes: raw itself when there is nothing to change, else the
    /// text in scratch.
    static const char* attributeValue(const char* raw, std::string& scratch);
    /// Collects the value text of element into mText: its texts condensed and decoded,
    /// CDATA sections as they are, comments and other nodes skipped. An element inside
    /// gives "A single text expected!"; without any text, required gives "Value expected!".
    void collectText(const tinyxml2::XMLElement& element, bool required);
    /// The required text of element as an 8-bit string (in a reused scratch string).
    const kstd::cAsciiString& numberText(const tinyxml2::XMLElement& element);
    /// The "#" number text of a Char or UChar element without its "#".
    const kstd::cAsciiString& characterNumber(const tinyxml2::XMLElement& element);
    tElement valueElement(const tinyxml2::XMLElement& element, eValueType type);
    /// The byte block of size bytes: two-digit hex numbers separated by blanks.
    tElement blockElement(const tinyxml2::XMLElement& element, std::uint64_t size);
    /// Reads the hex numbers of the collected text, checking them against size; stores the
    /// bytes at out when it is not null. Returns their number (at most size). A lone last
    /// digit is held as failure() (then the number is 0).
    std::uint64_t hexBytes(std::uint64_t size, char* out);
    /// text in the number scratch string, whose pool is kept from number to number.
    const kstd::cAsciiString& numberOf(const char* text) {
        mNumber.truncate(0);
        mNumber.append(text, static_cast<unsigned int>(std::strlen(text)));
        return mNumber;
    }
    void addLabel(ksa::cVSAContext& into, const char* label, unsigned int row) {
        into.addChild(tElement(new ksa::cVSALabel(mNames.shared(label))))->setRow(row);
    }

    const kucs::cString& mFile;
    /// The innermost element being converted; the root after a whole conversion.
    const tinyxml2::XMLElement* mConverting = nullptr;
    unsigned int mRowOffset = 0;
    std::string mText;
    kstd::cAsciiString mNumber;
    std::string mLabel;
    std::string mType;
    std::string mContextType;
    std::string mSize;
    ksa::cVSASharedNames mNames;
    std::unique_ptr<kstd::cAbstractException> mFailure;
};

const char* cTreeBuilder::attributeValue(const char* raw, std::string& scratch) {
    const char* p = raw;
    while (*p != 0 && *p != '&' && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    if (*p == 0)
        return raw;
    scratch = cXMLText::decodeEntities(raw);
    cXMLText::toAsciiInPlace(scratch);
    return scratch.c_str();
}

void cTreeBuilder::collectText(const tinyxml2::XMLElement& element, bool required) {
    mText.clear();
    bool pendingBlank = false;
    bool found = false;
    for (const tinyxml2::XMLNode* child = element.FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        if (const tinyxml2::XMLText* text = child->ToText()) {
            found = true;
            if (text->CData())
                cXMLText::appendVerbatim(mText, text->Value(), pendingBlank);
            else
                cXMLText::appendCondensed(mText, text->Value(), pendingBlank);
        } else if (child->ToElement() != nullptr) {
            cXMLExceptions::throwSingleTextExpected();
        }
    }
    if (!found && required)
        cXMLExceptions::throwValueExpected();
}

const kstd::cAsciiString& cTreeBuilder::numberText(const tinyxml2::XMLElement& element) {
    collectText(element, true);
    return numberOf(mText.c_str());
}

const kstd::cAsciiString& cTreeBuilder::characterNumber(const tinyxml2::XMLElement& element) {
    collectText(element, true);
    if (mText.empty() || mText[0] != '#')
        cXMLExceptions::throwInvalidCharacter(cXMLText::asciiOf(mText));
    return numberOf(mText.c_str() + 1);
}

tElement cTreeBuilder::valueElement(const tinyxml2::XMLElement& element, eValueType type) {
    using namespace ksa;
    switch (type) {
    case eValueType::UInt32:
        return tElement(new cVSAUInt32(static_cast<unsigned int>(numberText(element).toUInt())));
    case eValueType::Int32:
        return tElement(new cVSAInt32(static_cast<int>(numberText(element).toInt())));
    case eValueType::UInt64:
        return tElement(new cVSAUInt64(numberText(element).toUInt()));
    case eValueType::Int64:
        return tElement(new cVSAInt64(numberText(element).toInt()));
    case eValueType::Double:
        return tElement(new cVSADouble(doubleOf(numberText(element))));
    case eValueType::Bool:
        collectText(element, true);
        return tElement(new cVSABool(mText == "true"));
    case eValueType::Char:
        return tElement(new cVSAChar(static_cast<signed char>(
            static_cast<unsigned char>(characterNumber(element).toInt()))));
    case eValueType::UChar:
        return tElement(
            new cVSAUChar(static_cast<unsigned char>(characterNumber(element).toUInt())));
    case eValueType::AsciiString:
        collectText(element, false);
        cXMLText::toAsciiInPlace(mText);
        return tElement(new cVSAAsciiString(mText.c_str()));
    case eValueType::UCString: {
        collectText(element, false);
        kucs::cString value;
        if (!mText.empty()) {
            const kstd::cConstCStringRef text(mText.data(),
                                              static_cast<unsigned int>(mText.size()));
            kucs::cEnDecUTF8().decode(kstd::tConstArrayRef<char>(text, 0), value);
        }
        auto* const string = new cVSAUCString(kucs::cString());
        tElement held(string);
        string->swapValue(value);
        return held;
    }
    case eValueType::None:
    case eValueType::Tag:
        break;
    }
    return tElement();
}

std::uint64_t cTreeBuilder::hexBytes(std::uint64_t size, char* out) {
    const std::size_t n = mText.size();
    std::uint64_t count = 0;
    std::size_t i = 0;
    while (i < n) {
        while (i < n && mText[i] == ' ')
            ++i;
        if (i == n)
            cXMLExceptions::throwInvalidHexData(); // blanks at the end
        if (i + 1 == n) {
            // The range error of reading one past the text (an 8-bit string's at(n)).
            mFailure =
                std::make_unique<kstd::cOutOfRangeException>(kstd::cSTDExceptions::outOfRange(
                    "tArray", "at", kstd::cSTDExceptions::Index, static_cast<std::int64_t>(n), 0,
                    static_cast<std::int64_t>(n) - 1));
            return 0;
        }
        const char high = mText[i];
        const char low = mText[i + 1];
        if (low == ' ')
            cXMLExceptions::throwInvalidHexData();
        const unsigned char b = hexByte(high, low);
        if (count == size)
            cXMLExceptions::throwHexSizeInconsistent();
        if (out != nullptr)
            out[count] = static_cast<char>(b);
        ++count;
        i += 2;
    }
    if (count < size)
        cXMLExceptions::throwHexDataMissing(count, size);
    return count;
}

tElement cTreeBuilder::blockElement(const tinyxml2::XMLElement& element, std::uint64_t size) {
    if (size == 0)
        return tElement(new ksa::cVSARawByteArray(nullptr, 0));
    collectText(element, true);
    // Checked before anything is allocated: a rejection unwinds through no cleanup here.
    const std::uint64_t count = hexBytes(size, nullptr);
    if (mFailure)
        return tElement();
    auto* const block = new ksa::cVSARawByteArray(nullptr, 0);
    tElement held(block);
    tByteArray bytes(static_cast<unsigned int>(count));
    (void)hexBytes(size, bytes.data());
    block->swapValue(bytes);
    return held;
}

void cTreeBuilder::convertElement(const tinyxml2::XMLElement& element, ksa::cVSAContext& into) {
    const char* const name = element.Name();
    const unsigned int row = rowOf(element) + mRowOffset;
    const bool labelElement = std::strcmp(name, cXMLText::labelElement) == 0;
    const char* label = name;
    const char* typeAttribute = nullptr;
    const char* contextType = nullptr;
    const char* size = nullptr;
    for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next()) {
        const char* const attribute = a->Name();
        if (std::strcmp(attribute, "Type") == 0)
            typeAttribute = attributeValue(a->Value(), mType);
        else if (std::strcmp(attribute, "Size") == 0)
            size = attributeValue(a->Value(), mSize);
        else if (std::strcmp(attribute, "ContextType") == 0)
            contextType = a->Value(); // decoded below: the scratch may be needed after children
        else if (labelElement && std::strcmp(attribute, cXMLText::labelAttribute) == 0)
            label = attributeValue(a->Value(), mLabel);
    }
    const bool labelled = typeAttribute != nullptr;

    if (size != nullptr) {
        tElement block = blockElement(element, numberOf(size).toUInt());
        if (!block)
            return; // failure()
        block->setRow(row);
        if (labelled)
            addLabel(into, label, row);
        into.addChild(block);
        return;
    }
    const eValueType type = valueTypeOf(labelled ? typeAttribute : name);
    if (type == eValueType::Tag) {
        addLabel(into, label, row);
        return;
    }
    if (type != eValueType::None) {
        tElement value = valueElement(element, type);
        value->setRow(row);
        if (labelled)
            addLabel(into, label, row);
        into.addChild(value);
        return;
    }
    tElement context;
    if (contextType != nullptr) {
        const char* const typeName = attributeValue(contextType, mContextType);
        context.reset(new ksa::cVSAContext(mNames.shared(*typeName != 0 ? typeName : name)));
        if (*typeName == 0)
            context->isContext()->setType(kstd::cAsciiString()); // an empty type stays empty
        addLabel(into, label, row);
    } else {
        context.reset(new ksa::cVSAContext(mNames.shared(name)));
    }
    context->setRow(row);
    convertChildren(element, *context->isContext());
    if (mFailure)
        return;
    into.addChild(context);
}

/// The number of bytes before the first zero byte of the n at text, or n.
std::size_t lengthToZero(const char* text, std::size_t n) {
    const void* const zero = std::memchr(text, 0, n);
    return zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : n;
}

/// Content bytes per chunk of a big document: KOV_XMLCONFIG_CHUNK_BYTES when it is a
/// positive number, else 64 KiB. Small enough that a chunk's DOM stays a small part of the
/// document, large enough that the chunks cost little more than one parse.
std::size_t chunkBytes() {
    constexpr std::size_t cDefault = 64 * 1024;
    const char* const setting = std::getenv("KOV_XMLCONFIG_CHUNK_BYTES");
    if (setting == nullptr || *setting == 0)
        return cDefault;
    char* end = nullptr;
    const unsigned long long bytes = std::strtoull(setting, &end, 10);
    return *end == 0 && bytes > 0 ? static_cast<std::size_t>(bytes) : cDefault;
}

/// The document without the root's content: what comes before it and from the root's end
/// tag on.
void skeletonOf(const char* text, std::size_t n, const cXMLChunks& chunks, std::string& out) {
    out.assign(text, chunks.contentBegin());
    out.append(text + chunks.contentEnd(), n - chunks.contentEnd());
}

/// Chunk i of the root's content inside a root of the name, on the chunk's first line.
void chunkOf(const char* text, const cXMLChunks& chunks, std::size_t i, const char* root,
             std::string& out) {
    const std::size_t begin = chunks.chunkBegin(i);
    out.assign(1, '<');
    out += root;
    out += '>';
    out.append(text + begin, chunks.chunkEnd(i) - begin);
    out += "</";
    out += root;
    out += '>';
}

bool parses(tinyxml2::XMLDocument& document, const std::string& text) {
    return document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS &&
           document.RootElement() != nullptr;
}

/// Whether chunk parses as the content of its root alone.
bool parsesAsChunk(tinyxml2::XMLDocument& document, const std::string& chunk) {
    return parses(document, chunk) && document.FirstChild() == document.LastChild();
}

/// Whether tinyxml2 reads the skeleton and every chunk without error; then it reads the
/// whole document alike, as the same nodes in the same order.
bool chunksParse(const char* text, std::size_t n, const cXMLChunks& chunks) {
    tinyxml2::XMLDocument document(false, tinyxml2::PRESERVE_WHITESPACE);
    std::string scratch;
    skeletonOf(text, n, chunks, scratch);
    if (!parses(document, scratch) || !document.RootElement()->NoChildren())
        return false;
    const std::string root = document.RootElement()->Name();
    for (std::size_t i = 0; i < chunks.count(); ++i) {
        chunkOf(text, chunks, i, root.c_str(), scratch);
        if (!parsesAsChunk(document, scratch))
            return false;
    }
    return true;
}

unsigned int linesIn(const char* text, std::size_t n) {
    return static_cast<unsigned int>(std::count(text, text + n, '\n'));
}

} // namespace

cDeserializeXML::cDeserializeXML() = default;

cDeserializeXML::cDeserializeXML(const kstd::tConstArrayRef<char>& bytes) {
    kstd::tAutoPtr<kstd::cRuntimeException> failure = parseBytes(bytes);
    if (failure)
        throw std::move(*failure);
}

kstd::tAutoPtr<ksa::cAbstractDeserializer>
cDeserializeXML::read(const kstd::tConstArrayRef<char>& bytes) {
    kstd::tAutoPtr<cDeserializeXML> reader(new cDeserializeXML());
    kstd::tAutoPtr<kstd::cRuntimeException> failure = reader->parseBytes(bytes);
    if (failure)
        throw std::move(*failure); // thrown here rather than deeper: fewer cleanups to unwind
    return kstd::tAutoPtr<ksa::cAbstractDeserializer>(reader.release());
}

kstd::tAutoPtr<kstd::cRuntimeException>
cDeserializeXML::parseBytes(const kstd::tConstArrayRef<char>& bytes) {
    kstd::tAutoPtr<kstd::cRuntimeException> failure;
    const unsigned int n = bytes.length();
    if (n != 0) {
        if (bytes.proxyPreferredBlockSize() == 0) {
            // All in memory: parsed in place, tinyxml2 takes its own copy.
            const char* const text = bytes.proxyProvideData(0, n);
            failure = parse(text, lengthToZero(text, n), nullptr);
        } else {
            tByteArray text(n);
            bytes.proxyCopyPartTo(text.data(), 0, n);
            failure = parse(text.data(), lengthToZero(text.data(), n), &text);
        }
    }
    if (!failure)
        setRootContext(mRoot);
    return failure;
}

cDeserializeXML::cDeserializeXML(const kucs::cString& file) : mFile(file) {
    tByteArray text = kio::readWholeFile(file, cFileLimit);
    const char* const bytes = text.empty() ? "" : text.data();
    kstd::tAutoPtr<kstd::cRuntimeException> failure =
        parse(bytes, lengthToZero(bytes, text.length()), &text);
    if (failure)
        throw std::move(*failure);
    setRootContext(mRoot);
}

cDeserializeXML::~cDeserializeXML() = default;

kstd::tAutoPtr<kstd::cRuntimeException> cDeserializeXML::parse(const char* text, std::size_t n,
                                                               tByteArray* release) {
    // A big document is read a chunk of the root's content at a time, so that only one
    // chunk's DOM exists at once. The chunks are all parsed before any is converted: a
    // document tinyxml2 refuses is then refused by the whole-document parse below, with its
    // own error, and the conversion fails at the same element either way.
    // Before any parse: the parser's check for repeated attributes costs the square of
    // their number.
    try {
        cXMLAttributeLimit::check(text, n, mFile);
    } catch (kstd::cAbstractException& e) {
        return kstd::tAutoPtr<kstd::cRuntimeException>(new kstd::cRuntimeException(
            cXMLExceptions::parseFailed(std::move(e), nullptr, 0, mFile)));
    }
    const std::size_t bytesPerChunk = chunkBytes();
    cXMLChunks chunks;
    const bool inChunks =
        n > bytesPerChunk && chunks.scan(text, n, bytesPerChunk) && chunksParse(text, n, chunks);
    // Entities stay as written and white space as it is: the texts are condensed first and
    // decoded afterwards, so that references to blanks and line feeds survive.
    tinyxml2::XMLDocument document(false, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = nullptr;
    // A failure inside an element is wrapped once, here, with the elements it happened in
    // (one exception thrown instead of one per level).
    cTreeBuilder builder(mFile);
    auto wrapped = [&](kstd::cAbstractException& cause) {
        std::vector<cXMLExceptions::cElementPlace> places;
        if (root != nullptr)
            places = builder.failedPlaces(*root);
        return kstd::tAutoPtr<kstd::cRuntimeException>(new kstd::cRuntimeException(
            cXMLExceptions::parseFailed(std::move(cause), places.data(), places.size(), mFile)));
    };
    try {
        if (inChunks) {
            std::string chunk;
            skeletonOf(text, n, chunks, chunk);
            const bool parsed = parses(document, chunk);
            assert(parsed && "The skeleton parses as it did before");
            (void)parsed;
            root = document.RootElement();
            const std::string rootName = root->Name();
            mRoot.setType(kstd::cAsciiString(rootName.c_str()));
            mRoot.setRow(rowOf(*root));
            unsigned int lines = linesIn(text, chunks.contentBegin());
            for (std::size_t i = 0; i < chunks.count(); ++i) {
                const std::size_t begin = chunks.chunkBegin(i);
                chunkOf(text, chunks, i, rootName.c_str(), chunk);
                const bool chunkParsed = parsesAsChunk(document, chunk);
                assert(chunkParsed && "A chunk parses as it did before");
                (void)chunkParsed;
                root = document.RootElement();
                builder.setRowOffset(lines);
                builder.convertChildren(*root, mRoot);
                if (kstd::cAbstractException* const cause = builder.failure())
                    return wrapped(*cause);
                lines += linesIn(text + begin, chunks.chunkEnd(i) - begin);
            }
            return kstd::tAutoPtr<kstd::cRuntimeException>();
        }
        const tinyxml2::XMLError result = document.Parse(text, n);
        if (release != nullptr)
            tByteArray().swap(*release); // tinyxml2 holds its own copy now
        if (result != tinyxml2::XML_SUCCESS) {
            const int line = document.ErrorLineNum();
            cXMLExceptions::throwSyntaxError(document.ErrorStr(), mFile,
                                             line > 0 ? static_cast<unsigned int>(line) : 1, 0);
        }
        root = document.RootElement();
        if (root == nullptr)
            cXMLExceptions::throwNoRootElement();
        mRoot.setType(kstd::cAsciiString(root->Name()));
        mRoot.setRow(rowOf(*root));
        builder.convertChildren(*root, mRoot);
        if (kstd::cAbstractException* const cause = builder.failure())
            return wrapped(*cause);
    } catch (kstd::cAbstractException& e) {
        return wrapped(e);
    }
    return kstd::tAutoPtr<kstd::cRuntimeException>();
}

template <class tRead> decltype(auto) cDeserializeXML::placed(tRead read, bool contextConcerned) {
    try {
        return read();
    } catch (kstd::cAbstractException& e) {
        const ksa::cVSATreeElement& concerned =
            contextConcerned ? currentContext() : elementAtPositionOrContext();
        cXMLExceptions::linkPlace(e, mFile, concerned.row());
        throw; // the same exception, with its type, one element longer
    }
}

void cDeserializeXML::loadBlock(tByteArray& block) {
    placed([&] { cDeserializeDOM::loadBlock(block); });
}

void cDeserializeXML::load(kucs::cString& value) {
    placed([&] { cDeserializeDOM::load(value); });
}

void cDeserializeXML::load(kstd::cAsciiString& value) {
    placed([&] { cDeserializeDOM::load(value); });
}

void cDeserializeXML::load(double& value) {
    placed([&] { cDeserializeDOM::load(value); });
}

void cDeserializeXML::load(bool& value) {
    placed([&] { cDeserializeDOM::load(value); });
}

void cDeserializeXML::load(std::int64_t& value) {
    placed([&] { cDeserializeDOM::load(value); });
}

void cDeserializeXML::load(std::uint64_t& value) {
    placed([&] { cDeserializeDOM::load(value); });
}

void cDeserializeXML::load(int& value) {
    placed([&] { cDeserializeDOM::load(value); });
}

void cDeserializeXML::load(unsigned int& value) {
    placed([&] { cDeserializeDOM::load(value); });
}

void cDeserializeXML::load(unsigned char& value) {
    placed([&] { cDeserializeDOM::load(value); });
}

void cDeserializeXML::load(signed char& value) {
    placed([&] { cDeserializeDOM::load(value); });
}

ksa::cContextRef cDeserializeXML::getContext(const char* typeName) {
    return placed([&] { return cDeserializeDOM::getContext(typeName); });
}

kstd::cAsciiString cDeserializeXML::getNextContextTypeName() {
    return placed([&] { return cDeserializeDOM::getNextContextTypeName(); });
}

ksa::cAbstractDeserializer& cDeserializeXML::findLabel(const kstd::cAsciiString& name) {
    return placed([&]() -> cAbstractDeserializer& { return cDeserializeDOM::findLabel(name); },
                  true);
}
