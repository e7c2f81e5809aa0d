// ksa::cVSASharedString: counting the handles of a shared string and copying it on change.
#include "serialization_dom/cvsasharedstring.h"

#include <utility>

namespace ksa {

cVSASharedString::cVSASharedString(const char* text) : mpBlock(new cBlock{text, 1}) {}

cVSASharedString::cVSASharedString(const kstd::cAsciiString& text) : mpBlock(new cBlock{text, 1}) {}

cVSASharedString::cVSASharedString(const cVSASharedString& other) noexcept
    : mpBlock(other.mpBlock) {
    ++mpBlock->refs;
}

cVSASharedString& cVSASharedString::operator=(const cVSASharedString& other) noexcept {
    ++other.mpBlock->refs; // first: other may be this handle
    release();
    mpBlock = other.mpBlock;
    return *this;
}

cVSASharedString::~cVSASharedString() { release(); }

void cVSASharedString::swap(cVSASharedString& other) noexcept { std::swap(mpBlock, other.mpBlock); }

void cVSASharedString::setText(const kstd::cAsciiString& text) {
    if (mpBlock->refs == 1) {
        mpBlock->text = text;
        return;
    }
    cVSASharedString fresh(text);
    swap(fresh);
}

void cVSASharedString::swapText(kstd::cAsciiString& other) {
    if (mpBlock->refs != 1) {
        cVSASharedString own(mpBlock->text);
        swap(own);
    }
    mpBlock->text.swap(other);
}

void cVSASharedString::release() noexcept {
    if (--mpBlock->refs == 0)
        delete mpBlock;
}

} // namespace ksa
