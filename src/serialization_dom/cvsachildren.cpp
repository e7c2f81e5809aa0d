// ksa::cVSAChildren: growing, dropping and deleting the children of a context.
#include "serialization_dom/cvsachildren.h"

#include "kov_core/std/cstdexceptions.h"
#include "serialization_dom/cvsatreeelement.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace ksa {

cVSAChildren::~cVSAChildren() { clear(); }

void cVSAChildren::swap(cVSAChildren& other) noexcept {
    std::swap(mpItems, other.mpItems);
    std::swap(miSize, other.miSize);
    std::swap(miCapacity, other.miCapacity);
}

cVSAChildren::const_iterator cVSAChildren::last() const noexcept {
    KSTD_ASSERT(miSize != 0, "serialization_dom/cvsachildren");
    return const_iterator(this, miSize - 1);
}

cVSATreeElement* cVSAChildren::append(kstd::tAutoPtr<cVSATreeElement> element) {
    if (miSize == miCapacity)
        grow(); // on failure element deletes its element
    mpItems[miSize++] = element.get();
    return element.release();
}

void cVSAChildren::grow() {
    const unsigned int half = miCapacity / 2;
    if (miCapacity > 0xFFFFFFFFu - half)
        throw std::bad_alloc(); // past 32-bit counts
    const unsigned int capacity = miCapacity < 4 ? 4 : miCapacity + half;
    // realloc keeps the old array when it fails, so the children stay unchanged.
    void* const items = std::realloc(mpItems, std::size_t(capacity) * sizeof(cVSATreeElement*));
    if (items == nullptr)
        throw std::bad_alloc();
    mpItems = static_cast<cVSATreeElement**>(items);
    miCapacity = capacity;
}

bool cVSAChildren::drop(const cVSATreeElement* element) noexcept {
    unsigned int kept = 0;
    for (unsigned int i = 0; i < miSize; ++i) {
        if (mpItems[i] != element)
            mpItems[kept++] = mpItems[i];
    }
    const bool found = kept != miSize;
    miSize = kept;
    return found;
}

void cVSAChildren::clear() noexcept {
    for (unsigned int i = 0; i < miSize; ++i)
        delete mpItems[i];
    std::free(mpItems);
    mpItems = nullptr;
    miSize = 0;
    miCapacity = 0;
}

} // namespace ksa
