// The model test component: its switches and the test group they build.
#include "kovqt4components/src/dmprobe/ccomponent.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"

namespace kdmprobe {

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame),
      mStatic(mgr, "DMTStaticModel", kmva::cDMDataModel::RegisterAtRoot),
      mEnableTestGroup("EnableTestGroup", false), mEnableExtraDecimal("EnableExtraDecimal", false),
      mSetEnable("SetEnable", true), mSetReadable("SetReadable", true),
      mSetWriteable("SetWriteable", true) {
    moduleInfo().setName("Kov model based application exit.");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Provides application exit capability.");
    mEnableExtraDecimal.properties().setEnabled(false);
    mStatic.setComponent(*this);
    for (tSwitch* node :
         {&mEnableTestGroup, &mEnableExtraDecimal, &mSetEnable, &mSetReadable, &mSetWriteable})
        mStatic.addNode(*node);
    mEnableTestGroup.sigValueChanged().connect(krmi::slotCall(*this, &cComponent::sltTestGroup), 1);
    mEnableExtraDecimal.sigValueChanged().connect(
        krmi::slotCall(*this, &cComponent::sltExtraDecimal), 1);
    mSetEnable.sigValueChanged().connect(krmi::slotCall(*this, &cComponent::sltSetEnable), 1);
    mSetReadable.sigValueChanged().connect(krmi::slotCall(*this, &cComponent::sltSetReadable), 1);
    mSetWriteable.sigValueChanged().connect(krmi::slotCall(*this, &cComponent::sltSetWriteable), 1);
}

cComponent::~cComponent() { removeTestGroup(); }

piVoid cComponent::sltTestGroup(const bool& on) {
    mEnableExtraDecimal.properties().setEnabled(on);
    if (!on) {
        removeTestGroup();
        return {};
    }
    // A group that exists already is replaced as a whole.
    removeTestGroup();
    mpDynamic = std::make_unique<kmva::cDMDataModel>(moduleMgr(), "DMTDynamicModel", *this);
    mpVoid = std::make_unique<tVoidNode>("TestVoid");
    mpDynamic->addNode(*mpVoid);
    mpVoid->sigChanged().connect(krmi::slotCall(*this, &cComponent::sltTestVoid), 1);
    mpString = std::make_unique<tStringNode>("MVAStringModel");
    mpBytes = std::make_unique<tBytesNode>("MVAByteArrayModel");
    mpDynamic->addNode(*mpString);
    mpDynamic->addNode(*mpBytes);
    if (mEnableExtraDecimal.value())
        createExtraDecimal();
    applyToTestNodes(&kmva::cBasicModelProperties::setEnabled, mSetEnable.value());
    applyToTestNodes(&kmva::cBasicModelProperties::setReadable, mSetReadable.value());
    applyToTestNodes(&kmva::cBasicModelProperties::setWritable, mSetWriteable.value());
    mpSub1 = std::make_unique<kmva::cDMDataModel>("sub1", mStatic, nullptr);
    mpSub1->addNode(*mpString);
    mpSub1->addNode(*mpBytes);
    mpSub1->addNode(*mpVoid);
    if (mEnableExtraDecimal.value() && mpInt) {
        mpSub2 = std::make_unique<kmva::cDMDataModel>("sub2", *mpSub1, nullptr);
        mpSub2->addNode(*mpInt);
    }
    return {};
}

piVoid cComponent::sltExtraDecimal(const bool& on) {
    if (!mpDynamic)
        return {};
    if (on) {
        createExtraDecimal();
        // The new node follows the "Set" switches like the other test nodes.
        mpInt->properties().setEnabled(mSetEnable.value());
        mpInt->properties().setReadable(mSetReadable.value());
        mpInt->properties().setWritable(mSetWriteable.value());
    } else {
        removeExtraDecimal();
    }
    return {};
}

piVoid cComponent::sltSetEnable(const bool& on) {
    applyToTestNodes(&kmva::cBasicModelProperties::setEnabled, on);
    return {};
}

piVoid cComponent::sltSetReadable(const bool& on) {
    applyToTestNodes(&kmva::cBasicModelProperties::setReadable, on);
    return {};
}

piVoid cComponent::sltSetWriteable(const bool& on) {
    applyToTestNodes(&kmva::cBasicModelProperties::setWritable, on);
    return {};
}

piVoid cComponent::sltTestVoid() {
    kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
        << "DMProbe: sltTestVoid()\n"
        << kpi::cAbstractOut::clearDebugMessage();
    if (mpInt)
        *mpInt = mpInt->value() != 0 ? 0 : 42;
    return {};
}

piVoid cComponent::sltExtraInt(const std::int64_t& value) {
    kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
        << "DMProbe: sltExtraInt(): Value = " << value << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
    return {};
}

void cComponent::removeTestGroup() {
    mpSub2.reset();
    mpSub1.reset();
    mpDynamic.reset();
    mpVoid.reset();
    mpInt.reset();
    mpString.reset();
    mpBytes.reset();
}

void cComponent::createExtraDecimal() {
    removeExtraDecimal();
    mpInt = std::make_unique<tIntNode>("ExtraDecimal");
    mpInt->sigValueChanged().connect(krmi::slotCall(*this, &cComponent::sltExtraInt), 1);
    if (mpSub1) {
        mpSub2 = std::make_unique<kmva::cDMDataModel>("sub2", *mpSub1, nullptr);
        mpSub2->addNode(*mpInt);
    }
}

void cComponent::removeExtraDecimal() {
    mpInt.reset();
    mpSub2.reset();
}

void cComponent::applyToTestNodes(void (kmva::cBasicModelProperties::*setter)(bool), bool on) {
    for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
             mpVoid.get(), mpInt.get(), mpString.get(), mpBytes.get()})
        if (node)
            (node->basicProperties().*setter)(on);
}

} // namespace kdmprobe
