// The headless host's script functions: print and selectRow.
#include "kovhost/ckovhostfunctions.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitbool.h"
#include "kovhost/ckovhost.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <cstdio>

namespace {

using tStack = ksl::cExpressionCompiler::cCalcStack;
using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
using tThis = kstd::tSharedObject<ksl::cAbstractObject>;

/// Argument k of n as 8-bit text.
kstd::cAsciiString argument(tStack& stack, unsigned int n, unsigned int k) {
    return stack.at(n - 1 - k).mpOperand->toString();
}

class cKovHostFunctionPrint : public ksl::cAbstractFunction {
public:
    explicit cKovHostFunctionPrint(ksl::cTypeManager& typeMgr)
        : cAbstractFunction(typeMgr, "print", "...", 1, 0) {}

    tResult exec(ksl::cScope&, const tThis&, unsigned int n, tStack& stack) override {
        kstd::cAsciiString line;
        for (unsigned int k = 0; k < n; ++k) {
            line += argument(stack, n, k);
        }
        stack.pop(n);
        line += '\n';
        kovHostPrint(stdout, kucs::cString(line, '?'));
        return tResult();
    }
};

/// The first row at or below row whose first cell reads text, depth first; null if none.
cTreeView::cRow* findRow(cTreeView::cRow& row, const kstd::cAsciiString& text) {
    for (unsigned int i = 0; i < row.childCount(); ++i) {
        cTreeView::cRow& child = row.child(i);
        kstd::cAsciiString cell;
        child.item(0).text().untranslated(cell);
        if (cell == text)
            return &child;
        if (cTreeView::cRow* below = findRow(child, text))
            return below;
    }
    return nullptr;
}

class cKovHostFunctionSelectRow : public ksl::cAbstractFunction {
public:
    cKovHostFunctionSelectRow(ksl::cTypeManager& typeMgr, cAbstractKovApp& app)
        : cAbstractFunction(typeMgr, "selectRow", "node, text", 2, 2), mApp(app) {}

    tResult exec(ksl::cScope&, const tThis&, unsigned int n, tStack& stack) override {
        const kstd::cAsciiString path = argument(stack, n, 0);
        const kstd::cAsciiString text = argument(stack, n, 1);
        stack.pop(n);
        kstd::cAsciiString rest;
        auto* tree = dynamic_cast<tTreeViewNode*>(
            mApp.dataViewMgr().tryFindNode(path, mApp.globalKMVArgList(), rest));
        if (tree == nullptr) {
            kucs::cLIMessage message;
            message << "$KTR$selectRow: \"%node%\" is no tree-view node!" << path;
            throw kstd::cRuntimeException(message, nullptr, 0);
        }
        cTreeView::cRow* row = findRow(tree->object().root(), text);
        if (row != nullptr) {
            tree->object().setCurrent(*row);
            tree->submitProperties();
        }
        return tResult(new ksl::tBoolObject(typeMgr(), row != nullptr));
    }

private:
    cAbstractKovApp& mApp;
};

} // namespace

void addKovHostFunctions(ksl::cInterpreter& interpreter, cAbstractKovApp& app) {
    ksl::cTypeManager& typeMgr = interpreter.typeMgr();
    using tFunction = kstd::tAutoPtr<ksl::cAbstractFunction>;
    interpreter.addFunction(tFunction(new cKovHostFunctionPrint(typeMgr)));
    interpreter.addFunction(tFunction(new cKovHostFunctionSelectRow(typeMgr, app)));
}
