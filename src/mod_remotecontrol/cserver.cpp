// The remote-control server: accepting clients and removing the ones that went.
#include "mod_remotecontrol/cserver.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"

#include <cassert>
#include <optional>

namespace krd {

namespace {
constexpr const char* cSourceFile = "cserver.cpp";
} // namespace

cServer::cServer(kcs::cAbstractComponent& host, const cServerSettings& settings)
    : mpHost(&host), mPeers(settings.peers), mTextBudget(settings.maxHeldText),
      mScriptTimeLimit(settings.scriptTimeLimit), miScriptMemoryLimit(settings.scriptMemoryLimit) {}

cServer::~cServer() { stop(); }

void cServer::stop() {
    mpServer.reset();
    mConnections.clear();
}

void cServer::listen(kstd::tAutoPtr<kce::cNetAbstractAddress> address) {
    assert(address.get() != nullptr && "pNetAddress");
    stop();
    mpServer = address->createServer(nullptr);
    mpServer->sigNewConnection.connect(krmi::slotCall(*this, &cServer::sltNewConnection), 1);
    mpServer->listen();
}

const kce::cNetAbstractAddress* cServer::address() const {
    return mpServer.get() ? &mpServer->address() : nullptr;
}

piVoid cServer::sltNewConnection(const kce::cNetAbstractAddress&) {
    if (!mpServer->hasPendingConnection())
        return {};
    kpi::debugLine(cSourceFile, __LINE__, " --- new connection ---");
    kstd::tAutoPtr<kce::cNetAbstractConnection> accepted = mpServer->accept();
    std::optional<unsigned int> user;
    if (!mPeers.accepts(*accepted, user)) {
        // Scripts run with the host's rights: other users' peers are closed unserved.
        kpi::debugLine(cSourceFile, __LINE__, "Remote control refused the connection from ",
                       accepted->peer().toString(1), " of ", kce::cNetLocalPeers::describe(user),
                       ": not an allowed user.");
        return {};
    }
    auto connection = std::make_shared<cAppScriptConnection>(*mpHost, accepted, mTextBudget,
                                                            mScriptTimeLimit, miScriptMemoryLimit);
    connection->sigClosed.connect(krmi::slotCall(*this, &cServer::sltConnectionClosed), 1);
    mConnections.push_back(std::move(connection));
    return {};
}

piVoid cServer::sltConnectionClosed() {
    (void)kpi::schedule(krmi::slotCall(*this, &cServer::sltCleanup), 0,
                        "remote control server cleanup work");
    return {};
}

piVoid cServer::sltCleanup() {
    std::erase_if(mConnections, [](const std::shared_ptr<cAppScriptConnection>& c) {
        if (!c->isGone())
            return false;
        kpi::debugLine(cSourceFile, __LINE__, "cAppScriptServer: Marking connection as invalid.");
        return true;
    });
    return {};
}

} // namespace krd
