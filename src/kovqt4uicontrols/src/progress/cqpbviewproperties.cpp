// The progress bar view property set.
#include "kovqt4uicontrols/src/progress/cqpbviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

cQPBViewProperties::cQPBViewProperties()
    : mModel(1, "Model", "Model", "int", "The progress. negative values indicate an error."),
      mLabel(1, "Label", "View", "string", "A string which is displayed within progress bar.",
             kucs::cString()),
      mIncreaseFont(1, "IncreaseFont", "View", nullptr,
                    "When this property is true the font is maximized.", true),
      mTranslateLabel(1, "TranslateLabel", "View", nullptr,
                      "When true the label text is translated automaticaly.", false),
      mShowPercentLavel(1, "ShowPercentLavel", "View", nullptr,
                        "When true the percentual progress is displayed.", true),
      mBackgroundColor(1, "BackgroundColor", "View", "string",
                       "Background color in \"RRGGBB\" order. (For example FF0000 for red).",
                       kucs::cString("000050")) {}

cQPBViewProperties::cQPBViewProperties(const cQPBViewProperties& other) = default;
cQPBViewProperties& cQPBViewProperties::operator=(const cQPBViewProperties& other) = default;
cQPBViewProperties::~cQPBViewProperties() = default;

kstd::cAsciiString cQPBViewProperties::staticTypeName() { return "ProgressBar"; }

kstd::cAsciiString cQPBViewProperties::typeName() const { return staticTypeName(); }

void cQPBViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mModel.tryLoad(d);
        mLabel.tryLoad(d);
        mShowPercentLavel.tryLoad(d);
        mBackgroundColor.tryLoad(d);
        mTranslateLabel.tryLoad(d);
        mIncreaseFont.tryLoad(d);
        kmva::cDVStdWidgetViewProperties::load(d);
    } catch (const kstd::cAbstractException& e) {
        kmva::cMVAExceptions::throwViewDeserializationError(e, "ProgressBar");
    }
}

void cQPBViewProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    addProperty(mLabel);
    addProperty(mShowPercentLavel);
    addProperty(mBackgroundColor);
    addProperty(mTranslateLabel);
    addProperty(mIncreaseFont);
    kmva::cDVStdWidgetViewProperties::addProperties();
}
