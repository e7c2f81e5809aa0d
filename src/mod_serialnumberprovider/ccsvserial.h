// cCSVSerial: the CSV serial-number source. Keeps the serial configuration in every document's
// model, one file handler per document, and writes the next record block into the document's
// "Buffer.serialDataBuffer" when a device asks for it.
#pragma once

#include "mod_serialnumberprovider/cabstractserialhandler.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cvrkserialnumberhandler.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdvform.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class cAbstractVM;
class cCSVSerialDataRecordBlock;
namespace kcs {
class cModuleMgr;
}
namespace kmva {
class cAbstractNodeUI;
class cDMDataModel;
} // namespace kmva

/// Owns the handlers (at most one per document id) and the last configuration dialog;
/// borrows the module manager and the provider's control model "Ctrl". Main work queue only;
/// failures are kstd::cRuntimeException and pass to the caller.
class cCSVSerial : public cAbstractSerialHandler {
public:
    /// Holds back a buffer's change signals while it lives; one change follows at its end.
    class cVmmNotifyGuard {
    public:
        explicit cVmmNotifyGuard(cAbstractVM& buffer);
        cVmmNotifyGuard(const cVmmNotifyGuard&) = delete;
        cVmmNotifyGuard& operator=(const cVmmNotifyGuard&) = delete;
        ~cVmmNotifyGuard();

    private:
        cAbstractVM& mBuffer;
    };

    /// The kind of file of the serial-number file dialog (its start folder).
    static constexpr std::string_view cSerialFiles = "Serial";

    cCSVSerial(kcs::cModuleMgr& moduleMgr, kmva::cDMDataModel& ctrlModel);
    cCSVSerial(const cCSVSerial&) = delete;
    cCSVSerial& operator=(const cCSVSerial&) = delete;
    ~cCSVSerial() override;

    /// Writes the serial configuration with its defaults into the document's model
    /// (resetting one it held): "TypeName" "csv", "DialogFileName"
    /// "csvSerialConfigDialog.xui", "CSVFileName" empty, "CSVRequestStrategy" 0, and the
    /// messages "mStatus" (what the document shows: the file and its next number, or why it
    /// was refused) and "mProblem" (why the file was refused; while it is not empty the
    /// document refuses to program), both empty, and "sDocument", the document's title,
    /// under which a refusal is logged.
    static void prepareDocumentModel(kmva::cDMDataModel& doc, const kucs::cString& title);
    /// Lets the user pick the serial-number file of the current document (standard dialog
    /// 10 with the filter "*.csv", started in the folder last used for serial-number files);
    /// a chosen file becomes its "CSVFileName".
    void showCSVFileDialog();

    /// A start (1) lets go of the blocks the device's older actions took (they stay
    /// pending, and the log says so); a final state (2, 3) marks the block of the action.
    void proxySltSendActionState(const kstd::cAsciiString& internKey,
                                 const kstd::cAsciiString& docId,
                                 const std::uint64_t& state) override;
    /// The device's pending blocks of the document stay pending, and the log says so.
    void proxySltDeviceLost(const kstd::cAsciiString& internKey,
                            const kstd::cAsciiString& docId) override;
    void showSerialConfigDialog() override;
    void resourceRequest(cEDItem* item, const kucs::cString& document,
                         const kucs::cString& documentModel, const kucs::cString& sResourceName,
                         const kucs::cString& resourceTypeName,
                         const kucs::cString& boundNodeName) override;
    void documentWillClose(const kstd::cAsciiString& docId,
                           const kstd::cAsciiString& documentModel) override;
    void okSerialProviderConfig() override;
    void serialUseChanged() override;

    /// The handler of that document id, or null.
    [[nodiscard]] cVrkSerialNumberHandler* findHandler(const kstd::cAsciiString& docId) const;

private:
    kmva::cDMDataModel& thisDocumentModel();
    kmva::cDMDataModel& findDocumentModel(const kstd::cAsciiString& path);
    static kstd::cAsciiString documentId(kmva::cDMDataModel& doc);
    static kucs::cString csvFileName(kmva::cDMDataModel& doc);
    static void setCSVFileName(kmva::cDMDataModel& doc, const kucs::cString& file);
    static int requestStrategy(kmva::cDMDataModel& doc);
    static bool serialUseEnabled(kmva::cDMDataModel& doc);
    cAbstractVM& serialBuffer(const kstd::cAsciiString& path);
    void removeHandler(const kstd::cAsciiString& docId);
    [[nodiscard]] bool isFileInUse(const kucs::cString& file) const;
    /// (Re)creates the document's handler for its "CSVFileName": reads the file and makes
    /// sure it can be rewritten. A refusal becomes the document's "mProblem" and "mStatus",
    /// goes to the log as an error and passes on; success shows the next number in
    /// "mStatus" and warns of rows the file marks pending.
    void setUpHandler(kmva::cDMDataModel& doc);
    /// Writes what under the document's title ("sDocument") to the log at level; without
    /// a log nothing.
    void logUnderTitle(kmva::cDMDataModel& doc, const char* level, const kucs::cLIMessage& what);
    /// Warns of the rows the handler's file marks pending: which, and why they are kept.
    void tellPendingRows(kmva::cDMDataModel& doc, const cVrkSerialNumberHandler& handler);
    /// Warns of each block let go unmarked: which, and why (lost: its device was lost).
    void tellDropped(const kstd::cAsciiString& docId,
                     const std::vector<const cCSVSerialDataRecordBlock*>& dropped, bool lost);
    /// Sets up the handler anew when the document has none or names another file now.
    cVrkSerialNumberHandler& handlerFor(kmva::cDMDataModel& doc, const kstd::cAsciiString& docId);
    /// "mStatus" of the document from its handler: the file and the next number.
    static void showStatus(kmva::cDMDataModel& doc, const cVrkSerialNumberHandler& handler);
    /// The document model whose handler has that id, or null (also when the document has
    /// gone). Cost: linear in the handlers and the open documents.
    [[nodiscard]] kmva::cDMDataModel* documentOf(const kstd::cAsciiString& docId) const;
    /// Drops the handlers of documents closed without a word: their files are free again.
    void dropClosedDocuments();
    /// (address, length) of the data records a document's last block wrote.
    using tRanges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    /// Unmaps the written ranges, copies the block and records its ranges there.
    static void setSerialDataToBuffer(cAbstractVM& buffer, cCSVSerialDataRecordBlock& block,
                                      tRanges& written);
    tRanges& writtenRanges(const kstd::cAsciiString& docId);

    kstd::tAutoPtr<kmva::cDVForm> mapConfigForm;
    std::vector<std::unique_ptr<cVrkSerialNumberHandler>> mHandlers;
    kcs::cModuleMgr& mrModuleMgr;
    kmva::cDMDataModel& mrCtrlModel;
    bool mboConfigAccepted = false;
    /// Per document id with a handler, its model (valid until the document closes).
    std::vector<std::pair<kstd::cAsciiString, kmva::cDMDataModel*>> mDocuments;
    /// Per document id, what its last block wrote into its serial buffer.
    std::vector<std::pair<kstd::cAsciiString, tRanges>> mWritten;
    /// View nodes of the last buffer looked up (the buffer lives in the document's node).
    std::unique_ptr<kmva::cAbstractNodeUI> mpBufferView;
};
