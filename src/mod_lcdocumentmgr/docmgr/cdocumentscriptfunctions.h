// kdoc::cDocumentScriptFunctions: the members behind the slot-backed functions of a
// document script (resources, fetch requests, checksums, task control, identity, IOCTL).
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/cexpressioncompiler.h"

#include <cstdint>

namespace ksl {
class cAbstractObject;
}

namespace kdoc {

class cDocument;

/// Lives as long as its document, across script restarts; borrows the document. Every
/// member reads its arguments from the stack (at(0) the last of n) and leaves them there
/// for the interpreter. Main work queue only.
class cDocumentScriptFunctions : public krmi::cConnectable {
public:
    using tObject = kstd::tSharedObject<ksl::cAbstractObject>;
    using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
    using tStack = ksl::cExpressionCompiler::cCalcStack;

    /// (document id, identifier, start address, size, transfer id).
    krmi::localSignal5<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&,
                       const std::uint64_t&, const std::uint64_t&, const std::uint64_t&>
        sigStartBufferFetch;
    /// (document id, identifier, transfer id).
    krmi::localSignal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&,
                       const std::uint64_t&>
        sigStartParamFetch;

    explicit cDocumentScriptFunctions(cDocument& document);
    cDocumentScriptFunctions(const cDocumentScriptFunctions&) = delete;
    cDocumentScriptFunctions& operator=(const cDocumentScriptFunctions&) = delete;
    ~cDocumentScriptFunctions() override;

    [[nodiscard]] cDocument& document() const noexcept { return *mpDocumentOfFunctions; }

    /// print(...): the texts of all arguments joined, as one debug line.
    tResult sltPrint(const tObject& self, unsigned int n, tStack& stack);
    /// rsAddFile(Identifier, FileName): registers a file resource.
    tResult sltRsAddFile(const tObject& self, unsigned int n, tStack& stack);
    /// rsAddParam([Identifier,] ParamData): registers a parameter, without identifier under
    /// the variable name of ParamData.
    tResult sltRsAddParam(const tObject& self, unsigned int n, tStack& stack);
    /// rsAddBuffer(Identifier, Buffer): registers a physical or logical buffer object;
    /// anything else raises "The second parameter must be a physical or logical buffer
    /// object. (Not <type>!".
    tResult sltRsAddBuffer(const tObject& self, unsigned int n, tStack& stack);
    /// rsAddProviderModule(Identifier): registers a provider module named by the argument.
    tResult sltRsAddProviderModule(const tObject& self, unsigned int n, tStack& stack);
    /// rsStartBufferFetch(DocumentId, Identifier, StartAddr, Size, TransferID): emits
    /// sigStartBufferFetch.
    tResult sltRsStartBufferFetch(const tObject& self, unsigned int n, tStack& stack);
    /// rsStartParamFetch(DocumentId, Identifier, TransferID): emits sigStartParamFetch.
    tResult sltRsStartParamFetch(const tObject& self, unsigned int n, tStack& stack);
    /// rsCheckSumProviderModule and rsCheckSumCRC16(Identifier): the resource's CRC-16.
    tResult sltRsCheckSumCRC16(const tObject& self, unsigned int n, tStack& stack);
    /// rsCheckSum(Identifier): the checksum of the resource's sender.
    tResult sltRsCheckSum(const tObject& self, unsigned int n, tStack& stack);
    /// ctrlDocumentTasks(WhichTask, Action): cDocument::ctrlTasks.
    tResult sltCtrlDocumentTasks(const tObject& self, unsigned int n, tStack& stack);
    /// docId(): the document's unique id.
    tResult sltDocId(const tObject& self, unsigned int n, tStack& stack);
    /// docScriptName(): the device name of the description's folder.
    tResult sltDocScriptName(const tObject& self, unsigned int n, tStack& stack);
    /// docTitle(): the chip the definition file names ("Acme AF29L010 DIP32").
    tResult sltDocTitle(const tObject& self, unsigned int n, tStack& stack);
    /// docText(Message): the message's text in the application's language of the moment,
    /// for a text bound into another message. A string is translated whole when the locale
    /// has it as a key, else returned as it is (a device's words).
    tResult sltDocText(const tObject& self, unsigned int n, tStack& stack);
    /// docTakeCurrentDevice([Types]): the document takes the current device in place of the
    /// one it has lost, when its type is one of Types ("Demo, Gang"; without: any type)
    /// (cDocument::takeCurrentDevice); its refusal passes to the script.
    tResult sltDocTakeCurrentDevice(const tObject& self, unsigned int n, tStack& stack);
    /// docConfirmRead(Buffer): whether the chip may be read into the buffer node named
    /// Buffer; over an edit of the user's it asks first (cDocBuffers::confirmRead).
    tResult sltDocConfirmRead(const tObject& self, unsigned int n, tStack& stack);
    /// docDeviceDisconnected(): whether the document's device went because the user
    /// disconnected it (not lost); false while it is there.
    tResult sltDocDeviceDisconnected(const tObject& self, unsigned int n, tStack& stack);
    /// docDeviceLoss(): why the document's device has gone, as a message (the device's words,
    /// else the host's); an empty message while it is there.
    tResult sltDocDeviceLoss(const tObject& self, unsigned int n, tStack& stack);
    /// docActionState(State): the final state (3 failed) of an action that the script ends
    /// itself, or a state it reports (1 started, 2 passed), shown as the last action like
    /// the device's states; 0: the document shows no outcome, nor does its last action;
    /// other states change nothing.
    tResult sltDocActionState(const tObject& self, unsigned int n, tStack& stack);
    /// algoIOCTL(What, data...): sends the data arguments under their names to the device
    /// and reads back every non-const one whose name the reply holds as a label.
    tResult sltAlgoIOCTL(const tObject& self, unsigned int n, tStack& stack);

private:
    cDocument* mpDocumentOfFunctions;
};

} // namespace kdoc
