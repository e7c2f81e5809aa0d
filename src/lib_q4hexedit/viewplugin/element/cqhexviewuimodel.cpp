// The hex view's command model.
#include "lib_q4hexedit/viewplugin/element/cqhexviewuimodel.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4focusreturn.h"
#include "lib_q4hexedit/cabstractdataviewlayout.h"
#include "lib_q4hexedit/cdatapresenter.h"
#include "lib_q4hexedit/cdataviewcontentwidget.h"
#include "lib_q4hexedit/cdataviewstate.h"
#include "lib_q4hexedit/hexeditdebug.h"
#include "lib_q4hexedit/viewplugin/element/cqhexgotodialog.h"
#include "lib_q4hexedit/viewplugin/element/cqhexviewelementwidget.h"
#include "lib_vmm/cabstractvm.h"

#include <QDialog>
#include <string>
#include <utility>

namespace {

[[noreturn]] void throwHexViewRuntime(kucs::cLIMessage message) {
    throw kstd::cRuntimeException(std::move(message), nullptr, 0);
}

} // namespace

cQHexViewUIModel::cQHexViewUIModel(cQHexViewElementWidget& widget, std::int64_t organization)
    : mWidget(widget), mModel("HexEdit"), mSelectAll("selectAll"), mUnmapAll("unmapAll"),
      mUnmapSelection("unmapSelection"), mViewOrganization("viewOrganization", organization),
      mDynamicLayout("dynamicLayout"), mGoto("goto"), mGotoAddress("gotoAddress", 0),
      mGotoZero("gotoZero"), mGotoFirstMapped("gotoFirstMapped"),
      mGotoLastMapped("gotoLastMapped") {
    mModel.addNode(mSelectAll);
    mModel.addNode(mUnmapAll);
    mModel.addNode(mUnmapSelection);
    mModel.addNode(mViewOrganization);
    mModel.addNode(mDynamicLayout);
    mModel.addNode(mGoto);
    mModel.addNode(mGotoAddress);
    mModel.addNode(mGotoZero);
    mModel.addNode(mGotoFirstMapped);
    mModel.addNode(mGotoLastMapped);
    mSelectAll.sigChanged().connect(krmi::slotCall(*this, &cQHexViewUIModel::sltSelectAll), 1);
    mUnmapAll.sigChanged().connect(krmi::slotCall(*this, &cQHexViewUIModel::sltUnmapAll), 1);
    mUnmapSelection.sigChanged().connect(
        krmi::slotCall(*this, &cQHexViewUIModel::sltUnmapSelection), 1);
    mViewOrganization.sigChanged().connect(
        krmi::slotCall(*this, &cQHexViewUIModel::sltOrgChanged), 1);
    mDynamicLayout.sigChanged().connect(
        krmi::slotCall(*this, &cQHexViewUIModel::sltDynamicLayout), 1);
    mGoto.sigChanged().connect(krmi::slotCall(*this, &cQHexViewUIModel::sltGoto), 1);
    mGotoAddress.sigChanged().connect(krmi::slotCall(*this, &cQHexViewUIModel::sltGotoAddress),
                                      1);
    mGotoZero.sigChanged().connect(krmi::slotCall(*this, &cQHexViewUIModel::sltGotoZero), 1);
    mGotoFirstMapped.sigChanged().connect(
        krmi::slotCall(*this, &cQHexViewUIModel::sltGotoFirstMapped), 1);
    mGotoLastMapped.sigChanged().connect(
        krmi::slotCall(*this, &cQHexViewUIModel::sltGotoLastMapped), 1);
    sltOrgChanged();
    sltDynamicLayout();
}

cQHexViewUIModel::~cQHexViewUIModel() = default;

kstd::tAutoPtr<cAbstractDataViewLayout> cQHexViewUIModel::createTemplate() {
    cDataViewContext& context = mWidget.contentWidget().context();
    const std::int64_t organization = mViewOrganization.object();
    switch (organization) {
    case 0:
        return kstd::tAutoPtr<cAbstractDataViewLayout>(new cDataViewLayoutHex8(context));
    case 1:
        return kstd::tAutoPtr<cAbstractDataViewLayout>(new cDataViewLayoutHex16LE(context));
    case 10:
        return kstd::tAutoPtr<cAbstractDataViewLayout>(new cDataViewLayoutJedec1(context));
    default:
        break;
    }
    kucs::cLIMessage message;
    message << "$KTR$Invalid value for hex edit view organization (%d%)!" << organization;
    throwHexViewRuntime(std::move(message));
}

piVoid cQHexViewUIModel::sltSelectAll() {
    mWidget.contentWidget().selectAll();
    return {};
}

piVoid cQHexViewUIModel::sltUnmapAll() {
    cDataViewContentWidget& content = mWidget.contentWidget();
    // A read-only view keeps its buffer.
    if (content.state().buffer && !mWidget.isReadOnly()) {
        content.state().buffer->unmapAll();
        content.update();
    }
    return {};
}

piVoid cQHexViewUIModel::sltUnmapSelection() {
    if (mWidget.contentWidget().state().buffer) {
        kucs::cLIMessage message;
        message << "$KTR$UnmapSelection not implemented yet.!";
        throwHexViewRuntime(std::move(message));
    }
    return {};
}

piVoid cQHexViewUIModel::sltOrgChanged() {
    const std::string line =
        "cQHexViewUIModel::sltOrgChanged(): " + std::to_string(mViewOrganization.object());
    q4hexedit::debugLine(__FILE_NAME__, __LINE__, line.c_str());
    cDataViewContentWidget& content = mWidget.contentWidget();
    const std::uint32_t address = content.context().cursorPosition().address();
    kstd::tAutoPtr<cAbstractDataViewLayout> layoutTemplate = createTemplate();
    content.setTemplate(layoutTemplate);
    const std::uint32_t cb = content.cellBytes();
    content.moveCursor(cDataPosition(address / cb * cb, 0), cDataPresenter::DataCell, false);
    content.update();
    return {};
}

piVoid cQHexViewUIModel::sltDynamicLayout() {
    return {}; // the layouts always round the columns down to a power of two
}

piVoid cQHexViewUIModel::sltGoto() {
    cDataViewContentWidget& content = mWidget.contentWidget();
    if (!content.state().buffer)
        return {};
    const std::uint32_t cellBytes = content.cellBytes();
    std::uint32_t cell = content.context().cursorPosition().address() / cellBytes;
    if (cell == 0)
        cell = content.firstCell();
    std::uint32_t bufferLast = 0;
    (void)viewLastAddress(content.state().buffer, bufferLast);
    // Declared first: the focus returns to the view after the dialog has gone.
    const cKQ4FocusReturn focus;
    cQHexGotoDialog dialog(&mWidget, mWidget.liLocale(), cell, content.lastAddress() / cellBytes,
                           content.lastAddress() == bufferLast);
    if (dialog.exec() == QDialog::Accepted)
        mGotoAddress = static_cast<std::int64_t>(dialog.cell());
    return {};
}

piVoid cQHexViewUIModel::sltGotoAddress() {
    cDataViewContentWidget& content = mWidget.contentWidget();
    const auto cell = static_cast<std::uint64_t>(mGotoAddress.object());
    const std::uint64_t address = cell * content.cellBytes();
    // No further than the buffer's last cell.
    const std::uint32_t last = content.lastAddress();
    content.moveCursor(cDataPosition(address > last ? last / content.cellBytes() *
                                                          content.cellBytes()
                                                    : static_cast<std::uint32_t>(address),
                                     0),
                       cDataPresenter::DataCell, false);
    content.update();
    return {};
}

piVoid cQHexViewUIModel::sltGotoZero() {
    mWidget.contentWidget().moveCursor(cDataPosition(0, 0), cDataPresenter::DataCell, false);
    return {};
}

piVoid cQHexViewUIModel::sltGotoFirstMapped() {
    cDataViewContentWidget& content = mWidget.contentWidget();
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    if (content.state().buffer && content.state().buffer->calcLimits(lowest, highest))
        content.moveCursor(cDataPosition(lowest, 0), cDataPresenter::DataCell, true);
    return {};
}

piVoid cQHexViewUIModel::sltGotoLastMapped() {
    cDataViewContentWidget& content = mWidget.contentWidget();
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    if (content.state().buffer && content.state().buffer->calcLimits(lowest, highest))
        content.moveCursor(cDataPosition(highest, 0), cDataPresenter::DataCell, true);
    return {};
}
