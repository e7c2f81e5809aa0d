// The tree view's view property set.
#include "kovqt4uicontrols/src/treeview/cqtreeviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cQTreeViewProperties::cQTreeViewProperties()
    : mModel(1, "Model", "Model", "ZUVude",
             "The model must be a dm-tree.<br>(See KovSupportLibs/MVATreeView/libZUVude.)"),
      mTranslateItems(1, "TranslateItems", "Model", nullptr,
                      "When true the rows' items are translated too (the header always is).",
                      false),
      mShowHeader(1, "ShowHeader", "View", nullptr, "When true the header is visible.", true),
      mRootIsDecorated(1, "RootIsDecorated", "View", nullptr,
                       "When true root decorations are painted.", true),
      mSmoothScrolling(1, "SmoothScrolling", "View", nullptr,
                       "When true we allow user to scroll by pixel.", false),
      mCurrentChanged(2, "CurrentChanged", "Interaction", nullptr,
                      "When user clicks to an item this string is initialized with path.",
                      kucs::cString()),
      mDoubleClick(2, "DoubleClick", "Interaction", nullptr,
                   "When user clicks to an item this string is initialized with path.",
                   kucs::cString()),
      mCurrentPath(3, "CurrentPath", "Interaction", nullptr,
                   "When user selects an item this path contains the path for it.",
                   kucs::cString()),
      mCurrentColumn(2, "CurrentColumn", "Interaction", nullptr,
                     "When user activates an item (not double click) this contains the column.", 0),
      mSelectedColumn(2, "SelectedColumn", "Interaction", nullptr,
                      "When user double clicks or selects an item this contains the column.", 0),
      mIconWidth(1, "IconWidth", "View", nullptr, "The width of icons in pixel.", 16),
      mIconHeight(1, "IconHeight", "View", nullptr, "The height of icons in pixel.", 16) {}

cQTreeViewProperties::cQTreeViewProperties(const cQTreeViewProperties& other) = default;
cQTreeViewProperties& cQTreeViewProperties::operator=(const cQTreeViewProperties& other) = default;
cQTreeViewProperties::~cQTreeViewProperties() = default;

kstd::cAsciiString cQTreeViewProperties::staticTypeName() { return "TreeView"; }

kstd::cAsciiString cQTreeViewProperties::typeName() const { return staticTypeName(); }

void cQTreeViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mModel.tryLoad(d);
        mTranslateItems.tryLoad(d);
        cDVStdWidgetViewProperties::load(d);
        mShowHeader.tryLoad(d);
        mRootIsDecorated.tryLoad(d);
        mSmoothScrolling.tryLoad(d);
        mIconWidth.tryLoad(d);
        mIconHeight.tryLoad(d);
        mCurrentChanged.tryLoad(d);
        mDoubleClick.tryLoad(d);
        mCurrentPath.tryLoad(d);
        mCurrentColumn.tryLoad(d);
        mSelectedColumn.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, staticTypeName());
    }
}

void cQTreeViewProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    addProperty(mTranslateItems);
    addProperty(mShowHeader);
    addProperty(mRootIsDecorated);
    addProperty(mSmoothScrolling);
    addProperty(mIconWidth);
    addProperty(mIconHeight);
    addProperty(mCurrentChanged);
    addProperty(mDoubleClick);
    addProperty(mCurrentPath);
    addProperty(mCurrentColumn);
    addProperty(mSelectedColumn);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
