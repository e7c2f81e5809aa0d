// The gang setup record: construction, its serialized form and swap.
#include "lib_progunit/lcprogunitmgm/gang/cgangsetup.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"

cGangSetup::cGangSetup(const kstd::cAsciiString& id, const kstd::cAsciiString& custom,
                       const kstd::tList<kstd::cAsciiString>& members)
    : mMembers(members), mId(id), mCustom(custom) {}

void cGangSetup::store(ksa::cAbstractSerializer& s) const {
    s.newLabel("GangSetup");
    ksa::cContext context(s.newContext(nullptr));
    for (const kstd::cAsciiString& key : mMembers)
        s.store(key);
    context.release();
    s.newLabel("ID").store(mId);
    s.newLabel("Custom").store(mCustom);
}

void cGangSetup::load(ksa::cAbstractDeserializer& d) {
    kstd::tList<kstd::cAsciiString> members;
    {
        d.findLabel("GangSetup");
        ksa::cContext context(d.getContext(nullptr));
        while (!d.eoc()) {
            kstd::cAsciiString key;
            d.load(key);
            members.insert(members.end(), key);
        }
        context.release();
    }
    mMembers.swap(members);
    kstd::cAsciiString id;
    d.findLabel("ID").load(id);
    mId.swap(id);
    kstd::cAsciiString custom;
    d.findLabel("Custom").load(custom);
    mCustom.swap(custom);
}

void cGangSetup::swap(cGangSetup& other) noexcept {
    mMembers.swap(other.mMembers);
    mId.swap(other.mId);
    mCustom.swap(other.mCustom);
}
