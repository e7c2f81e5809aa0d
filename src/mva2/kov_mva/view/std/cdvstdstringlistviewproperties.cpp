// The combo box view property set.
#include "mva2/kov_mva/view/std/cdvstdstringlistviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdStringListViewProperties::cDVStdStringListViewProperties(ViewType type)
    : mTranslateItems(1, "TranslateItems", "View", nullptr,
                      "When true all items will be used as keys in translation map. The "
                      "displayed text is the translated result.",
                      false),
      mModel(0x403, "Model", "Model", "byteArray",
             "<b>String list</b><br>The model must be a byteArray which contains the output of "
             "cSerializeBinary. You have to serialize a vector of strings to cSerializeBinary."),
      mIndex(3, "Index", "Model", "decimal", "Represents the current index.", 0), mViewType(type) {}

cDVStdStringListViewProperties::cDVStdStringListViewProperties(
    const cDVStdStringListViewProperties& other) = default;
cDVStdStringListViewProperties&
cDVStdStringListViewProperties::operator=(const cDVStdStringListViewProperties& other) = default;
cDVStdStringListViewProperties::~cDVStdStringListViewProperties() = default;

kstd::cAsciiString cDVStdStringListViewProperties::staticTypeName(ViewType type) {
    return type == ComboBox || type == ToolComboBox ? "ComboBox" : "unknown";
}

kstd::cAsciiString cDVStdStringListViewProperties::typeName() const {
    return staticTypeName(mViewType);
}

void cDVStdStringListViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        cDVStdWidgetViewProperties::load(d);
        mTranslateItems.tryLoad(d);
        mModel.tryLoad(d);
        mIndex.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "TranslateItems");
    }
}

void cDVStdStringListViewProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    addProperty(mTranslateItems);
    addProperty(mIndex);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
