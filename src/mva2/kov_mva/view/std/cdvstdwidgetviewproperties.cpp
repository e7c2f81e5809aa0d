// The common widget view property set.
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

cDVStdWidgetViewProperties::cDVStdWidgetViewProperties()
    : mVisible(1, "Visible", "View", nullptr,
               "When true the widget is visible. When false it will be hidden.", true),
      mToolTip(1, "ToolTip", "View", nullptr,
               "ToolTip which is displayed when user holds mouse cursor a bit longer.",
               kucs::cString()),
      mFocused(3, "Focused", "View", nullptr, "When true the widget has focus.", false),
      mFontHint(1, "FontHint", "View", nullptr, "Keeps the font.\nEmpty means default font.",
                nullptr),
      mFontSize(1, "FontSize", "View", nullptr, "Size of font in pixel. 0 = default size.", 0),
      mHLayout(cDVILayoutProperty::Horizontal, 0x401, "hLayout", "Layout", nullptr,
               "Horizontal layout settings."),
      mVLayout(cDVILayoutProperty::Vertical, 0x401, "vLayout", "Layout", nullptr,
               "Vertical layout settings.") {}

cDVStdWidgetViewProperties::cDVStdWidgetViewProperties(const cDVStdWidgetViewProperties& other) =
    default;
cDVStdWidgetViewProperties&
cDVStdWidgetViewProperties::operator=(const cDVStdWidgetViewProperties& other) = default;
cDVStdWidgetViewProperties::~cDVStdWidgetViewProperties() = default;

void cDVStdWidgetViewProperties::load(ksa::cAbstractDeserializer& d) {
    mVisible.tryLoad(d);
    mToolTip.tryLoad(d);
    mFocused.tryLoad(d);
    mFontHint.tryLoad(d);
    mFontSize.tryLoad(d);
    mHLayout.tryLoad(d);
    mVLayout.tryLoad(d);
}

void cDVStdWidgetViewProperties::addProperties() {
    addProperty(mVisible);
    addProperty(mToolTip);
    addProperty(mFocused);
    addProperty(mFontHint);
    addProperty(mFontSize);
    mFontSize.predefinedValues().clear();
    mFontSize.predefinedValues().append({0, "Default Size"});
    addProperty(mHLayout);
    addProperty(mVLayout);
}

} // namespace kmva
