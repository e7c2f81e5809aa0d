// kmva::cAspect: a named capability that a model node announces with a human-readable
// description (for example a command the node's owner carries out).
#pragma once

#include "kov_core/std/casciistring.h"

namespace kmva {

/// A name and a description; a plain value.
class cAspect {
public:
    cAspect(const kstd::cAsciiString& name, const kstd::cAsciiString& desc);
    cAspect(const cAspect& other);
    cAspect& operator=(const cAspect& other);
    ~cAspect();

    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    [[nodiscard]] const kstd::cAsciiString& desc() const noexcept { return mDesc; }
    void setDesc(const kstd::cAsciiString& desc);

private:
    kstd::cAsciiString mName;
    kstd::cAsciiString mDesc;
};

} // namespace kmva
