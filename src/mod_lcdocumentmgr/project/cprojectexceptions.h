// kdoc::cProjectExceptions: the throw functions of project export and import jobs.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

namespace kucs {
class cString;
}

namespace kdoc {

/// Static throw functions; none returns.
class cProjectExceptions {
public:
    /// kstd::cBugException "No document has been set!".
    [[noreturn]] static void throwNoDocument();
    /// kstd::cBugException "No output serializer has been set!".
    [[noreturn]] static void throwNoOutputSerializer();
    /// kstd::cBugException "No input deserializer has been set!".
    [[noreturn]] static void throwNoInputDeserializer();
    /// kstd::cRuntimeException "No import or export job!".
    [[noreturn]] static void throwNoJob();
    /// kstd::cRuntimeException "Invalid current No import or export job!".
    [[noreturn]] static void throwInvalidCurrentJob();
    /// kstd::cRuntimeException "No document!".
    [[noreturn]] static void throwNoImportedDocument();
    /// kstd::cBugException "No patchstream object!".
    [[noreturn]] static void throwNoPatchStream();
    /// kstd::cRuntimeException "Project file "%file%" is larger than 4 GiB.".
    [[noreturn]] static void throwProjectTooLarge(const kucs::cString& file);
    /// kstd::cRuntimeException "Unable to embed %s% to project!" with name, cause linked.
    [[noreturn]] static void throwUnableToEmbed(const kstd::cAsciiString& name,
                                                const kstd::cAbstractException& cause);
};

} // namespace kdoc
