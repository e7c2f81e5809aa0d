// kdoc::cPrjEmbedFileResource: the export step that embeds one file (a file or provider
// module resource) as a ResourceFile record, one block of 4096 bytes per queue round.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/ucs/cstring.h"
#include "mod_lcdocumentmgr/project/cabstractiestep.h"

#include <memory>

namespace kdoc {

/// Owns the writer of the current run (the record's context, the open file, the counts),
/// which exists from restart until the record is complete or the step stops. A file of n
/// bytes takes ceil(n / 4096) + 1 rounds.
class cPrjEmbedFileResource : public krmi::cConnectable, public cAbstractIEStep {
public:
    /// The largest block of one round.
    static constexpr unsigned int cBlockSize = 4096;

    explicit cPrjEmbedFileResource(const kucs::cString& fileName);
    ~cPrjEmbedFileResource() override;

    /// Opens the file, writes the record's head and starts the work. A file that cannot be
    /// opened fails with the file layer's exception; a file of 4 GiB or more with "Resource
    /// file "…" is larger than 4 GiB." (nothing is written then).
    void restart() override;
    /// Stops the work and drops the writer, closing the file.
    void stop() override;
    [[nodiscard]] const kucs::cString& fileName() const noexcept { return mFileName; }

private:
    class cWriter;
    piVoid sltWork();

    kucs::cString mFileName;
    std::unique_ptr<cWriter> mpWriter;
};

} // namespace kdoc
