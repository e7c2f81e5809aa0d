// The menu item view property set.
#include "mva2/kov_mva/view/std/cdvstdmenuitemviewproperties.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

namespace {
const char* const cModelTypeTexts[] = {"std-void", "std-launch", "std-bool", "std-string",
                                       "std-decimal"};
}

cDVStdMenuItemViewProperties::cDVStdMenuItemViewProperties()
    : mModel(0x403, "Model", "Model", "bool, void, string", "The model."),
      mLabel(1, "Label", "View", nullptr,
             "This is the label for the menu. Allowed are string models.", kucs::cString()),
      mShortCut(1, "ShortCut", "View", nullptr, "Keyboard shortcut.", nullptr),
      mStringPrm(1, "StringPrm", "Parameter", nullptr,
                 "String parameter used when connected to a string model.", kucs::cString()),
      mDecimalPrm(1, "DecimalPrm", "Parameter", nullptr,
                  "Decimal parameter used when connected to a decimal model.", 0) {}

cDVStdMenuItemViewProperties::cDVStdMenuItemViewProperties(
    const cDVStdMenuItemViewProperties& other) = default;
cDVStdMenuItemViewProperties&
cDVStdMenuItemViewProperties::operator=(const cDVStdMenuItemViewProperties& other) = default;
cDVStdMenuItemViewProperties::~cDVStdMenuItemViewProperties() = default;

kstd::cAsciiString cDVStdMenuItemViewProperties::staticTypeName() { return "MenuButton"; }

kstd::cAsciiString cDVStdMenuItemViewProperties::typeName() const { return staticTypeName(); }

void cDVStdMenuItemViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mLabel.tryLoad(d);
        kstd::cAsciiString text;
        d.findLabel("ModelType");
        d.load(text);
        ModelType type = Void;
        for (int i = Launch; i <= Decimal; ++i)
            if (text == cModelTypeTexts[i])
                type = static_cast<ModelType>(i);
        if (text == "loadFile" || text == "saveFile") {
            writeDebugRecord(__FILE_NAME__, __LINE__, "WARNING:");
            writeDebugRecord(__FILE_NAME__, __LINE__, text + " is a deprecated use of MenuItem");
        }
        mModel.tryLoad(d);
        mStringPrm.tryLoad(d);
        mDecimalPrm.tryLoad(d);
        mShortCut.tryLoad(d);
        mPixmaps.tryLoad(d);
        mModelType = type;
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "button");
    }
}

void cDVStdMenuItemViewProperties::store(ksa::cAbstractSerializer& s) const {
    if (mModelType >= Void && mModelType <= Decimal)
        s.newLabel("ModelType").store(kstd::cAsciiString(cModelTypeTexts[mModelType]));
    cDVAbstractStdDMViewProperties::store(s);
}

void cDVStdMenuItemViewProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    addProperty(mLabel);
    addProperty(mShortCut);
    addProperty(mPixmaps.pixmap(cDVIPixmapsProperty::Normal));
    addProperty(mPixmaps.pixmap(cDVIPixmapsProperty::Checked));
    addProperty(mStringPrm);
    addProperty(mDecimalPrm);
}

} // namespace kmva
