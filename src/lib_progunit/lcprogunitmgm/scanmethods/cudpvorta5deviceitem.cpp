// The network device item: display name, row and script names from a network device record.
#include "lib_progunit/lcprogunitmgm/scanmethods/cudpvorta5deviceitem.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cnetworkfields.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpvorta5item.h"

namespace {

struct cModelWords {
    const char* text;
    const char* code;
};

constexpr cModelWords cModels[] = {
    {"Vorta5-M", "V5M"}, {"Vorta5-D", "V5D"}, {"Vorta5-P", "V5P"}, {"Vorta5-F", "V5F"}};

constexpr const char* cStates[] = {"Unknown", "Claimed", "Idle"};

[[noreturn]] void throwBadRecord(const kstd::cAsciiString& address) {
    kucs::cLIMessage m;
    m << "$KTR$Network device at \"%address%\" sent a malformed record!" << address;
    throw kstd::cRuntimeException(m, nullptr, 0);
}

} // namespace

const char* cUDPVorta5DeviceItem::modelText(unsigned int model) noexcept {
    return model < std::size(cModels) ? cModels[model].text : "Unkown";
}

cUDPVorta5DeviceItem::cUDPVorta5DeviceItem(tTreeViewNode* treeNode, cTreeView::cRow* parentRow,
                                           const cUDPVorta5Item& record)
    : cAbstractEDItem(treeNode, parentRow), mPrefix("Net") {
    // The record's texts come from the network; the discovery dropped bad ones already, this
    // keeps any other record from reaching a row, a key or a script name.
    if (!cNetworkFields::isFirmware(record.firmware()) ||
        !cNetworkFields::isSerial(record.serial()) || !cNetworkFields::isText(record.custom()) ||
        !cNetworkFields::isText(record.address()))
        throwBadRecord(record.address());
    const unsigned int model = record.model();
    if (model < std::size(cModels))
        mPrefix += cModels[model].code;
    const std::int32_t state = record.state();
    if (state >= 0 && static_cast<unsigned int>(state) < std::size(cStates))
        mPrefix += cStates[state];
    mPrefix += "Fw";
    if (record.firmware().length() != 0)
        mPrefix += record.firmware()[0];
    mRecordAddress = record.address();
    mRecordSerial = record.serial();

    const char* const shown = modelText(model);
    kstd::cAsciiString display(shown);
    if (record.custom().length() != 0) {
        display = record.custom();
        display += " (";
        display += shown;
        display += ")";
    }
    setIdentity(display, record.custom(), mRecordSerial);
    if (parentRow) {
        // Device texts are message values, never read as message keys.
        cTreeView::cRow& row = parentRow->addRow();
        for (const kstd::cAsciiString* text : {&display, &mRecordAddress, &mRecordSerial})
            row.addItem(cTreeView::cItem(text->c_str()));
    }
    if (treeNode)
        treeNode->submit();
    setConnectScript(kucs::cString(scriptName("Connect"), '?'));
    setAutoConnectScript(kucs::cString("NetAuto.ksl"));
    setIdentScript(kucs::cString(scriptName("Identify"), '?'));
    setAddress(mRecordAddress);
    setEDSerial(mRecordSerial);
}

cUDPVorta5DeviceItem::~cUDPVorta5DeviceItem() = default;

kstd::cAsciiString cUDPVorta5DeviceItem::scriptName(const char* word) const {
    kstd::cAsciiString name = mPrefix;
    name += word;
    name += ".ksl";
    return name;
}
