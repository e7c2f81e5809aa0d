// cQHexViewElementWidget: the form element "HexEdit": a hex editor bound to a buffer node
// (physical or logical) and, through a second element view, to an attribute buffer node,
// driven by its command model "HexEdit".
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "lib_q4hexedit/cdatavieweditorwidget.h"
#include "lib_q4hexedit/viewplugin/element/cdvhexviewproperties.h"
#include "mva2/kov_mva/view/cdvabstractmodelelementview.h"

#include <cstdint>
#include <memory>

class cAbstractVM;
class cQHexViewElementWidget;
class cQHexViewUIModel;

namespace kmva {

class cDMVMMLogical;
class cDMVMMPhysical;

/// The element view of "ModelAttribute": a physical buffer node whose bytes pick the
/// highlight of the shown bytes. Borrows the element widget it serves.
class cHexViewAttributeBufferModelElement : public cDVAbstractModelElementView {
public:
    cHexViewAttributeBufferModelElement(const cDMDataModelDescriptor& desc,
                                        cDVDataViewArgList& args, cDVAbstractDataViewMgr& mgr,
                                        cQHexViewElementWidget& widget);
    ~cHexViewAttributeBufferModelElement() override;
    /// The bound attribute buffer, or null.
    [[nodiscard]] cAbstractVM* buffer() const;

protected:
    void nodeValid(cAbstractNodeUI& node) override;
    /// Releases the node view and makes the content widget forget the attribute buffer at
    /// once (it may be gone already).
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;

private:
    std::unique_ptr<cDMVMMPhysical> mpPhysical;
    cQHexViewElementWidget& mWidget;
};

} // namespace kmva

/// Bases in the frame's order: the editor widget, the element view, the property watch.
/// Owns its properties, node views, attribute element and command model. While it has the
/// keyboard focus, the application's global argument "currentHexEdit" names its command
/// model; it unbinds that argument when it goes. Main thread only.
class cQHexViewElementWidget : public cDataViewEditorWidget, public cKQ4ElementView {
    Q_OBJECT
public:
    cQHexViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                           kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                           const kio::cSearchPaths& paths,
                           const kmva::cDVHexViewProperties& properties);
    ~cQHexViewElementWidget() override;

    [[nodiscard]] cQHexViewUIModel& commandModel() const noexcept { return *mpUIModel; }
    /// Re-attaches the content widget to the bound buffers (cell 0, the cursor address kept).
    void nodeValueChanged() override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodePropertiesChanged() override;
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;
    /// Right button: the popup menu; else the editor's handling.
    void mousePressEvent(QMouseEvent* event) override;
    /// From the keyboard (Menu key): the popup menu at the cursor's cell; the mouse's
    /// request is served by mousePressEvent.
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// Ctrl+O, Ctrl+S and Ctrl+Shift+S belong to the view: they run its buffer's load dialog,
    /// its save into its file (the save-as dialog while it has none) and its save-as
    /// dialog; Shift+F10 opens the popup menu as the Menu key does.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// The popup menu "HexEditPopUp" with "HexEdit" and, when found, "thisBuffer".
    void showPopup();
    /// showPopup below the cell of the cursor (the view's middle without one).
    void showPopupAtCursor();
    /// The control model of the bound buffer ("<name>Ctrl" beside it), or null.
    [[nodiscard]] kmva::cDMDataModel* bufferControl();
    /// The node of the buffer's control model named name, fired later; false without it.
    bool fireBufferControl(const char* name);

    kmva::cDVHexViewProperties mProperties;
    std::unique_ptr<kmva::cDMVMMLogical> mpLogical;
    std::unique_ptr<kmva::cDMVMMPhysical> mpPhysical;
    std::unique_ptr<kmva::cHexViewAttributeBufferModelElement> mpAttribute;
    std::unique_ptr<cQHexViewUIModel> mpUIModel;
    cKQ4PropertyValue<std::int64_t> mOrganization;
    /// The addresses shown from 0; 0 or less: all the buffer has.
    cKQ4PropertyValue<std::int64_t> mSize;
    /// Whether this view bound "currentHexEdit".
    bool mbCurrent = false;
};
