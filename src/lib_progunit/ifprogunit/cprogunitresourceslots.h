// cProgUnitResourceSlots: the resource part that both sides of the programmer-device interface
// share: the five resource signals, the five handlers and the slots that call them.
// Parallel on purpose: every implementer (cProgUnit, cGangProgUnit, the devices) declares the
// same overrides of these handlers and of the side's own.
#pragma once

#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/std/casciistring.h"
#include "lib_progunit/ifprogunit/progunittypes.h"

/// Base of both sides of "ProgUnitInterface". Owns the five resource signals (request,
/// check, changed, send, fetch) and, once published, the records of the five resource
/// slots; holds nothing else. The slots call the handlers with their arguments unchanged.
/// Each side sets the signals' invocation behaviours and publishes them and the slots at
/// its own place in its lists. Main work queue only.
class cProgUnitResourceSlots : public kcs::cAbstractInterface {
public:
    krmi::signal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&, const cByteArray&>
        sigResourceRequest;
    krmi::signal4<piVoid, kstd::cAsciiString&, bool&, const kstd::cAsciiString&, const cByteArray&>
        sigResourceCheck;
    krmi::signal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&, const cByteArray&>
        sigResourceChanged;
    krmi::signal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&, const cByteArray&>
        sigResourceSend;
    krmi::signal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&, cByteArray&>
        sigResourceFetch;

    ~cProgUnitResourceSlots() override;

    // The handlers that the resource slots call, in slot order.
    virtual void edHandleResourceRequest(const kstd::cAsciiString& sDocId,
                                         const kstd::cAsciiString& sResourceName,
                                         const cByteArray& ba) = 0;
    /// Writes the answer (true: the resource is up to date) into bo.
    virtual void edHandleResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                                       const kstd::cAsciiString& sResourceName,
                                       const cByteArray& ba) = 0;
    virtual void edHandleResourceChanged(const kstd::cAsciiString& sDocId,
                                         const kstd::cAsciiString& sResourceName,
                                         const cByteArray& ba) = 0;
    virtual void edHandleResourceReceive(const kstd::cAsciiString& sDocId,
                                         const kstd::cAsciiString& sResourceName,
                                         const cByteArray& ba) = 0;
    /// Fills ba with data of the resource.
    virtual void edHandleResourceFetch(const kstd::cAsciiString& sDocId,
                                       const kstd::cAsciiString& sResourceName, cByteArray& ba) = 0;

protected:
    /// A side described by desc; nothing is published yet.
    explicit cProgUnitResourceSlots(const kcs::cInterfaceDesc& desc);

    /// Publishes sltResourceRequest, sltResourceCheck, sltResourceChanged,
    /// sltResourceReceive and sltResourceFetch, in this order.
    void exportResourceSlots();
    /// Publishes the five resource signals under their names, in declaration order.
    void exportResourceSignals();

private:
    piVoid sltResourceRequest(const kstd::cAsciiString& sDocId,
                              const kstd::cAsciiString& sResourceName, const cByteArray& ba);
    piVoid sltResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                            const kstd::cAsciiString& sResourceName, const cByteArray& ba);
    piVoid sltResourceChanged(const kstd::cAsciiString& sDocId,
                              const kstd::cAsciiString& sResourceName, const cByteArray& ba);
    piVoid sltResourceReceive(const kstd::cAsciiString& sDocId,
                              const kstd::cAsciiString& sResourceName, const cByteArray& ba);
    piVoid sltResourceFetch(const kstd::cAsciiString& sDocId,
                            const kstd::cAsciiString& sResourceName, cByteArray& ba);
};
