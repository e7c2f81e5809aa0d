// The model menu's view property set.
#include "kovqt4uicontrols/src/menufrommodel/cqmfmproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

cQMFMProperties::cQMFMProperties()
    : mRootModelPath(1, "rootModelPath", "Model", "string",
                     "Contains a real model path (argument.model[.submodels]) which specifies "
                     "the root of view.",
                     nullptr),
      mSelected(2, "selected", "Model", "string",
                "A string which is the model path of selected item", nullptr),
      mFocused(2, "focused", "Model", "string", "A string which is the model path of focused item",
               nullptr),
      mStopElement(1, "stopElement", "Display", "string",
                   "When a node with this name is found in a model the model (and all "
                   "subsequent) is not displayed.",
                   nullptr),
      mUseIcons(1, "useIcons", "Display", nullptr,
                "When true we look for a node named \"icon\" of type byteArray in each model and "
                "interpret it as a pixmap.",
                false),
      mUseNames(1, "useNames", "Display", nullptr,
                "When true we look for a node named \"label\" of type string in each model and "
                "interpret it as a title.",
                false),
      mSyncIcons(1, "syncIcons", "Display", nullptr,
                 "When using the \"icon\" node and this property is true we update the icon when "
                 "the icon node changes. (Eats a bit perfomance.)",
                 false),
      mSyncLabels(1, "syncLabels", "Display", nullptr,
                  "When using the \"label\" node and this property is true we update the label "
                  "when the label node changes. (Eats a bit perfomance.)",
                  false),
      mTranslateLabels(1, "translateLabels", "Display", nullptr,
                       "When true we try translate all labels using the current locale.", false) {}

cQMFMProperties::cQMFMProperties(const cQMFMProperties& other) = default;
cQMFMProperties& cQMFMProperties::operator=(const cQMFMProperties& other) = default;
cQMFMProperties::~cQMFMProperties() = default;

kstd::cAsciiString cQMFMProperties::staticTypeName() { return "ModelBasedMenu"; }

kstd::cAsciiString cQMFMProperties::typeName() const { return staticTypeName(); }

void cQMFMProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mRootModelPath.tryLoad(d);
        mSelected.tryLoad(d);
        mFocused.tryLoad(d);
        mStopElement.tryLoad(d);
        mUseIcons.tryLoad(d);
        mUseNames.tryLoad(d);
        mSyncIcons.tryLoad(d);
        mSyncLabels.tryLoad(d);
        mTranslateLabels.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        kmva::cMVAExceptions::throwViewDeserializationError(e, staticTypeName());
    }
}

void cQMFMProperties::addProperties() {
    clearProperties();
    addProperty(mRootModelPath);
    addProperty(mSelected);
    addProperty(mFocused);
    addProperty(mStopElement);
    addProperty(mUseIcons);
    addProperty(mUseNames);
    addProperty(mSyncIcons);
    addProperty(mSyncLabels);
    addProperty(mTranslateLabels);
}
