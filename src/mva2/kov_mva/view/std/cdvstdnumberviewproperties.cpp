// The number view property set.
#include "mva2/kov_mva/view/std/cdvstdnumberviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdNumberViewProperties::cDVStdNumberViewProperties(ViewType type)
    : mModel(0x403, "Model", "Model", type == DoubleSpinBox ? "double" : "decimal", "The model."),
      mSubmitImmediately(1, "SubmitImmediately", "View", nullptr,
                         "When true we submit value whenever user changes the view. (For "
                         "example presses a key.)",
                         false),
      mContextMenu(1, "ContextMenu", "View", nullptr,
                   "The name of a file which is launched as context menu.", kucs::cString()),
      mShortCut(1, "ShortCut", "View", nullptr, "Keyboard shortcut.", nullptr),
      mSliderOrientation(1, "SliderOrientation", "View", nullptr, "1 = vertical, 0 = horizontal",
                         0),
      mViewType(type) {}

cDVStdNumberViewProperties::cDVStdNumberViewProperties(const cDVStdNumberViewProperties& other) =
    default;
cDVStdNumberViewProperties&
cDVStdNumberViewProperties::operator=(const cDVStdNumberViewProperties& other) = default;
cDVStdNumberViewProperties::~cDVStdNumberViewProperties() = default;

kstd::cAsciiString cDVStdNumberViewProperties::staticTypeName(ViewType type) {
    switch (type) {
    case SpinBox:
        return "SpinBox";
    case DoubleSpinBox:
        return "DoubleSpinBox";
    case Slider:
        return "Slider";
    }
    return "unknown";
}

bool cDVStdNumberViewProperties::isCompatibleTypeString(const kstd::cAsciiString& type) {
    return type == "std-decimal";
}

kstd::cAsciiString cDVStdNumberViewProperties::typeName() const {
    return staticTypeName(mViewType);
}

void cDVStdNumberViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        cDVStdWidgetViewProperties::load(d);
        mModel.tryLoad(d);
        mSubmitImmediately.tryLoad(d);
        mContextMenu.tryLoad(d);
        mShortCut.tryLoad(d);
        mSliderOrientation.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "decimal / double / slider");
    }
}

void cDVStdNumberViewProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    addProperty(mContextMenu);
    if (mViewType == Slider) {
        mSliderOrientation.predefinedValues().clear();
        mSliderOrientation.predefinedValues().append({0, "Horizontal"});
        mSliderOrientation.predefinedValues().append({1, "Vertical"});
        mSliderOrientation.setMaximum(0);
        mSliderOrientation.setMinimum(1);
        addProperty(mSliderOrientation);
    }
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
