// The hex view property set.
#include "lib_q4hexedit/viewplugin/element/cdvhexviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVHexViewProperties::cDVHexViewProperties()
    : mModel(3, "Model", "Model", "VMMPhysical, VMMLogical", "The buffer model."),
      mModelAttribute(3, "ModelAttribute", "ModelAttribute", "VMMPhysical",
                      "The buffer attribute model."),
      mLabel(1, "Label", "View", "string", "A text label.", nullptr),
      mPopupMenu(1, "PopupMenu", "View", "string",
                 "A dialog filename which is executed as popup menu.", nullptr),
      mOrganization(1, "Organization", "View", "int", "0 = 8-bit, 1 = 16-bit, 10 = jedec", 1),
      mSize(1, "Size", "View", "int",
            "The number of addresses shown from address 0.\n0 shows the whole buffer.", 0) {
    mSize.setMaximum(0x100000000);
    mOrganization.predefinedValues().append({0, "8-bit"});
    mOrganization.predefinedValues().append({1, "16-bit"});
    mOrganization.predefinedValues().append({10, "jedec"});
}

cDVHexViewProperties::cDVHexViewProperties(const cDVHexViewProperties& other) = default;
cDVHexViewProperties& cDVHexViewProperties::operator=(const cDVHexViewProperties& other) = default;
cDVHexViewProperties::~cDVHexViewProperties() = default;

kstd::cAsciiString cDVHexViewProperties::staticTypeName() {
    return "HexView";
}

kstd::cAsciiString cDVHexViewProperties::typeName() const {
    return staticTypeName();
}

void cDVHexViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mLabel.tryLoad(d);
        mModel.tryLoad(d);
        mModelAttribute.tryLoad(d);
        mPopupMenu.tryLoad(d);
        mOrganization.tryLoad(d);
        mSize.tryLoad(d);
        cDVStdWidgetViewProperties::load(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "HexView");
    }
}

void cDVHexViewProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    addProperty(mModelAttribute);
    addProperty(mLabel);
    addProperty(mOrganization);
    addProperty(mSize);
    addProperty(mPopupMenu);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
