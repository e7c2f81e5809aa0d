// The string view property set.
#include "mva2/kov_mva/view/std/cdvstdstringviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdStringViewProperties::cDVStdStringViewProperties(ViewType type)
    : mModel(0x403, "Model", "Model", "string", "The model."),
      mSubmitImmediately(1, "SubmitImmediately", "View", nullptr,
                         "When true we submit value whenever user changes the view. (For "
                         "example presses a key.)",
                         false),
      mIsUTF8(1, "IsUTF8", "View", nullptr, "When true utf8 is suspected as string encoding.",
              false),
      mContextMenu(1, "ContextMenu", "View", nullptr,
                   "The name of a file which is launched as context menu.", kucs::cString()),
      mShortCut(1, "ShortCut", "View", nullptr, "Keyboard shortcut.", nullptr),
      mTranslateText(1, "TranslateText", "View", nullptr,
                     "When true the text is used as key in translation map. The displayed text "
                     "is the translated result.",
                     // The string browser translates unless its form says otherwise.
                     type == StringBrowser),
      mViewType(type) {}

cDVStdStringViewProperties::cDVStdStringViewProperties(const cDVStdStringViewProperties& other) =
    default;
cDVStdStringViewProperties&
cDVStdStringViewProperties::operator=(const cDVStdStringViewProperties& other) = default;
cDVStdStringViewProperties::~cDVStdStringViewProperties() = default;

kstd::cAsciiString cDVStdStringViewProperties::staticTypeName(ViewType type) {
    switch (type) {
    case LineEdit:
        return "LineEdit";
    case StringBrowser:
        return "StringBrowser";
    }
    return "unknown";
}

bool cDVStdStringViewProperties::isCompatibleTypeString(const kstd::cAsciiString& type) {
    return type == "std-string";
}

kstd::cAsciiString cDVStdStringViewProperties::typeName() const {
    return staticTypeName(mViewType);
}

void cDVStdStringViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        cDVStdWidgetViewProperties::load(d);
        mModel.tryLoad(d);
        mSubmitImmediately.tryLoad(d);
        mIsUTF8.tryLoad(d);
        mContextMenu.tryLoad(d);
        mShortCut.tryLoad(d);
        mTranslateText.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "string view");
    }
}

void cDVStdStringViewProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    if (mViewType == LineEdit) {
        addProperty(mSubmitImmediately);
        addProperty(mContextMenu);
    } else if (mViewType == StringBrowser) {
        addProperty(mContextMenu);
        addProperty(mTranslateText);
    }
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
