// cDocMgrActionManagerInterface: the device database tree's side of the document-manager
// action interface. It holds the database root, sends the request for a new document and
// connects both directions to the provider side by name.
#pragma once

#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/ucs/cstring.h"

/// Manager side (type 0) of "DocMgrActionInterface". Owns the database root text, its
/// request signal (published as "sigNewDocumentByDevice") and its slot record
/// "sltGetDBRoot". The request may be emitted while nothing is connected (it then does
/// nothing). Main work queue only.
class cDocMgrActionManagerInterface : public kcs::cAbstractInterface {
public:
    /// Asks the document manager for a new document for the device description file.
    krmi::signal1<piVoid, const kucs::cString&> sigNewDocumentByDevice;

    /// Registers the slot and publishes the signal; the database root is empty.
    cDocMgrActionManagerInterface();
    /// Emits the interface signal with this object, then the slot and signal go.
    ~cDocMgrActionManagerInterface() override;
    cDocMgrActionManagerInterface(const cDocMgrActionManagerInterface&) = delete;
    cDocMgrActionManagerInterface& operator=(const cDocMgrActionManagerInterface&) = delete;

    /// A new manager-side description: type 0, "DocMgrActionInterface", version 1.
    [[nodiscard]] static kcs::cInterfaceDesc desc();

    /// The folder that the provider side gets when it asks for the database root.
    void setDBRoot(const kucs::cString& root) { mDBRoot = root; }
    [[nodiscard]] const kucs::cString& dbRoot() const noexcept { return mDBRoot; }

    /// Connects the request to the provider's "sltNewDocumentByDevice" and the provider's
    /// "sigGetDBRoot" to this side's "sltGetDBRoot", both resolved now. A missing slot or
    /// signal throws the framework's lookup error; a connection made before stays.
    void connect(kcs::cAbstractInterface& providerSide) override;
    /// Nothing: the connections go with the objects.
    void disconnect() override;

private:
    kucs::cString sltGetDBRoot();

    kucs::cString mDBRoot;
};
