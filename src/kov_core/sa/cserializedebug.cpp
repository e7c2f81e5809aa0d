// The debug writer: one line per value on the system's debug output, written under the
// output's lock as one tagged debug message.
#include "kov_core/sa/cserializedebug.h"

#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"

namespace ksa {

namespace {

constexpr const char* cSerializeDebugModule = "kov_core/sa/cserializedebug";

} // namespace

cDummyContextData::cDummyContextData(cSerializeDebug& serializer) noexcept
    : mpSerializer(&serializer) {}

cDummyContextData::~cDummyContextData() {
    if (mpSerializer == nullptr)
        return;
    cSerializeDebug& serializer = *mpSerializer;
    serializer.forget(this);
    if (mReleased)
        serializer.releaseCurrentContext();
}

cSerializeDebug::~cSerializeDebug() {
    for (cDummyContextData* c = mpContexts; c != nullptr; c = c->mpNext)
        c->mpSerializer = nullptr;
}

void cSerializeDebug::forget(cDummyContextData* data) noexcept {
    for (cDummyContextData** link = &mpContexts; *link != nullptr; link = &(*link)->mpNext) {
        if (*link == data) {
            *link = data->mpNext;
            return;
        }
    }
}

void cSerializeDebug::storeDataLine(const kstd::cAsciiString& text, bool terminate) {
    kstd::cAsciiString line;
    for (unsigned int i = 0; i < mDepth; ++i)
        line += "    ";
    if (!mPendingLabel.empty()) {
        line += "<label ";
        line += mPendingLabel;
        line += "> ";
        mPendingLabel.clear();
    }
    line += text;
    if (terminate)
        line += ";";
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cSerializeDebugModule, __LINE__) << line << "\n"
                                                      << kpi::cAbstractOut::clearDebugMessage();
}

void cSerializeDebug::storeNumberLine(const char* type, std::int64_t value) {
    kstd::cAsciiString text(type);
    text += " = ";
    text.addNum(value);
    storeDataLine(text, true);
}

void cSerializeDebug::storeBlock(const char*, unsigned int size) {
    kstd::cAsciiString text("<raw bytes of size ");
    text.addNum(size);
    text += ">";
    storeDataLine(text, true);
}

void cSerializeDebug::store(const kucs::cString& value) {
    kstd::cAsciiString text("cString = \"");
    text += value.ascii('?');
    text += "\"";
    storeDataLine(text, true);
}

void cSerializeDebug::store(const kstd::cAsciiString& value) {
    kstd::cAsciiString text("cAsciiString = \"");
    text += value;
    text += "\"";
    storeDataLine(text, true);
}

void cSerializeDebug::store(double) { storeDataLine("piDoubleID = x.y", true); }

void cSerializeDebug::store(bool value) {
    storeDataLine(value ? "piBool = true" : "piBool = false", true);
}

void cSerializeDebug::store(std::int64_t value) { storeNumberLine("piInt64", value); }

void cSerializeDebug::store(std::uint64_t value) {
    storeNumberLine("piUInt64", static_cast<std::int64_t>(value));
}

void cSerializeDebug::store(int value) { storeNumberLine("piInt32", value); }

void cSerializeDebug::store(unsigned int value) { storeNumberLine("piUInt32", value); }

void cSerializeDebug::store(short value) { storeNumberLine("piInt16", value); }

void cSerializeDebug::store(unsigned short value) { storeNumberLine("piUInt16", value); }

void cSerializeDebug::store(signed char value) { storeNumberLine("piChar", value); }

void cSerializeDebug::store(unsigned char value) { storeNumberLine("piUChar", value); }

void cSerializeDebug::rewind() {
    kstd::cSTDExceptions::throwUnsupportedOperation("cSerializeDebug::rewind()");
}

void cSerializeDebug::clear() {
    kstd::cSTDExceptions::throwUnsupportedOperation("cSerializeDebug::clear()");
}

cContextRef cSerializeDebug::newContext(const char* typeName) {
    kstd::cAsciiString text("<context ");
    if (typeName != nullptr) {
        text += "\"";
        text += typeName;
        text += "\"";
    } else {
        text += "(unnamed)";
    }
    text += ">";
    storeDataLine(text, false);
    storeDataLine("  {", false);
    auto* data = new cDummyContextData(*this);
    data->mpNext = mpContexts;
    mpContexts = data;
    ++mDepth;
    return cContextRef(data);
}

void cSerializeDebug::releaseCurrentContext() {
    if (mDepth > 0)
        --mDepth;
    try {
        storeDataLine("  }", false);
    } catch (const kstd::cAbstractException&) {
        // Closing a context must not fail because the trace could not be written.
    } catch (const std::exception&) {
    }
}

cAbstractSerializer& cSerializeDebug::newLabel(const kstd::cAsciiString& name) {
    mPendingLabel = name;
    return *this;
}

kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> cSerializeDebug::data() {
    kstd::cSTDExceptions::throwUnsupportedOperation("cSerializeDebug::data()");
}

void cSerializeDebug::swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&) {
    kstd::cSTDExceptions::throwUnsupportedOperation("cSerializeDebug::swapData()");
}

} // namespace ksa
