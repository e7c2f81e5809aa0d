// The data-model tree's view property set.
#include "kovqt4uicontrols/src/modeltree/cqzuvudeviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cQZUVudeViewProperties::cQZUVudeViewProperties()
    : mRootModelPath(1, "rootModelPath", "Model", "string",
                     "Contains a real model path (argument.model[.submodels]) which specifies "
                     "the root of view.",
                     nullptr),
      mSelected(2, "selected", "Model", "string",
                "A string which is the model path of selected item", nullptr),
      mFocused(2, "focused", "Model", "string", "A string which is the model path of focused item",
               nullptr),
      mCaption(1, "caption", "Display", "string", "A string which is displayed as caption",
               nullptr),
      mStopElement(1, "stopElement", "Display", "string",
                   "When a node with this name is found in a model the model (and all "
                   "subsequent) is not displayed.",
                   nullptr),
      mUseIcons(1, "useIcons", "Display", "bool",
                "When true we look for a node named \"icon\" of type byteArray in each model and "
                "interpret it as a pixmap.",
                false),
      mUseNames(1, "useNames", "Display", "bool",
                "When true we look for a node named \"label\" of type string in each model and "
                "interpret it as a title.",
                false),
      mSyncIcons(1, "syncIcons", "Display", "bool",
                 "When using the \"icon\" node and this property is true we update the icon when "
                 "the icon node changes. (Eats a bit perfomance.)",
                 false),
      mSyncLabels(1, "syncLabels", "Display", "bool",
                  "When using the \"label\" node and this property is true we update the label "
                  "when the label node changes. (Eats a bit perfomance.)",
                  false),
      mCollapseAll(1, "collapseAll", "Display", "void", "When triggered the tree is collapsed.)"),
      mExpandAll(1, "expandAll", "Display", "void", "When triggered the tree is expanded.)") {}

cQZUVudeViewProperties::cQZUVudeViewProperties(const cQZUVudeViewProperties& other) = default;
cQZUVudeViewProperties&
cQZUVudeViewProperties::operator=(const cQZUVudeViewProperties& other) = default;
cQZUVudeViewProperties::~cQZUVudeViewProperties() = default;

kstd::cAsciiString cQZUVudeViewProperties::staticTypeName() { return "ModelBasedTree"; }

kstd::cAsciiString cQZUVudeViewProperties::typeName() const { return staticTypeName(); }

void cQZUVudeViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mRootModelPath.tryLoad(d);
        mSelected.tryLoad(d);
        mFocused.tryLoad(d);
        mCaption.tryLoad(d);
        mStopElement.tryLoad(d);
        mUseIcons.tryLoad(d);
        mUseNames.tryLoad(d);
        mSyncIcons.tryLoad(d);
        mSyncLabels.tryLoad(d);
        mCollapseAll.tryLoad(d);
        mExpandAll.tryLoad(d);
        cDVStdWidgetViewProperties::load(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "Model based tree view");
    }
}

void cQZUVudeViewProperties::addProperties() {
    clearProperties();
    addProperty(mRootModelPath);
    addProperty(mSelected);
    addProperty(mFocused);
    addProperty(mCaption);
    addProperty(mStopElement);
    addProperty(mUseIcons);
    addProperty(mUseNames);
    addProperty(mSyncIcons);
    addProperty(mSyncLabels);
    addProperty(mCollapseAll);
    addProperty(mExpandAll);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
