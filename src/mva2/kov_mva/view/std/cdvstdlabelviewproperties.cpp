// The label view property set.
#include "mva2/kov_mva/view/std/cdvstdlabelviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdLabelViewProperties::cDVStdLabelViewProperties()
    : mLabel(1, "Label", "View", nullptr,
             "This is the label for the widget. Allowed are string models.", kucs::cString()),
      mPixmap(1, "Pixmap", "View", nullptr, "Pixmap.", cDVIPixmapProperty::tBytes()),
      mScalable(1, "Scalable", "View", nullptr,
                "When true the pixmap is scaled to size of widget. When false the size of "
                "pixmap is never touched.",
                false),
      mScaleWidth(1, "ScaleWidth", "View", nullptr,
                  "Scale pixmap width to given size in pixel. (0 means default width.) When "
                  "ScaleHeight property is default it is scaled in respect of aspect ratio.",
                  0),
      mScaleHeight(1, "ScaleHeight", "View", nullptr,
                   "Scale pixmap height to given size in pixel. (0 means default height.) When "
                   "ScaleWidth property is default it is scaled in respect of aspect ratio.",
                   0),
      mModel(0x401, "Model", "Model", "string, message, byteArray",
             "<b>The label</b><br>Connectable models are string, byteArray and message.<br>When "
             "connecting a byteArray it is interpreted as UTF8 sequence."),
      mStringModelIsPixmapName(
          1, "StringModelIsPixmapName", "View", nullptr,
          "When true the string model is used as a filename that refers a pixmap file.", false),
      mTranslateStringModel(1, "TranslateStringModel", "View", nullptr,
                            "When true the text is used as key in translation map. The "
                            "displayed text is the translated result.",
                            false),
      mWordWrap(1, "WordWrap", "View", nullptr,
                "When true a text wider than the label continues on the next line, so that a "
                "long text does not widen the form.",
                false) {}

cDVStdLabelViewProperties::cDVStdLabelViewProperties(const cDVStdLabelViewProperties& other) =
    default;
cDVStdLabelViewProperties&
cDVStdLabelViewProperties::operator=(const cDVStdLabelViewProperties& other) = default;
cDVStdLabelViewProperties::~cDVStdLabelViewProperties() = default;

kstd::cAsciiString cDVStdLabelViewProperties::staticTypeName() { return "Label"; }

kstd::cAsciiString cDVStdLabelViewProperties::typeName() const { return staticTypeName(); }

void cDVStdLabelViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        cDVStdWidgetViewProperties::load(d);
        mLabel.tryLoad(d);
        mPixmap.tryLoad(d);
        mScalable.tryLoad(d);
        mScaleWidth.tryLoad(d);
        mScaleHeight.tryLoad(d);
        mModel.tryLoad(d);
        mStringModelIsPixmapName.tryLoad(d);
        mTranslateStringModel.tryLoad(d);
        mWordWrap.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "label");
    }
}

void cDVStdLabelViewProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    addProperty(mLabel);
    addProperty(mPixmap);
    addProperty(mScalable);
    mScaleWidth.setMaximum(8192);
    mScaleWidth.predefinedValues().clear();
    mScaleWidth.predefinedValues().append({0, "Use pixmap's width (default)."});
    addProperty(mScaleWidth);
    mScaleHeight.setMaximum(8192);
    mScaleHeight.predefinedValues().clear();
    mScaleHeight.predefinedValues().append({0, "Use pixmap's height (default)."});
    addProperty(mScaleHeight);
    addProperty(mStringModelIsPixmapName);
    addProperty(mTranslateStringModel);
    addProperty(mWordWrap);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
