// kmva::cAspect: a named, described capability of a node.
#include "mva2/kov_mva/model/caspect.h"

namespace kmva {

cAspect::cAspect(const kstd::cAsciiString& name, const kstd::cAsciiString& desc)
    : mName(name), mDesc(desc) {}

cAspect::cAspect(const cAspect& other) = default;

cAspect& cAspect::operator=(const cAspect& other) = default;

cAspect::~cAspect() = default;

void cAspect::setDesc(const kstd::cAsciiString& desc) { mDesc = desc; }

} // namespace kmva
