// The BCP datagram protocol: request layout, answer reader, blocking command and the
// repeated broadcast on the main work queue.
#include "cbcprotocol.h"

#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tautoptr.h"

#include <chrono>
#include <cstring>

namespace {

using tByteArray = kce::cNetAbstractConnection::tByteArray;

constexpr unsigned int cRepetitions = 5;
constexpr unsigned int cRepeatMs = 500;
constexpr auto cCommandTimeout = std::chrono::milliseconds(1000);

} // namespace

/// Owns the connection, the answers of the current request and the repetition work.
class cBCProtocol::cImpl : public krmi::cConnectable {
public:
    cImpl(cBCProtocol& owner, unsigned char header) : mOwner(owner), mHeader(header) {
        mRepeat.setName("BCP repeat");
        mRepeat.sigAction.connect(krmi::slotCall(*this, &cImpl::sltRepeat), 1);
        kpi::system().workQueue.addJob(mRepeat);

        kstd::tAutoPtr<kce::cNetAbstractAddress> address =
            kpi::system().coreExtensionMgr.createNetAddress("udpb");
        address->fromString("0.0.0.0:9001");
        kstd::tAutoPtr<kce::cNetAbstractClient> client = address->createClient(nullptr);
        client->connect(100);
        mpConnection = client->connection();
        mpConnection->receive(true);
        mpConnection->sigDataReceivedFrom().connect(krmi::slotCall(*this, &cImpl::sltDataReceived),
                                                    1);
        // Answers between the ticks of a scan arrive through the main queue.
        mpConnection->schedule(nullptr);
    }
    cImpl(const cImpl&) = delete;
    cImpl& operator=(const cImpl&) = delete;
    ~cImpl() override { mRepeat.stop(); }

    [[nodiscard]] std::vector<kstd::cAsciiString> sendTargets() const {
        return mpConnection->sendTargets();
    }

    void expect(const kstd::cAsciiString& target, unsigned int count) {
        mExpectedId = target;
        mExpected = count;
        mAnswers.clear();
    }

    void post(unsigned char cmd, const kstd::cAsciiString& target,
              const kstd::cAsciiString& text) {
        mText = text;
        mTarget = target;
        mCommand = cmd;
        send();
    }

    bool command(kstd::tVector<cCmdResponse>& answers) {
        const auto start = std::chrono::steady_clock::now();
        bool enough = false;
        if (mExpected != 0) {
            for (;;) {
                mpConnection->tryTransfer();
                if (mAnswers.size() >= mExpected) {
                    enough = true;
                    break;
                }
                const auto left = cCommandTimeout - (std::chrono::steady_clock::now() - start);
                if (left <= std::chrono::milliseconds(0))
                    break;
                const auto wait = std::chrono::ceil<std::chrono::milliseconds>(left);
                mpConnection->waitActivity(static_cast<unsigned int>(wait.count()));
            }
        }
        answers = mAnswers;
        return enough;
    }

    void startRepeating() {
        mLeft = cRepetitions;
        mRepeat.start(cRepeatMs, kpi::cWork::Periodic);
    }

private:
    void send() {
        tByteArray datagram;
        const char head[2] = {static_cast<char>(mHeader), static_cast<char>(mCommand)};
        datagram.append(head, 2);
        datagram.append(mTarget.c_str(), mTarget.length());
        datagram.append(' ');
        datagram.append(mText.c_str(), mText.length());
        mpConnection->send(datagram);
    }

    piVoid sltRepeat() {
        if (mLeft > 0) {
            --mLeft;
            send();
            return {};
        }
        mRepeat.stop();
        mOwner.sigFinished();
        return {};
    }

    piVoid sltDataReceived(kce::cNetAbstractConnection&, const tByteArray& data,
                           const kce::cNetAbstractAddress& from) {
        cAnswer answer;
        // An empty datagram has no data at all: the length check refuses it.
        if (!readAnswer(data.data(true), data.size(), mHeader, answer))
            return {};
        if (mExpectedId.length() != 0 && !(mExpectedId == answer.id))
            return {};
        mAnswers.push_back(cCmdResponse(answer.text, answer.ok, from.toString(0)));
        mOwner.sigResponse(mAnswers[mAnswers.size() - 1]);
        return {};
    }

    cBCProtocol& mOwner;
    unsigned int mLeft = cRepetitions;
    unsigned char mHeader;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpConnection;
    kstd::cAsciiString mExpectedId;
    unsigned int mExpected = 0;
    kstd::tVector<cCmdResponse> mAnswers;
    unsigned char mCommand = 0;
    kstd::cAsciiString mText;
    kstd::cAsciiString mTarget;
    kpi::cWork mRepeat;
};

cBCProtocol::cBCProtocol(unsigned char header) {
    sigResponse.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigFinished.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mpImpl = std::make_unique<cImpl>(*this, header);
}

cBCProtocol::~cBCProtocol() = default;

bool cBCProtocol::command(unsigned char cmd, const kstd::cAsciiString& target,
                          const kstd::cAsciiString& text, kstd::tVector<cCmdResponse>& answers,
                          unsigned int expected) {
    mpImpl->expect(target, expected);
    mpImpl->post(cmd, target, text);
    return mpImpl->command(answers);
}

void cBCProtocol::scan(unsigned char cmd, const kstd::cAsciiString& target,
                       const kstd::cAsciiString& text) {
    mpImpl->expect(target, 0);
    mpImpl->post(cmd, target, text);
    mpImpl->startRepeating();
}

std::vector<kstd::cAsciiString> cBCProtocol::sendTargets() const { return mpImpl->sendTargets(); }

bool cBCProtocol::readAnswer(const char* data, unsigned int size, unsigned char header,
                             cAnswer& answer) {
    answer = cAnswer();
    if (size < 2 || static_cast<unsigned char>(data[0]) == header)
        return false;
    answer.ok = data[0] == '1';
    const void* const nul = size > 2 ? std::memchr(data + 2, 0, size - 2) : nullptr;
    if (!nul)
        return true;
    const auto end = static_cast<unsigned int>(static_cast<const char*>(nul) - data);
    const void* const blank = std::memchr(data + 2, ' ', end - 2);
    const unsigned int idEnd =
        blank ? static_cast<unsigned int>(static_cast<const char*>(blank) - data) : end;
    answer.id.append(data + 1, idEnd - 1);
    if (blank)
        answer.text.append(data + idEnd + 1, end - idEnd - 1);
    return true;
}
