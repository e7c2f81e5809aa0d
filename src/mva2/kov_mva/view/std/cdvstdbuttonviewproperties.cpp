// The button view property set.
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdButtonViewProperties::cDVStdButtonViewProperties(ViewType type)
    : mModelType(1, "ModelType", "Model", "string", "The type of button.", nullptr),
      mModel(0x403, "Model", "Model", "void, string, decimal", "The model."),
      mLabel(1, "Label", "View", nullptr,
             "This is the label for the widget. Allowed are string models.", kucs::cString()),
      mShortCut(1, "ShortCut", "View", nullptr, "Keyboard shortcut.", nullptr),
      mStringPrm(1, "StringPrm", "Parameter", nullptr,
                 "String parameter used when connected to a string model.", kucs::cString()),
      mDecimalPrm(1, "DecimalPrm", "Parameter", nullptr,
                  "Decimal parameter used when connected to a decimal model.", 0),
      mFlat(1, "Flat", "View", nullptr, "When true the button is displayed flat.", false),
      mDefaultButton(1, "DefaultButton", "View", nullptr,
                     "When true the button is the default button of the form.", false),
      mAnimatedClick(1, "AnimatedClick", "View", nullptr,
                     "When true button is animated when another client changes it's model.", false),
      mAllowEnable(1, "AllowEnable", "View", nullptr,
                   "When true (default) view is enabled when model is enabled. When property is "
                   "false the view is always disabled.",
                   true),
      mViewType(type) {
    if (type == ToolButton) {
        mFlat.setDefaultValue(true);
        cDVLayoutParameter fixed;
        fixed.setMode(cDVLayoutParameter::Fixed);
        mHLayout.setDefaultValue(fixed);
        mVLayout.setDefaultValue(fixed);
    }
}

cDVStdButtonViewProperties::cDVStdButtonViewProperties(const cDVStdButtonViewProperties& other) =
    default;
cDVStdButtonViewProperties&
cDVStdButtonViewProperties::operator=(const cDVStdButtonViewProperties& other) = default;
cDVStdButtonViewProperties::~cDVStdButtonViewProperties() = default;

kstd::cAsciiString cDVStdButtonViewProperties::saName(ViewType type) {
    static const char* const names[] = {"ToggleButton", "PushButton",   "ToolButton",
                                        "LaunchButton", "AcceptButton", "RejectButton",
                                        "RadioButton"};
    if (type < ToggleButton || type > RadioButton)
        return "unknown";
    return names[type];
}

kstd::cAsciiString cDVStdButtonViewProperties::typeName() const { return saName(mViewType); }

void cDVStdButtonViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mModelType.tryLoad(d);
        mLabel.tryLoad(d);
        mShortCut.tryLoad(d);
        mAnimatedClick.tryLoad(d);
        mFlat.tryLoad(d);
        mDefaultButton.tryLoad(d);
        mDecimalPrm.tryLoad(d);
        mStringPrm.tryLoad(d);
        mAllowEnable.tryLoad(d);
        mModel.tryLoad(d);
        mPixmaps.tryLoad(d);
        const kstd::cAsciiString& kind = mModelType.value();
        if (kind == "closeAccept")
            mViewType = AcceptButton;
        else if (kind == "closeReject")
            mViewType = RejectButton;
        else if (kind == "launchButton")
            mViewType = LaunchButton;
        if (kind == "loadFile" || kind == "saveFile") {
            writeDebugRecord(__FILE_NAME__, __LINE__, "WARNING:");
            writeDebugRecord(__FILE_NAME__, __LINE__,
                             kind + " is a deprecated use of " + mModel.value().toString());
        }
        cDVStdWidgetViewProperties::load(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "std-button");
    }
}

void cDVStdButtonViewProperties::store(ksa::cAbstractSerializer& s) const {
    cDVStdWidgetViewProperties::store(s);
}

void cDVStdButtonViewProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    addProperty(mModelType);
    if (mViewType == PushButton || mViewType == ToolButton) {
        cDVIAsciiStringProperty::tPredefinedValues& kinds = mModelType.predefinedValues();
        kinds.clear();
        kinds.append({"", "Normal push button"});
        kinds.append({"launchButton", "Launch a dialog when pressed."});
        kinds.append({"closeAccept", "Accept and close dialog when pressed."});
        kinds.append({"closeReject", "Reject and close dialog when pressed."});
        mModelType.setOnlyAllowPredefinedValues(true);
    }
    addProperty(mLabel);
    addProperty(mShortCut);
    addProperty(mPixmaps.pixmap(cDVIPixmapsProperty::Normal));
    addProperty(mPixmaps.pixmap(cDVIPixmapsProperty::Checked));
    if (mViewType != ToggleButton && mViewType != RadioButton) {
        addProperty(mFlat);
        addProperty(mDefaultButton);
        addProperty(mAnimatedClick);
    }
    if (mViewType == RadioButton)
        addProperty(mAllowEnable);
    if (mViewType == PushButton || mViewType == ToolButton || mViewType == RadioButton) {
        addProperty(mStringPrm);
        addProperty(mDecimalPrm);
    }
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
