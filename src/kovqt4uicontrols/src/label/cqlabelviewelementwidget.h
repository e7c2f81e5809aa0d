// cQLabelViewElementWidget: the element widget of the label: a text or a picture from its
// view properties, from a string or message node, from an image file a string node names,
// or from the bytes of a byte-array node; a link in its text opens a form, and its images come
// from the form folders only.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

#include <QLabel>
#include <cstdint>
#include <memory>

namespace kmva {
class cDVStdLabelViewProperties;
}

/// Bases in the frame's order: QLabel, the element view, the property watch. Borrows the
/// manager and the locale; owns the current text, its view property holders and a copy of
/// the search paths. Whichever of the text and the picture was shown last is visible. Unlike
/// the other elements it is enabled without a node. Main thread only.
class cQLabelViewElementWidget : public QLabel, public cKQ4ElementView {
    Q_OBJECT

public:
    /// The largest size that "ScaleWidth" and "ScaleHeight" offer; larger values from
    /// bound nodes count as this.
    static constexpr std::int64_t cMaxScale = 8192;

    /// Builds the element, applies its view properties and binds its node (string, message
    /// or byte array).
    cQLabelViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                             kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                             const kio::cSearchPaths& paths,
                             const kmva::cDVStdLabelViewProperties& properties);
    ~cQLabelViewElementWidget() override;

    /// Whether a link names a form the label may open: a relative name without a ".." part
    /// (backslashes count as separators), which the manager resolves against the form root
    /// and the search paths. Link texts may come from device or document data.
    [[nodiscard]] static bool isFormLink(const kucs::cString& link);

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /// A text with an access key ("&Port:") gives the focus to labelledField() once shown.
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    /// A link of the text was clicked: the form it names opens after the click
    /// (cDelayedDialogExec); a link that isFormLink refuses opens nothing.
    void sltLinkActivated(const QString& link);

private:
    /// The field this label names: the element after it in its box, else, when its box is a
    /// column beside a column of fields, the field in the same row of the next column; the
    /// first widget there that takes the focus by Tab. Null when there is none.
    [[nodiscard]] QWidget* labelledField() const;
    /// The file of a picture name in a rich text: found for a name that isFormLink accepts
    /// through the search paths or below the form root; empty for every other name.
    [[nodiscard]] kucs::cString formImage(const QString& name) const;
    /// The rich text as shown: every picture names the file formImage finds by its path,
    /// or nothing; style sheets and background pictures it names are dropped, so that Qt
    /// reads no file outside the form folders for it.
    [[nodiscard]] QString formText(const QString& text) const;
    /// Shows the current text cut to the display length (displayText; a rich text through
    /// formText), through the locale when it is the label's own text or "TranslateStringModel"
    /// is true.
    piVoid sltShowText();
    /// Shows the image in bytes scaled by "ScaleWidth" and "ScaleHeight"; empty bytes or
    /// bytes that are no image change nothing.
    void showPicture(const kstd::tArray<char>& bytes);
    /// The picture of the file that a string node names (found through the search paths,
    /// else taken as a path); the "Pixmap" picture when the name is empty or the file cannot
    /// be read.
    void showNamedPicture(const kucs::cString& name);

    kucs::cString mText;
    /// Whether mText is the label's own text ("Label"), not a string node's.
    bool mTextIsOwn = true;
    /// The message a message node holds, shown through the locale; null for other texts.
    std::unique_ptr<kucs::cLIMessage> mpMessage;
    cKQ4PropertyValue<kucs::cString> mLabel;
    cKQ4PropertyValue<bool> mStringModelIsPixmapName;
    cKQ4PropertyValue<bool> mTranslateStringModel;
    cKQ4PropertyValue<kstd::tArray<char>> mPixmap;
    cKQ4PropertyValue<bool> mScalable;
    cKQ4PropertyValue<std::int64_t> mScaleWidth;
    cKQ4PropertyValue<std::int64_t> mScaleHeight;
    cKQ4PropertyValue<bool> mWordWrap;
};
