// The tests' menu elements.
#include "ctestmenufactory.h"

#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuviewitemdata.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

#include <QAction>
#include <QMenu>
#include <memory>

namespace {

using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

/// The ASCII text after label, empty when there is none.
kstd::cAsciiString textOf(ksa::cAbstractDeserializer& properties, const char* label) {
    kstd::cAsciiString text;
    if (properties.tryFindLabel(label))
        properties.load(text);
    return text;
}

/// Keeps a checkable action and a bool node in step; a Qt child of the action.
class cCheckBinding : public QObject, public krmi::cConnectable {
public:
    cCheckBinding(QAction& action, kmva::cAbstractNodeUI& model)
        : QObject(&action), mAction(action), mNode(model) {
        mNode.sigChanged().connect(krmi::slotCall(*this, &cCheckBinding::sltNodeChanged), 1);
        mNode.sigInvalid().connect(krmi::slotCall(*this, &cCheckBinding::sltNodeGone), 1);
        QObject::connect(&mAction, &QAction::toggled, this, [this](bool checked) {
            if (mNode.isValid())
                mNode = checked;
        });
        sltNodeChanged();
    }
    // Goes while its action goes: the view node's end must not reach the action any more.
    ~cCheckBinding() override {
        mNode.sigChanged().disconnect(*this);
        mNode.sigInvalid().disconnect(*this);
    }

private:
    piVoid sltNodeChanged() {
        const cKQ4SignalBlocker blocker(mAction);
        mAction.setChecked(mNode.value());
        return {};
    }
    piVoid sltNodeGone(const kmva::cAbstractNodeUI&) {
        mAction.setEnabled(false);
        return {};
    }

    QAction& mAction;
    tBoolNode mNode;
};

} // namespace

cTestMenuFactory::cTestMenuFactory(ksa::cReferenceFrame& frame, Element element)
    : cKQ4KMVAbstractMVItemFactory(frame), mElement(element) {
    moduleInfo().setName("KovTestMenus");
}

cTestMenuFactory::~cTestMenuFactory() = default;

unsigned int cTestMenuFactory::structureType() const { return mElement == Element::Menu ? 6 : 3; }

unsigned int cTestMenuFactory::targetType() const { return 2; }

bool cTestMenuFactory::acceptsChildElements() const { return mElement == Element::Menu; }

kstd::cAsciiString cTestMenuFactory::categoryName() const { return "Menu"; }

kstd::cAsciiString cTestMenuFactory::displayName() const {
    return mElement == Element::Menu ? "Test Menu" : "Test Menu Check";
}

kstd::cAsciiString cTestMenuFactory::elementTypeName() const {
    return mElement == Element::Menu ? "TestMenu" : "TestMenuCheck";
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cTestMenuFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>();
}

void cTestMenuFactory::create(cKQ4KMVAbstractMVIData& data, cKQ4KMVDataViewMgr& mgr,
                              kmva::cDVDataViewArgList& args,
                              ksa::cAbstractDeserializer& properties) const {
    cKQ4KMVMenuViewItemData& item = data.menuData();
    const QString label = qstr(item.liLocale().translate(textOf(properties, "Label")));
    if (mElement == Element::Menu) {
        QMenu* const menu = item.hasParentMenu() != nullptr
                                ? item.hasParentMenu()->addMenu(label)
                                : new QMenu(label, item.hasParentWidget());
        item.setParentMenu(menu);
        return;
    }
    QAction* const action = item.parentMenu().addAction(label);
    action->setCheckable(true);
    kstd::cAsciiString rest;
    kmva::cAbstractNodeUI* const node = mgr.tryFindNode(textOf(properties, "Model"), args, rest);
    if (node == nullptr || node->typeName() != "piBool") {
        action->setEnabled(false);
        return;
    }
    (void)new cCheckBinding(*action, *node);
}
