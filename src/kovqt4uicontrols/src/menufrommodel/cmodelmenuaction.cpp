// The model menu's anchor: finds the model group, owns its entries and reports the user's
// choice.
#include "kovqt4uicontrols/src/menufrommodel/cmodelmenuaction.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/accesskeys.h"
#include "kovqt4uicontrols/src/menufrommodel/citemsfrommodel.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QMenu>
#include <string_view>

cModelMenuAction::cModelMenuAction(QMenu& parent, const cQMFMProperties& properties,
                                   kmva::cDVDataViewArgList& args,
                                   kmva::cDVAbstractDataViewMgr& mgr, kucs::cLILocale& locale)
    : QAction(&parent), mParentMenu(parent), mData(properties, locale, args, mgr) {
    setVisible(false);
    // In the menu before the entries are made: they are inserted before it.
    parent.addAction(this);
    mData.args().sigParameterChanged.connect(
        krmi::slotCall(*this, &cModelMenuAction::sltArgumentChanged), 1);
    mData.bind(*this);
    notifyViewPropertiesChanged(nullptr);
    connect(&parent, &QMenu::hovered, this, &cModelMenuAction::actionHovered);
    connect(&parent, &QMenu::triggered, this, &cModelMenuAction::actionTriggered);
    // The entries' texts come from models, without access keys.
    connect(&parent, &QMenu::aboutToShow, this, [&parent] { giveAccessKeys(parent); });
}

cModelMenuAction::~cModelMenuAction() {
    detachAllSignals();
    mpItems.reset();
}

void cModelMenuAction::dropItems() noexcept { mpItems.reset(); }

const kmva::cDMDataModel* cModelMenuAction::group() const noexcept {
    return mpItems ? &mpItems->group() : nullptr;
}

void cModelMenuAction::actionHovered(QAction* action) {
    const kstd::cAsciiString path = mData.pathOf(action);
    if (!path.empty() && path != mData.focused().value().ascii('?'))
        mData.focused().setValue(kucs::cString(path, '?'));
}

void cModelMenuAction::actionTriggered(QAction* action) {
    const kstd::cAsciiString path = mData.pathOf(action);
    if (!path.empty())
        mData.selected().setValue(kucs::cString(path, '?'));
}

void cModelMenuAction::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mData.rootModelPath().reports(changed))
        rebuild();
}

piVoid cModelMenuAction::sltArgumentChanged(const kmva::cDVDataViewArgList& /*list*/,
                                            const kstd::cAsciiString& name) {
    const kstd::cAsciiString path = mData.rootModelPath().value().ascii('?');
    // The argument is the path's first segment.
    const std::string_view whole(path.c_str(), path.length());
    const std::string_view first = whole.substr(0, whole.find('.'));
    const std::string_view changed(name.c_str(), name.length());
    if (changed.empty() || changed == whole || changed == first)
        rebuild();
    return {};
}

void cModelMenuAction::rebuild() {
    mpItems.reset();
    const kstd::cAsciiString path = mData.rootModelPath().value().ascii('?');
    if (path.empty())
        return;
    kmva::cDMDataModel* const group =
        mData.mgr().tryFindModel(path, mData.args(), kcs::cComponentAddr());
    if (group != nullptr)
        mpItems = std::make_unique<cItemsFromModel>(*this, mData, *group, mParentMenu);
}
