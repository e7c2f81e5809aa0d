// The node kinds that a Model value hands out script objects for: one row per node value
// type with the node class to create, the script object to wrap it and the find-or-add
// used by the persistent node functions.
#pragma once

#include "kov_core/std/casciistring.h"

#include <span>

namespace kmva {
class cAbstractNodeUI;
class cDMDataModel;
} // namespace kmva
namespace ksl {
class cTypeManager;
} // namespace ksl

class cAbstractKVSObject;
class cMVA2KSL;

/// One node kind. Plain data; the rows live for the program.
struct cKSLModelNodeKind {
    /// The node's typeName() ("piInt64", ...).
    const char* mpTypeName;
    /// The suffix of the Model methods for this kind ("Int" in newInt, newPersistentInt).
    const char* mpMethodSuffix;
    /// A new model node of this kind named name, owned by the caller.
    kmva::cAbstractNodeUI* (*mpNewNode)(const kstd::cAsciiString& name);
    /// The node of this kind named name in model: the existing one, else a new one in the
    /// model's on-demand store. A node of that name but of another kind raises
    /// kstd::cRuntimeException "Node "%name%" exists with another kind (%kind%)!".
    kmva::cAbstractNodeUI& (*mpFindOrAdd)(kmva::cDMDataModel& model,
                                          const kstd::cAsciiString& name);
    /// A new script object viewing node, owned by the caller.
    cAbstractKVSObject* (*mpNewObject)(ksl::cTypeManager& typeMgr, cMVA2KSL& core,
                                       kmva::cAbstractNodeUI& node);
};

/// The rows in lookup order: piInt64, cString, piBool, piVoid, piDouble, cLIMessage,
/// cByteArray.
[[nodiscard]] std::span<const cKSLModelNodeKind> kslModelNodeKinds() noexcept;
/// The row whose type name is typeName, or null.
[[nodiscard]] const cKSLModelNodeKind* findKSLModelNodeKind(const kstd::cAsciiString& typeName);
