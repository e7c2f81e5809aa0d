// The hex view's element widget and its attribute element.
#include "lib_q4hexedit/viewplugin/element/cqhexviewelementwidget.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/pi/csystem.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "lib_q4hexedit/cdataviewcontentwidget.h"
#include "lib_q4hexedit/cdataviewstate.h"
#include "lib_q4hexedit/viewplugin/element/cqhexviewuimodel.h"
#include "lib_q4hexedit/viewplugin/element/cuimnuhexeditdeserializer.h"
#include "lib_vmmmva/cdmvmmlogical.h"
#include "lib_vmmmva/cdmvmmphysical.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <string_view>

namespace kmva {

cHexViewAttributeBufferModelElement::cHexViewAttributeBufferModelElement(
    const cDMDataModelDescriptor& desc, cDVDataViewArgList& args, cDVAbstractDataViewMgr& mgr,
    cQHexViewElementWidget& widget)
    : cDVAbstractModelElementView(desc, args, mgr), mWidget(widget) {}

cHexViewAttributeBufferModelElement::~cHexViewAttributeBufferModelElement() = default;

cAbstractVM* cHexViewAttributeBufferModelElement::buffer() const {
    return mpPhysical ? &mpPhysical->object() : nullptr;
}

void cHexViewAttributeBufferModelElement::nodeValid(cAbstractNodeUI& node) {
    if (node.typeName() == "cVMMPhysical")
        mpPhysical = std::make_unique<cDMVMMPhysical>(node);
    mWidget.nodeValueChanged();
}

void cHexViewAttributeBufferModelElement::nodeInvalid() {
    mWidget.contentWidget().attributesInvalid();
    mpPhysical.reset();
}

void cHexViewAttributeBufferModelElement::nodeValueChanged() {
    mWidget.nodeValueChanged();
}

void cHexViewAttributeBufferModelElement::nodePropertiesChanged() {}

} // namespace kmva

cQHexViewElementWidget::cQHexViewElementWidget(QWidget* parent,
                                               kmva::cDVAbstractDataViewMgr& mgr,
                                               kmva::cDVDataViewArgList& args,
                                               kucs::cLILocale& locale,
                                               const kio::cSearchPaths& paths,
                                               const kmva::cDVHexViewProperties& properties)
    : cDataViewEditorWidget(parent),
      cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths),
      mProperties(properties) {
    createWidgetProperties(*this, mProperties);
    mpAttribute = std::make_unique<kmva::cHexViewAttributeBufferModelElement>(
        mProperties.mModelAttribute.value(), args, mgr, *this);
    contentWidget().hideCursor();
    mpUIModel = std::make_unique<cQHexViewUIModel>(*this, mProperties.mOrganization.value());
    // The size first, so that the buffer is shown within it from the start.
    bindProperty(mSize, mProperties.mSize);
    probe();
    mpAttribute->probe();
    bindProperty(mOrganization, mProperties.mOrganization);
    notifyViewPropertiesChanged(nullptr);
}

cQHexViewElementWidget::~cQHexViewElementWidget() {
    if (mbCurrent) {
        try {
            kmva::cDVDataViewArgList& globals = kpi::system().app().globalKMVArgList();
            const kmva::cDVDataViewArgList::cArgument* current =
                globals.tryFindParameter("currentHexEdit");
            if (current && current->hasDM() == &mpUIModel->model())
                globals.unsetParameter("currentHexEdit");
        } catch (...) {
            // no application any more: nothing names the model
        }
    }
    contentWidget().detach();
    mpAttribute.reset();
}

void cQHexViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    if (node.typeName() == "cVMMLogical")
        mpLogical = std::make_unique<kmva::cDMVMMLogical>(node);
    else if (node.typeName() == "cVMMPhysical")
        mpPhysical = std::make_unique<kmva::cDMVMMPhysical>(node);
    nodeValueChanged();
    nodePropertiesChanged(); // a node disabled before binding makes the view read-only
}

void cQHexViewElementWidget::nodeInvalid() {
    contentWidget().detach();
    mpLogical.reset();
    mpPhysical.reset();
    nodeValueChanged();
    nodePropertiesChanged();
}

void cQHexViewElementWidget::nodeValueChanged() {
    kstd::tAutoPtr<cAbstractDataViewLayout> layoutTemplate = mpUIModel->createTemplate();
    cDataViewState state;
    if (mpLogical)
        state.buffer = &mpLogical->object();
    if (mpPhysical)
        state.buffer = &mpPhysical->object();
    state.attributeBuffer = mpAttribute ? mpAttribute->buffer() : nullptr;
    state.size = static_cast<std::uint64_t>(std::max<std::int64_t>(mSize.value(), 0));
    cDataViewContentWidget& content = contentWidget();
    if (state.buffer && state.buffer->logicalSize() != 0)
        content.attach(state, layoutTemplate);
    else
        content.detach();
    content.update();
    repaint();
}

void cQHexViewElementWidget::nodePropertiesChanged() {
    const bool editable = (!mpPhysical || mpPhysical->basicProperties().isEnabled()) &&
                          (!mpLogical || mpLogical->basicProperties().isEnabled());
    setReadOnly(!editable);
}

void cQHexViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (!mpUIModel)
        return;
    if (changed != nullptr && mSize.reports(changed))
        nodeValueChanged();
    if (mOrganization.reports(changed))
        mpUIModel->viewOrganization() = mOrganization.value();
}

void cQHexViewElementWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        cDataViewEditorWidget::mousePressEvent(event);
        return;
    }
    try {
        showPopup();
    } catch (...) {
        handleUiException("cQHexViewElementWidget::mousePressEvent");
    }
}

void cQHexViewElementWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() != QContextMenuEvent::Keyboard)
        return;
    try {
        showPopupAtCursor();
    } catch (...) {
        handleUiException("cQHexViewElementWidget::contextMenuEvent");
    }
}

void cQHexViewElementWidget::showPopupAtCursor() {
    cDataViewContentWidget& content = contentWidget();
    const QRect cell = content.cursorRect();
    const QPoint at = cell.isEmpty() ? content.rect().center() : cell.bottomLeft();
    if (auto* const qtViews = dynamic_cast<cKQ4KMVDataViewMgr*>(&viewMgr()))
        qtViews->setMenuPosition(content.mapToGlobal(at));
    showPopup();
}

namespace {

/// Whether key is Shift+F10, which asks for the popup menu as the Menu key does.
bool isMenuKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
}

/// Whether key is Ctrl+G, which opens the go-to dialog.
bool isGotoKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_G && key.modifiers() == Qt::ControlModifier;
}

/// The buffer control node Ctrl+O, Ctrl+S or Ctrl+Shift+S runs, else null. Ctrl+S runs
/// "save", which falls back to the save-as dialog while the buffer has no file.
const char* bufferShortcutNode(const QKeyEvent& key) {
    if (key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && key.key() == Qt::Key_S)
        return "saveAsDialog";
    if (key.modifiers() != Qt::ControlModifier)
        return nullptr;
    if (key.key() == Qt::Key_O)
        return "loadFromFileDialog";
    if (key.key() == Qt::Key_S)
        return "save";
    return nullptr;
}

} // namespace

bool cQHexViewElementWidget::event(QEvent* event) {
    // The view's own keys win over shortcuts of the windows around it.
    if (event->type() == QEvent::ShortcutOverride &&
        (bufferShortcutNode(*static_cast<QKeyEvent*>(event)) != nullptr ||
         isMenuKey(*static_cast<QKeyEvent*>(event)) ||
         isGotoKey(*static_cast<QKeyEvent*>(event)))) {
        event->accept();
        return true;
    }
    return cDataViewEditorWidget::event(event);
}

void cQHexViewElementWidget::keyPressEvent(QKeyEvent* event) {
    try {
        if (const char* const node = bufferShortcutNode(*event)) {
            event->accept();
            // "save" is disabled while no file is attached: the save-as dialog asks for one.
            if (!fireBufferControl(node) && std::string_view(node) == "save")
                (void)fireBufferControl("saveAsDialog");
            return;
        }
        if (isMenuKey(*event)) {
            event->accept();
            showPopupAtCursor();
            return;
        }
        if (isGotoKey(*event) && (mpPhysical || mpLogical)) {
            event->accept();
            mpUIModel->gotoNode() = piVoid();
            return;
        }
    } catch (...) {
        handleUiException("cQHexViewElementWidget::keyPressEvent");
        return;
    }
    cDataViewEditorWidget::keyPressEvent(event);
}

kmva::cDMDataModel* cQHexViewElementWidget::bufferControl() {
    kmva::cAbstractNodeUI* node = nullptr;
    if (mpPhysical)
        node = mpPhysical.get();
    else if (mpLogical)
        node = mpLogical.get();
    if (!node)
        return nullptr;
    kstd::cAsciiString controlName = node->name();
    controlName += "Ctrl";
    return parentModel().tryFindModel(controlName, kcs::cComponentAddr(0, 0));
}

bool cQHexViewElementWidget::fireBufferControl(const char* name) {
    kmva::cDMDataModel* const control = bufferControl();
    kmva::cAbstractNodeUI* const node =
        control ? control->tryFindNode(name, kcs::cComponentAddr(0, 0)) : nullptr;
    if (!node || !node->basicProperties().isEnabled())
        return false;
    node->submitLater();
    return true;
}

void cQHexViewElementWidget::showPopup() {
    if (!mpPhysical && !mpLogical)
        return; // nothing to offer without a buffer
    kmva::cDVDataViewArgList arguments;
    arguments.setParameter("HexEdit", mpUIModel->model());
    if (kmva::cDMDataModel* control = bufferControl())
        arguments.setParameter("thisBuffer", *control);
    cUiMnuHexEditDeserializer form;
    (void)viewMgr().executeForm(form, liLocale(), arguments, nullptr, nullptr, nullptr);
}

void cQHexViewElementWidget::focusInEvent(QFocusEvent* event) {
    try {
        kpi::system().app().globalKMVArgList().setParameter("currentHexEdit",
                                                            mpUIModel->model());
        mbCurrent = true;
    } catch (...) {
        // without an application there is nothing to name the view in
    }
    cDataViewEditorWidget::focusInEvent(event);
    contentWidget().restoreCursor();
    contentWidget().update();
}

void cQHexViewElementWidget::focusOutEvent(QFocusEvent* event) {
    cDataViewEditorWidget::focusOutEvent(event);
    contentWidget().hideCursor();
    contentWidget().update();
}
