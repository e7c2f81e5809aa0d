// ksa::cSerializeXML: writing values, labels, blocks and contexts as XML-Config text.
#include "kovextensions/src/sa/xmlconfig/cserializexml.h"

#include "kov_core/sa/csaexceptions.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "kovextensions/src/sa/xmlconfig/csxmlstorecontextdata.h"
#include "kovextensions/src/sa/xmlconfig/cxmlexceptions.h"
#include "kovextensions/src/sa/xmlconfig/cxmltext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

namespace ksa {

namespace {

constexpr unsigned int indentStep = 4;
constexpr unsigned int blockBytesPerLine = 35;
constexpr const char* declaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n";

/// Restores the write position unless the write it guards completed.
class cPositionGuard {
public:
    explicit cPositionGuard(unsigned int& pos) : mPos(pos), mBefore(pos) {}
    cPositionGuard(const cPositionGuard&) = delete;
    cPositionGuard& operator=(const cPositionGuard&) = delete;
    ~cPositionGuard() {
        if (!mCommitted)
            mPos = mBefore;
    }
    void commit() noexcept { mCommitted = true; }

private:
    unsigned int& mPos;
    unsigned int mBefore;
    bool mCommitted = false;
};

void appendDecimal(std::string& out, std::uint64_t value, bool negative) {
    if (negative)
        out += '-';
    out += std::to_string(value);
}

void appendSigned(std::string& out, std::int64_t value) {
    const bool negative = value < 0;
    appendDecimal(
        out, negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value),
        negative);
}

/// The shortest text that reads back to the same double; the values that are no numbers
/// as "nan", "+inf" and "-inf", as the reader has always taken them.
void appendDouble(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "+inf" : "-inf";
        return;
    }
    char text[32]; // the longest shortest form, "-2.2250738585072014e-308", has 24
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

} // namespace

cSerializeXML::cSerializeXML(const kstd::cAsciiString& rootName) : mRootName(rootName) {
    if (!cXMLText::isElementName(rootName))
        cXMLExceptions::throwInvalidElementName("root name", rootName);
    setPreferNoLabels(false);
    mOutput.setGrowStep(18);
    startDocument();
}

cSerializeXML::~cSerializeXML() {
    for (cSXMLStoreContextData* data = mpCurrent; data != nullptr; data = data->mpEnclosing)
        data->makeInert();
}

void cSerializeXML::startDocument() {
    mOutput.truncate(0);
    mPos = 0;
    std::string start(declaration);
    start += '<';
    start += mRootName.c_str();
    start += ">\n";
    writeRaw(start);
    mRootContentStart = mPos;
    mIndentWidth = indentStep;
    mClosed = false;
    mLabelPending = false;
}

void cSerializeXML::writeRaw(const char* p, unsigned int n) {
    if (n == 0)
        return;
    const unsigned int length = mOutput.length();
    const unsigned int inside = std::min(n, length - mPos);
    if (inside != 0)
        std::memcpy(mOutput.data() + mPos, p, inside);
    if (inside != n)
        mOutput.append(p + inside, n - inside);
    mPos += n;
}

void cSerializeXML::writeRaw(const std::string& text) {
    writeRaw(text.data(), static_cast<unsigned int>(text.size()));
}

void cSerializeXML::appendLabelStart(std::string& line, std::string& endName,
                                     bool forContext) const {
    if (cXMLText::isElementName(mPendingLabel) &&
        !(forContext && cXMLText::isValueTypeName(mPendingLabel))) {
        endName = mPendingLabel.c_str();
        line += '<';
        line += endName;
        return;
    }
    endName = cXMLText::labelElement;
    line += '<';
    line += endName;
    line += ' ';
    line += cXMLText::labelAttribute;
    line += "=\"";
    cXMLText::appendEscaped(line, mPendingLabel, false);
    line += '"';
}

template <class tAppendText>
void cSerializeXML::storeValue(const char* typeName, tAppendText appendText) {
    std::string line(mIndentWidth, ' ');
    std::string endName;
    if (mLabelPending) {
        appendLabelStart(line, endName, false);
        line += " Type=\"";
        line += typeName;
        line += "\">";
    } else {
        endName = typeName;
        line += '<';
        line += endName;
        line += '>';
    }
    appendText(line);
    line += "</";
    line += endName;
    line += ">\n";
    cPositionGuard guard(mPos);
    writeRaw(line);
    guard.commit();
    mLabelPending = false;
}

void cSerializeXML::storeBlock(const char* data, unsigned int size) {
    KSTD_ASSERT(data != nullptr || size == 0, "kovextensions/src/sa/xmlconfig/cserializexml");
    static const char digits[] = "0123456789abcdef";
    std::string line(mIndentWidth, ' ');
    std::string endName;
    if (mLabelPending) {
        appendLabelStart(line, endName, false);
        line += " Type=\"RawByteArray\"";
    } else {
        // No Type attribute: with it the reader would take the element name for a label.
        endName = "RawByteArray";
        line += "<RawByteArray";
    }
    line += " Size=\"";
    appendDecimal(line, size, false);
    line += "\">\n";
    cPositionGuard guard(mPos);
    writeRaw(line);
    for (unsigned int done = 0; done < size;) {
        const unsigned int n = std::min(blockBytesPerLine, size - done);
        line.assign(mIndentWidth + indentStep, ' ');
        for (unsigned int i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(data[done + i]);
            line += digits[b >> 4];
            line += digits[b & 0x0F];
        }
        line += '\n';
        writeRaw(line);
        done += n;
    }
    line.assign(mIndentWidth, ' ');
    line += "</";
    line += endName;
    line += ">\n";
    writeRaw(line);
    guard.commit();
    mLabelPending = false;
}

void cSerializeXML::store(const kucs::cString& value) {
    storeValue("UCString",
               [&value](std::string& out) { cXMLText::appendEscaped(out, value, true); });
}

void cSerializeXML::store(const kstd::cAsciiString& value) {
    storeValue("AsciiString",
               [&value](std::string& out) { cXMLText::appendEscaped(out, value, true); });
}

void cSerializeXML::store(double value) {
    storeValue("Double", [value](std::string& out) { appendDouble(out, value); });
}

void cSerializeXML::store(bool value) {
    storeValue("Bool", [value](std::string& out) { out += value ? "true" : "false"; });
}

void cSerializeXML::store(std::int64_t value) {
    storeValue("Int64", [value](std::string& out) { appendSigned(out, value); });
}

void cSerializeXML::store(std::uint64_t value) {
    storeValue("UInt64", [value](std::string& out) { appendDecimal(out, value, false); });
}

void cSerializeXML::store(int value) {
    storeValue("Int32", [value](std::string& out) { appendSigned(out, value); });
}

void cSerializeXML::store(unsigned int value) {
    storeValue("UInt32", [value](std::string& out) { appendDecimal(out, value, false); });
}

void cSerializeXML::store(signed char value) {
    storeValue("Char", [value](std::string& out) {
        out += '#';
        appendSigned(out, value);
    });
}

void cSerializeXML::store(unsigned char value) {
    storeValue("UChar", [value](std::string& out) {
        out += '#';
        appendDecimal(out, value, false);
    });
}

void cSerializeXML::rewind() {
    mLabelPending = false;
    if (mpCurrent != nullptr) {
        mPos = mpCurrent->mContentStart;
        return;
    }
    mPos = mRootContentStart;
    mClosed = false; // the root end tag, if written, is gone
}

void cSerializeXML::clear() {
    if (mpCurrent != nullptr)
        cSAExceptions::throwSerializerClearWithOpenContexts();
    startDocument();
}

cContextRef cSerializeXML::newContext(const char* typeName) {
    const kstd::cAsciiString type(typeName != nullptr ? typeName : "Section");
    std::string line(mIndentWidth, ' ');
    std::string endName;
    if (mLabelPending) {
        appendLabelStart(line, endName, true);
        line += " ContextType=\"";
        cXMLText::appendEscaped(line, type, false);
        line += "\">\n";
    } else {
        if (!cXMLText::isElementName(type) || cXMLText::isValueTypeName(type))
            cXMLExceptions::throwInvalidElementName("context type", type);
        endName = type.c_str();
        line += '<';
        line += endName;
        line += ">\n";
    }
    auto data =
        std::make_unique<cSXMLStoreContextData>(*this, mpCurrent, mPos, mIndentWidth, endName);
    cPositionGuard guard(mPos);
    writeRaw(line);
    guard.commit();
    data->mContentStart = mPos;
    mIndentWidth += indentStep;
    mLabelPending = false;
    mpCurrent = data.get();
    return cContextRef(data.release());
}

void cSerializeXML::releaseCurrentContext() {
    if (mpCurrent != nullptr)
        mpCurrent->release();
}

void cSerializeXML::writePendingLabel() {
    std::string line(mIndentWidth, ' ');
    std::string endName;
    appendLabelStart(line, endName, false);
    line += " Type=\"Tag\" />\n";
    cPositionGuard guard(mPos);
    writeRaw(line);
    guard.commit();
    mLabelPending = false;
}

cAbstractSerializer& cSerializeXML::newLabel(const kstd::cAsciiString& name) {
    // A label XML cannot carry is refused here, so that it never blocks later stores.
    std::string escaped;
    cXMLText::appendEscaped(escaped, name, false);
    if (mLabelPending)
        writePendingLabel();
    mPendingLabel = name;
    mLabelPending = true;
    return *this;
}

cSerializeXML::tByteRef cSerializeXML::data() {
    if (mpCurrent != nullptr)
        cSAExceptions::throwSerializerDataWithOpenContexts();
    mLabelPending = false; // a label at the end of the document is not written
    if (!mClosed) {
        std::string end("</");
        end += mRootName.c_str();
        end += ">\n";
        cPositionGuard guard(mPos);
        writeRaw(end);
        guard.commit();
        mClosed = true;
    }
    if (mOutput.length() > mPos)
        mOutput.truncate(mPos);
    return tByteRef(mOutput, 0);
}

void cSerializeXML::swapData(tByteArray& array) {
    (void)data();
    mOutput.swap(array);
    mOutput.setGrowStep(18);
    startDocument();
}

} // namespace ksa
