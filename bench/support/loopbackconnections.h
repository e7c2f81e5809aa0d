// What the benchmarks over the network extension share: loading the extension once and a
// client connected to a server of it on a loopback port, both on the main work queue.
#pragma once

#include "../../tests/support/reservedport.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

namespace kovbench {

/// Loads the network extension module at path, the first time only.
inline void loadNetExtension(const char* path) {
    static const bool loaded = [path] {
        kpi::system().coreExtensionMgr.load(kucs::cString(path));
        return true;
    }();
    (void)loaded;
}

/// Connects a client of the loaded extension to a server of it on a reserved loopback port:
/// server listens, near is the client's connection, far the one the server accepted. Runs
/// the main work queue until the server has the connection.
inline void connectOverLoopback(kstd::tAutoPtr<kce::cNetAbstractServer>& server,
                                kstd::tAutoPtr<kce::cNetAbstractConnection>& near,
                                kstd::tAutoPtr<kce::cNetAbstractConnection>& far) {
    kovtest::cReservedPort port;
    kstd::tAutoPtr<kce::cNetAbstractAddress> address =
        kpi::system().coreExtensionMgr.createNetAddress("ipv4");
    address->fromString(port.text().c_str());
    server = address->createServer(nullptr);
    server->listen();
    port.release();
    kstd::tAutoPtr<kce::cNetAbstractClient> client = address->createClient(nullptr);
    client->connect(0);
    near = client->waitConnection();
    // The queue's accept work may be due only at the next round: wait for it briefly.
    kpi::cWork tick;
    kpi::system().workQueue.addJob(tick);
    tick.start(1, kpi::cWork::Periodic);
    while (!server->hasPendingConnection())
        kpi::system().workQueue.process();
    far = server->accept();
}

} // namespace kovbench
