// Shared immutable texts: type names and deprecation messages of script types.
#include "kov_sl/types/csharedtext.h"

#include "kov_sl/core/cnamekey.h"

namespace ksl {

struct cSharedText::cRecord {
    kstd::cAsciiString text;
    std::uint32_t hash;
    std::uint32_t refs;
    bool permanent;
};

namespace {

const kstd::cAsciiString& emptyText() {
    static const kstd::cAsciiString empty;
    return empty;
}

} // namespace

cSharedText::cSharedText(const kstd::cAsciiString& text)
    : cSharedText(std::string_view(text.c_str(), text.length())) {}

cSharedText::cSharedText(std::string_view text) {
    if (text.empty())
        return;
    kstd::cAsciiString copy;
    copy.append(text.data(), static_cast<unsigned int>(text.size()));
    mpRecord = new cRecord{copy, cNameKey::hashOf(text), 1, false};
}

cSharedText::cSharedText(const cSharedText& other) noexcept : mpRecord(other.mpRecord) {
    if (mpRecord && !mpRecord->permanent)
        ++mpRecord->refs;
}

cSharedText& cSharedText::operator=(const cSharedText& other) noexcept {
    if (other.mpRecord && !other.mpRecord->permanent)
        ++other.mpRecord->refs;
    release();
    mpRecord = other.mpRecord;
    return *this;
}

cSharedText::~cSharedText() { release(); }

void cSharedText::release() noexcept {
    if (mpRecord && !mpRecord->permanent && --mpRecord->refs == 0)
        delete mpRecord;
    mpRecord = nullptr;
}

const cSharedText& cSharedText::standardTypeName(unsigned int slot) {
    static const char* const literals[] = {
        "undefined", "void",   "bool",     "enum",          "int",     "uint",   "double",
        "bytes",     "string", "array of", "struct { .. }", "message", "custom", "unknown / bug"};
    constexpr unsigned int n = sizeof(literals) / sizeof(literals[0]);
    // The records are static: destroyed at exit after the handles below, never counted.
    static cRecord records[n] = {};
    static const cSharedText* const texts = [] {
        static cSharedText handles[n];
        for (unsigned int i = 0; i < n; ++i) {
            records[i].text = literals[i];
            records[i].hash = cNameKey::hashOf(literals[i]);
            records[i].permanent = true;
            handles[i].mpRecord = &records[i];
        }
        return handles;
    }();
    return texts[slot < n ? slot : n - 1];
}

const kstd::cAsciiString& cSharedText::text() const noexcept {
    return mpRecord ? mpRecord->text : emptyText();
}

std::string_view cSharedText::view() const noexcept {
    return mpRecord ? std::string_view(mpRecord->text.c_str(), mpRecord->text.length())
                    : std::string_view();
}

std::uint32_t cSharedText::hash() const noexcept {
    return mpRecord ? mpRecord->hash : cNameKey::hashOf({});
}

bool cSharedText::sameText(const cSharedText& other) const noexcept {
    return hash() == other.hash() && view() == other.view();
}

} // namespace ksl
