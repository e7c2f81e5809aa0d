// cVSDependency: the private record and the dependency record.
#include "kvs/libkvs/cvsdependency.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsexceptions.h"
#include "kvs/libkvs/cvsmodule.h"

/// The dependency's fields.
class cVSDependency::cImpl {
public:
    kucs::cString name;
    unsigned int level = 0;
    cVSModule module;
};

cVSDependency::cVSDependency() : mpImpl(new cImpl) {}

cVSDependency::cVSDependency(const kucs::cString& fileName, unsigned int level)
    : mpImpl(new cImpl) {
    mpImpl->name = fileName;
    mpImpl->level = level;
}

cVSDependency::cVSDependency(const cVSDependency& other) : mpImpl(new cImpl(*other.mpImpl)) {}

cVSDependency& cVSDependency::operator=(const cVSDependency& other) {
    mpImpl.reset(new cImpl(*other.mpImpl));
    return *this;
}

cVSDependency::~cVSDependency() = default;

const kucs::cString& cVSDependency::name() const noexcept { return mpImpl->name; }

unsigned int cVSDependency::level() const noexcept { return mpImpl->level; }

bool cVSDependency::isResolved() const { return !mpImpl->module.name().empty(); }

const cVSVersion& cVSDependency::version() const { return mpImpl->module.history().version(); }

cVSModule& cVSDependency::module() noexcept { return mpImpl->module; }

const cVSModule& cVSDependency::module() const noexcept { return mpImpl->module; }

void cVSDependency::swapModule(cVSModule& module) noexcept { mpImpl->module.swap(module); }

ksa::cAbstractSerializer& cVSDependency::operator>>(ksa::cAbstractSerializer& s) const {
    if (!isResolved())
        cVSExceptions::throwStoreUnresolved();
    s.newLabel(kstd::cAsciiString("FileName")).store(mpImpl->name);
    s.newLabel(kstd::cAsciiString("Level")).store(mpImpl->level);
    s.newLabel(kstd::cAsciiString("Module"));
    ksa::cContext module(s.newContext(nullptr));
    mpImpl->module.store(s);
    module.release();
    return s;
}

ksa::cAbstractDeserializer& cVSDependency::operator<<(ksa::cAbstractDeserializer& d) {
    std::unique_ptr<cImpl> impl(new cImpl);
    d.findLabel(kstd::cAsciiString("FileName")).load(impl->name);
    d.findLabel(kstd::cAsciiString("Level")).load(impl->level);
    d.findLabel(kstd::cAsciiString("Module"));
    ksa::cContext module(d.getContext(nullptr));
    impl->module.load(d);
    module.release();
    if (impl->module.name().empty())
        cVSExceptions::throwLoadUnresolved();
    mpImpl.swap(impl);
    return d;
}
