// Reference frames: building, copying, the read cursor, and storing and loading the
// referenced variables with the frame's error wrapping.
#include "kov_core/sa/creferenceframe.h"

#include "kov_core/sa/csaexceptions.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cstring>

namespace ksa {

namespace {

/// Whether ref passes the alterable / parameter filter of store and load.
bool passes(const cAbstractTypeReference& ref, bool alterableOnly, bool parametersOnly) {
    return !(alterableOnly && !ref.isAlterable()) && !(parametersOnly && !ref.isParameter());
}

} // namespace

cReferenceFrame::cReferenceFrame() : mCursor(mReferences.end()) {
    mReferences.setGuardMode(tList::DeleteObject);
}

cReferenceFrame::cReferenceFrame(const cReferenceFrame& other) : cReferenceFrame() {
    cloneInto(other, mReferences);
    mCursor = mReferences.begin();
}

cReferenceFrame& cReferenceFrame::operator=(const cReferenceFrame& other) {
    if (&other != this) {
        cReferenceFrame copy(other);
        swap(copy);
    }
    return *this;
}

cReferenceFrame::~cReferenceFrame() = default;

void cReferenceFrame::cloneInto(const cReferenceFrame& other, tList& list) {
    for (cAbstractTypeReference* ref : other.mReferences)
        list.guardedInsert(list.end(), kstd::tAutoPtr<cAbstractTypeReference>(ref->clone()));
}

void cReferenceFrame::appendReference(cAbstractTypeReference* ref) {
    mReferences.guardedInsert(mReferences.end(), kstd::tAutoPtr<cAbstractTypeReference>(ref));
}

cReferenceFrame& cReferenceFrame::addRef(cReferenceFrame& frame, bool alterable, bool parameter) {
    appendReference(new cTypeReference<cReferenceFrame>(&frame, &frame, alterable, parameter));
    return *this;
}

void cReferenceFrame::append(const cReferenceFrame& other) {
    if (other.empty())
        return;
    // Clone first: other may be this frame, and a failed clone must add nothing.
    tList clones;
    clones.setGuardMode(tList::DeleteObject);
    cloneInto(other, clones);
    mReferences.take(mReferences.end(), clones);
    mCursor = mReferences.begin();
}

void cReferenceFrame::swap(cReferenceFrame& other) noexcept {
    mReferences.swapWithOwnership(other.mReferences);
    mCursor = mReferences.begin();
    other.mCursor = other.mReferences.begin();
}

bool cReferenceFrame::canRead() const { return mCursor != const_cast<tList&>(mReferences).end(); }

cAbstractTypeReference& cReferenceFrame::currentReference() const { return **mCursor; }

void cReferenceFrame::skipNext() { ++mCursor; }

void cReferenceFrame::restartReading() {
    mCursor = mReferences.begin();
    for (cAbstractTypeReference* ref : mReferences) {
        cReferenceFrame* const nested = ref->isSubReferenceFrame();
        if (nested != nullptr && nested != this)
            nested->restartReading();
    }
}

void cReferenceFrame::checkTypeIdName(const cAbstractTypeReference& ref, const char* typeIdName,
                                      const char* expectedType) {
    if (std::strcmp(ref.typeIdName(), typeIdName) != 0)
        cSAExceptions::throwTypeMissmatch(ref.typeName(), expectedType, kstd::cAsciiString());
}

void cReferenceFrame::store(cAbstractSerializer& s) const {
    try {
        for (cAbstractTypeReference* ref : mReferences)
            ref->serialize(s);
    } catch (const kstd::cAbstractException& e) {
        cSAExceptions::throwSerializationError(e, "cReferenceFrame");
    }
}

void cReferenceFrame::store(cAbstractSerializer& s, bool alterableOnly, bool parametersOnly) const {
    try {
        for (cAbstractTypeReference* ref : mReferences) {
            if (passes(*ref, alterableOnly, parametersOnly))
                ref->serialize(s);
        }
    } catch (const kstd::cAbstractException& e) {
        cSAExceptions::throwSerializationError(e, "cReferenceFrame::storeAlterable");
    }
}

void cReferenceFrame::load(cAbstractDeserializer& d) {
    try {
        for (cAbstractTypeReference* ref : mReferences)
            ref->deserialize(d);
    } catch (const kstd::cAbstractException& e) {
        cSAExceptions::throwDeserializationError(e, "cReferenceFrame");
    }
}

void cReferenceFrame::load(cAbstractDeserializer& d, bool alterableOnly, bool parametersOnly) {
    try {
        for (cAbstractTypeReference* ref : mReferences) {
            if (passes(*ref, alterableOnly, parametersOnly))
                ref->deserialize(d);
        }
    } catch (const kstd::cAbstractException& e) {
        cSAExceptions::throwDeserializationError(e, "cReferenceFrame::load-alterables");
    }
}

void cReferenceFrame::loadLast(cAbstractDeserializer& d) {
    if (mReferences.empty())
        return;
    try {
        (*mReferences.last())->deserialize(d);
    } catch (const kstd::cAbstractException& e) {
        e.dump();
        cSAExceptions::throwDeserializationError(e, "cReferenceFrame::loadFirst");
    }
}

const cReferenceFrame& operator>>(const cReferenceFrame& frame, cAbstractSerializer& s) {
    frame.store(s);
    return frame;
}

cAbstractDeserializer& operator<<(cReferenceFrame& frame, cAbstractDeserializer& d) {
    frame.load(d);
    return d;
}

template class cTypeReference<piVoid>;
template class cTypeReference<bool>;
template class cTypeReference<int>;
template class cTypeReference<unsigned int>;
template class cTypeReference<const unsigned int>;
template class cTypeReference<std::int64_t>;
template class cTypeReference<std::uint64_t>;
template class cTypeReference<const std::uint64_t>;
template class cTypeReference<double>;
template class cTypeReference<kstd::cAsciiString>;
template class cTypeReference<const kstd::cAsciiString>;
template class cTypeReference<kucs::cString>;
template class cTypeReference<const kucs::cString>;
template class cTypeReference<cReferenceFrame>;

} // namespace ksa
