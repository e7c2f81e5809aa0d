// cAbstractSerialHandler: what the serial-number provider asks of its serial-number source.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

class cEDItem;

/// The source side of the serial-number provider: action states per device, the document's
/// buffer requests and closing, and the configuration dialog.
class cAbstractSerialHandler {
public:
    virtual ~cAbstractSerialHandler() = default;

    /// The device with that key reports an action state of that document.
    virtual void proxySltSendActionState(const kstd::cAsciiString& internKey,
                                         const kstd::cAsciiString& docId,
                                         const std::uint64_t& state) = 0;
    /// The device with that key was lost (or disconnected) while it served the document.
    virtual void proxySltDeviceLost(const kstd::cAsciiString& internKey,
                                    const kstd::cAsciiString& docId) = 0;
    /// Shows the serial configuration dialog.
    virtual void showSerialConfigDialog() = 0;
    /// Fills the serial buffer of the item's document for the item's device (item never
    /// null); the texts are those of the document manager's resource request.
    virtual void resourceRequest(cEDItem* item, const kucs::cString& document,
                                 const kucs::cString& documentModel,
                                 const kucs::cString& sResourceName,
                                 const kucs::cString& resourceTypeName,
                                 const kucs::cString& boundNodeName) = 0;
    /// Forgets the document.
    virtual void documentWillClose(const kstd::cAsciiString& docId,
                                   const kstd::cAsciiString& documentModel) = 0;
    /// The configuration dialog was confirmed.
    virtual void okSerialProviderConfig() = 0;
    /// A document switched its use of serial numbers.
    virtual void serialUseChanged() = 0;
};
