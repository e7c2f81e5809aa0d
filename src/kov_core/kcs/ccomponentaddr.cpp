// kcs::cComponentAddr: equality, the text form and the stored form of component addresses.
#include "kov_core/kcs/ccomponentaddr.h"

#include "kov_core/kcs/ckcsexceptions.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/casciistringtokenizer.h"
#include "kov_core/std/casciistringtokenizercontext.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cruntimeexception.h"

#include <utility>

namespace kcs {

namespace {

constexpr unsigned int cColonKey = 1;

} // namespace

cComponentAddr::cComponentAddr(unsigned int queueID, unsigned int moduleID) noexcept
    : mModuleID(moduleID), mQueueID(queueID), mValid(true) {}

cComponentAddr::cComponentAddr(const kstd::cAsciiString& text) { fromString(text); }

void cComponentAddr::swap(cComponentAddr& other) noexcept {
    std::swap(mModuleID, other.mModuleID);
    std::swap(mQueueID, other.mQueueID);
    std::swap(mValid, other.mValid);
}

bool cComponentAddr::operator==(const cComponentAddr& other) const noexcept {
    return mModuleID == other.mModuleID && mQueueID == other.mQueueID && mValid == other.mValid;
}

kstd::cAsciiString cComponentAddr::toString() const {
    kstd::cAsciiString s;
    s.addUNum32(mQueueID, kstd::cNumberConversionFormat(10));
    s += ":";
    s.addUNum32(mModuleID, kstd::cNumberConversionFormat(10));
    return s;
}

void cComponentAddr::fromString(const kstd::cAsciiString& text) {
    std::uint32_t queueID = 0;
    std::uint32_t moduleID = 0;
    try {
        kstd::cAsciiStringTokenizerContext context;
        context.addKey(":", cColonKey);
        kstd::cAsciiStringTokenizer tokenizer(text);
        tokenizer.setContext(context);
        kstd::cAsciiString queueText, colon, moduleText;
        unsigned int id = 0;
        tokenizer.getNextToken(queueText, id);
        if (!tokenizer.getNextToken(colon, id) || id != cColonKey)
            cKCSExceptions::throwExpectingColon();
        tokenizer.getNextToken(moduleText, id);
        // Only the low 32 bits count.
        queueID = static_cast<std::uint32_t>(queueText.toInt());
        moduleID = static_cast<std::uint32_t>(moduleText.toInt());
    } catch (const kstd::cRuntimeException& e) {
        cKCSExceptions::throwMalformedComponentAddress(text, e);
    }
    mModuleID = moduleID;
    mQueueID = queueID;
    mValid = true;
}

ksa::cAbstractSerializer& cComponentAddr::operator>>(ksa::cAbstractSerializer& s) const {
    if (!s.noLabelsPreferred())
        s.newLabel("ID");
    s.store(static_cast<unsigned int>(mModuleID));
    if (!s.noLabelsPreferred())
        s.newLabel("Queue");
    s.store(static_cast<unsigned int>(mQueueID));
    return s;
}

ksa::cAbstractDeserializer& cComponentAddr::operator<<(ksa::cAbstractDeserializer& d) {
    unsigned int moduleID = 0;
    unsigned int queueID = 0;
    if (!d.noLabelsPreferred())
        d.findLabel("ID");
    d.load(moduleID);
    if (!d.noLabelsPreferred())
        d.findLabel("Queue");
    d.load(queueID);
    mModuleID = moduleID;
    mQueueID = queueID;
    mValid = true;
    return d;
}

} // namespace kcs
