// The methods of the script type Model: creation of sub-models and typed nodes, lists,
// lookups and the path.
#pragma once

class cMVA2KSL;

namespace ksl {

class cKSLModelTypeType;
class cScope;
class cTypeManager;

/// Adds the Model methods to scope in their registration order.
void addKSLModelMethods(cScope& scope, cTypeManager& typeMgr, cKSLModelTypeType& type,
                        cMVA2KSL& core);

} // namespace ksl
