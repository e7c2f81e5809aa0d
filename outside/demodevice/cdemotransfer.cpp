// The demo device's side of resource transfers: requests, part reading and reassembly, and
// its own CRC-16/ARC.
#include "demodevice/cdemotransfer.h"

#include "demodevice/cdemodeviceexceptions.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/core/cvmmversion.h"

#include <algorithm>
#include <cstring>

namespace {

std::string key(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

/// The header context of a part: label "Header", then the labelled values.
void writeHeader(ksa::cSerializeBinary& s, const kstd::cAsciiString& type,
                 const kstd::cAsciiString& identifier, std::uint32_t id) {
    s.setPreferNoLabels(false);
    s.newLabel("Header");
    ksa::cContext header(s.newContext(nullptr));
    s.newLabel("type").store(type);
    s.newLabel("identifier").store(identifier);
    s.newLabel("transferType").store(kstd::cAsciiString("send"));
    s.newLabel("Id").store(static_cast<unsigned int>(id));
    s.newLabel("progress").store(0u);
    header.release();
}

/// The fields of one part the device reads.
struct cPart {
    kstd::cAsciiString type;
    kstd::cAsciiString identifier;
    unsigned int id = 0;
    unsigned int offset = 0;
    unsigned int announced = 0;
    std::uint64_t fileCheckSum = 0;
    unsigned char unInitialized = 0;
    bool last = false;
    tDemoBytes data;
};

/// Reads a part: the header's first five values in their order, then Meta and data by
/// label. Guards end with their blocks, where the reader leaves the context.
cPart readPart(const tDemoBytes& bytes) {
    cPart p;
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    d.findLabel("Header");
    {
        ksa::cContext header(d.getContext(nullptr));
        kstd::cAsciiString transferType;
        unsigned int progress = 0;
        d.load(p.type);
        d.load(p.identifier);
        d.load(transferType);
        d.load(p.id);
        d.load(progress);
        header.release();
    }
    const bool buffer = p.type == "ResourceBuffer";
    const bool file = p.type == "ResourceFile";
    d.findLabel("Meta");
    {
        ksa::cContext meta(d.getContext(nullptr));
        if (buffer) {
            d.findLabel("BufferUnInitializedValue").load(p.unInitialized);
        } else {
            d.findLabel(file ? "FileSize" : "Length").load(p.announced);
            d.findLabel("Offset").load(p.offset);
            if (file)
                d.findLabel("FileCheckSum").load(p.fileCheckSum);
        }
        d.findLabel("LastPart").load(p.last);
        meta.release();
    }
    d.findLabel(buffer ? "BufferData" : file ? "FileData" : "ParamData");
    {
        ksa::cContext data(d.getContext(nullptr));
        d.findLabel("Data").loadBlock(p.data);
        data.release();
    }
    return p;
}

} // namespace

std::uint16_t cDemoTransfer::crc16(std::uint16_t crc, const char* data, std::size_t size) noexcept {
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<unsigned char>(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001u)
                                  : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

tDemoBytes cDemoTransfer::request(const kstd::cAsciiString& type,
                                  const kstd::cAsciiString& identifier, std::uint32_t id) {
    cResource& r = mResources[key(identifier)];
    r = cResource{};
    r.type = key(type);
    r.id = id;
    ksa::cSerializeBinary s;
    writeHeader(s, type, identifier, id);
    return s.ownData();
}

tDemoBytes cDemoTransfer::bufferRequest(const kstd::cAsciiString& identifier, std::uint32_t id,
                                        std::uint32_t offset, std::uint32_t size) {
    cResource& r = mResources[key(identifier)];
    r = cResource{};
    r.type = "ResourceBuffer";
    r.id = id;
    r.offset = offset;
    r.size = size;
    ksa::cSerializeBinary s;
    writeHeader(s, "ResourceBuffer", identifier, id);
    s.newLabel("Meta");
    ksa::cContext meta(s.newContext(nullptr));
    s.newLabel("Offset").store(std::uint64_t{offset});
    s.newLabel("Size").store(std::uint64_t{size});
    s.newLabel("VersionList");
    ksa::cContext list(s.newContext(nullptr));
    tVMMVersionList own;
    cVMMLogical(mMemory, offset, size).createVersionList(own, nullptr);
    for (const cVMMVersionPair& pair : own)
        pair >> s;
    list.release();
    meta.release();
    return s.ownData();
}

bool cDemoTransfer::receive(const kstd::cAsciiString& identifier, const tDemoBytes& bytes) {
    const auto it = mResources.find(key(identifier));
    if (it == mResources.end())
        cDemoDeviceExceptions::throwBadFrame("part of a resource the device did not request");
    cResource& r = it->second;
    cPart p = readPart(bytes);
    if (key(p.type) != r.type || !(p.identifier == identifier) || p.id != r.id)
        cDemoDeviceExceptions::throwBadFrame("part of another transfer");
    if (r.type == "ResourceBuffer") {
        if (p.unInitialized != static_cast<unsigned char>(mMemory.unInitializedValue()))
            cDemoDeviceExceptions::throwBadFrame("buffer of another erased value");
        cVMMPatchStream::applyFragment(mMemory, p.data, cVMMPatchStream::amApplyVersion);
    } else {
        const std::uint64_t end = std::uint64_t{p.offset} + p.data.length();
        if (end > p.announced || (!r.bytes.empty() && p.announced != r.announced))
            cDemoDeviceExceptions::throwBadFrame("part outside the announced size");
        if (p.offset > r.bytes.size())
            cDemoDeviceExceptions::throwBadFrame("part behind a gap");
        r.announced = p.announced;
        r.fileCheckSum = p.fileCheckSum;
        if (r.bytes.size() < end)
            r.bytes.resize(end);
        if (p.data.length() != 0)
            std::memcpy(r.bytes.data() + p.offset, p.data.data(), p.data.length());
        if (p.last && r.bytes.size() != r.announced)
            cDemoDeviceExceptions::throwBadFrame("last part before the announced size");
        if (p.last && r.type == "ResourceFile" &&
            crc16(0, r.bytes.data(), r.bytes.size()) != r.fileCheckSum)
            cDemoDeviceExceptions::throwBadFrame("file checksum differs");
    }
    r.complete = r.complete || p.last;
    return p.last;
}

const cDemoTransfer::cResource& cDemoTransfer::find(const kstd::cAsciiString& identifier) const {
    const auto it = mResources.find(key(identifier));
    if (it == mResources.end())
        cDemoDeviceExceptions::throwBadFrame("unknown resource");
    return it->second;
}

const std::vector<char>& cDemoTransfer::bytes(const kstd::cAsciiString& identifier) const {
    return find(identifier).bytes;
}

std::uint16_t cDemoTransfer::crc(const kstd::cAsciiString& identifier) const {
    const cResource& r = find(identifier);
    if (r.type != "ResourceBuffer")
        return crc16(0, r.bytes.data(), r.bytes.size());
    // From the window's start up to its last written byte; none written: the first byte.
    cVMMLogical window(mMemory, r.offset, r.size);
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    window.calcLimits(first, last);
    std::vector<char> image(std::uint64_t{last} + 1);
    window.getBlock(0, image.data(), static_cast<std::uint32_t>(image.size()));
    return crc16(0, image.data(), image.size());
}
