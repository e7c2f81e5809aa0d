// cDemoBCPResponder: the demo device process's discovery port: a datagram socket on loopback
// whose BCP and UDP v1 requests are answered to their sender, driven by the main work queue.
#pragma once

#include "demodevice/cdemochip.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "process/cdemodiscovery.h"

#include <string>

/// Owns the socket and the work that waits for it to become readable.
class cDemoBCPResponder : public krmi::cConnectable {
public:
    /// Binds 127.0.0.1:port (address reuse on; 0: a port the system chooses). Throws the demo
    /// device's socket error.
    cDemoBCPResponder(const cDemoIdentity& identity, cDemoNetIdentity net,
                      std::string frameAddress, unsigned int port);
    cDemoBCPResponder(const cDemoBCPResponder&) = delete;
    cDemoBCPResponder& operator=(const cDemoBCPResponder&) = delete;
    ~cDemoBCPResponder() override;

    /// The port bound.
    [[nodiscard]] unsigned int port() const;

private:
    /// Answers every datagram waiting now.
    piVoid sltReadable();

    cDemoIdentity mIdentity;
    cDemoNetIdentity mNet;
    std::string mFrameAddress;
    int mFd = -1;
    kpi::cWork mReadable;
};
