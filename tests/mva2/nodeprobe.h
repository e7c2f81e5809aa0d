// Test helper: a probe on one node that records the node's signals in a log shared by
// several probes, so that tests can check who was told, in which order and at which version.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"

#include <functional>
#include <string>
#include <vector>

namespace kovtest {

/// Connects to sigModelChanged, sigChanged, sigPropertiesChanged, sigInvalid and sigValid of
/// node and logs "<tag> model <contentsVersion>", "<tag> value <contentsVersion>", "<tag>
/// props <propertiesVersion>", "<tag> invalid" and "<tag> valid". The hooks run after their
/// entry is logged.
class cNodeProbe : public krmi::cConnectable {
public:
    cNodeProbe(kmva::cAbstractNodeUI& node, std::string tag, std::vector<std::string>& log)
        : mNode(node), mTag(std::move(tag)), mLog(log) {
        node.sigModelChanged().connect(krmi::slotCall(*this, &cNodeProbe::sltModel), 1);
        node.sigChanged().connect(krmi::slotCall(*this, &cNodeProbe::sltValue), 1);
        node.sigPropertiesChanged().connect(krmi::slotCall(*this, &cNodeProbe::sltProps), 1);
        node.sigInvalid().connect(krmi::slotCall(*this, &cNodeProbe::sltInvalid), 1);
        node.sigValid().connect(krmi::slotCall(*this, &cNodeProbe::sltValid), 1);
    }

    std::function<void()> onValue;
    std::function<void()> onProps;
    std::function<void()> onInvalid;

private:
    piVoid sltModel(const kmva::cAbstractNodeUI&) {
        mLog.push_back(mTag + " model " + std::to_string(mNode.contentsVersion()));
        return {};
    }
    piVoid sltValue() {
        mLog.push_back(mTag + " value " + std::to_string(mNode.contentsVersion()));
        if (onValue)
            onValue();
        return {};
    }
    piVoid sltProps() {
        mLog.push_back(mTag + " props " + std::to_string(mNode.propertiesVersion()));
        if (onProps)
            onProps();
        return {};
    }
    piVoid sltInvalid(const kmva::cAbstractNodeUI&) {
        mLog.push_back(mTag + " invalid");
        if (onInvalid)
            onInvalid();
        return {};
    }
    piVoid sltValid() {
        mLog.push_back(mTag + " valid");
        return {};
    }

    const kmva::cAbstractNodeUI& mNode;
    std::string mTag;
    std::vector<std::string>& mLog;
};

/// The entries of log that contain part, in order.
inline std::vector<std::string> only(const std::vector<std::string>& log, const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& entry : log) {
        if (entry.find(part) != std::string::npos)
            out.push_back(entry);
    }
    return out;
}

} // namespace kovtest
