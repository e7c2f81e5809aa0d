// kcs::cModuleInfo: who a module is (name, author, description), how it was built and the
// context text under which it was loaded; every component and plug-in carries one.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbuildinfo.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kcs {

/// Plain value; copies are deep. A default info has four empty texts and a default build
/// info.
///
/// Record written by operator>> and read by operator<<: name, author, description (8-bit
/// texts), the build info's own record, context (8-bit text); no context or label around.
class cModuleInfo {
public:
    cModuleInfo();
    cModuleInfo(const cModuleInfo&) = default;
    cModuleInfo& operator=(const cModuleInfo&) = default;
    ~cModuleInfo();

    /// Exchanges all five fields.
    void swap(cModuleInfo& other) noexcept;

    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    [[nodiscard]] const kstd::cAsciiString& author() const noexcept { return mAuthor; }
    [[nodiscard]] const kstd::cAsciiString& description() const noexcept { return mDescription; }
    /// The context text the loader gave the module; the module manager finds components by it.
    [[nodiscard]] const kstd::cAsciiString& context() const noexcept { return mContext; }
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const noexcept { return mBuildInfo; }
    /// The build info, modifiable.
    [[nodiscard]] kstd::cBuildInfo& bi() noexcept { return mBuildInfo; }

    void setName(const kstd::cAsciiString& name) { mName = name; }
    void setAuthor(const kstd::cAsciiString& author) { mAuthor = author; }
    void setDescription(const kstd::cAsciiString& description) { mDescription = description; }
    void setContext(const kstd::cAsciiString& context) { mContext = context; }
    void setBuildInfo(const kstd::cBuildInfo& buildInfo) { mBuildInfo = buildInfo; }

    /// One line: <name> (build <count>) Written by <author> builded on "<host>" (<date>)
    /// using <compiler> - <compiler version>. The count is written with the system's
    /// default number format.
    [[nodiscard]] kstd::cAsciiString toString() const;

    /// Writes the record; serializer failures pass through. Returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads the record; the info changes only when all five items were read, a
    /// deserializer failure passes out and leaves it unchanged. Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    kstd::cAsciiString mName;
    kstd::cAsciiString mAuthor;
    kstd::cAsciiString mDescription;
    kstd::cBuildInfo mBuildInfo;
    kstd::cAsciiString mContext;
};

} // namespace kcs
