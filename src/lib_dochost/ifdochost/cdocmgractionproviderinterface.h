// cDocMgrActionProviderInterface: the document manager's side of the document-manager
// action interface. It receives the request for a new document and asks the other side
// for the database root; the manager side makes every connection by name.
#pragma once

#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/ucs/cstring.h"

/// Provider side (type 1) of "DocMgrActionInterface". Owns its database-root signal
/// (published as "sigGetDBRoot") and its slot record "sltNewDocumentByDevice". Emitting
/// sigGetDBRoot while no manager side is connected throws krmi's unconnected-signal error.
/// Main work queue only.
class cDocMgrActionProviderInterface : public kcs::cAbstractInterface {
public:
    /// Answers the database root folder that the manager side holds.
    krmi::signal0<kucs::cString> sigGetDBRoot;

    /// Registers the slot and publishes the signal.
    cDocMgrActionProviderInterface();
    /// Emits the interface signal with this object, then the slot and signal go.
    ~cDocMgrActionProviderInterface() override;
    cDocMgrActionProviderInterface(const cDocMgrActionProviderInterface&) = delete;
    cDocMgrActionProviderInterface& operator=(const cDocMgrActionProviderInterface&) = delete;

    /// A new provider-side description: type 1, "DocMgrActionInterface", version 1.
    [[nodiscard]] static kcs::cInterfaceDesc desc();

    /// Does nothing: the manager side makes every connection.
    void connect(kcs::cAbstractInterface& managerSide) override;
    /// Does nothing.
    void disconnect() override;

    /// The request for a new document for the device description file at path; the
    /// document manager overrides it. Nothing here.
    virtual piVoid sltNewDocumentByDevice(const kucs::cString& path);
};
