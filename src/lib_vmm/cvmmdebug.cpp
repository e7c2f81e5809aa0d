// Debug output of the buffer library: version lists and patch fragments on the debug
// output, the block dump handler and the memory layout report file.
#include "lib_vmm/cvmmdebug.h"

#include "kov_core/io/catomicsave.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializedebug.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/systembytes.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/core/cvmmversion.h"
#include "lib_vmm/core/cvmmwalkhandlers.h"

#include <bit>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

const char* const cSourceFile = "lib_vmm/cvmmdebug";
constexpr std::uint64_t cLineLength = 129;

/// One debug message (a line of its own) under the debug output's lock.
template <class F> void debugLine(const char* file, unsigned int line, F&& items) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    items(out.debugMessage(file, line));
    out << kpi::cAbstractOut::endl << kpi::cAbstractOut::clearDebugMessage();
}

char mapChar(char c) {
    const bool plain =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
    return plain ? c : '?';
}

/// Writes the map lines [firstLine, lastLine] of addresses up to end inclusive, counting the
/// lines without a mapped byte in skipped.
void writeMapLines(std::ostream& file, cVMMPhysical& buffer, std::uint64_t firstLine,
                   std::uint64_t lastLine, std::uint64_t end, std::uint64_t& skipped) {
    std::string text;
    for (std::uint64_t line = firstLine; line <= lastLine; ++line) {
        const std::uint64_t from = line * cLineLength;
        const std::uint64_t to = std::min(from + cLineLength - 1, end);
        text.clear();
        bool mapped = false;
        for (std::uint64_t a = from; a <= to; ++a) {
            const auto address = static_cast<std::uint32_t>(a);
            if (buffer.isByteMapped(address)) {
                mapped = true;
                text += mapChar(buffer.getByte(address));
            } else {
                text += '.';
            }
        }
        if (!mapped) {
            ++skipped;
            continue;
        }
        if (skipped != 0) {
            file << "  -- " << skipped << " line(s) skipped (all unmapped) --\n";
            skipped = 0;
        }
        char head[32];
        std::snprintf(head, sizeof head, "0x%08llx:  ", static_cast<unsigned long long>(from));
        file << head << text << '\n';
    }
}

} // namespace

void cAbstractVM::dbgShowVersionList(const kstd::cAsciiString& title,
                                     const kstd::tList<cVMMVersionPair>& list) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    unsigned int count = 0;
    for (auto it = list.begin(); it != list.end(); ++it)
        ++count;
    out << kpi::cAbstractOut::endl;
    out.debugMessage("lib_vmm/cabstractvm", __LINE__)
        << ">> Versionlist " << title << " debug info:" << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
    out.debugMessage("lib_vmm/cabstractvm", __LINE__)
        << "  * Contains " << count << " items." << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
    for (const cVMMVersionPair& pair : list) {
        out.debugMessage("lib_vmm/cabstractvm", __LINE__)
            << "  * Item: " << Hex32Once << pair.pageAddress() << " / Version: " << Hex64Once
            << pair.pageVersion() << kpi::cAbstractOut::endl
            << kpi::cAbstractOut::clearDebugMessage();
    }
    out << kpi::cAbstractOut::endl;
}

void cVMMPatchStream::dbgShowPatch(const cVMMByteArray& fragment) {
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(fragment, 0)};
    d.setPreferNoLabels(false);
    ksa::cSerializeDebug s;
    d.reserialize(s);
}

bool cVMMDbgHandler::handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char* data) {
    if (data == nullptr || mpOut == nullptr)
        return false;
    char head[64];
    std::snprintf(head, sizeof head, "Block at address 0x%08x (%u byte)", address, size);
    const std::string header(head);
    debugLine(cSourceFile, __LINE__, [&](kpi::cAbstractOut& out) { out << header.c_str(); });
    std::ostream& file = *mpOut;
    file << header << '\n' << std::string(header.size(), '~') << '\n';
    char item[16];
    for (std::uint32_t i = 0; i < size; ++i) {
        if (i % 16 == 0) {
            std::snprintf(item, sizeof item, "+0x%04x: ", i);
            file << item;
        }
        std::snprintf(item, sizeof item, "0x%02x ", static_cast<unsigned char>(data[i]));
        file << item;
        if (i % 16 == 15)
            file << '\n';
    }
    file << "\n\n";
    return true;
}

void cVMMDbgHandler::noMoreBlocks() {
    if (mpOut)
        *mpOut << "----------- no more blocks ----------" << '\n';
}

void cVMMDebug::writeVMMLayout(const std::string& fileName, cVMMPhysical& buffer) {
    std::unique_ptr<kio::cAtomicSave> save;
    try {
        save = std::make_unique<kio::cAtomicSave>(kucs::fromSystemBytes(fileName));
    } catch (const kstd::cAbstractException&) {
        return;
    }
    std::ostringstream file;
    cVMMLMPHandler pages;
    buffer.foreachMappedPage(pages, 0);
    const std::uint64_t pageSize = buffer.pageSize();
    const std::uint64_t physical = std::uint64_t{pages.getNumPhysPages()} * pageSize;
    file << "Memory Model:  \n"
         << buffer.memoryModel().description().c_str() << "\n\n"
         << "Address-Space                 : " << std::bit_width(buffer.logicalSize()) << " bits\n"
         << "Page size                     : " << pageSize << " bytes\n"
         << "Mapped Pages                  : " << pages.getNumMappedPages() << '\n'
         << "Physical Mapped Pages         : " << pages.getNumPhysPages() << '\n'
         << "Physical Memory Used by Pages : " << physical << " bytes (" << physical / 1024
         << "kBytes)\n"
         << "\n\nMapping Table:\n  all unprintable characters are printed as << ? >>\n\n";

    const std::uint64_t end = pages.getNumMappedPages() == 0
                                  ? pageSize - 1
                                  : std::uint64_t{pages.getLastMappedPageAddr()} + pageSize - 1;
    debugLine(cSourceFile, __LINE__, [](kpi::cAbstractOut& out) { out << "iAddr = " << 0u; });
    debugLine(cSourceFile, __LINE__, [&](kpi::cAbstractOut& out) { out << "Max = " << end; });

    // Only lines meeting a page can hold a mapped byte; the others are counted in bulk.
    tVMMVersionList list;
    buffer.createVersionList(list, nullptr);
    std::uint64_t nextLine = 0;
    std::uint64_t skipped = 0;
    for (const cVMMVersionPair& pair : list) {
        const std::uint64_t first = pair.pageAddress() / cLineLength;
        const std::uint64_t last = (pair.pageAddress() + pageSize - 1) / cLineLength;
        if (last < nextLine)
            continue;
        const std::uint64_t from = std::max(first, nextLine);
        skipped += from - nextLine;
        writeMapLines(file, buffer, from, last, end, skipped);
        nextLine = last + 1;
    }
    file << "\n\n";
    cVMMDbgHandler dump(&file);
    buffer.foreachMappedBlock(dump, 0);
    const std::string text = file.str();
    try {
        save->write(text.data(), text.size());
        save->commit();
    } catch (const kstd::cAbstractException&) {
    }
}
