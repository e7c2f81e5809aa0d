// Test support for scripts on buffers: the model/view script fixture with the two buffer
// types added to its interpreter, and access to the buffers behind script variables.
#pragma once

#include "../../mva_ksl/kvsmodeltest.h"
#include "kov_core/std/tautoptr.h"
#include "lib_vmmksl/ksltypes/ckvsvmmobjects.h"
#include "lib_vmmksl/ksltypes/ckvsvmmtypes.h"
#include "lib_vmmmva/cdmvmmlogical.h"
#include "lib_vmmmva/cdmvmmphysical.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vmmksltest {

class cVMMScriptTest : public kvstest::cKVSModelTest {
protected:
    cVMMScriptTest() {
        interpreter.addType(kstd::tAutoPtr<ksl::cAbstractType>(
            new ksl::cKVSVMMPhysicalType(interpreter.typeMgr(), core())));
        interpreter.addType(kstd::tAutoPtr<ksl::cAbstractType>(
            new ksl::cKVSVMMLogicalType(interpreter.typeMgr(), core())));
    }
    /// The script objects (and their view nodes) go before the fixture's nodes.
    ~cVMMScriptTest() override { interpreter.clear(); }

    /// The physical buffer of the global variable name.
    cVMMPhysical& physical(const char* name) {
        return kvsVariable(name).vmmPhysicalObject().specificModel().object();
    }
    /// The window of the global variable name.
    cVMMLogical& logical(const char* name) {
        return kvsVariable(name).vmmLogicalObject().specificModel().object();
    }
    /// A byte of a buffer as an unsigned value.
    static unsigned int byteAt(cAbstractVM& buffer, std::uint32_t address) {
        return static_cast<unsigned char>(buffer.getByte(address));
    }
    /// A new model node of class TNode in model, made from name and buffer and owned by the
    /// fixture.
    template <class TNode, class TBuffer>
    TNode& addBufferNode(kmva::cDMDataModel& model, const char* name, const TBuffer& buffer) {
        auto node = std::make_unique<TNode>(kstd::cAsciiString(name), buffer);
        TNode& added = *node;
        mNodes.push_back(std::move(node));
        model.addNode(added);
        return added;
    }
    kmva::cDMVMMPhysical& addPhysicalNode(kmva::cDMDataModel& model, const char* name,
                                          const cVMMPhysical& buffer) {
        return addBufferNode<kmva::cDMVMMPhysical>(model, name, buffer);
    }
    /// Runs text on a fresh interpreter and an empty root model.
    void rerun(const std::string& text) {
        interpreter.clear();
        root.clear();
        run(text);
    }

private:
    std::vector<std::unique_ptr<kmva::cAbstractNodeUI>> mNodes;
};

} // namespace vmmksltest
