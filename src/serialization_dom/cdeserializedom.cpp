// ksa::cDeserializeDOM: reading values, labels and contexts from a value tree.
#include "serialization_dom/cdeserializedom.h"

#include "kov_core/sa/cabstractserializer.h"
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

cDeserializeDOM::cDeserializeDOM() {
    setPreferNoLabels(false);
    setRootContext(mOwnRoot);
}

cDeserializeDOM::~cDeserializeDOM() { dropReadingState(); }

void cDeserializeDOM::setRootContext(const cVSAContext& root) {
    dropReadingState();
    mpTop.reset(new cSDOMLoadContextData(*this, nullptr, root));
    mpCurrent = mpTop.get();
}

void cDeserializeDOM::dropReadingState() noexcept {
    for (cSDOMLoadContextData* data = mpCurrent; data != nullptr; data = data->mpEnclosing)
        data->makeInert();
    mpCurrent = nullptr;
}

const cVSAContext& cDeserializeDOM::currentContext() const noexcept {
    return *mpCurrent->mpContext;
}

const cVSATreeElement& cDeserializeDOM::elementAtPositionOrContext() const noexcept {
    if (mpCurrent->atEnd())
        return *mpCurrent->mpContext;
    return **mpCurrent->mPosition;
}

const cVSATreeElement& cDeserializeDOM::elementAtPosition() const {
    if (mpCurrent->atEnd())
        cVSAExceptions::throwEndOfContext();
    return **mpCurrent->mPosition;
}

const cVSATreeElement& cDeserializeDOM::skipLabels() {
    while (!mpCurrent->atEnd() && (*mpCurrent->mPosition)->isLabel() != nullptr)
        ++mpCurrent->mPosition;
    return elementAtPosition();
}

template <class E>
const E& cDeserializeDOM::loadElement(const E* (cVSATreeElement::*query)() const,
                                      const char* expected) {
    const cVSATreeElement& element = skipLabels();
    const E* const found = (element.*query)();
    if (found == nullptr)
        cVSAExceptions::throwTypeMissmatch(element.typeName(), expected);
    ++mpCurrent->mPosition;
    return *found;
}

void cDeserializeDOM::loadBlock(tByteArray& block) {
    block = loadElement<cVSARawByteArray>(&cVSATreeElement::isRawByteArray, "RawData").value();
}

void cDeserializeDOM::load(kucs::cString& value) {
    // Texts written as 8-bit strings by older writers.
    if (const cVSAAsciiString* const text = skipLabels().isAsciiString()) {
        value = kucs::cString(text->value(), '?');
        ++mpCurrent->mPosition;
        return;
    }
    value =
        loadElement<cVSAUCString>(&cVSATreeElement::isUCString, cVSAUCString::stTypeName()).value();
}

void cDeserializeDOM::load(kstd::cAsciiString& value) {
    value =
        loadElement<cVSAAsciiString>(&cVSATreeElement::isAsciiString, cVSAAsciiString::stTypeName())
            .value();
}

void cDeserializeDOM::load(double& value) {
    value = loadElement<cVSADouble>(&cVSATreeElement::isDouble, cVSADouble::stTypeName()).value();
}

void cDeserializeDOM::load(bool& value) {
    value = loadElement<cVSABool>(&cVSATreeElement::isBool, cVSABool::stTypeName()).value();
}

void cDeserializeDOM::load(std::int64_t& value) {
    value = loadElement<cVSAInt64>(&cVSATreeElement::isInt64, cVSAInt64::stTypeName()).value();
}

void cDeserializeDOM::load(std::uint64_t& value) {
    value = loadElement<cVSAUInt64>(&cVSATreeElement::isUInt64, cVSAUInt64::stTypeName()).value();
}

void cDeserializeDOM::load(int& value) {
    value = loadElement<cVSAInt32>(&cVSATreeElement::isInt32, cVSAInt32::stTypeName()).value();
}

void cDeserializeDOM::load(unsigned int& value) {
    value = loadElement<cVSAUInt32>(&cVSATreeElement::isUInt32, cVSAUInt32::stTypeName()).value();
}

void cDeserializeDOM::load(unsigned char& value) {
    value = loadElement<cVSAUChar>(&cVSATreeElement::isUChar, cVSAUChar::stTypeName()).value();
}

void cDeserializeDOM::load(signed char& value) {
    value = loadElement<cVSAChar>(&cVSATreeElement::isChar, cVSAChar::stTypeName()).value();
}

void cDeserializeDOM::rewind() { mpCurrent->mPosition = mpCurrent->mStart; }

bool cDeserializeDOM::eoc() const { return mpCurrent->atEnd(); }

void cDeserializeDOM::reserialize(cAbstractSerializer& s) {
    mpCurrent->mpContext->serializeChildren(s);
}

bool cDeserializeDOM::isContext() {
    return !mpCurrent->atEnd() && (*mpCurrent->mPosition)->isContext() != nullptr;
}

bool cDeserializeDOM::isLabel() {
    return !mpCurrent->atEnd() && (*mpCurrent->mPosition)->isLabel() != nullptr;
}

cContextRef cDeserializeDOM::getContext(const char* typeName) {
    const cVSATreeElement& element = skipLabels();
    const cVSAContext* const context = element.isContext();
    if (context == nullptr)
        cVSAExceptions::throwTypeMissmatch(element.typeName(), cVSAContext::stTypeName());
    if (typeName != nullptr && context->type() != typeName)
        cVSAExceptions::throwTypeMissmatch(context->type(), typeName);
    auto* const data = new cSDOMLoadContextData(*this, mpCurrent, *context);
    mpCurrent = data;
    return cContextRef(data);
}

kstd::cAsciiString cDeserializeDOM::getNextContextTypeName() {
    const cVSATreeElement& element = skipLabels();
    const cVSAContext* const context = element.isContext();
    if (context == nullptr)
        cVSAExceptions::throwTypeMissmatch(element.typeName(), cVSAContext::stTypeName());
    return context->type();
}

kstd::cAsciiString cDeserializeDOM::getNextLabelName() {
    if (mpCurrent->atEnd())
        return kstd::cAsciiString();
    const cVSALabel* const label = (*mpCurrent->mPosition)->isLabel();
    return label != nullptr ? label->value() : kstd::cAsciiString();
}

void cDeserializeDOM::releaseCurrentContext() {
    if (mpCurrent == mpTop.get())
        return; // the top level is never handed back
    cSDOMLoadContextData* const data = mpCurrent;
    data->release();
    data->unset();
}

cAbstractDeserializer& cDeserializeDOM::findLabel(const kstd::cAsciiString& name) {
    if (!tryFindLabel(name))
        cVSAExceptions::throwLabelNotFound(name);
    return *this;
}

bool cDeserializeDOM::tryFindLabel(const kstd::cAsciiString& name) {
    const auto isWanted = [&name](const cVSATreeElement* element) {
        const cVSALabel* const label = element->isLabel();
        return label != nullptr && label->value() == name;
    };
    // The label names only the element after it: the position goes there, as the binary
    // reader's does, so that isContext() and isLabel() answer for the labelled element.
    cSDOMLoadContextData& data = *mpCurrent;
    const auto end = data.mpChildren->end();
    for (auto it = data.mPosition; it != end; ++it) {
        if (isWanted(*it)) {
            data.mPosition = ++it;
            return true;
        }
    }
    for (auto it = data.mStart; it != data.mPosition; ++it) {
        if (isWanted(*it)) {
            data.mPosition = ++it;
            return true;
        }
    }
    return false;
}

} // namespace ksa
