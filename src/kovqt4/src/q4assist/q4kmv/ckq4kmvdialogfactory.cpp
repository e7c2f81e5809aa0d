// The dialog builder: a form widget and its element tree from a form of type Dialog.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4exceptions.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4formentries.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "mva2/kov_mva/view/cdvforminfo.h"

cKQ4KMVDialogFactory::cKQ4KMVDialogFactory(cKQ4KMVDataViewMgr& mgr,
                                           const kio::cSearchPaths* paths) noexcept
    : mMgr(mgr), mpPaths(paths) {}

cKQ4KMVDialogFactory::cKQ4KMVDialogFactory(const cKQ4KMVDialogFactory& other) noexcept = default;

cKQ4KMVDialogFactory::~cKQ4KMVDialogFactory() = default;

kstd::tAutoPtr<cKQ4AppWidget> cKQ4KMVDialogFactory::createDialog(QWidget* parent,
                                                                 kmva::cDVDataViewArgList& args,
                                                                 ksa::cAbstractDeserializer& form,
                                                                 cKQ4AppWidget* parentForm) {
    kstd::tAutoPtr<cKQ4AppWidget> widget(new cKQ4AppWidget(parent));
    widget->setAutoFillBackground(true);
    widget->setObjectName(QStringLiteral("/"));
    const kmva::cDVFormInfo info(form);
    cKQ4AppWidget& root = parentForm != nullptr ? *parentForm : *widget;
    if (parentForm != nullptr)
        widget->setCloseAllowed(false);
    kucs::cLIMessage title;
    title << info.name();
    widget->setTitle(title);
    cKQ4KMVDialogViewItemData item(root, widget.get(), nullptr, widget->liLocale(), mpPaths);
    unsigned int depth = 0;
    if (info.type() == kmva::cDVFormInfo::Dialog) {
        form.findLabel(cKQ4FormEntries::viewElementLabel());
        createElementsRecursive(item, args, form, depth);
    }
    if (&root != widget.get())
        widget->sigDeployForm.connect(krmi::slotCall(root, &cKQ4AppWidget::sltDelegatedFormDeploy),
                                      1);
    return widget;
}

void cKQ4KMVDialogFactory::createElementsRecursive(cKQ4KMVDialogViewItemData& item,
                                                   kmva::cDVDataViewArgList& args,
                                                   ksa::cAbstractDeserializer& form,
                                                   unsigned int& depth) {
    const cKQ4FormEntries::cLevel level(depth);
    if (depth > cMaxDepth)
        cKQ4Exceptions::throwDialogTooDeep(cMaxDepth);
    while (!form.eoc()) {
        ksa::cContext entry(form.getContext(nullptr));
        form.findLabel(cKQ4FormEntries::elementLabel());
        const kstd::cAsciiString type = form.getNextContextTypeName();
        ksa::cContext properties(form.getContext(nullptr));
        kstd::cAsciiString name;
        if (form.tryFindLabel(cKQ4FormEntries::debugInfoLabel()))
            form.load(name);
        createExternalElement(item, type, args, form, depth, name);
        properties.release();
        entry.release();
    }
}

void cKQ4KMVDialogFactory::createExternalElement(
    cKQ4KMVDialogViewItemData& item, const kstd::cAsciiString& type, kmva::cDVDataViewArgList& args,
    ksa::cAbstractDeserializer& form, unsigned int& depth, const kstd::cAsciiString& name) {
    const cKQ4KMVAbstractMVItemFactory& factory = mMgr.dataViewElementExtension(type);
    const unsigned int kind = factory.structureType();
    if (kind > 6)
        return;
    if (kind == 2 || kind == 3) {
        item.setDebugInfo(name);
        factory.create(item, mMgr, args, form);
        return;
    }
    cKQ4KMVDialogViewItemData inner(item);
    inner.setDebugInfo(name);
    factory.create(inner, mMgr, args, form);
    if (form.tryFindLabel(cKQ4FormEntries::viewElementLabel()))
        createElementsRecursive(inner, args, form, depth);
    form.rewind();
    factory.fixupViewData(inner, form);
}
