// ksa::cSerializeDOM: building a value tree from serializer calls.
#include "serialization_dom/cserializedom.h"

#include "serialization_dom/csdomstorecontextdata.h"
#include "serialization_dom/cvsaasciistring.h"
#include "serialization_dom/cvsabool.h"
#include "serialization_dom/cvsachar.h"
#include "serialization_dom/cvsadouble.h"
#include "serialization_dom/cvsaexceptions.h"
#include "serialization_dom/cvsaint32.h"
#include "serialization_dom/cvsaint64.h"
#include "serialization_dom/cvsalabel.h"
#include "serialization_dom/cvsarawbytearray.h"
#include "serialization_dom/cvsauchar.h"
#include "serialization_dom/cvsaucstring.h"
#include "serialization_dom/cvsauint32.h"
#include "serialization_dom/cvsauint64.h"

namespace ksa {

cSerializeDOM::cSerializeDOM(const kstd::cAsciiString& name) : mRoot(name) {}

cSerializeDOM::~cSerializeDOM() {
    for (cSDOMStoreContextData* data = mpCurrent; data != nullptr; data = data->mpEnclosing)
        data->makeInert();
}

cVSAContext& cSerializeDOM::currentTreeContext() noexcept {
    return mpCurrent != nullptr ? *mpCurrent->mpContext : mRoot;
}

void cSerializeDOM::append(cVSATreeElement* element) {
    currentTreeContext().addChild(kstd::tAutoPtr<cVSATreeElement>(element));
}

void cSerializeDOM::storeBlock(const char* data, unsigned int size) {
    append(new cVSARawByteArray(data, size));
}

void cSerializeDOM::store(const kucs::cString& value) { append(new cVSAUCString(value)); }
void cSerializeDOM::store(const kstd::cAsciiString& value) { append(new cVSAAsciiString(value)); }
void cSerializeDOM::store(double value) { append(new cVSADouble(value)); }
void cSerializeDOM::store(bool value) { append(new cVSABool(value)); }
void cSerializeDOM::store(std::int64_t value) { append(new cVSAInt64(value)); }
void cSerializeDOM::store(std::uint64_t value) { append(new cVSAUInt64(value)); }
void cSerializeDOM::store(int value) { append(new cVSAInt32(value)); }
void cSerializeDOM::store(unsigned int value) { append(new cVSAUInt32(value)); }
void cSerializeDOM::store(signed char value) { append(new cVSAChar(value)); }
void cSerializeDOM::store(unsigned char value) { append(new cVSAUChar(value)); }

void cSerializeDOM::rewind() {
    if (mpCurrent != nullptr)
        mpCurrent->mpContext->clear();
    else
        clear();
}

void cSerializeDOM::clear() {
    if (mpCurrent != nullptr)
        cVSAExceptions::throwClearWithOpenContexts();
    mRoot.clear();
}

cContextRef cSerializeDOM::newContext(const char* typeName) {
    cVSAContext& parent = currentTreeContext();
    cVSATreeElement* const added = parent.addChild(kstd::tAutoPtr<cVSATreeElement>(
        new cVSAContext(kstd::cAsciiString(typeName != nullptr ? typeName : ""))));
    cSDOMStoreContextData* data = nullptr;
    try {
        data = new cSDOMStoreContextData(*this, mpCurrent, *added->isContext(), parent);
    } catch (...) {
        parent.removeChild(added); // no handle: the context must not stay in the tree
        throw;
    }
    mpCurrent = data;
    return cContextRef(data);
}

void cSerializeDOM::releaseCurrentContext() {
    if (mpCurrent != nullptr)
        mpCurrent->release();
}

cAbstractSerializer& cSerializeDOM::newLabel(const kstd::cAsciiString& name) {
    append(new cVSALabel(name));
    return *this;
}

kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> cSerializeDOM::data() {
    cVSAExceptions::throwNoByteOutput("cSerializeDOM::data()");
}

void cSerializeDOM::swapData(tByteArray&) {
    cVSAExceptions::throwNoByteOutput("cSerializeDOM::swapData()");
}

} // namespace ksa
