// The headless host's script functions: print, selectRow, rowText, the clock, hex text, what
// a buffer node holds, and the script's own end.
#include "kovhost/ckovhostfunctions.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitstring.h"
#include "kovhost/ckovhostprint.h"
#include "lib_vmm/cabstractvm.h"
#include "lib_vmmfilesupport/kslfilearguments.h"
#include "lib_vmmfilesupport/vmmbufferfile.h"
#include "lib_vmmfilesupport/vmmfileformats.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"
#include "lib_vmmmva/cdmvmmlogical.h"
#include "lib_vmmmva/cdmvmmphysical.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <chrono>
#include <cstdio>

namespace {

using tStack = ksl::cExpressionCompiler::cCalcStack;
using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
using tThis = kstd::tSharedObject<ksl::cAbstractObject>;

/// Argument k of n as 8-bit text.
kstd::cAsciiString argument(tStack& stack, unsigned int n, unsigned int k) {
    return stack.at(n - 1 - k).mpOperand->toString();
}

/// Argument k of n as integer: an int, uint or enum gives its word, any other value is
/// converted to int (the conversion's runtime error when it has none).
std::int64_t integer(ksl::cTypeManager& typeMgr, tStack& stack, unsigned int n, unsigned int k) {
    kstd::tSharedObject<ksl::cAbstractObject> value = stack.at(n - 1 - k).mpOperand;
    const ksl::cTypeManager::Type id = value->typeId();
    if (id != ksl::cTypeManager::Int && id != ksl::cTypeManager::UInt &&
        id != ksl::cTypeManager::Enum)
        static_cast<void>(typeMgr.convertObject(value, typeMgr.intType()));
    return value->varData().miInteger;
}

/// The tree-view node that path names, or a runtime error naming it.
tTreeViewNode& findTree(cAbstractKovApp& app, const kstd::cAsciiString& path,
                        const char* function) {
    kstd::cAsciiString rest;
    auto* tree = dynamic_cast<tTreeViewNode*>(
        app.dataViewMgr().tryFindNode(path, app.globalKMVArgList(), rest));
    if (tree == nullptr) {
        kucs::cLIMessage message;
        message << "$KTR$%function%: \"%node%\" is no tree-view node!" << function << path;
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
    return *tree;
}

class cKovHostFunctionRowText : public ksl::cAbstractFunction {
public:
    cKovHostFunctionRowText(ksl::cTypeManager& typeMgr, cAbstractKovApp& app)
        : cAbstractFunction(typeMgr, "rowText", "node, column", 2, 2), mApp(app) {}

    tResult exec(ksl::cScope&, const tThis&, unsigned int n, tStack& stack) override {
        const kstd::cAsciiString path = argument(stack, n, 0);
        const std::int64_t column = integer(typeMgr(), stack, n, 1);
        stack.pop(n);
        kstd::cAsciiString cell;
        const cTreeView::cRow& row = findTree(mApp, path, "rowText").object().current();
        if (column >= 0 && column < row.itemCount())
            row.item(static_cast<unsigned int>(column)).text().untranslated(cell);
        return tResult(new ksl::tStringObject(typeMgr(), kucs::cString(cell, '?')));
    }

private:
    cAbstractKovApp& mApp;
};

class cKovHostFunctionPrint : public ksl::cAbstractFunction {
public:
    explicit cKovHostFunctionPrint(ksl::cTypeManager& typeMgr)
        : cAbstractFunction(typeMgr, "print", "...", 1, 0) {}

    tResult exec(ksl::cScope&, const tThis&, unsigned int n, tStack& stack) override {
        kucs::cString line;
        for (unsigned int k = 0; k < n; ++k) {
            // A string's own code points; any other value as its type writes it.
            const ksl::cAbstractObject& value = *stack.at(n - 1 - k).mpOperand;
            line.append(value.typeId() == ksl::cTypeManager::String
                            ? value.varData().mText
                            : kucs::cString(value.toString(), '?'));
        }
        stack.pop(n);
        line.append('\n');
        kovHostPrint(stdout, line);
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
        tTreeViewNode& tree = findTree(mApp, path, "selectRow");
        cTreeView::cRow* row = findRow(tree.object().root(), text);
        if (row != nullptr) {
            tree.object().setCurrent(*row);
            tree.submitProperties();
        }
        return tResult(new ksl::tBoolObject(typeMgr(), row != nullptr));
    }

private:
    cAbstractKovApp& mApp;
};

/// The model node that path names (a form parameter or root model path), or a runtime
/// error naming it and what it should have been.
kmva::cAbstractNodeUI& findNode(cAbstractKovApp& app, const kstd::cAsciiString& path,
                                const char* function) {
    kstd::cAsciiString rest;
    kmva::cAbstractNodeUI* node =
        app.dataViewMgr().tryFindNode(path, app.globalKMVArgList(), rest);
    if (node == nullptr) {
        kucs::cLIMessage message;
        message << "$KTR$%function%: there is no node \"%node%\"!" << function << path;
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
    return *node;
}

/// The buffer of the buffer node; another node is a runtime error naming path.
cAbstractVM& bufferOf(kmva::cAbstractNodeUI& node, const kstd::cAsciiString& path,
                      const char* function) {
    const kstd::cAsciiString type = node.typeName();
    if (type == "cVMMPhysical")
        return kmva::cDMVMMPhysical(node).object();
    if (type == "cVMMLogical")
        return kmva::cDMVMMLogical(node).object();
    kucs::cLIMessage message;
    message << "$KTR$%function%: \"%node%\" is no buffer node!" << function << path;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

/// The buffer of the buffer node that path names; another node is a runtime error.
cAbstractVM& findBuffer(cAbstractKovApp& app, const kstd::cAsciiString& path,
                        const char* function) {
    return bufferOf(findNode(app, path, function), path, function);
}

/// Counts the mapped bytes of a walk, keeps the first address it reports and, when asked,
/// sums the bytes.
class cMappedBytes : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    bool handlePage(cVMMPage&) override { return true; }
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char* data) override {
        if (count == 0)
            first = address;
        count += size;
        if (mSum) {
            const auto* const bytes = reinterpret_cast<const unsigned char*>(data);
            for (std::uint32_t i = 0; i < size; ++i)
                sum += bytes[i];
        }
        return !mStopAtFirst;
    }

    cMappedBytes(bool stopAtFirst, bool sumBytes) : mStopAtFirst(stopAtFirst), mSum(sumBytes) {}
    std::uint64_t count = 0;
    std::uint32_t first = 0;
    /// The sum of the bytes, modulo 2^32 (0 unless asked for).
    std::uint32_t sum = 0;

private:
    bool mStopAtFirst;
    bool mSum;
};

/// An address argument: 0 to 2^32 - 1, else a runtime error.
std::uint32_t addressArgument(ksl::cTypeManager& typeMgr, tStack& stack, unsigned int n,
                              unsigned int k, const char* function) {
    const std::int64_t value = integer(typeMgr, stack, n, k);
    if (value < 0 || value > 0xFFFFFFFFll) {
        kucs::cLIMessage message;
        message << "$KTR$%function%: %value% is no buffer address!" << function
                << kstd::cAsciiString(std::to_string(value).c_str());
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
    return static_cast<std::uint32_t>(value);
}

/// mappedBytes (the count) or byteSum (the sum) of a buffer node.
class cKovHostFunctionBufferTotal : public ksl::cAbstractFunction {
public:
    cKovHostFunctionBufferTotal(ksl::cTypeManager& typeMgr, cAbstractKovApp& app, bool sum)
        : cAbstractFunction(typeMgr, sum ? "byteSum" : "mappedBytes", "node", 1, 1), mApp(app),
          mSum(sum) {
        setByPassExceptions(true);
    }

    tResult exec(ksl::cScope&, const tThis&, unsigned int n, tStack& stack) override {
        const kstd::cAsciiString path = argument(stack, n, 0);
        stack.pop(n);
        cMappedBytes walk(false, mSum);
        findBuffer(mApp, path, mSum ? "byteSum" : "mappedBytes").foreachMappedBlock(walk, 0);
        const std::int64_t total = mSum ? std::int64_t{walk.sum} : static_cast<std::int64_t>(walk.count);
        return tResult(new ksl::tIntObject(typeMgr(), total));
    }

private:
    cAbstractKovApp& mApp;
    bool mSum;
};

class cKovHostFunctionFirstMapped : public ksl::cAbstractFunction {
public:
    cKovHostFunctionFirstMapped(ksl::cTypeManager& typeMgr, cAbstractKovApp& app)
        : cAbstractFunction(typeMgr, "firstMappedAddress", "node, from", 2, 2), mApp(app) {
        setByPassExceptions(true);
    }

    tResult exec(ksl::cScope&, const tThis&, unsigned int n, tStack& stack) override {
        const kstd::cAsciiString path = argument(stack, n, 0);
        const std::uint32_t from = addressArgument(typeMgr(), stack, n, 1, "firstMappedAddress");
        stack.pop(n);
        cMappedBytes walk(true, false);
        findBuffer(mApp, path, "firstMappedAddress").foreachMappedBlock(walk, from);
        const std::int64_t first = walk.count == 0 ? -1 : std::int64_t{walk.first};
        return tResult(new ksl::tIntObject(typeMgr(), first));
    }

private:
    cAbstractKovApp& mApp;
};

/// loadFile(node, file) or saveFile(node, file): a buffer node from or into a buffer file in
/// the format the formats library chooses (by the name, then the content).
class cKovHostFunctionBufferFile : public ksl::cAbstractFunction {
public:
    cKovHostFunctionBufferFile(ksl::cTypeManager& typeMgr, cAbstractKovApp& app, bool load)
        : cAbstractFunction(typeMgr, load ? "loadFile" : "saveFile", "node, file", 2, 2),
          mApp(app), mLoad(load) {
        // The error reaches the host whole, with every cause.
        setByPassExceptions(true);
    }

    tResult exec(ksl::cScope&, const tThis&, unsigned int n, tStack& stack) override {
        const kstd::cAsciiString path = argument(stack, n, 0);
        const kucs::cString file = kslTextArgument(typeMgr(), stack, n, 1);
        stack.pop(n);
        const char* const name = mLoad ? "loadFile" : "saveFile";
        kmva::cAbstractNodeUI& node = findNode(mApp, path, name);
        cAbstractVM& buffer = bufferOf(node, path, name);
        if (!mLoad) {
            kstd::tAutoPtr<cVMMAbstractFile> format = createFileFormat(file, 0);
            saveBufferToFile(file, *format, buffer, 0, 0, 0);
            return tResult();
        }
        // By the name, else by the content, as kovbufconv: a file of no known kind is
        // refused, not programmed as binary.
        const cVMMFileFormat* known = vmmInputFileFormat(file);
        if (known == nullptr) {
            kucs::cLIMessage message;
            message << "$KTR$%file% is no buffer file of a known kind: name its format by its "
                       "extension (%extensions%)"
                    << file << kstd::cAsciiString(vmmLoadExtensionsText().c_str());
            throw kstd::cRuntimeException(message, nullptr, 0);
        }
        kstd::tAutoPtr<cVMMAbstractFile> format = known->create();
        // A file without data fails with the reader's reason.
        loadBufferImage(file, *format, 0, buffer);
        node.submit();
        for (const cVMMFileWarning& warning : format->warnings()) {
            kucs::cString line("kovhost: warning: ");
            vmmPlacedWarning(file, warning).appendUntranslated(line);
            line.append('\n');
            kovHostPrint(stderr, line);
        }
        return tResult();
    }

private:
    cAbstractKovApp& mApp;
    bool mLoad;
};

class cKovHostFunctionMsecs : public ksl::cAbstractFunction {
public:
    explicit cKovHostFunctionMsecs(ksl::cTypeManager& typeMgr)
        : cAbstractFunction(typeMgr, "msecs", "", 0, 0) {}

    tResult exec(ksl::cScope&, const tThis&, unsigned int n, tStack& stack) override {
        stack.pop(n);
        const auto now = std::chrono::steady_clock::now() - mStart;
        return tResult(new ksl::tIntObject(
            typeMgr(), std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    }

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

class cKovHostFunctionHex : public ksl::cAbstractFunction {
public:
    explicit cKovHostFunctionHex(ksl::cTypeManager& typeMgr)
        : cAbstractFunction(typeMgr, "hex", "value, digits", 2, 2) {}

    tResult exec(ksl::cScope&, const tThis&, unsigned int n, tStack& stack) override {
        const auto value = static_cast<std::uint64_t>(integer(typeMgr(), stack, n, 0));
        const std::int64_t digits = integer(typeMgr(), stack, n, 1);
        stack.pop(n);
        char text[32];
        std::snprintf(text, sizeof text, "0x%0*llX",
                      static_cast<int>(digits < 1 ? 1 : digits > 16 ? 16 : digits),
                      static_cast<unsigned long long>(value));
        return tResult(new ksl::tStringObject(typeMgr(), kucs::cString(text)));
    }
};

class cKovHostFunctionExit : public ksl::cAbstractFunction {
public:
    cKovHostFunctionExit(ksl::cTypeManager& typeMgr, cKovHostScriptEnd& end)
        : cAbstractFunction(typeMgr, "exit", "code, message", 1, 2), mEnd(end) {
        // The script ends here: no try statement of the script may catch it.
        setByPassExceptions(true);
    }

    tResult exec(ksl::cScope&, const tThis&, unsigned int n, tStack& stack) override {
        const std::int64_t code = integer(typeMgr(), stack, n, 0);
        const kucs::cString message = n > 1 ? kslTextArgument(typeMgr(), stack, n, 1) : kucs::cString();
        stack.pop(n);
        mEnd.exitRequested(code, message);
        throw kstd::cRuntimeException(kucs::cLIMessage(kstd::cAsciiString("$KNTR$exit")),
                                      nullptr, 0);
    }

private:
    cKovHostScriptEnd& mEnd;
};

class cKovHostFunctionFailurePrefix : public ksl::cAbstractFunction {
public:
    cKovHostFunctionFailurePrefix(ksl::cTypeManager& typeMgr, cKovHostScriptEnd& end)
        : cAbstractFunction(typeMgr, "failurePrefix", "text", 1, 1), mEnd(end) {}

    tResult exec(ksl::cScope&, const tThis&, unsigned int n, tStack& stack) override {
        const kucs::cString text = kslTextArgument(typeMgr(), stack, n, 0);
        stack.pop(n);
        mEnd.setFailurePrefix(text);
        return tResult();
    }

private:
    cKovHostScriptEnd& mEnd;
};

} // namespace

void addKovHostFunctions(ksl::cInterpreter& interpreter, cAbstractKovApp& app,
                         cKovHostScriptEnd& end) {
    ksl::cTypeManager& typeMgr = interpreter.typeMgr();
    using tFunction = kstd::tAutoPtr<ksl::cAbstractFunction>;
    interpreter.addFunction(tFunction(new cKovHostFunctionPrint(typeMgr)));
    interpreter.addFunction(tFunction(new cKovHostFunctionSelectRow(typeMgr, app)));
    interpreter.addFunction(tFunction(new cKovHostFunctionBufferTotal(typeMgr, app, false)));
    interpreter.addFunction(tFunction(new cKovHostFunctionBufferTotal(typeMgr, app, true)));
    interpreter.addFunction(tFunction(new cKovHostFunctionRowText(typeMgr, app)));
    interpreter.addFunction(tFunction(new cKovHostFunctionFirstMapped(typeMgr, app)));
    interpreter.addFunction(tFunction(new cKovHostFunctionBufferFile(typeMgr, app, true)));
    interpreter.addFunction(tFunction(new cKovHostFunctionBufferFile(typeMgr, app, false)));
    interpreter.addFunction(tFunction(new cKovHostFunctionMsecs(typeMgr)));
    interpreter.addFunction(tFunction(new cKovHostFunctionHex(typeMgr)));
    interpreter.addFunction(tFunction(new cKovHostFunctionExit(typeMgr, end)));
    interpreter.addFunction(tFunction(new cKovHostFunctionFailurePrefix(typeMgr, end)));
}
