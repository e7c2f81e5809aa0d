// The model assignment menu: the nodes that the form parameters reach, as menu entries.
#include "kovqt4components/src/q4kmvdialogeditor/qkmvmodelmenu/cqkmvmodelmenu.h"

#include "kov_core/pi/debugline.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/menuaccesskeys.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

constexpr const char* cQKMVModelMenuModule =
    "kovqt4components/src/q4kmvdialogeditor/qkmvmodelmenu/cqkmvmodelmenu";

QString tr(const char* text) { return QCoreApplication::translate("cQKMVModelMenu", text); }

/// Adds a disabled heading and a separator.
void addHeading(QMenu& menu, const char* text) {
    menu.addAction(tr(text))->setEnabled(false);
    menu.addSeparator();
}

} // namespace

cQKMVModelMenu::cQKMVModelMenu(const kstd::cAsciiString& key, QMenu* parent,
                               kmva::cDVAbstractDataViewMgr* mgr,
                               const kmva::cDVDataViewArgList* args)
    : mpMgr(mgr), mpArgs(args), mKey(key) {
    mpSubMenu = parent->addMenu(tr("Assign to &model"));
    buildMenu(mpSubMenu);
}

cQKMVModelMenu::~cQKMVModelMenu() = default;

void cQKMVModelMenu::buildMenu(QMenu* menu) {
    addHeading(*menu, QT_TR_NOOP("Model Parameter"));
    mKeySets.setGuardMode(tKeySets::DeleteObject);
    QString keys;
    for (const kmva::cDVDataViewArgList::cArgument* const argument : mpArgs->arguments()) {
        QMenu* const parameterMenu =
            menu->addMenu(kformdesigner::withAccessKey(qstr(argument->parameterName()), keys));
        addHeading(*parameterMenu, QT_TR_NOOP("Model Elements"));
        if (kmva::cDMDataModel* const model = argument->hasDM()) {
            addModelElements(model, argument, parameterMenu, &mKeySets, kstd::cAsciiString());
        } else if (argument->isSet()) {
            kpi::debugLine(cQKMVModelMenuModule, __LINE__, "** cQKMVModelMenu::buildMenu **");
            kpi::debugLine(cQKMVModelMenuModule, __LINE__, " Prm: ", argument->parameterName());
            kpi::debugLine(cQKMVModelMenuModule, __LINE__, " Mdl: ", argument->modelName());
            if (kmva::cDMDataModel* const found =
                    mpMgr->root().tryFindModel(argument->modelName(), argument->location()))
                addModelElements(found, argument, parameterMenu, &mKeySets, kstd::cAsciiString());
        }
    }
}

void cQKMVModelMenu::addModelElements(kmva::cDMDataModel* model,
                                      const kmva::cDVDataViewArgList::cArgument* argument,
                                      QMenu* menu, tKeySets* keySets, kstd::cAsciiString prefix) {
    // Sub-models and nodes share the menu's access keys.
    QString keys;
    for (kmva::cDMDataModel* const sub : model->lstModels()) {
        kstd::cAsciiString subPrefix(prefix);
        subPrefix += sub->name();
        subPrefix += ".";
        addModelElements(sub, argument,
                         menu->addMenu(kformdesigner::withAccessKey(qstr(sub->name()), keys)),
                         keySets, subPrefix);
    }
    if (!model->lstModels().empty())
        menu->addSeparator();
    for (kmva::cAbstractNodeUI* const node : model->lstNodes()) {
        kstd::tAutoPtr<tModelKeySet> set(new tModelKeySet);
        set->action = menu->addAction(kformdesigner::withAccessKey(qstr(node->name()), keys));
        set->parameterName = argument->parameterName();
        set->elementPath = prefix;
        set->elementPath += node->name();
        (void)keySets->guardedInsert(keySets->end(), set);
    }
}

QAction* cQKMVModelMenu::processAction(QAction* action) {
    if (action == nullptr)
        return nullptr;
    for (const tModelKeySet* const set : mKeySets) {
        if (set->action == action) {
            sigLocationSelected(mKey, set->parameterName, set->elementPath);
            return nullptr;
        }
    }
    return action;
}
