// libFuzzer target: arbitrary answer texts through the BCP device record reader and its field
// checks. Fields must be pieces of the text without separators; a record that passes the
// checks must hold nothing that could leave a script name, a row or a BCP target.
#include "lib_progunit/lcprogunitmgm/scanmethods/cbcpdeviceitem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string_view view(const kstd::cAsciiString& s) { return {s.c_str(), s.length()}; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65507)
        return 0;
    // An answer text ends at its first NUL.
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const std::string text(raw.substr(0, raw.find('\0')));
    const cBCPDeviceItem item(text.c_str(), "10.0.0.1");
    const std::string_view fields[] = {view(item.type()), view(item.serial()), view(item.mac()),
                                       view(item.firmware()), view(item.custom())};
    std::size_t total = 0;
    for (const std::string_view f : fields) {
        total += f.size();
        if (f.find(';') != f.npos || text.find(f) == std::string::npos)
            std::abort();
    }
    if (total > text.size() || view(item.address()) != "10.0.0.1")
        std::abort();
    const cBCPDeviceItem copy = item;
    if (!(copy == item))
        std::abort();
    if (!item.isSound())
        return 0;
    const std::string_view firmware = view(item.firmware());
    if (!firmware.empty() && firmware.find_first_of("/\\.") == 0)
        std::abort();
    for (const std::string_view f : fields)
        for (const char c : f)
            if (c < 0x20 || c > 0x7E)
                std::abort();
    if (view(item.serial()).find(' ') != std::string_view::npos)
        std::abort();
    return 0;
}
