// The integer edit view property set.
#include "kovqt4uicontrols/src/intedit/cqinteditproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cQIntEditProperties::cQIntEditProperties()
    : mModel(3, "Model", "Model", "int", "IntEdit is connectable to integer models."),
      mIsUnsigned(1, "isUnsigned", "Model", nullptr,
                  "When true the model is used as unsigned model.", false),
      mBase(3, "Base", "Editing", nullptr, "Contains a base in which user should edit the number.",
            16),
      mEnableWheel(3, "EnableWheel", "Editing", nullptr,
                   "When true user can increment / decrement the value using the mouse wheel.",
                   false),
      mContextMenu(1, "ContextMenu", "View", nullptr,
                   "The name of a file which is launched as context menu.", kucs::cString()),
      mIsFixedLength(1, "isFixedLength", "View", nullptr,
                     "When true the view displays a fixed number of digits.", false),
      mBaseChangeAllowed(1, "BaseChangeAllowed", "Model", nullptr,
                         "When true user is able to change the base via right-click popup menu.",
                         true) {
    mBase.setMinimum(2);
    mBase.setMaximum(16);
}

cQIntEditProperties::cQIntEditProperties(const cQIntEditProperties& other) = default;
cQIntEditProperties& cQIntEditProperties::operator=(const cQIntEditProperties& other) = default;
cQIntEditProperties::~cQIntEditProperties() = default;

kstd::cAsciiString cQIntEditProperties::staticTypeName() { return "DecimalEdit"; }

kstd::cAsciiString cQIntEditProperties::typeName() const { return staticTypeName(); }

void cQIntEditProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mModel.tryLoad(d);
        mBase.tryLoad(d);
        mEnableWheel.tryLoad(d);
        mIsUnsigned.tryLoad(d);
        mIsFixedLength.tryLoad(d);
        mContextMenu.tryLoad(d);
        mBaseChangeAllowed.tryLoad(d);
        cDVStdWidgetViewProperties::load(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "Model based number edit");
    }
}

void cQIntEditProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    addProperty(mBase);
    addProperty(mEnableWheel);
    addProperty(mContextMenu);
    addProperty(mIsFixedLength);
    addProperty(mIsUnsigned);
    addProperty(mBaseChangeAllowed);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
