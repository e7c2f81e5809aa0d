// The edited form: its element tree, its file, and how both are read and written.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cformdocument.h"

#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/ctextparseexception.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqkmvformdialog.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cformdesignerexceptions.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"

namespace {

constexpr const char* cFormDocumentModule =
    "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cformdocument";

/// Writes the collecting slot's line for item and each of its descendants.
void visitForTranslations(const cQAbstractDialogLayoutItem& item) {
    kpi::debugLine(cFormDocumentModule, __LINE__,
                   "TODO: Add translation keys for propertis by default...");
    for (const cQAbstractDialogLayoutItem* const child : item.children())
        visitForTranslations(*child);
}

} // namespace

cFormDocument::cFormDocument(cElementRegistry& registry, cQKMVFormDialog& page)
    : mRegistry(registry), mPage(page),
      mpRoot(new cQDialogLayoutRootItem(&registry.dataViewMgr())) {
    page.sigCollectTranslations.connect(
        krmi::slotCall(*this, &cFormDocument::sltCollectTranslations), 1);
}

cFormDocument::~cFormDocument() = default;

kstd::cAsciiString cFormDocument::formType() const {
    switch (mpRoot->targetKind()) {
    case 1:
        return "Dialog";
    case 2:
        return "Menu";
    case 3:
        return "ToolBar";
    default:
        return kstd::cAsciiString();
    }
}

void cFormDocument::newDocument() {
    kstd::tAutoPtr<cQDialogLayoutRootItem> root(
        new cQDialogLayoutRootItem(&mRegistry.dataViewMgr()));
    mFileName = kucs::cString();
    mpRoot.swap(root);
    mPage.resetFormInfo();
}

void cFormDocument::loadDocument(const kucs::cString& file, bool tolerant,
                                 kstd::tList<kstd::cAsciiString>* skipped) {
    kstd::tAutoPtr<ksa::cAbstractDeserializer> d;
    try {
        d = mRegistry.dataViewMgr().moduleMgr().coreExtensions().createDeserializer("XML-Config",
                                                                                    file);
    } catch (const kstd::cAbstractException& e) {
        // Text the reader cannot parse: the file is no form file at all. The parser's own
        // words go to the debug output only.
        for (const kstd::cAbstractException* link = &e; link != nullptr; link = link->history())
            if (const auto* const parse = dynamic_cast<const kstd::cTextParseException*>(link)) {
                kucs::cString reason;
                e.createMessage(reason, kucs::cString(": "), 1, nullptr);
                kpi::debugLine(cFormDocumentModule, __LINE__, "Form ", file.ascii('?'),
                               " not read: ", reason.ascii('?'));
                cFormDesignerExceptions::throwNoXml(file, parse->row());
            }
        throw;
    }
    d->setPreferNoLabels(false);
    // XML of another kind (a settings or window file) holds neither: it is no form, and
    // saving it as one would replace it.
    const bool form = d->tryFindLabel("FormInfo") || d->tryFindLabel("ViewElement");
    if (!form)
        cFormDesignerExceptions::throwNotAFormFile(file);
    d->rewind();
    kstd::tAutoPtr<cQDialogLayoutRootItem> root(
        new cQDialogLayoutRootItem(&mRegistry.dataViewMgr()));
    const cQKMVFormDialog::cFormInfo info = cQKMVFormDialog::readFormInfo(*d);
    mRegistry.loadElements(*root, nullptr, *d, tolerant, skipped);
    kucs::cString name(file);
    mPage.applyFormInfo(info);
    mpRoot.swap(root);
    mFileName.swap(name);
    mPage.updateTranslationList();
    mPage.setFormType(formType());
}

void cFormDocument::saveDocument() {
    const kstd::tAutoPtr<ksa::cAbstractSerializer> s =
        mRegistry.dataViewMgr().moduleMgr().coreExtensions().createSerializer("XML-Config", "Form");
    s->setPreferNoLabels(false);
    mPage.updateTranslationList();
    mPage.setFormType(formType());
    mPage.storeFormInfo(*s);
    mpRoot->clearDebugInfo();
    for (const cQAbstractDialogLayoutItem* const element : mpRoot->children())
        mRegistry.storeElement(*element, *s);
    s->storeToFile(mFileName);
    mPage.formInfoSaved();
}

void cFormDocument::replaceElements(ksa::cAbstractDeserializer& d) {
    kstd::tAutoPtr<cQDialogLayoutRootItem> root(
        new cQDialogLayoutRootItem(&mRegistry.dataViewMgr()));
    mRegistry.loadElements(*root, nullptr, d, false);
    mpRoot.swap(root);
}

piVoid cFormDocument::sltCollectTranslations(kstd::tList<kstd::cAsciiString>&) {
    visitForTranslations(*mpRoot);
    return {};
}
