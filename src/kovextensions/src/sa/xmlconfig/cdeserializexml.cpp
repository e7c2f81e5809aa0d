// cDeserializeXML: parsing XML-Config text with tinyxml2 and turning the elements into a
// value tree by the element rules of the format.
#include "kovextensions/src/sa/xmlconfig/cdeserializexml.h"

#include "kov_core/io/cfile.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversion.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/ucs/cendecutf8.h"
#include "kov_core/ucs/cstring.h"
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
#include "serialization_dom/cvsauchar.h"
#include "serialization_dom/cvsaucstring.h"
#include "serialization_dom/cvsauint32.h"
#include "serialization_dom/cvsauint64.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tinyxml2.h>
#include <vector>

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
using tElement = kstd::tAutoPtr<ksa::cVSATreeElement>;

/// The processed text of a text node: condensed and entity-decoded, or as it is in a CDATA
/// section.
std::string textOf(const tinyxml2::XMLText& text) {
    if (text.CData())
        return text.Value();
    return cXMLText::decodeEntities(cXMLText::condense(text.Value()));
}

/// The text of a value element. required: the element must have a first child that is a
/// text; otherwise a missing or other first child gives an empty text.
std::string valueText(const tinyxml2::XMLElement& element, bool required) {
    const tinyxml2::XMLNode* const first = element.FirstChild();
    if (first == nullptr) {
        if (required)
            cXMLExceptions::throwValueExpected();
        return std::string();
    }
    const tinyxml2::XMLText* const text = first->ToText();
    if (text == nullptr) {
        if (required)
            cXMLExceptions::throwSingleTextExpected();
        return std::string();
    }
    return textOf(*text);
}

kstd::cAsciiString asciiOf(const std::string& text) {
    kstd::cAsciiString s;
    if (!text.empty())
        s.append(text.data(), static_cast<unsigned int>(text.size()));
    return s;
}

/// An attribute value as written (raw) with its references decoded.
kstd::cAsciiString attributeText(const char* raw) {
    return cXMLText::toAscii(cXMLText::decodeEntities(raw));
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

/// The "#" number text of a Char or UChar element without its "#".
kstd::cAsciiString characterNumber(const tinyxml2::XMLElement& element) {
    const std::string text = valueText(element, true);
    if (text.empty() || text[0] != '#')
        cXMLExceptions::throwInvalidCharacter(asciiOf(text));
    return asciiOf(text.substr(1));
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

/// The bytes of a block element of size bytes: two-digit hex numbers separated by blanks.
tByteArray blockBytes(const tinyxml2::XMLElement& element, std::uint64_t size) {
    tByteArray bytes;
    if (size == 0)
        return bytes;
    const kstd::cAsciiString text = asciiOf(valueText(element, true));
    const unsigned int n = text.length();
    std::uint64_t count = 0;
    unsigned int i = 0;
    while (i < n) {
        while (i < n && text[i] == ' ')
            ++i;
        if (i == n)
            cXMLExceptions::throwInvalidHexData(); // blanks at the end
        const char high = text[i];
        const char low = text.at(i + 1); // a lone digit at the end: the range error
        if (low == ' ')
            cXMLExceptions::throwInvalidHexData();
        const unsigned char b = hexByte(high, low);
        if (count == size)
            cXMLExceptions::throwHexSizeInconsistent();
        bytes.append(static_cast<char>(b));
        ++count;
        i += 2;
    }
    if (count < size)
        cXMLExceptions::throwHexDataMissing(count, size);
    return bytes;
}

/// The leaf of a value type read from the element's text, or null when valueType names
/// no value.
tElement valueElement(const tinyxml2::XMLElement& element, const kstd::cAsciiString& valueType) {
    using namespace ksa;
    const auto number = [&element] { return asciiOf(valueText(element, true)); };
    if (valueType == "UInt32")
        return tElement(new cVSAUInt32(static_cast<unsigned int>(number().toUInt())));
    if (valueType == "Int32")
        return tElement(new cVSAInt32(static_cast<int>(number().toInt())));
    if (valueType == "UInt64")
        return tElement(new cVSAUInt64(number().toUInt()));
    if (valueType == "Int64")
        return tElement(new cVSAInt64(number().toInt()));
    if (valueType == "Double")
        return tElement(new cVSADouble(doubleOf(number())));
    if (valueType == "Bool")
        return tElement(new cVSABool(valueText(element, true) == "true"));
    if (valueType == "Char")
        return tElement(new cVSAChar(static_cast<signed char>(
            static_cast<unsigned char>(characterNumber(element).toInt()))));
    if (valueType == "UChar")
        return tElement(
            new cVSAUChar(static_cast<unsigned char>(characterNumber(element).toUInt())));
    if (valueType == "AsciiString")
        return tElement(new cVSAAsciiString(cXMLText::toAscii(valueText(element, false))));
    if (valueType == "UCString") {
        const std::string text = valueText(element, false);
        kucs::cString value;
        if (!text.empty()) {
            tByteArray bytes(text.data(), static_cast<unsigned int>(text.size()));
            kucs::cEnDecUTF8().decode(kstd::tConstArrayRef<char>(bytes, 0), value);
        }
        return tElement(new cVSAUCString(value));
    }
    return tElement();
}

void convertNode(const tinyxml2::XMLNode& node, ksa::cVSAContext& into);

/// Adds what one element stands for to into.
void convertElement(const tinyxml2::XMLElement& element, ksa::cVSAContext& into) {
    const kstd::cAsciiString name(element.Name());
    kstd::cAsciiString label = name;
    if (name == cXMLText::labelElement) {
        if (const char* raw = element.Attribute(cXMLText::labelAttribute))
            label = attributeText(raw);
    }
    const char* const typeAttribute = element.Attribute("Type");
    const bool labelled = typeAttribute != nullptr;
    const kstd::cAsciiString valueType = labelled ? attributeText(typeAttribute) : name;
    const auto addLabel = [&into, &label] { into.addChild(tElement(new ksa::cVSALabel(label))); };

    if (const char* size = element.Attribute("Size")) {
        const std::uint64_t count = attributeText(size).toUInt();
        tElement block(new ksa::cVSARawByteArray(blockBytes(element, count)));
        if (labelled)
            addLabel();
        into.addChild(block);
        return;
    }
    if (valueType == "Tag") {
        addLabel();
        return;
    }
    tElement value = valueElement(element, valueType);
    if (value.get() != nullptr) {
        if (labelled)
            addLabel();
        into.addChild(value);
        return;
    }
    tElement context(new ksa::cVSAContext(name));
    ksa::cVSAContext& tree = *context->isContext();
    if (const char* contextType = element.Attribute("ContextType")) {
        tree.setType(attributeText(contextType));
        addLabel();
    }
    for (const tinyxml2::XMLNode* child = element.FirstChild(); child != nullptr;
         child = child->NextSibling())
        convertNode(*child, tree);
    into.addChild(context);
}

void convertNode(const tinyxml2::XMLNode& node, ksa::cVSAContext& into) {
    const tinyxml2::XMLElement* const element = node.ToElement();
    if (element == nullptr)
        return; // texts, comments and declarations add nothing
    try {
        convertElement(*element, into);
    } catch (const kstd::cAbstractException& e) {
        const int line = element->GetLineNum();
        cXMLExceptions::throwUnableToReadType(e, kstd::cAsciiString(element->Name()),
                                              line > 0 ? static_cast<unsigned int>(line) : 1, 0);
    }
}

/// The number of bytes before the first zero byte of the n at text, or n.
std::size_t lengthToZero(const char* text, std::size_t n) {
    const void* const zero = std::memchr(text, 0, n);
    return zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : n;
}

} // namespace

cDeserializeXML::cDeserializeXML(const kstd::tConstArrayRef<char>& bytes) {
    const unsigned int n = bytes.length();
    if (n != 0) {
        std::vector<char> text(n);
        bytes.proxyCopyPartTo(text.data(), 0, n);
        parse(text.data(), lengthToZero(text.data(), n));
    }
    setRootContext(mRoot);
}

cDeserializeXML::cDeserializeXML(const kucs::cString& file) {
    kio::cFile f(file, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
    const std::uint64_t size = f.bytesLeft();
    if (size >= UINT32_MAX)
        cXMLExceptions::throwFileTooLarge(file);
    std::vector<char> text(static_cast<std::size_t>(size) + 1);
    std::uint64_t done = 0;
    while (done < size) {
        const std::uint64_t n = f.read(text.data() + done, size - done);
        if (n == 0)
            break; // the file became shorter while it was read
        done += n;
    }
    text[static_cast<std::size_t>(done)] = 0;
    parse(text.data(), lengthToZero(text.data(), static_cast<std::size_t>(done)));
    setRootContext(mRoot);
}

cDeserializeXML::~cDeserializeXML() = default;

void cDeserializeXML::parse(const char* text, std::size_t n) {
    try {
        // Entities stay as written and white space as it is: the texts are condensed first
        // and decoded afterwards, so that references to blanks and line feeds survive.
        tinyxml2::XMLDocument document(false, tinyxml2::PRESERVE_WHITESPACE);
        if (document.Parse(text, n) != tinyxml2::XML_SUCCESS) {
            const int line = document.ErrorLineNum();
            cXMLExceptions::throwSyntaxError(document.ErrorStr(),
                                             line > 0 ? static_cast<unsigned int>(line) : 1, 0);
        }
        const tinyxml2::XMLElement* const root = document.RootElement();
        if (root == nullptr)
            cXMLExceptions::throwNoRootElement();
        mRoot.setType(kstd::cAsciiString(root->Name()));
        for (const tinyxml2::XMLNode* child = root->FirstChild(); child != nullptr;
             child = child->NextSibling())
            convertNode(*child, mRoot);
    } catch (const kstd::cAbstractException& e) {
        cXMLExceptions::throwParseFailed(e);
    }
}
