// Helpers of the form editor's part tests: a small editor window that wires the layout
// tree, the preview, the palette and the edit commands the way the editor window does
// (rebuilding the tree and the preview after each change of the element tree), with a
// record of the signals it receives.
#pragma once

#include "../../kovqt4/formtesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cserializebinary.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditoredit.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorviewitems.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialoglayouttreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqpreviewwidgetview.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cabstractdialogitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidgetItemIterator>
#include <string>
#include <type_traits>
#include <vector>

namespace kovformeditortest {

/// The layout tree's text of element: its name, then (" + label + ") when it has a label.
inline QString treeText(const cQAbstractDialogLayoutItem& element) {
    QString text = qstr(element.elementName());
    const kucs::cString label = element.label();
    if (!label.empty())
        text += QStringLiteral(" (\"") + qstr(label) + QStringLiteral("\")");
    return text;
}

/// The number of elements of list.
template <class L> std::size_t countOf(const L& list) {
    std::size_t n = 0;
    for (const auto* element : list) {
        (void)element;
        ++n;
    }
    return n;
}

/// The first and the last element of list (null when it is empty).
template <class L> auto firstOf(const L& list) {
    for (auto* element : list)
        return element;
    return static_cast<std::remove_cvref_t<decltype(*list.begin())>>(nullptr);
}
template <class L> auto lastOf(const L& list) {
    std::remove_cvref_t<decltype(*list.begin())> last = nullptr;
    for (auto* element : list)
        last = element;
    return last;
}

/// One signal the editor received: its name and the element (or tree item) it carried.
struct cEvent {
    std::string name;
    const void* subject;
    bool operator==(const cEvent&) const = default;
};

/// The editor's parts in a main window: menus "&Edit" (with "Insert") and "Views", the
/// layout tree beside the preview. The form is the own root unless another is shown.
class cEditorParts : public krmi::cConnectable {
public:
    /// With the manager of env (its factories registered as env was made).
    explicit cEditorParts(kovformtest::cFormEnv& env)
        : mEnv(env), registry(env.mgr), root(&env.mgr), mpShown(&root) {
        registry.reloadFactories();
        editMenu = window.menuBar()->addMenu(QStringLiteral("&Edit"));
        viewsMenu = window.menuBar()->addMenu(QStringLiteral("Views"));
        auto* const split = new QSplitter(&window);
        tree = new cQModelViewDialogLayoutTreeWidget(split);
        auto* const scroll = new QScrollArea(split);
        scroll->setWidgetResizable(true);
        preview = new cQPreviewWidgetView(scroll);
        scroll->setWidget(preview);
        split->setSizes({330, 570});
        window.setCentralWidget(split);
        window.resize(900, 560);
        edit = std::make_unique<cQModelViewDialogEditorEdit>(*tree, registry, *editMenu);
        editMenu->addSeparator();
        insertMenu = editMenu->addMenu(QStringLiteral("Insert"));
        palette = std::make_unique<cQModelViewDialogEditorViewItems>(env.mgr, *tree, registry,
                                                                     *viewsMenu, *insertMenu);
        palette->createMenus();
        tree->sigItemHovered.connect(krmi::slotCall(*this, &cEditorParts::sltHovered), 1);
        tree->sigItemActivated.connect(krmi::slotCall(*this, &cEditorParts::sltActivated), 1);
        tree->sigItemRightClicked.connect(krmi::slotCall(*this, &cEditorParts::sltRightClicked), 1);
        palette->sigItemAppended.connect(krmi::slotCall(*this, &cEditorParts::sltAppended), 1);
        palette->sigItemInserted.connect(krmi::slotCall(*this, &cEditorParts::sltInserted), 1);
        edit->sigItemRemoved.connect(krmi::slotCall(*this, &cEditorParts::sltRemoved), 1);
        edit->sigPastedInto.connect(krmi::slotCall(*this, &cEditorParts::sltPastedInto), 1);
        edit->sigLayoutChanged.connect(krmi::slotCall(*this, &cEditorParts::sltLayoutChanged), 1);
    }

    /// A new element of type in parent, in front of before (null: appended).
    cQAbstractDialogLayoutItem& add(cQAbstractDialogLayoutItem& parent, const char* type,
                                    const char* label = "",
                                    cQAbstractDialogLayoutItem* before = nullptr) {
        const cAbstractDialogItemFactory* const factory = registry.tryFindFactory(type);
        EXPECT_NE(factory, nullptr) << type;
        kstd::tAutoPtr<cQAbstractDialogLayoutItem> item = factory->createItem(&parent, &mEnv.mgr);
        if (*label != 0)
            if (kmva::cDVIAbstractProperty* const p = item->tryFindProperty("Label"))
                if (kmva::cDVIUCStringProperty* const text = p->isString())
                    text->setValue(label);
        cQAbstractDialogLayoutItem& added = *item;
        parent.insertChild(before, item);
        return added;
    }

    /// Shows form (not owned) in place of the own root.
    void show(cQAbstractDialogLayoutItem& form) {
        mpShown = &form;
        rebuild(nullptr);
    }
    [[nodiscard]] cQAbstractDialogLayoutItem& shown() const { return *mpShown; }

    /// Fills the tree (select current, else the top-level item), refreshes the commands as
    /// the delayed activation would, and builds the preview of a dialog form.
    void rebuild(const cQAbstractDialogLayoutItem* select) {
        tree->clear();
        auto* const top = new cQModelViewDialogLayoutTreeItem(tree, mpShown, treeText(*mpShown));
        QTreeWidgetItem* current = top;
        addItems(*mpShown, top, select, current);
        top->setExpanded(true);
        tree->setCurrentItem(current);
        activate();
        buildPreview();
    }
    /// Makes the item of element current and refreshes the commands.
    void select(const cQAbstractDialogLayoutItem* element) {
        tree->setCurrentItem(itemOf(element));
        activate();
    }
    /// The tree item of element, or null.
    [[nodiscard]] QTreeWidgetItem* itemOf(const cQAbstractDialogLayoutItem* element) const {
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
            if (cQModelViewDialogLayoutTreeItem::elementOf(*it) == element)
                return *it;
        return nullptr;
    }
    /// What the delayed activation does for the commands.
    void activate() {
        palette->updateActions(tree->currentItem());
        edit->updateActions(tree->currentItem());
    }
    /// A new preview page of the shown form when it is a dialog form, else the empty one.
    void buildPreview() {
        if (mpShown->targetKind() != 1) {
            preview->setEmpty();
            return;
        }
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        kovformtest::writeHeader(s, "Dialog", "Preview");
        mpShown->assignDebugInfo();
        for (const cQAbstractDialogLayoutItem* const child : mpShown->children())
            registry.storeElement(*child, s);
        kovformtest::tBytes bytes;
        s.swapData(bytes);
        ksa::cDeserializeBinary d = kovformtest::reader(bytes);
        cKQ4KMVDialogFactory builder(mEnv.mgr, nullptr);
        kstd::tAutoPtr<cKQ4AppWidget> page =
            builder.createDialog(preview->pageStack(), mEnv.args, d, nullptr);
        preview->setPreviewWidget(kstd::tAutoPtr<QWidget>(page.release()));
        if (const cQAbstractDialogLayoutItem* const current =
                cQModelViewDialogLayoutTreeItem::elementOf(tree->currentItem()))
            preview->selectElement(current->debugInfo());
    }
    /// The children of the shown element's item texts, depth first ("/" for the root).
    [[nodiscard]] std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
            out.push_back((*it)->text(0).toStdString());
        return out;
    }

    kovformtest::cFormEnv& mEnv;
    cElementRegistry registry;
    cQDialogLayoutRootItem root;
    QMainWindow window;
    QMenu* editMenu = nullptr;
    QMenu* viewsMenu = nullptr;
    QMenu* insertMenu = nullptr;
    cQModelViewDialogLayoutTreeWidget* tree = nullptr;
    cQPreviewWidgetView* preview = nullptr;
    std::unique_ptr<cQModelViewDialogEditorEdit> edit;
    std::unique_ptr<cQModelViewDialogEditorViewItems> palette;
    std::vector<cEvent> events;
    unsigned int activations = 0;
    /// The item of the last sigItemActivated.
    QTreeWidgetItem* lastActivated = nullptr;

private:
    void addItems(const cQAbstractDialogLayoutItem& parent, QTreeWidgetItem* parentItem,
                  const cQAbstractDialogLayoutItem* select, QTreeWidgetItem*& current) {
        for (cQAbstractDialogLayoutItem* const child : parent.children()) {
            auto* const item =
                new cQModelViewDialogLayoutTreeItem(parentItem, child, treeText(*child));
            addItems(*child, item, select, current);
            item->setExpanded(true);
            if (child == select)
                current = item;
        }
    }

    piVoid sltHovered(QTreeWidgetItem* item) {
        if (const cQAbstractDialogLayoutItem* const element =
                cQModelViewDialogLayoutTreeItem::elementOf(item))
            preview->selectElement(element->debugInfo());
        return {};
    }
    piVoid sltActivated(QTreeWidgetItem* item) {
        ++activations;
        lastActivated = item;
        return sltHovered(item);
    }
    piVoid sltRightClicked(QTreeWidgetItem* item) {
        events.push_back({"rightClicked", item});
        return {};
    }
    piVoid sltAppended(cQAbstractDialogLayoutItem& element) {
        events.push_back({"appended", &element});
        const int kind = element.elementKind();
        rebuild(kind == 2 || kind == 3 || kind == 4 ? element.tryParent() : &element);
        return {};
    }
    piVoid sltInserted(cQAbstractDialogLayoutItem& element) {
        events.push_back({"inserted", &element});
        rebuild(&element);
        return {};
    }
    piVoid sltPastedInto(cQAbstractDialogLayoutItem& element) {
        events.push_back({"pastedInto", &element});
        const int kind = element.elementKind();
        rebuild(kind == 2 || kind == 3 || kind == 4 ? element.tryParent() : &element);
        return {};
    }
    piVoid sltLayoutChanged(cQAbstractDialogLayoutItem& element) {
        events.push_back({"layoutChanged", &element});
        rebuild(&element);
        return {};
    }
    /// The element is out of the tree: its neighbours come from the tree's items.
    piVoid sltRemoved(cQAbstractDialogLayoutItem& element) {
        events.push_back({"removed", &element});
        EXPECT_EQ(element.previousSibling(), nullptr) << "the element is out of the tree";
        const cQAbstractDialogLayoutItem* next = element.tryParent();
        if (QTreeWidgetItem* const item = itemOf(&element)) {
            QTreeWidgetItem* const parentItem = item->parent();
            const int index = parentItem->indexOfChild(item);
            if (index + 1 < parentItem->childCount())
                next = cQModelViewDialogLayoutTreeItem::elementOf(parentItem->child(index + 1));
            else if (index > 0)
                next = cQModelViewDialogLayoutTreeItem::elementOf(parentItem->child(index - 1));
        }
        rebuild(next);
        return {};
    }

    cQAbstractDialogLayoutItem* mpShown;
};

} // namespace kovformeditortest
