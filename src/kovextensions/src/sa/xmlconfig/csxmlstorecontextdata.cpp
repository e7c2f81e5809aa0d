// ksa::cSXMLStoreContextData: closing and dropping a context of the XML writer.
#include "kovextensions/src/sa/xmlconfig/csxmlstorecontextdata.h"

#include "kov_core/std/cstdexceptions.h"
#include "kovextensions/src/sa/xmlconfig/cserializexml.h"

#include <utility>

namespace ksa {

cSXMLStoreContextData::cSXMLStoreContextData(cSerializeXML& writer,
                                             cSXMLStoreContextData* enclosing, unsigned int start,
                                             unsigned int indentBefore, std::string endName)
    : mpWriter(&writer), mpEnclosing(enclosing), mStart(start), mIndentBefore(indentBefore),
      mEndName(std::move(endName)) {}

cSXMLStoreContextData::~cSXMLStoreContextData() { unset(); }

void cSXMLStoreContextData::release() {
    if (mFinished || mpWriter == nullptr)
        return;
    cSerializeXML& writer = *mpWriter;
    KSTD_ASSERT(writer.mpCurrent == this, "kovextensions/src/sa/xmlconfig/csxmlstorecontextdata");
    std::string line(mIndentBefore, ' ');
    line += "</";
    line += mEndName;
    line += ">\n";
    const unsigned int before = writer.mPos;
    try {
        writer.writeRaw(line);
    } catch (...) {
        writer.mPos = before;
        throw;
    }
    mEnd = writer.mPos;
    mReleased = true;
    unset();
}

void cSXMLStoreContextData::unset() noexcept {
    if (mFinished || mpWriter == nullptr)
        return;
    cSerializeXML& writer = *mpWriter;
    // Contexts opened inside this one and still held go with it.
    for (cSXMLStoreContextData* inner = writer.mpCurrent; inner != nullptr && inner != this;
         inner = inner->mpEnclosing)
        inner->makeInert();
    if (!mReleased)
        writer.mPos = mStart;
    writer.mIndentWidth = mIndentBefore;
    writer.mLabelPending = false;
    writer.mpCurrent = mpEnclosing;
    mFinished = true;
}

void cSXMLStoreContextData::makeInert() noexcept {
    mpWriter = nullptr;
    mFinished = true;
}

} // namespace ksa
