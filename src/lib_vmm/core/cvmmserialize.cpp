// The buffer serialization: page records written by cAbstractVM::operator>> (and by
// windows through cVMMSerializeHandler) and read back by cAbstractVM::operator<<.
#include "lib_vmm/core/cvmmserialize.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmpage.h"

namespace {

const char* const cPageContext = "page";

} // namespace

bool cVMMSerializeHandler::handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                                       char* data) {
    ksa::cAbstractSerializer& s = mSerializer;
    if (s.noLabelsPreferred()) {
        s.store(page.version64());
        s.store(std::uint64_t{address});
        s.storeBlock(data, size);
        return true;
    }
    ksa::cContext context(s.newContext(cPageContext));
    s.newLabel("Version").store(page.version64());
    s.newLabel("VAddr").store(std::uint64_t{address});
    s.newLabel("Data").storeBlock(data, size);
    context.release();
    return true;
}

ksa::cAbstractSerializer& cAbstractVM::operator>>(ksa::cAbstractSerializer& s) const {
    cVMMSerializeHandler records(s);
    foreachMappedBlock(records, 0);
    return s;
}

ksa::cAbstractDeserializer& cAbstractVM::operator<<(ksa::cAbstractDeserializer& d) {
    // Records carry physical addresses; a window writes them at its own addresses.
    std::uint64_t base = 0;
    if (const cVMMLogical* window = isLogical()) {
        std::uint64_t end = 0;
        window->physicalRange(base, end);
    }
    const bool labels = !d.noLabelsPreferred();
    // A window writes its version list first, as a context without type name (which some
    // readers report under a name of their own): any leading context other than a record.
    if (!d.eoc() && d.isContext() && d.getNextContextTypeName() != cPageContext) {
        ksa::cContext skipped(d.getContext(nullptr));
        skipped.release();
    }
    cVMMByteArray block;
    while (!d.eoc()) {
        std::uint64_t version = 0;
        std::uint64_t address = 0;
        if (labels) {
            // The records end where something else follows in the context (a node's
            // "Flags", for instance).
            if (!d.isContext() && d.isLabel())
                break;
            ksa::cContext context(d.getContext(cPageContext));
            d.findLabel("Version").load(version);
            d.findLabel("VAddr").load(address);
            d.findLabel("Data").loadBlock(block);
            context.release();
        } else {
            // Without labels the records end at the first value that is no version (a
            // failed load leaves the reader where it was); a context is no record.
            try {
                d.load(version);
            } catch (const kstd::cTypeMissmatchException&) {
                if (d.isContext())
                    throw;
                break;
            }
            d.load(address);
            d.loadBlock(block);
        }
        const std::uint32_t physical = static_cast<std::uint32_t>(address);
        // Below the window nothing can be written: the window's range check reports it.
        const std::uint32_t at =
            physical >= base ? static_cast<std::uint32_t>(physical - base) : logicalSize();
        setBlock(at, block.length() != 0 ? block.data() : nullptr, block.length());
        cVMMPage* const pPage = hasPage(at);
        if (pPage == nullptr)
            kstd::cSTDExceptions::throwAssertionFailed("pPage != 0", "lib_vmm/cabstractvm",
                                                       __LINE__);
        pPage->setVersion64(version);
    }
    return d;
}
