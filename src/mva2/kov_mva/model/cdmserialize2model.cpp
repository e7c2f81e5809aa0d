// ksa::cDMSerialize2Model: every stored value becomes (or overwrites) a typed node of the
// current model, every context a sub-model.
#include "mva2/kov_mva/model/cdmserialize2model.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmserialize2modelcontextdata.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace ksa {

namespace {

using tIntegerNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tBlockNode = kmva::tGenericNode<kstd::tArray<char>, kmva::cIndexModelProperties>;

constexpr const char* cSourceFile = "mva2/kov_mva/model/cdmserialize2model";

/// The node of class N named name in model: the first such node of the model's own list,
/// else what codNode gives. codNode alone looks only at the first node of that name, so
/// a label used for two classes would get a new node of the second class on every store.
template <class N> N& nodeFor(kmva::cDMDataModel& model, const kstd::cAsciiString& name) {
    for (kmva::cAbstractNodeUI* node : model.lstNodes())
        if (node->name() == name)
            if (N* const typed = dynamic_cast<N*>(node))
                return *typed;
    return model.codNode<N>(name, kmva::cDMDataModel::CodReuse);
}

} // namespace

cDMSerialize2Model::cDMSerialize2Model(kmva::cDMDataModel& model, bool submit)
    : mRoot(model), mSubmit(submit), mpCurrentModel(&model) {}

cDMSerialize2Model::~cDMSerialize2Model() {
    // Contexts still open outlive their writer: they must not touch it any more.
    for (cDMSerialize2ModelContextData* context = mpCurrentContext; context;
         context = context->mpParent)
        context->detach();
}

kmva::cDMDataModel& cDMSerialize2Model::currentModel() const {
    KSTD_ASSERT(mpCurrentModel != 0, cSourceFile);
    return *mpCurrentModel;
}

cDMSerialize2ModelContextData& cDMSerialize2Model::currentContext() const {
    KSTD_ASSERT(mpCurrentContext != 0, cSourceFile);
    return *mpCurrentContext;
}

template <class N, class V> void cDMSerialize2Model::storeValue(const V& value) {
    N& node = nodeFor<N>(currentModel(), mLabel);
    node.object() = value;
    if (mSubmit)
        node.submit();
}

void cDMSerialize2Model::storeBlock(const char* data, unsigned int size) {
    tBlockNode& node = nodeFor<tBlockNode>(currentModel(), mLabel);
    if (data && size != 0)
        node.object().append(data, size);
    if (mSubmit)
        node.submit();
}

void cDMSerialize2Model::store(const kucs::cString& value) { storeValue<tStringNode>(value); }

void cDMSerialize2Model::store(const kstd::cAsciiString& value) {
    storeValue<tStringNode>(kucs::cString(value, '?'));
}

void cDMSerialize2Model::store(double value) { storeValue<tDoubleNode>(value); }

void cDMSerialize2Model::store(bool value) { storeValue<tBoolNode>(value); }

void cDMSerialize2Model::store(std::int64_t value) { storeValue<tIntegerNode>(value); }

void cDMSerialize2Model::store(std::uint64_t value) {
    storeValue<tIntegerNode>(static_cast<std::int64_t>(value));
}

void cDMSerialize2Model::store(int value) {
    storeValue<tIntegerNode>(static_cast<std::int64_t>(value));
}

void cDMSerialize2Model::store(unsigned int value) {
    storeValue<tIntegerNode>(static_cast<std::int64_t>(value));
}

void cDMSerialize2Model::store(signed char value) {
    storeValue<tIntegerNode>(static_cast<std::int64_t>(value));
}

void cDMSerialize2Model::store(unsigned char value) {
    storeValue<tIntegerNode>(static_cast<std::int64_t>(value));
}

void cDMSerialize2Model::rewind() {
    if (mpCurrentContext)
        mpCurrentContext->rewind();
    else
        clear();
}

void cDMSerialize2Model::clear() {
    if (mpCurrentContext)
        kmva::cMVAExceptions::throwClearWithOpenContexts();
    mRoot.clear();
}

cContextRef cDMSerialize2Model::newContext(const char* typeName) {
    kstd::cAsciiString name = typeName ? kstd::cAsciiString(typeName) : mLabel;
    if (name.empty())
        name = "Context";
    kmva::cDMDataModel& subModel = currentModel().codModel(name, kmva::cDMDataModel::CodReuse);
    return cContextRef(new cDMSerialize2ModelContextData(*this, subModel));
}

void cDMSerialize2Model::releaseCurrentContext() { currentContext().release(); }

cAbstractSerializer& cDMSerialize2Model::newLabel(const kstd::cAsciiString& name) {
    mLabel = name;
    return *this;
}

kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> cDMSerialize2Model::data() {
    kmva::cMVAExceptions::throwNotSupported("$KTR$cDMSerialize2Model::data() is not supported!");
}

void cDMSerialize2Model::swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&) {
    kmva::cMVAExceptions::throwNotSupported(
        "$KTR$cDMSerialize2Model::swapData() is not supported!");
}

} // namespace ksa
