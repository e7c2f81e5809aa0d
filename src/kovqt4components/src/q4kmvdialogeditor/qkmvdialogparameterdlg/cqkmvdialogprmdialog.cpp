// The form parameter dialog: the form parameters, their preview values and the model menu.
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/cqkmvdialogprmdialog.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tlist.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace {

constexpr const char* cQKMVDialogPrmDialogModule =
    "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/cqkmvdialogprmdialog";

QString tr(const char* text) { return QCoreApplication::translate("cQKMVDialogPrmDialog", text); }

/// Adds a disabled heading and a separator.
void addHeading(QMenu& menu, const char* text) {
    menu.addAction(tr(text))->setEnabled(false);
    menu.addSeparator();
}

/// Appends the pair of a choosable model.
void addPair(cQKMVDialogPrmDialog::tModelPairs& pairs, QAction* action,
             const kcs::cComponentAddr& location, const kstd::cAsciiString& path) {
    kstd::tAutoPtr<cQKMVDialogPrmDialog::tModelPrmKeyPair> pair(
        new cQKMVDialogPrmDialog::tModelPrmKeyPair);
    pair->action = action;
    pair->location = location;
    pair->modelPath = path;
    (void)pairs.guardedInsert(pairs.end(), pair);
}

} // namespace

cQKMVDialogPrmDialog::cQKMVDialogPrmDialog(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                           kmva::cDVDataViewArgList& args)
    : QWidget(parent), mMgr(mgr), mArgs(args) {
    sigParametersChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigPreviewArgumentAssigned.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mUi.setupUi(*this);
    sigParametersChanged.connect(
        krmi::slotCall(*this, &cQKMVDialogPrmDialog::sltUpdateParameterList), 1);
    mArgs.sigParameterChanged.connect(
        krmi::slotCall(*this, &cQKMVDialogPrmDialog::sltArgListChanged), 1);
    connect(mUi.mpBtNew, &QPushButton::clicked, this, &cQKMVDialogPrmDialog::uiBtAddParameter);
    connect(mUi.mpBtRemove, &QPushButton::clicked, this,
            &cQKMVDialogPrmDialog::uiBtRemoveParameter);
    connect(mUi.mpBtAssign, &QPushButton::clicked, this,
            &cQKMVDialogPrmDialog::uiBtAssignPreviewArg);
    connect(mUi.mpLstParamters, &QTreeWidget::itemActivated, this,
            &cQKMVDialogPrmDialog::uiNotifyItemActivated);
    connect(mUi.mpLstParamters, &QTreeWidget::currentItemChanged, this,
            &cQKMVDialogPrmDialog::uiNotifyCurrentItemChanged);
}

cQKMVDialogPrmDialog::~cQKMVDialogPrmDialog() = default;

piVoid cQKMVDialogPrmDialog::sltUpdateParameterList() {
    QTreeWidget& list = *mUi.mpLstParamters;
    QTreeWidgetItem* last = nullptr;
    {
        // Emptying the tree must not empty the field.
        const cKQ4SignalBlocker quiet(list);
        list.clear();
        for (const kmva::cDVDataViewArgList::cArgument* const argument : mArgs.arguments()) {
            QString value;
            if (!argument->isSet()) {
                value = QStringLiteral("<unset>");
            } else {
                kstd::cAsciiString text = argument->location().toString();
                text += " : ";
                text += argument->modelName();
                value = qstr(text);
            }
            last = new QTreeWidgetItem(&list, QStringList{qstr(argument->parameterName()), value});
        }
        if (last != nullptr)
            list.setCurrentItem(last);
    }
    if (last != nullptr)
        uiNotifyItemActivated(last, 0);
    return {};
}

piVoid cQKMVDialogPrmDialog::sltArgListChanged(const kmva::cDVDataViewArgList&,
                                               const kstd::cAsciiString&) {
    return sltUpdateParameterList();
}

void cQKMVDialogPrmDialog::buildModelMenu(kmva::cDVAbstractDataViewMgr& mgr,
                                          kmva::cDMDataModel& root, QMenu& menu,
                                          tModelPairs& pairs) {
    kstd::tList<tComponentModelPair> components;
    for (kmva::cDMDataModel* const model : root.lstModels()) {
        const kcs::cComponentAddr provider = model->modelProviderLocation();
        QMenu* target = nullptr;
        for (const tComponentModelPair& component : components) {
            if (component.address == provider) {
                target = component.menu;
                break;
            }
        }
        if (target == nullptr) {
            const kcs::cAbstractComponent* const component = mgr.moduleMgr().hasComponent(provider);
            if (component == nullptr) {
                kpi::debugLine(cQKMVDialogPrmDialogModule, __LINE__,
                               "** WARNING: Datamodel named \"", model->name(),
                               "\" is not assigned to a component!");
                continue;
            }
            const kstd::cAsciiString& context = component->info().context();
            kstd::cAsciiString title("\"");
            title += context.empty() ? kstd::cAsciiString("Untitled") : context;
            title += "\" (";
            title += provider.toString();
            title += " )";
            target = menu.addMenu(qstr(title));
            tComponentModelPair entry;
            entry.menu = target;
            entry.address = provider;
            components.insert(components.end(), entry);
            addHeading(*target, QT_TR_NOOP("Datamodel"));
        }
        addModelEntries(mgr, *model, *target, pairs, model->name());
    }
}

void cQKMVDialogPrmDialog::addModelEntries(kmva::cDVAbstractDataViewMgr& mgr,
                                           kmva::cDMDataModel& model, QMenu& menu,
                                           tModelPairs& pairs, const kstd::cAsciiString& path) {
    if (model.lstModels().empty()) {
        addPair(pairs, menu.addAction(qstr(model.name())), model.modelProviderLocation(), path);
        return;
    }
    QMenu* const sub = menu.addMenu(qstr(model.name()));
    for (kmva::cDMDataModel* const child : model.lstModels()) {
        kstd::cAsciiString childPath(path);
        childPath += ".";
        childPath += child->name();
        addModelEntries(mgr, *child, *sub, pairs, childPath);
    }
    sub->addSeparator();
    kstd::cAsciiString whole("Model ");
    whole += model.name();
    addPair(pairs, sub->addAction(qstr(whole)), model.modelProviderLocation(), path);
}

QAction* cQKMVDialogPrmDialog::execModelMenu(QMenu& menu) { return menu.exec(QCursor::pos()); }

void cQKMVDialogPrmDialog::uiBtAddParameter() {
    try {
        const kstd::cAsciiString name = typedName();
        if (name.empty())
            return;
        (void)mArgs.addParameter(name);
        sigParametersChanged();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQKMVDialogPrmDialog::uiBtAddParameter");
    }
}

void cQKMVDialogPrmDialog::uiBtRemoveParameter() {
    try {
        const kstd::cAsciiString name = typedName();
        if (name.empty())
            return;
        mArgs.removeParameter(name);
        sigParametersChanged();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQKMVDialogPrmDialog::uiBtRemoveParameter");
    }
}

void cQKMVDialogPrmDialog::uiBtAssignPreviewArg() {
    try {
        kstd::cAsciiString name = typedName();
        if (!name.empty() && mArgs.tryFindParameter(name) == nullptr) {
            (void)mArgs.addParameter(name);
            sigParametersChanged();
        } else {
            const QTreeWidgetItem* const current = mUi.mpLstParamters->currentItem();
            if (current == nullptr)
                return;
            name = qstr(current->text(0)).ascii('?');
        }
        const std::unique_ptr<QMenu> menu = std::make_unique<QMenu>();
        addHeading(*menu, QT_TR_NOOP("ModuleContext"));
        tModelPairs pairs;
        pairs.setGuardMode(tModelPairs::DeleteObject);
        buildModelMenu(mMgr, mMgr.root(), *menu, pairs);
        QAction* const chosen = execModelMenu(*menu);
        if (chosen == nullptr)
            return;
        for (const tModelPrmKeyPair* const pair : pairs) {
            if (pair->action == chosen) {
                mArgs.changeParameter(name, pair->location, pair->modelPath);
                sigPreviewArgumentAssigned();
                sigParametersChanged();
                return;
            }
        }
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQKMVDialogPrmDialog::uiBtAssignPreviewArg");
    }
}

void cQKMVDialogPrmDialog::uiNotifyItemActivated(QTreeWidgetItem* item, int) {
    if (item == nullptr)
        mUi.mpTxtParameter->clear();
    else
        mUi.mpTxtParameter->setText(item->text(0));
}

void cQKMVDialogPrmDialog::uiNotifyCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*) {
    uiNotifyItemActivated(current, 0);
}

kstd::cAsciiString cQKMVDialogPrmDialog::typedName() const {
    return qstr(mUi.mpTxtParameter->text()).ascii('?');
}
