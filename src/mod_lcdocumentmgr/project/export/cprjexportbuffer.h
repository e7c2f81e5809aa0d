// kdoc::cPrjExportBuffer: the export step that writes one buffer of the document as a Buffer
// record: whole pages, patch fragments, or a reference to the buffer's file.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/casciistring.h"
#include "mod_lcdocumentmgr/project/cabstractiestep.h"

#include <cstdint>
#include <memory>

class cAbstractVM;
namespace ksa {
class cAbstractSerializer;
}

namespace kdoc {

/// Borrows its buffer (behind a buffer node of the document, which outlives the export).
/// Owns the store strategy of the current run, which holds the record's context open from
/// its creation in restart until it is done; at most 20 pages or fragments per queue round.
class cPrjExportBuffer : public krmi::cConnectable, public cAbstractIEStep {
public:
    /// Store modes.
    enum StoreMode : std::uint32_t { WholePage = 0, PageFragments = 1 };
    /// The most pages or fragments one queue round writes.
    static constexpr unsigned int cStepsPerRound = 20;
    /// The largest fragment of PageFragments.
    static constexpr std::uint32_t cFragmentBudget = 0x10000;

    /// A reference record when reference is set; else data in storeMode (a mode other than
    /// WholePage and PageFragments writes nothing).
    cPrjExportBuffer(cAbstractVM& buffer, const kstd::cAsciiString& name, bool reference,
                     std::uint32_t storeMode);
    ~cPrjExportBuffer() override;

    /// Starts the work and writes the record's head; serializer errors pass.
    void restart() override;
    /// Stops the work and drops the strategy.
    void stop() override;

    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    [[nodiscard]] bool isReference() const noexcept { return mReference; }
    [[nodiscard]] std::uint32_t storeMode() const noexcept { return mStoreMode; }

    /// The strategy of one store mode; writes the record head when made.
    class cAbstractStoreData {
    public:
        cAbstractStoreData(cAbstractVM& buffer, cPrjExportBuffer& step)
            : mpBuffer(&buffer), mpStep(&step) {}
        cAbstractStoreData(const cAbstractStoreData&) = delete;
        cAbstractStoreData& operator=(const cAbstractStoreData&) = delete;
        virtual ~cAbstractStoreData();
        /// One piece of the record.
        virtual void step(ksa::cAbstractSerializer& s) = 0;
        [[nodiscard]] virtual bool isDone() const = 0;
        /// Closes the record (releases its context) once it is done.
        virtual void close() = 0;

    protected:
        cAbstractVM* mpBuffer;
        cPrjExportBuffer* mpStep;
    };
    class cStoreDataOptimizeLoadSpeed;
    class cStoreDataOptimizeSize;
    class cStoreDataReference;

private:
    piVoid sltWork();

    cAbstractVM* mpBuffer;
    kstd::cAsciiString mName;
    bool mReference;
    std::uint32_t mStoreMode;
    std::unique_ptr<cAbstractStoreData> mpStoreData;
};

} // namespace kdoc
