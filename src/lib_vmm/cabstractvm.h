// The buffer interface: cAbstractVM, the base of every sparse byte-addressed buffer, with its
// change notification, the block reference that getData fills, the notify lock, the UI data
// a script binding attaches and the walk-handler base through which all walks report.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tsharedobject.h"

#include <cstdint>
#include <memory>

namespace kstd {
class cAsciiString;
}
class cVMMPage;
class cVMMPhysical;
class cVMMLogical;
class cVMMBlockPair;
class cVMMVersionPair;
class cAbstractVMMHandler;
namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// The byte array of raw blocks.
using cVMMByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// The change and unmap signal: (address, size); (0, 0) means anything may have changed.
using cVMMChangeSignal = krmi::localSignal2<piVoid, std::uint32_t, std::uint32_t>;

/// A reference to a block of buffer bytes: either into page memory (rtShared; valid while
/// the page keeps its memory) or owning a copy shared by all copies of the reference.
class cVMMBlockRef {
public:
    /// Why the reference holds what it holds; rt2String gives the texts.
    enum ReferenceType : std::int32_t {
        rtNone = 0,
        rtShared = 1,
        rtAllocatedPageNotMapped = 2,
        rtAllocatedInternalMappingError = 3,
        rtAllocatedDataExceedsPageSize = 4,
        rtAllocatedDataNotPageAligned = 5
    };

    /// Refers to nothing: data null, size and start 0, rtNone.
    cVMMBlockRef() noexcept = default;
    /// Shares size bytes at data (not owned) for the buffer address start; rtShared.
    cVMMBlockRef(char* data, std::uint32_t size, std::uint32_t start) noexcept;
    /// Owns a fresh zeroed copy of size bytes for the buffer address start, with type.
    cVMMBlockRef(std::uint32_t size, std::uint32_t start, ReferenceType type);
    cVMMBlockRef(const cVMMBlockRef&) = default;
    cVMMBlockRef& operator=(const cVMMBlockRef&) = default;
    ~cVMMBlockRef() = default;

    [[nodiscard]] char* data() noexcept { return mpData; }
    [[nodiscard]] const char* data() const noexcept { return mpData; }
    [[nodiscard]] std::uint32_t size() const noexcept { return miSize; }
    [[nodiscard]] std::uint32_t addrStart() const noexcept { return miStart; }
    [[nodiscard]] ReferenceType type() const noexcept { return mType; }
    /// The byte at data() + i; i < size() (asserted).
    [[nodiscard]] char& operator[](std::uint32_t i) noexcept;
    [[nodiscard]] const char& operator[](std::uint32_t i) const noexcept;
    /// Whether the reference owns a copy.
    [[nodiscard]] bool isCopy() const noexcept { return mCopy.get() != nullptr; }
    /// Drops the copy; data, size and start become 0. The type stays.
    void clear() noexcept;

    /// The text of a type; any other value gives "invalid".
    [[nodiscard]] static const char* rt2String(ReferenceType type) noexcept;

private:
    kstd::tSharedObject<cVMMByteArray> mCopy;
    char* mpData = nullptr;
    std::uint32_t miSize = 0;
    std::uint32_t miStart = 0;
    ReferenceType mType = rtNone;
};

/// Base of the user-interface data (name, modified flag, ...) a script binding attaches to
/// a buffer; the derived class emits sigUIDataChanged when its data change.
class cAbstractVMUIData {
public:
    cAbstractVMUIData();
    cAbstractVMUIData(const cAbstractVMUIData&) = delete;
    cAbstractVMUIData& operator=(const cAbstractVMUIData&) = delete;
    virtual ~cAbstractVMUIData();

    /// A person changed the bytes (an edit in a view): an unsaved change. Nothing here.
    virtual void markEdited() {}
    /// The bytes were read from a device and not saved since: an unsaved change. Nothing here.
    virtual void markReadFromDevice() {}
    /// Whether the bytes hold an unsaved change. None here.
    [[nodiscard]] virtual bool isModified() const { return false; }
    /// The bytes equal their file again (every edit undone). Nothing here.
    virtual void clearModified() {}

    /// Emitting it without a connected slot does nothing.
    krmi::localSignal0<piVoid> sigUIDataChanged;
};

/// Base of walk handlers. A handler returns true to go on and false to stop the walk;
/// finish() is called once after a walk that was not stopped. Every base answer stops.
class cAbstractVMMHandler {
public:
    /// Result type of the old three-argument block callback.
    enum deprecated : std::int32_t { deprecatedBlockForm = 12 };

    cAbstractVMMHandler() = default;
    cAbstractVMMHandler(const cAbstractVMMHandler&) = default;
    cAbstractVMMHandler& operator=(const cAbstractVMMHandler&) = default;
    virtual ~cAbstractVMMHandler();

    /// A mapped page; false here.
    virtual bool handlePage(cVMMPage& page);
    /// A mapped byte at address; false here.
    virtual bool handleByte(std::uint32_t address, char value);
    /// The old block callback: always throws the integer 12. Kept so that handlers written
    /// for it fail loudly instead of being silently skipped.
    virtual deprecated handleBlock(std::uint32_t address, std::uint32_t size, char* data);
    /// A run of size mapped bytes at address (already lowered by the walk's offset), inside
    /// page, with data pointing into page memory; false here.
    virtual bool handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size, char* data);
    /// The walk ended without being stopped; nothing here.
    virtual void finish();
};

/// A sparse byte-addressed buffer of 32-bit addresses. Each byte is mapped (holds a written
/// value) or unmapped (reads as the uninitialised value, skipped by walks). Owns its change
/// and unmap signals (made on first request) and its UI data.
/// Change notification: while the notify counter is above 0, change and unmap signals are
/// suppressed; when it returns to 0, one change (0, 0) is emitted.
/// Buffers are used from the main work queue only.
class cAbstractVM {
public:
    /// Emitted first by the destructors of the concrete buffers; emitting it unconnected is
    /// allowed. Windows onto this buffer drop their reference on it.
    krmi::localSignal0<piVoid> sigVMMRemoved;

    cAbstractVM();
    virtual ~cAbstractVM();

    /// Start of this buffer inside the buffer it is a window onto; 0 for a physical one.
    [[nodiscard]] virtual std::uint32_t logicalStartAddress() const = 0;
    /// Physical buffer: the highest address of its memory model (0xFFFF, 0xFFFFFFFF, ...);
    /// window: the window size.
    [[nodiscard]] virtual std::uint32_t logicalSize() const = 0;
    /// This buffer as a physical buffer, or null (null here).
    [[nodiscard]] virtual cVMMPhysical* isPhysical();
    [[nodiscard]] virtual const cVMMPhysical* isPhysical() const;
    /// The physical buffer that finally holds the bytes.
    [[nodiscard]] virtual const cVMMPhysical& findPhysical() const = 0;
    [[nodiscard]] virtual cVMMPhysical& findPhysical() = 0;
    /// This buffer as a logical window, or null.
    [[nodiscard]] virtual cVMMLogical* isLogical() = 0;
    [[nodiscard]] virtual const cVMMLogical* isLogical() const = 0;
    /// First and last mapped address over the whole walk range; false (both 0) when nothing
    /// is mapped. Cost: one block walk.
    virtual bool calcLimits(std::uint32_t& first, std::uint32_t& last) const;
    /// Maps and stores the byte, then signals a change of (address, 1).
    virtual void setByte(std::uint32_t address, char value) = 0;
    /// The byte, or the uninitialised value when unmapped.
    [[nodiscard]] virtual char getByte(std::uint32_t address) = 0;
    [[nodiscard]] virtual bool isByteMapped(std::uint32_t address) const = 0;
    /// Unmaps the byte; signals an unmap of (address, 1) when its page exists.
    virtual void unmapByte(std::uint32_t address) = 0;
    /// Unmaps every byte of [address, address + size), clipped to the 32-bit space, under a
    /// notify lock (so it ends with one change (0, 0) when the counter was 0). Same effect as
    /// unmapByte on each address; a physical buffer is done page by page.
    virtual void unmapBlock(std::uint32_t address, std::uint32_t size);
    /// The page holding the address, or null.
    [[nodiscard]] virtual cVMMPage* hasPage(std::uint32_t address) = 0;
    /// Drops the page holding the address.
    virtual void unmapPage(std::uint32_t address) = 0;
    /// Maps and stores size bytes from data, then signals one change of (address, size).
    virtual void setBlock(std::uint32_t address, const char* data, std::uint32_t size) = 0;
    /// Copies size bytes out to data; unmapped bytes read as the uninitialised value.
    virtual void getBlock(std::uint32_t address, char* data, std::uint32_t size) = 0;
    /// Fills ref for the range: a share of page memory when it lies in one page with memory,
    /// else an owned copy whose type says why. Size 0 clears ref.
    virtual void getData(cVMMBlockRef& ref, std::uint32_t address, std::uint32_t size) = 0;
    /// Calls handler.handleBlock for every run of mapped bytes inside [from, to), ascending, a
    /// run never crossing a page, with the address lowered by offset. to is exclusive and
    /// 64-bit so that a walk can include the address 0xFFFFFFFF. Stops when the handler
    /// returns false (result false); else calls handler.finish() and returns true.
    virtual bool foreachMappedBlockRecursive(cAbstractVMMHandler& handler, std::uint32_t from,
                                             std::uint64_t to, std::uint32_t offset) const = 0;
    /// foreachMappedBlockRecursive from from to the end of the buffer, offset 0. The end is
    /// logicalSize() for a window and logicalSize() + 1 for a physical buffer, so the highest
    /// address of the space takes part in every block walk.
    virtual bool foreachMappedBlock(cAbstractVMMHandler& handler, std::uint32_t from) const;
    /// Calls handler.handlePage for every page from the one holding from upward; stop and
    /// finish() as foreachMappedBlockRecursive.
    virtual bool foreachMappedPage(cAbstractVMMHandler& handler, std::uint32_t from) const = 0;
    /// Unmaps everything the buffer covers under a notify lock.
    virtual void unmapAll() = 0;

    /// Writes the page records of every mapped block (version, address, raw block; a "page"
    /// context with labels unless the serializer prefers none). Defined with the buffer
    /// serialization (cvmmserialize.cpp).
    virtual ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads page records until the end of the current context into this buffer (nothing is
    /// cleared first) and gives each page the version stored for it; a leading context
    /// other than a "page" record (a window's version list) is passed over. Records are
    /// applied one by one: a bad record fails with the deserializer's or the buffer's error
    /// and leaves the records before it applied. Defined with the buffer serialization.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

    /// Raises the notify counter by one.
    void incVMMNotify() noexcept;
    /// Lowers a counter above 0 by one and emits change (0, 0) when it reaches 0; does
    /// nothing at 0.
    void decVMMNotify();
    /// The change signal, made on first request (unconnected emission allowed); the first
    /// request also sets the notify counter to 0.
    cVMMChangeSignal& sigVMMChanged();
    /// The unmap signal, the same way.
    cVMMChangeSignal& sigVMMDataUnmapped();
    /// How many change and unmap notifications the buffer has given (connected or not):
    /// one who kept the count knows whether a notification came after it.
    [[nodiscard]] std::uint64_t changeCount() const noexcept { return miChangeCount; }

    /// Writes every mapped block of source at the same address here (setBlock); bytes
    /// mapped here and unmapped in source stay.
    cAbstractVM& operator=(const cAbstractVM& source);
    /// False when the page sizes differ; else whether createDiff with other is empty.
    /// Defined with the version lists (cvmmversion.cpp).
    [[nodiscard]] bool operator==(const cAbstractVM& other) const;
    [[nodiscard]] bool operator!=(const cAbstractVM& other) const { return !(*this == other); }

    /// Appends (page address, version) of every page in walk order to list; stores the
    /// number of pages into *count when count is not null. Defined with the version lists.
    void createVersionList(kstd::tList<cVMMVersionPair>& list, std::uint32_t* count) const;
    /// Empties list and fills it with the mapped blocks in pieces of at most largestPiece
    /// bytes (0 is taken as 1), ascending; stores the number of pieces into *count when
    /// count is not null. The pieces point into page memory and stay valid while the
    /// buffer's pages are unchanged.
    void createMappedBlockList(kstd::tList<cVMMBlockPair>& list, std::uint32_t largestPiece,
                               std::uint32_t* count) const;
    /// The pairs of pages that differ between a and b into out (emptied first): those of a
    /// in a's order, then those only in b. Defined with the version lists.
    static void createDiff(const kstd::tList<cVMMVersionPair>& a,
                           const kstd::tList<cVMMVersionPair>& b,
                           kstd::tList<cVMMVersionPair>& out);
    /// Prints the title, the number of entries and every entry (page address and version in
    /// hexadecimal) on the debug output. Defined with the debug output (cvmmdebug.cpp).
    static void dbgShowVersionList(const kstd::cAsciiString& title,
                                   const kstd::tList<cVMMVersionPair>& list);
    /// createDiff of this buffer's and other's version lists. Defined with the version lists.
    void createDiff(const cAbstractVM& other, kstd::tList<cVMMVersionPair>& out) const;

    /// getData on a fresh reference.
    [[nodiscard]] cVMMBlockRef data(std::uint32_t address, std::uint32_t size);
    /// Writes ref back with setBlock at its start address and logs it on the debug output.
    void applyData(const cVMMBlockRef& ref);

    /// Takes ownership of data; a previous UI data object is deleted.
    void setUIData(kstd::tAutoPtr<cAbstractVMUIData> data);
    /// The attached UI data; without: kstd::cRuntimeException "No ui data!".
    [[nodiscard]] cAbstractVMUIData& uiData();
    [[nodiscard]] const cAbstractVMUIData& uiData() const;
    /// The attached UI data or null.
    [[nodiscard]] cAbstractVMUIData* hasUIData() const noexcept { return mpUIData.get(); }

protected:
    /// A fresh base: counter 0, no signals, no UI data; copies nothing of other.
    cAbstractVM(const cAbstractVM& other);

    /// Counts a notification and emits the change signal with (address, size) when the
    /// counter is 0 (the signal when it exists); called by implementations after a write.
    void submitDataChanged(std::uint32_t address, std::uint32_t size);
    /// The same with the unmap signal.
    void submitDataUnmaped(std::uint32_t address, std::uint32_t size);

private:
    /// previous is the counter before the last decrement.
    void setVMMNotify(int previous);

    int miNotify = 0;
    std::uint64_t miChangeCount = 0;
    std::unique_ptr<cVMMChangeSignal> mpChanged;
    std::unique_ptr<cVMMChangeSignal> mpUnmapped;
    std::unique_ptr<cAbstractVMUIData> mpUIData;
};

/// Raises a buffer's notify counter while it lives. release() keeps the counter raised after
/// the lock ends. The buffer must outlive the lock.
class cVMMNotifyLock {
public:
    explicit cVMMNotifyLock(cAbstractVM& vm) noexcept : mVM(vm) { mVM.incVMMNotify(); }
    cVMMNotifyLock(const cVMMNotifyLock&) = delete;
    cVMMNotifyLock& operator=(const cVMMNotifyLock&) = delete;
    /// decVMMNotify unless released. A slot exception of the final change signal reaches the
    /// caller; while another exception unwinds the stack it is written to the debug output
    /// instead, so that the first failure is the one reported.
    ~cVMMNotifyLock() noexcept(false);

    /// The destructor will leave the counter alone.
    void release() noexcept { mbReleased = true; }

private:
    cAbstractVM& mVM;
    bool mbReleased = false;
};
