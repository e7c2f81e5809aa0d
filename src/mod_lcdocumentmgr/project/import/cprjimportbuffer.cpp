// The import step that restores one buffer from its Buffer record.
#include "cprjimportbuffer.h"

#include "cprjimportexceptions.h"
#include "cprjimportreader.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"
#include "lib_vmm/cabstractvm.h"
#include "lib_vmmfilesupport/ckslvmmload.h"
#include "mod_lcdocumentmgr/docmgr/cdocdata.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"
#include "mod_lcdocumentmgr/docmgr/docmgrdebug.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

namespace kdoc {

namespace {

constexpr const char* cPrjImportBufferUnit = "mod_lcdocumentmgr/cprjimportbuffer";

/// The buffer behind node name of the document's sub-model "Buffer" when it is of the kind
/// type names, else null.
cAbstractVM* findBuffer(cDocument& document, const kstd::cAsciiString& name,
                        const kstd::cAsciiString& type) {
    kmva::cDMDataModel* buffers = document.docData().model().tryFindModel(
        kstd::cAsciiString("Buffer"), kcs::cComponentAddr(0, 0));
    if (!buffers)
        return nullptr;
    kmva::cAbstractNodeUI* node =
        buffers->tryFindNodeNoPath(kmva::cDMDataModel::tNameView(name, 0, name.length()));
    if (!node)
        return nullptr;
    const kstd::cAsciiString nodeType = node->typeName();
    if (nodeType != "cVMMPhysical" && nodeType != "cVMMLogical")
        return nullptr;
    cAbstractVM& vm = bufferOfNode(*node);
    const bool physical = type == "physical";
    return (physical ? vm.isPhysical() != nullptr : vm.isLogical() != nullptr) ? &vm : nullptr;
}

/// Runs read; a runtime failure it raises (a record whose inner structure is wrong: an unknown
/// mode, a page of the wrong size or address) is the damage of the project file: raised again
/// as ""<file>" is damaged (<failure>)!". A fault of the reader passes: the document manager
/// explains it with the file.
template <class tRead> void asDamage(const kucs::cString& file, tRead read) {
    try {
        read();
    } catch (const kstd::cAbstractException& e) {
        if (e.type() == kstd::cAbstractException::Bug)
            throw;
        kucs::cString reason;
        e.createMessage(reason, kucs::cString(": "), 1, nullptr);
        cPrjImportExceptions::throwProjectDamaged(file, reason);
    }
}

} // namespace

cPrjImportBuffer::cPrjImportBuffer(const kstd::cAsciiString& bufferName) : mBufferName(bufferName) {
    work().setName("Loading buffer");
    work().connectAction(krmi::slotCall(*this, &cPrjImportBuffer::sltAction));
}

cPrjImportBuffer::~cPrjImportBuffer() = default;

void cPrjImportBuffer::restart() {
    mpRestore.reset();
    ksa::cAbstractDeserializer& d = inputDeserializer();
    cPrjBufferHead head;
    if (!cPrjImportReader::findBufferRecord(d, mBufferName, head))
        cPrjImportExceptions::throwNoSuchBuffer(mBufferName);
    cAbstractVM* const vm = findBuffer(document(), mBufferName, head.type);
    if (!vm)
        cPrjImportExceptions::throwNoSuchBuffer(mBufferName);
    debugLine(cPrjImportBufferUnit, __LINE__, "scanning number of pages / fragments....");
    const std::uint32_t entries = cPrjImportReader::countEntries(d);
    const bool data = head.mode == "WholePage" || head.mode == "PageFragments";
    if (data && head.type != "physical")
        cPrjImportExceptions::throwNoSuchBuffer(mBufferName);
    if (head.mode == "WholePage")
        mpRestore =
            std::make_unique<cRestoreDataWholePage>(d, *vm->isPhysical(), mBufferName, entries);
    else if (head.mode == "PageFragments")
        mpRestore =
            std::make_unique<cRestoreDataFragments>(d, *vm->isPhysical(), mBufferName, entries);
    else if (head.mode == "reference")
        mpRestore = std::make_unique<cRestoreDataReference>(
            d, *vm, mBufferName, kio::cFileInfo(document().docData().projectFile()).path(),
            document().docData().dbRoot());
    else
        asDamage(document().docData().projectFile(),
                 [&] { cPrjImportExceptions::throwUnknownBufferMode(head.mode); });
    startWork();
    setMessage(kucs::cLIMessage() << "$KTR$Restoring buffer data...");
}

void cPrjImportBuffer::stop() {
    mpRestore.reset();
    stopWork();
}

piVoid cPrjImportBuffer::sltAction() {
    bool done = !mpRestore || mpRestore->isDone();
    for (int i = 0; !done && i < cEntriesPerRound; ++i) {
        asDamage(document().docData().projectFile(), [&] { mpRestore->step(); });
        done = mpRestore->isDone();
    }
    if (!done) {
        setProgress(mpRestore->progress());
        return {};
    }
    mpRestore.reset();
    stopWork();
    setProgress(100);
    sigFinished();
    return {};
}

} // namespace kdoc
