// The device-tree row: its texts with the path decoding, and its serialized form.
#include "lib_chiptree/ifchiptree/cdtuidevicedesc.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tconstarrayref.h"
#include "lib_chiptree/ifchiptree/cdtuiexceptions.h"

cDTUIDeviceDesc::cDTUIDeviceDesc() { mLevelNext.fill(-1); }

void cDTUIDeviceDesc::NewDevice(unsigned int index) {
    miDevId = static_cast<std::int32_t>(index);
    mTexts.clear();
    mTextEnds.clear();
}

void cDTUIDeviceDesc::AddText(
    const kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>* text) {
    if (text == nullptr) {
        AddText(std::string_view("[???]"));
        return;
    }
    std::string copy(text->length(), '\0');
    if (!copy.empty())
        text->proxyCopyPartTo(copy.data(), 0, text->length());
    AddText(std::string_view(copy));
}

void cDTUIDeviceDesc::AddText(std::string_view text) {
    // One pass does the four replacements: "__" and "^^" use different characters, so
    // taking the pairs first at each position gives what four passes give. Runs without
    // either character are copied whole.
    mTexts.reserve(mTexts.size() + text.size() + text.size() / 2 + 1);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t special = i;
        while (special < n && text[special] != '_' && text[special] != '^')
            ++special;
        mTexts.append(text.substr(i, special - i));
        if (special == n)
            break;
        const char c = text[special];
        const bool pair = special + 1 < n && text[special + 1] == c;
        if (c == '_')
            mTexts.append(pair ? "..." : " ");
        else
            mTexts.push_back(pair ? '/' : '.');
        i = special + (pair ? 2 : 1);
    }
    mTextEnds.push_back(static_cast<std::uint32_t>(mTexts.size()));
    mTexts.push_back('\0');
}

const char* cDTUIDeviceDesc::getString(unsigned int level) const noexcept {
    if (level >= mTextEnds.size())
        return nullptr;
    return mTexts.data() + (level == 0 ? 0 : mTextEnds[level - 1] + 1);
}

std::string_view cDTUIDeviceDesc::text(unsigned int level) const noexcept {
    if (level >= mTextEnds.size())
        return {};
    const std::uint32_t start = level == 0 ? 0 : mTextEnds[level - 1] + 1;
    return std::string_view(mTexts).substr(start, mTextEnds[level] - start);
}

kstd::cAsciiString cDTUIDeviceDesc::getIconName() const {
    kstd::cAsciiString name;
    name.append(mIconName.data(), static_cast<unsigned int>(mIconName.size()));
    return name;
}

void cDTUIDeviceDesc::setIconName(const kstd::cAsciiString& name) {
    mIconName.assign(name.c_str(), name.length());
}

ksa::cAbstractSerializer& cDTUIDeviceDesc::operator>>(ksa::cAbstractSerializer& s) const {
    s.store(static_cast<int>(miDevId));
    s.store(static_cast<unsigned int>(miCfgVer));
    s.store(static_cast<unsigned int>(miEvMask));
    s.store(getIconName());
    s.store(getNum());
    for (unsigned int level = 0; level < getNum(); ++level) {
        const std::string_view t = text(level);
        kstd::cAsciiString value;
        value.append(t.data(), static_cast<unsigned int>(t.size()));
        s.store(value);
    }
    s.store(static_cast<unsigned int>(miLevelCount));
    for (unsigned int level = 0; level < miLevelCount; ++level)
        s.store(static_cast<int>(mLevelNext[level]));
    return s;
}

ksa::cAbstractDeserializer& cDTUIDeviceDesc::operator<<(ksa::cAbstractDeserializer& d) {
    // Read into a new row first, so that a failure leaves this one as it was.
    cDTUIDeviceDesc read;
    int devId = 0;
    unsigned int cfgVer = 0;
    unsigned int evMask = 0;
    kstd::cAsciiString text;
    d.load(devId);
    d.load(cfgVer);
    d.load(evMask);
    d.load(text);
    read.miDevId = devId;
    read.miCfgVer = cfgVer;
    read.miEvMask = evMask;
    read.mIconName.assign(text.c_str(), text.length());
    unsigned int count = 0;
    d.load(count);
    // Each text is checked by the reader as it comes: a count beyond the data fails there.
    for (unsigned int i = 0; i < count; ++i) {
        d.load(text);
        read.mTexts.append(text.c_str(), text.length());
        read.mTextEnds.push_back(static_cast<std::uint32_t>(read.mTexts.size()));
        read.mTexts.push_back('\0');
    }
    unsigned int levels = 0;
    d.load(levels);
    if (levels > cMaxLevels)
        cDTUIExceptions::throwTooManyLevels(levels);
    read.miLevelCount = levels;
    for (unsigned int level = 0; level < levels; ++level) {
        int next = 0;
        d.load(next);
        read.mLevelNext[level] = next;
    }
    *this = std::move(read);
    return d;
}

bool cDTUIDeviceDesc::operator==(const cDTUIDeviceDesc& other) const noexcept {
    if (miDevId != other.miDevId || miCfgVer != other.miCfgVer || miEvMask != other.miEvMask ||
        mTexts != other.mTexts || mTextEnds != other.mTextEnds || mIconName != other.mIconName ||
        miLevelCount != other.miLevelCount)
        return false;
    for (unsigned int level = 0; level < miLevelCount; ++level)
        if (mLevelNext[level] != other.mLevelNext[level])
            return false;
    return true;
}
