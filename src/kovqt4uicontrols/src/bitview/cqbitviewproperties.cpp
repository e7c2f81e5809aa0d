// The view property set of the bit view.
#include "kovqt4uicontrols/src/bitview/cqbitviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cQBitViewProperties::cQBitViewProperties()
    : mModel(1, "Model", "Model", "int", "Contains the integer which represents the value."),
      mSetup(1, "Setup", "Setup", "string",
             "A text which provide information how the bitview should be rendered.", nullptr) {}

cQBitViewProperties::~cQBitViewProperties() = default;

kstd::cAsciiString cQBitViewProperties::staticTypeName() { return "BitView"; }

kstd::cAsciiString cQBitViewProperties::typeName() const { return staticTypeName(); }

const char* cQBitViewProperties::example1() {
    return "#ffff00 #7f4f4f CKDIV8 : 7 : RW: \"Divide Clock by 8\";\n"
           "CKOUT: 6 : RW;\n"
           "SUT1 : 5 : RW;\n"
           "SUT0 : 4 : RW;\n"
           "CKSEL3 : 3 : RW;\n"
           "CKSEL2 : 2 : RW;\n"
           "CKSEL1 : 1 : RW;\n"
           "CKSEL0 : 0 : RW;\n";
}

const char* cQBitViewProperties::example2() {
    return "#ffff00 #7f4f4f CKDIV8 : 7 : RW: \"Divide Clock by 8\";\n"
           "CKOUT -rw- : 6 : RW;\n"
           "SUT1 -rw- : 5 : RW;\n"
           "#ff0000 SUT0 -ro- : 4 : \"only readable\";\n"
           "CKSEL3 -rw- : 3 : RW;\n"
           "CKSEL2 -rw- : 2 : RW;\n"
           "CKSEL1 -rw- : 1 : RW;\n"
           "CKSEL0 -rw- : 0 : RW;\n";
}

void cQBitViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mSetup.tryLoad(d);
        mModel.tryLoad(d);
        cDVStdWidgetViewProperties::load(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "BitView");
    }
}

void cQBitViewProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    mSetup.predefinedValues().clear();
    mSetup.predefinedValues().append({example1(), "Example 1"});
    mSetup.predefinedValues().append({example2(), "Example 2"});
    addProperty(mSetup);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
