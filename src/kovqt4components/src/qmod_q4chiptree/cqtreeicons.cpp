// The device tree's icon table: the built-in icon, the icon folder's files and the lookups.
#include "kovqt4components/src/qmod_q4chiptree/cqtreeicons.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/qmod_q4chiptree/cdevdefaulticon.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <algorithm>

namespace kq4chiptree {

namespace {

/// A built-in icon: its name and its PNG bytes.
struct cBuiltIn {
    const char* name;
    const unsigned char* png;
    const unsigned int* size;
};

const cBuiltIn cBuiltIns[] = {{"DevDefault", cDevDefaultPng, &cDevDefaultPngSize}};

/// The family icons of the mask bits 0 to 4.
const char* const cFamilyIcons[] = {"V3", "V4", "V5M", "V5D", "V5P"};

void upperInto(std::string_view text, std::string& out) {
    out.assign(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
}

/// The 8-bit form of a Qt text: '?' for every code point above 0x7F.
std::string eightBit(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i; // one code point
        out.push_back(c <= 0x7F ? static_cast<char>(c) : '?');
    }
    return out;
}

} // namespace

cQTreeIcons::cIconDef& cQTreeIcons::record(const std::string& upperName) {
    const auto [it, added] = mIndex.emplace(upperName, mRecords.size());
    if (added)
        mRecords.push_back(cIconDef{upperName, std::string(), QPixmap()});
    return mRecords[it->second];
}

void cQTreeIcons::LoadIcons(const kucs::cString& folder) {
    kpi::debugLine(__FILE_NAME__, __LINE__, "cQTreeIcons::LoadIcons: ", folder);
    std::string name;
    for (const cBuiltIn& b : cBuiltIns) {
        upperInto(b.name, name);
        mIndex.emplace(name, mRecords.size());
        cIconDef def{name, std::string(), QPixmap()};
        def.pixmap.loadFromData(b.png, *b.size, "PNG");
        kpi::debugLine(__FILE_NAME__, __LINE__, "->> LoadIcons: static: name ", b.name,
                       " icon is null=", def.pixmap.isNull() ? "true" : "false");
        mRecords.push_back(std::move(def));
    }
    const QDir dir(qstr(folder));
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            continue;
        const QString fileName = entry.fileName();
        const qsizetype point = fileName.indexOf(u'.');
        if (point < 0)
            continue;
        const std::string extension = eightBit(fileName.mid(point).toUpper());
        if (std::find(std::begin(cExtensions), std::end(cExtensions), extension) ==
            std::end(cExtensions))
            continue;
        const std::string base = eightBit(fileName.left(point));
        upperInto(base, name);
        cIconDef& def = record(name);
        def.path = eightBit(entry.absoluteFilePath());
        def.pixmap = QPixmap();
        kpi::debugLine(__FILE_NAME__, __LINE__, "->> LoadIcons: file: ", def.path.c_str(), " name ",
                       base.c_str());
    }
}

cQTreeIcons::cIconDef* cQTreeIcons::find(std::string_view name) {
    upperInto(name, mScratch);
    const auto it = mIndex.find(mScratch);
    return it == mIndex.end() ? nullptr : &mRecords[it->second];
}

const QPixmap* cQTreeIcons::pixmap(std::string_view name) {
    cIconDef* const def = find(name);
    if (!def)
        return nullptr;
    if (def->pixmap.isNull() && !def->path.empty())
        (void)def->pixmap.load(
            QString::fromLatin1(def->path.data(), static_cast<qsizetype>(def->path.size())));
    return def->pixmap.isNull() ? nullptr : &def->pixmap;
}

bool cQTreeIcons::icon(std::string_view name, QIcon& icon, const char* fallback) {
    if (name.empty())
        return false;
    const QPixmap* image = pixmap(name);
    if (!image && fallback)
        image = pixmap(fallback);
    if (!image)
        return false;
    icon.addPixmap(*image, QIcon::Normal, QIcon::Off);
    return true;
}

bool cQTreeIcons::iconForMask(unsigned int mask, QIcon& icon, const char* fallback) {
    for (unsigned int bit = 0; bit < std::size(cFamilyIcons); ++bit) {
        if (mask & (1U << bit))
            return this->icon(cFamilyIcons[bit], icon, fallback);
    }
    return this->icon(fallback ? fallback : "", icon, nullptr);
}

} // namespace kq4chiptree
