// cEDNode: finds a device object by its device key among the nodes of a data model (the
// device manager's device list).
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "lib_progunit/libprogunit/cprogunit.h"

namespace kmva {
class cAbstractNodeUI;
class cDMDataModel;
} // namespace kmva

/// Static lookups, no data.
class cEDNode {
public:
    /// The first node of model, in list order, whose device has the key (exact bytes), or
    /// null. Every node must hold a device (tProgUnitNode): a node of another type raises
    /// the model layer's assign error, an empty device the shared-object dereference error.
    /// Cost: one view and one key per node up to the match.
    [[nodiscard]] static kmva::cAbstractNodeUI* tryFindNode(const kstd::cAsciiString& key,
                                                            kmva::cDMDataModel& model);
    /// The device of tryFindNode (a shared copy), or an empty handle.
    [[nodiscard]] static kstd::tSharedObject<cProgUnit> tryFind(const kstd::cAsciiString& key,
                                                                kmva::cDMDataModel& model);
};
