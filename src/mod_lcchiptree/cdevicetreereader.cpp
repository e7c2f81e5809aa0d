// The device-tree reader: the scan as a work, rows for the view, the programmer-device
// matching with the family labels, and the chosen chip's document request.
#include "mod_lcchiptree/cdevicetreereader.h"

#include "lib_dochost/ifdochost/cdocmgractionmanagerinterface.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "mod_lcchiptree/cchiptreeexceptions.h"
#include "mva2/kov_mva/view/cdvabstractappservices.h"
#include "mva2/kov_mva/view/dvapplog.h"

#include <span>

namespace {

constexpr const char* cDeviceTreeReaderUnit = "mod_lcchiptree/cdevicetreereader";

std::string_view view(const kstd::cAsciiString& text) {
    return std::string_view(text.c_str(), text.length());
}

bool isLabelSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isLabelPunctuation(char c) { return c == '=' || c == ',' || c == ';'; }

} // namespace

cDeviceTreeReader::cDeviceTreeReader(kcs::cModuleMgr& mgr, const kucs::cString& dbRoot,
                                     const kucs::cString& customRoot)
    : mpMgr(&mgr), mDBRoot(dbRoot), mCustomRoot(customRoot) {
    parseLabels(cLabelText, mLabels);
    mpScan = std::make_unique<cDBReadImpl>(mDBRoot, mCustomRoot, mDevices, mSettings);
    mpScan->sigWarning.connect(krmi::slotCall(*this, &cDeviceTreeReader::sltWarning), 1);
    mpScan->sigInformation.connect(krmi::slotCall(*this, &cDeviceTreeReader::sltInformation), 1);
    mRescan.setName("device tree rescan");
    mRescan.setDelegateExceptions(false);
    mRescan.connectAction(krmi::slotCall(*this, &cDeviceTreeReader::sltRescanStep));
}

cDeviceTreeReader::~cDeviceTreeReader() { kpi::unschedule(mRescan); }

void cDeviceTreeReader::setSettings(bool checkConsistency, bool useIndex) {
    mSettings.checkConsistency = checkConsistency;
    mSettings.useIndex = useIndex;
    mbSettingsApplied = true;
}

void cDeviceTreeReader::dtUiHandleDeviceSelect(int row) {
    const cCfgDeviceFile* device = mDevices.device(row);
    if (mpDocActions == nullptr || device == nullptr) {
        kpi::debugLine(cDeviceTreeReaderUnit, __LINE__,
                       "lcChipTree: dtUiHandleDeviceSelect Err: ", row);
        return;
    }
    kucs::cString path;
    for (const char c : device->pathView())
        path.append(static_cast<unsigned int>(static_cast<unsigned char>(c)));
    mpDocActions->sigNewDocumentByDevice(path);
}

void cDeviceTreeReader::dtUiHandleRescan() {
    if (mRescan.isStarted())
        return;
    mRescan.start(0, kpi::cWork::Periodic);
    kpi::schedule(mRescan);
}

piVoid cDeviceTreeReader::sltRescanStep() {
    if (!mbSettingsApplied)
        return {};
    if (mpScan) {
        try {
            if (!mpScan->step())
                mpScan.reset();
        } catch (const kstd::cAbstractException& e) {
            stopRescan();
            cChipTreeExceptions::throwReadAllDevices(e);
        } catch (...) {
            stopRescan();
            throw;
        }
    }
    if (!mpScan)
        stopRescan();
    return {};
}

void cDeviceTreeReader::stopRescan() {
    mRescan.stop();
    kpi::unschedule(mRescan);
}

piVoid cDeviceTreeReader::sltWarning(const kucs::cLIMessage& message) {
    toLog("warning", message);
    return {};
}

piVoid cDeviceTreeReader::sltInformation(const kucs::cLIMessage& message) {
    toLog("message", message);
    return {};
}

void cDeviceTreeReader::toLog(const char* kind, const kucs::cLIMessage& message) {
    // The scan wrote the line to the debug output already; the log shows it to the user.
    (void)kmva::toAppLog(kmva::cDVAbstractAppServices::of(*mpMgr), kind, message);
}

bool cDeviceTreeReader::dtUiRequestDevice(int index, unsigned int order, cDTUIDeviceDesc& row,
                                          int& next, bool& more) {
    const bool finished = dtUiGetLoadingState();
    const int k = static_cast<int>(order);
    const bool sorted = k >= 0 && k < static_cast<int>(cSortOrderCount);
    const int count = mDevices.count();
    if (!sorted) {
        if (index < 0)
            index = 0;
        row.setLevelCount(0);
        if (index >= count) {
            more = !finished;
            return false;
        }
        buildRow(index, k, row);
        next = index + 1;
        more = !finished || next < count;
        return true;
    }
    if (!finished) {
        more = true;
        return false;
    }
    if (index == -1)
        index = mDevices.firstOf(k);
    if (index < 0 || index >= count) {
        more = false;
        return false;
    }
    buildRow(index, k, row);
    const int following = mDevices.nextOf(index, k);
    next = following < 0 || following >= count ? -1 : following;
    more = next != -1;
    // The caller's count, at most cMaxLevels; the last row of an order keeps it.
    row.setLevelCount(row.levelCount());
    unsigned int levels = row.levelCount();
    const std::span<std::int32_t> entries(row.levelNext().data(), levels);
    for (std::int32_t& entry : entries)
        entry = -1;
    if (more && levels != 0) {
        mDevices.siblings(index, k, levels, entries);
        row.setLevelCount(levels);
    }
    return true;
}

void cDeviceTreeReader::buildRow(int d, int order, cDTUIDeviceDesc& row) {
    const cDeviceList::cSortOrder* columns = cDeviceList::columnsOf(order);
    if (columns == nullptr)
        columns = cDeviceList::columnsOf(0);
    const cCfgDeviceFile& device = *mDevices.device(d);
    row.NewDevice(static_cast<unsigned int>(d));
    for (unsigned int c = 0; c < columns->count; ++c) {
        const unsigned int part = columns->parts[c];
        if (part != cCfgDeviceFile::Pk) {
            const std::optional<std::string_view> text = device.part(part);
            if (text)
                row.AddText(*text);
            else
                row.AddText(nullptr);
            continue;
        }
        // The package column: pk, and the module unless it is the plain DIL48 socket.
        const std::string_view md = device.md();
        mScratch.assign(device.pk());
        if (!md.starts_with("DIL48")) {
            mScratch.append("  ");
            mScratch.append(md);
        } else if (const std::size_t plus = md.find('+'); plus != std::string_view::npos) {
            mScratch.append("  ");
            mScratch.append(md.substr(plus + 1));
        }
        row.AddText(std::string_view(mScratch));
    }
    row.SetCfgVer(device.configVersion());
    row.SetPrgUnit(device.programmerFamilyMask());
    row.setIconName(device.iconName());
}

int cDeviceTreeReader::dtUiIsProgUnitSuitably(int row, const kstd::cAsciiString& name) {
    const cCfgDeviceFile* device = mDevices.device(row);
    if (device == nullptr)
        return 0;
    int version = -1;
    if (!matchesProgUnit(device->compositeText(), view(name), version))
        return 0;
    if (version < 0)
        return 1;
    return version >= device->version() ? 1 : -1;
}

unsigned int cDeviceTreeReader::dtUiCreateBitMask(const kstd::cAsciiString& text) {
    const cCfgDeviceFile::cItem first = cCfgDeviceFile::splitItem(view(text));
    if (first.item.empty() || first.item != "VORTA")
        return 0;
    std::uint32_t mask = 0;
    cCfgDeviceFile::familyMask(first.rest, mask, nullptr);
    return mask;
}

bool cDeviceTreeReader::matchesProgUnit(std::string_view text, std::string_view name,
                                        int& version) const {
    using tItem = cCfgDeviceFile::cItem;
    try {
        version = -1;
        const tItem a = cCfgDeviceFile::splitItem(text);
        tItem b = cCfgDeviceFile::splitItem(name);
        if (b.item.empty() || a.item != b.item)
            return false;
        // The first item of ev (the device's version) takes no part.
        const std::string_view rest = cCfgDeviceFile::splitItem(a.rest).rest;
        b = cCfgDeviceFile::splitItem(b.rest);
        int number = 0;
        if (cCfgDeviceFile::isNumber(b.item, number)) {
            version = number;
            b = cCfgDeviceFile::splitItem(b.rest);
        }
        while (!b.item.empty()) {
            if (itemMatch(rest, b.item) <= 0)
                break;
            b = cCfgDeviceFile::splitItem(b.rest);
        }
        return b.item.empty();
    } catch (const kstd::cAbstractException& e) {
        cChipTreeExceptions::throwInvalidItem(text, name, e);
    }
}

int cDeviceTreeReader::itemMatch(const std::vector<cLabel>& labels, std::string_view text,
                                 std::string_view code) {
    std::string_view rest = text;
    while (!rest.empty()) {
        const cCfgDeviceFile::cItem item = cCfgDeviceFile::splitItem(rest);
        bool matches = item.item == code;
        for (std::size_t i = 0; !matches && i < labels.size(); ++i)
            if (labels[i].name == item.item) {
                matches = hasMember(labels, static_cast<unsigned int>(i), code);
                break;
            }
        if (matches)
            return item.sign == -1 ? -1 : 1;
        rest = item.rest;
    }
    return 0;
}

bool cDeviceTreeReader::hasMember(const std::vector<cLabel>& labels, unsigned int label,
                                  std::string_view code) {
    try {
        return hasMember(labels, label, code, 0);
    } catch (const kstd::cAbstractException& e) {
        cChipTreeExceptions::throwInvalidLabel(code, e);
    }
}

bool cDeviceTreeReader::hasMember(const std::vector<cLabel>& labels, unsigned int label,
                                  std::string_view code, unsigned int depth) {
    // Deeper than there are labels: the labels lead in a circle.
    if (depth > labels.size())
        cChipTreeExceptions::throwInvalidLabel(code);
    if (label >= labels.size())
        return false;
    for (const unsigned int m : labels[label].members) {
        if (m >= labels.size())
            continue;
        const cLabel& member = labels[m];
        if (member.name == code)
            return true;
        if (!member.members.empty() && hasMember(labels, m, code, depth + 1))
            return true;
    }
    return false;
}

void cDeviceTreeReader::parseLabels(std::string_view text, std::vector<cLabel>& labels) {
    labels.clear();
    const auto labelOf = [&labels](std::string_view name) {
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i].name == name)
                return static_cast<unsigned int>(i);
        labels.push_back(cLabel{std::string(name), {}});
        return static_cast<unsigned int>(labels.size() - 1);
    };
    enum class Expect { Equals, Word, Separator };
    bool inLabel = false;
    unsigned int current = 0;
    Expect expect = Expect::Equals;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isLabelSeparator(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        if (!isLabelPunctuation(text[i]))
            while (end < text.size() && !isLabelSeparator(text[end]) &&
                   !isLabelPunctuation(text[end]))
                ++end;
        const std::string_view token = text.substr(i, end - i);
        i = end;
        const bool word = !isLabelPunctuation(token[0]);
        if (!inLabel) {
            if (token == ";")
                continue;
            if (!word)
                cChipTreeExceptions::throwLoadKeywords();
            current = labelOf(token);
            inLabel = true;
            expect = Expect::Equals;
        } else if (expect == Expect::Equals && token == "=") {
            expect = Expect::Word;
        } else if (expect == Expect::Word && word) {
            const unsigned int member = labelOf(token);
            labels[current].members.push_back(member);
            expect = Expect::Separator;
        } else if (expect == Expect::Separator && token == ",") {
            expect = Expect::Word;
        } else if (expect == Expect::Separator && token == ";") {
            inLabel = false;
        } else {
            cChipTreeExceptions::throwLoadKeywords();
        }
    }
}
