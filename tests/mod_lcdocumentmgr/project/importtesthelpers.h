// Test helpers of project import: project records written by hand, as the export writes
// them, into memory or a file.
#pragma once

#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"

#include <fstream>
#include <functional>
#include <string>

namespace kovprj {

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// A device description with two buffers, a parameter that follows "Config.iLevel", start
/// actions and the load call-back counting its calls in "loaded"; it pauses for good.
inline constexpr const char* cImportScript = R"(
newModel("Buffer");
cVMMPhysModel Flash(0xFF);
cVMMPhysModel Eeprom(0xFF);
closeModel();
newModel("Config");
IntModel iLevel(0, 0, 255);
closeModel();
newModel("StartActions");
IntModel saRead(0, 0, 1);
IntModel saProgram(0, 0, 1);
closeModel();
string Settings = "factory";
int loaded = 0;
rsAddBuffer("Flash", Flash);
rsAddParam(Settings);
void onProjectLoad() {
    loaded = loaded + 1;
}
void onLevel() {
    Settings = "changed by level";
}
iLevel.setOnChange("onLevel");
while (true)
    pause();
)";

/// Writes project records by hand, as the export writes them.
class cProjectWriter {
public:
    cProjectWriter() { s.setPreferNoLabels(true); }

    /// The DocumentInfo record with its labels in the given order ("D", "S", "F").
    void info(const std::string& order, const char* script, bool lock) {
        s.newLabel("DocumentInfo");
        ksa::cContext c(s.newContext("Info"));
        for (const char item : order) {
            if (item == 'D')
                s.newLabel("Description").store(kucs::cString("A demo project"));
            else if (item == 'S')
                s.newLabel("Script").store(kucs::cString(script));
            else {
                s.newLabel("ExportFlags");
                flags(lock) >> s;
            }
        }
        c.release();
    }
    static tBytes flags(bool lock) {
        ksa::cSerializeBinary blob;
        blob.setPreferNoLabels(false);
        blob.newLabel("boExportStandaloneParts").store(true);
        blob.newLabel("boLockDocument").store(lock);
        tBytes bytes;
        blob.swapData(bytes);
        return bytes;
    }
    /// A context record of label holding what fill writes.
    void record(const char* label, const std::function<void()>& fill,
                const char* typeName = nullptr) {
        s.newLabel(label);
        ksa::cContext c(s.newContext(typeName));
        fill();
        c.release();
    }
    void bufferHead(const char* name, const char* mode, const char* type = "physical") {
        s.newLabel("BufferMode").store(kstd::cAsciiString(mode));
        s.newLabel("Name").store(kstd::cAsciiString(name));
        if (type)
            s.newLabel("Type").store(kstd::cAsciiString(type));
    }
    /// One Page entry of page size size at address, data of the given length.
    void page(std::uint64_t address, unsigned int dataLength, unsigned int size, char fill) {
        record("Page", [&] {
            const std::string data(dataLength, fill);
            const std::string map(size / 8, '\xFF');
            s.newLabel("Address").store(address);
            s.newLabel("Data").storeBlock(data.data(), dataLength);
            s.newLabel("Map").storeBlock(map.data(), size / 8);
        });
    }
    /// Writes what was written into the file path.
    void save(const std::string& path) {
        s.swapData(bytes);
        std::ofstream(path, std::ios::binary)
            .write(bytes.size() ? bytes.data() : "", static_cast<std::streamsize>(bytes.size()));
    }
    /// A reader over what was written; the bytes are kept by the writer.
    ksa::cDeserializeBinary& reader() {
        s.swapData(bytes);
        d.setData(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
        return d;
    }

    ksa::cSerializeBinary s;
    tBytes bytes;
    ksa::cDeserializeBinary d;
};

} // namespace kovprj
