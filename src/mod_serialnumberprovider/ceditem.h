// cEDItem and cEDItems: the programmer devices that serve a document's serial numbers, each
// passing the action states of its document to the serial handler.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrvector.h"

#include <cstdint>

class cAbstractSerialHandler;
class cProgUnit;

/// One device for one document (key, document id, document model path, all fixed). Borrows
/// the handler, which outlives it; its connection to the device ends with it.
class cEDItem : public krmi::cConnectable {
public:
    cEDItem(const kstd::cAsciiString& internKey, const kstd::cAsciiString& docId,
            const kstd::cAsciiString& documentModel, cAbstractSerialHandler* handler);

    /// Appends this item's slots to the device's action-state and loss signals; the item
    /// listens to no other device object from then on (a device that connected again is a
    /// new one). True when it listened to that object already.
    bool connectTo(cProgUnit& device);
    /// Passes a state of this item's document to the handler with the device key; other
    /// documents' states only write a debug line, and so do the states of a device object
    /// after its loss.
    piVoid proxySltSendActionState(const kstd::cAsciiString& docId, const std::uint64_t& state);
    /// The device object was lost or disconnected: the handler hears of it with the key.
    piVoid proxySltDeviceLost();

    [[nodiscard]] const kstd::cAsciiString& internKey() const noexcept { return mInternKey; }
    [[nodiscard]] const kstd::cAsciiString& docId() const noexcept { return mDocId; }
    [[nodiscard]] const kstd::cAsciiString& documentModel() const noexcept {
        return mDocumentModel;
    }

private:
    kstd::cAsciiString mInternKey;
    kstd::cAsciiString mDocId;
    kstd::cAsciiString mDocumentModel;
    cAbstractSerialHandler* mpHandler;
    /// The device object listened to is gone.
    bool mboDeviceGone = false;
};

/// The device items of the provider, in the order added; owns them and never holds null.
class cEDItems {
public:
    cEDItems();

    /// Appends the item and takes it over.
    void add(kstd::tAutoPtr<cEDItem> item);
    /// Whether an item equals in all three texts (byte-wise).
    [[nodiscard]] bool contains(const kstd::cAsciiString& internKey,
                                const kstd::cAsciiString& docId,
                                const kstd::cAsciiString& documentModel) const;
    /// The first such item; none fails with "No ProgUnit item found for DocId: %s1%
    /// VortaKey: %s2%.".
    [[nodiscard]] cEDItem& find(const kstd::cAsciiString& internKey,
                                const kstd::cAsciiString& docId,
                                const kstd::cAsciiString& documentModel) const;
    /// The first item of that document, or null.
    [[nodiscard]] cEDItem* findByDocId(const kstd::cAsciiString& docId) const;
    /// Removes and deletes every item of that document; the others keep their order. docId
    /// may be an item's own text.
    void removeByDocId(const kstd::cAsciiString& docId);
    [[nodiscard]] kstd::tPtrVector<cEDItem>& items() noexcept { return mItems; }

private:
    [[nodiscard]] cEDItem* match(const kstd::cAsciiString& internKey,
                                 const kstd::cAsciiString& docId,
                                 const kstd::cAsciiString& documentModel) const;

    kstd::tPtrVector<cEDItem> mItems;
};
