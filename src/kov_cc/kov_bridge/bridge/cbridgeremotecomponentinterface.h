// cBridgeRemoteComponentInterface: an interface of a remote component proxy, rebuilt from
// the peer's component record.
#pragma once

#include "kov_core/kcs/cabstractinterface.h"

/// Starts with an empty description; load() with the proxy's RMI provider fills the
/// description, the proxy slot calls and the proxy signals. Its connectable index is its
/// position in the peer's record. Binding to another interface does nothing.
class cBridgeRemoteComponentInterface : public kcs::cAbstractInterface {
public:
    cBridgeRemoteComponentInterface();
    ~cBridgeRemoteComponentInterface() override;

    /// Does nothing.
    void connect(kcs::cAbstractInterface& other) override;
    /// Does nothing.
    void disconnect() override;
};
