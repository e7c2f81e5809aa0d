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

/// Calls f with the window [offset, offset + size) of target as a buffer. A window's size is
/// a 32-bit count: a size of 2^32 (offset 0, the whole 32-bit space) is target itself.
template <class F>
void withWindow(cVMMPhysical& target, std::uint32_t offset, std::uint64_t size, F&& f) {
    if (size > 0xFFFFFFFFU) {
        f(static_cast<cAbstractVM&>(target));
        return;
    }
    cVMMLogical window(target, offset, static_cast<std::uint32_t>(size));
    f(static_cast<cAbstractVM&>(window));
}

/// The device identity of a request header.
struct cEDInfo {
    const kstd::cAsciiString& type;
    const kstd::cAsciiString& serial;
    const kstd::cAsciiString& custom;
};

/// The header context of a part: label "Header", then the labelled values, the device
/// identity last when given.
void writeHeader(ksa::cSerializeBinary& s, const kstd::cAsciiString& type,
                 const kstd::cAsciiString& identifier, std::uint32_t id,
                 const char* transferType = "send", unsigned int progress = 0,
                 const cEDInfo* info = nullptr) {
    s.setPreferNoLabels(false);
    s.newLabel("Header");
    ksa::cContext header(s.newContext(nullptr));
    s.newLabel("type").store(type);
    s.newLabel("identifier").store(identifier);
    s.newLabel("transferType").store(kstd::cAsciiString(transferType));
    s.newLabel("Id").store(static_cast<unsigned int>(id));
    s.newLabel("progress").store(progress);
    if (info != nullptr) {
        s.newLabel("EDInfoType").store(info->type);
        s.newLabel("EDInfoID").store(info->serial);
        s.newLabel("EDInfoCustom").store(info->custom);
    }
    header.release();
}

/// Reads the version list context that follows into list.
void readVersionList(ksa::cAbstractDeserializer& d, tVMMVersionList& list) {
    ksa::cContext context(d.getContext(nullptr));
    while (!d.eoc()) {
        cVMMVersionPair pair;
        pair << d;
        list.insert(list.end(), pair);
    }
    context.release();
}

/// Reads the header's first five values in their order; keeps type, identifier and id.
void readHeader(ksa::cDeserializeBinary& d, kstd::cAsciiString& type,
                kstd::cAsciiString& identifier, unsigned int& id) {
    d.findLabel("Header");
    ksa::cContext header(d.getContext(nullptr));
    kstd::cAsciiString transferType;
    unsigned int progress = 0;
    d.load(type);
    d.load(identifier);
    d.load(transferType);
    d.load(id);
    d.load(progress);
    header.release();
}

/// The fields of a fetch request the device reads.
struct cFetchRequest {
    kstd::cAsciiString type;
    kstd::cAsciiString identifier;
    unsigned int id = 0;
    bool init = false;
    unsigned int blockSize = 0;
    unsigned int offset = 0;
    unsigned int size = 0;
    tVMMVersionList hostList;
    unsigned char unInitialized = 0;
};

cFetchRequest readFetchRequest(const tDemoBytesView& bytes) {
    cFetchRequest r;
    ksa::cDeserializeBinary d{bytes};
    readHeader(d, r.type, r.identifier, r.id);
    d.findLabel("Meta");
    {
        ksa::cContext meta(d.getContext(nullptr));
        d.findLabel("InitPart").load(r.init);
        if (r.init) {
            d.findLabel("DataBlockSize").load(r.blockSize);
            d.findLabel("Offset").load(r.offset);
            d.findLabel("Size").load(r.size);
            d.findLabel("SenderVersionList");
            readVersionList(d, r.hostList);
        }
        d.findLabel("BufferUnInitializedValue").load(r.unInitialized);
        meta.release();
    }
    return r;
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
    /// The data, where they lie in the part.
    tDemoBytesView data;
};

/// Reads a part: the header's first five values in their order, then Meta and data by
/// label. Guards end with their blocks, where the reader leaves the context.
cPart readPart(const tDemoBytesView& bytes) {
    cPart p;
    ksa::cDeserializeBinary d{bytes};
    readHeader(d, p.type, p.identifier, p.id);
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
        d.findLabel("Data");
        unsigned int pos = 0;
        std::uint64_t size = 0;
        d.getNextBlockInfo(pos, size); // checked against the part; leaving passes over it
        p.data = tDemoBytesView(bytes, pos, static_cast<unsigned int>(size));
        data.release();
    }
    return p;
}

} // namespace

cDemoTransfer::cFetch::cFetch() = default;
cDemoTransfer::cFetch::~cFetch() = default;

cDemoTransfer::cDemoTransfer(cVMMPhysical& memory) noexcept : mMemory(memory) {}

cDemoTransfer::~cDemoTransfer() = default;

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
    writeRequestHeader(s, type, identifier, id);
    return s.ownData();
}

void cDemoTransfer::setDeviceInfo(const kstd::cAsciiString& type, const kstd::cAsciiString& serial,
                                  const kstd::cAsciiString& custom) {
    mHasDeviceInfo = true;
    mEDInfoType = type;
    mEDInfoID = serial;
    mEDInfoCustom = custom;
}

void cDemoTransfer::writeRequestHeader(ksa::cSerializeBinary& s, const kstd::cAsciiString& type,
                                       const kstd::cAsciiString& identifier,
                                       std::uint32_t id) const {
    const cEDInfo info{mEDInfoType, mEDInfoID, mEDInfoCustom};
    writeHeader(s, type, identifier, id, "send", 0, mHasDeviceInfo ? &info : nullptr);
}

tDemoBytes cDemoTransfer::bufferRequest(const kstd::cAsciiString& identifier, std::uint32_t id,
                                        std::uint32_t offset, std::uint64_t size) {
    return bufferRequest(identifier, id, offset, size, mMemory);
}

tDemoBytes cDemoTransfer::bufferRequest(const kstd::cAsciiString& identifier, std::uint32_t id,
                                        std::uint32_t offset, std::uint64_t size,
                                        cVMMPhysical& target) {
    cResource& r = mResources[key(identifier)];
    r = cResource{};
    r.type = "ResourceBuffer";
    r.id = id;
    r.offset = offset;
    r.size = size;
    r.target = &target;
    ksa::cSerializeBinary s;
    writeRequestHeader(s, "ResourceBuffer", identifier, id);
    s.newLabel("Meta");
    ksa::cContext meta(s.newContext(nullptr));
    s.newLabel("Offset").store(std::uint64_t{offset});
    s.newLabel("Size").store(size);
    s.newLabel("VersionList");
    ksa::cContext list(s.newContext(nullptr));
    tVMMVersionList own;
    withWindow(target, offset, size,
               [&](cAbstractVM& window) { window.createVersionList(own, nullptr); });
    for (const cVMMVersionPair& pair : own)
        pair >> s;
    list.release();
    meta.release();
    return s.ownData();
}

bool cDemoTransfer::receive(const kstd::cAsciiString& identifier, const tDemoBytesView& bytes) {
    const auto it = mResources.find(key(identifier));
    if (it == mResources.end())
        cDemoDeviceExceptions::throwBadFrame("part of a resource the device did not request");
    cResource& r = it->second;
    cPart p = readPart(bytes);
    if (key(p.type) != r.type || !(p.identifier == identifier) || p.id != r.id)
        cDemoDeviceExceptions::throwBadFrame("part of another transfer");
    if (r.type == "ResourceBuffer") {
        if (p.unInitialized != static_cast<unsigned char>(r.target->unInitializedValue()))
            cDemoDeviceExceptions::throwBadFrame("buffer of another erased value");
        cVMMPatchStream::applyFragment(*r.target, p.data, cVMMPatchStream::amApplyVersion);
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
            p.data.proxyCopyPartTo(r.bytes.data() + p.offset, 0, p.data.length());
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
    std::uint16_t sum = 0;
    withWindow(*r.target, r.offset, r.size, [&](cAbstractVM& window) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        window.calcLimits(first, last);
        constexpr std::uint32_t chunk = 1U << 16;
        std::vector<char> bytes(chunk);
        const std::uint64_t end = std::uint64_t{last} + 1;
        for (std::uint64_t at = 0; at < end; at += chunk) {
            const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(chunk, end - at));
            window.getBlock(static_cast<std::uint32_t>(at), bytes.data(), n);
            sum = crc16(sum, bytes.data(), n);
        }
    });
    return sum;
}

void cDemoTransfer::fetch(const kstd::cAsciiString& identifier, const tDemoBytesView& request,
                          ksa::cSerializeBinary& s, bool& last) {
    const cFetchRequest q = readFetchRequest(request);
    if (!(q.type == "ResourceBuffer"))
        cDemoDeviceExceptions::throwBadFrame("fetch of a resource other than a buffer");
    if (q.unInitialized != static_cast<unsigned char>(mMemory.unInitializedValue()))
        cDemoDeviceExceptions::throwBadFrame("fetch for another erased value");
    if (q.init) {
        // The window must lie inside the 32-bit space of the chip.
        if (q.size == 0 || std::uint64_t{q.offset} + q.size > (std::uint64_t{1} << 32))
            cDemoDeviceExceptions::throwBadFrame("fetch window outside the chip");
        cFetch& f = mFetches[key(identifier)];
        f.stream.reset();
        f.id = q.id;
        f.blockSize = std::min(q.blockSize, cFetchBlockLimit);
        f.finished = false;
        f.window = std::make_unique<cVMMLogical>(mMemory, q.offset, q.size);
        tVMMVersionList chip;
        f.window->createVersionList(chip, nullptr);
        cAbstractVM::createDiff(chip, q.hostList, f.diff);
        f.stream = std::make_unique<cVMMPatchStream>(*f.window, f.diff);
    }
    const auto it = mFetches.find(key(identifier));
    if (it == mFetches.end() || it->second.finished || it->second.id != q.id)
        cDemoDeviceExceptions::throwBadFrame("fetch request without a fetch in progress");
    cFetch& f = it->second;
    // The header and Meta come first but tell the state after this fragment: a copy of the
    // stream finds it before the fragment is written in place.
    cVMMPatchStream ahead(*f.stream);
    last = !ahead.skipNextFragment(f.blockSize);

    writeHeader(s, "ResourceBuffer", identifier, f.id, "fetchsend", ahead.progress());
    s.newLabel("Meta");
    {
        ksa::cContext meta(s.newContext(nullptr));
        s.newLabel("BufferUnInitializedValue")
            .store(static_cast<unsigned char>(mMemory.unInitializedValue()));
        s.newLabel("LastPart").store(last);
        meta.release();
    }
    s.newLabel("BufferData");
    {
        ksa::cContext data(s.newContext(nullptr));
        s.newLabel("Data");
        const unsigned int block = s.beginBlock();
        f.stream->getNextFragment(s, f.blockSize);
        s.endBlock(block);
        data.release();
    }
    f.finished = last;
    if (last)
        mFetches.erase(it);
}
