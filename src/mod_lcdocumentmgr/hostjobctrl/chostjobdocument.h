// cHostJobDocument: what the host job control and its resource controls need of the
// document they serve: its ids, data model, resource registry, script and the manager's
// resource-request signal.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "lib_progunit/ifprogunit/progunittypes.h"

#include <cstdint>

class cAbstractVM;
namespace kmva {
class cDMDataModel;
}
namespace ksl {
class cAbstractObject;
class cInterpreter;
} // namespace ksl

/// One registered resource as the controls see it; the object is the registry's (null
/// when the record holds none) and is used only while the record stays registered.
struct cJobResource {
    /// Kinds: 0 invalid, 1 provider module, 2 file, 3 buffer, 4 parameter.
    std::uint32_t kind = 0;
    /// "ResourceProviderModule", "ResourceFile", "ResourceBuffer", "ResourceParam"; empty
    /// for other kinds.
    kstd::cAsciiString typeName;
    ksl::cAbstractObject* object = nullptr;
};

/// The document side of a host job control. The document outlives its host job control.
/// Main work queue only.
class cHostJobDocument {
public:
    /// (document id, document key, model path, resource name, resource type name, bound
    /// node name, request bytes): the document manager's announcement of a request.
    using tResourceRequestSignal =
        krmi::signal7<piVoid, const kucs::cString&, const kucs::cString&, const kucs::cString&,
                      const kucs::cString&, const kucs::cString&, const kucs::cString&,
                      const cByteArray&>;

    cHostJobDocument() = default;
    cHostJobDocument(const cHostJobDocument&) = delete;
    cHostJobDocument& operator=(const cHostJobDocument&) = delete;
    virtual ~cHostJobDocument();

    /// The unique document id.
    [[nodiscard]] virtual kstd::cAsciiString uniqueId() const = 0;
    /// The document key.
    [[nodiscard]] virtual const kstd::cAsciiString& key() const = 0;
    /// "DocMgr." followed by the key.
    [[nodiscard]] virtual kstd::cAsciiString modelPath() const = 0;
    /// The document's title for the user's eyes; here its key.
    [[nodiscard]] virtual kucs::cString title() const { return kucs::cString(key(), '?'); }
    /// The document's data model.
    [[nodiscard]] virtual kmva::cDMDataModel& dataModel() = 0;
    /// The registered resource of name; "Resource "name" not found." when there is none.
    [[nodiscard]] virtual cJobResource resource(const kstd::cAsciiString& name) = 0;
    /// Full path of the file of the file or provider-module resource name; "Resource file
    /// (...) not found!" when no search folder holds it.
    [[nodiscard]] virtual kucs::cString resourceFilePath(const kstd::cAsciiString& name) = 0;
    /// The buffer behind a physical or logical buffer script object; "No physical or
    /// logical buffer object." for any other object.
    [[nodiscard]] virtual cAbstractVM& bufferOf(ksl::cAbstractObject& object) = 0;
    /// The interpreter of the document script, or null when the document has none.
    [[nodiscard]] virtual ksl::cInterpreter* scriptInterpreter() = 0;
    /// The document manager component's sigResourceRequest.
    [[nodiscard]] virtual tResourceRequestSignal& resourceRequestSignal() = 0;
};
