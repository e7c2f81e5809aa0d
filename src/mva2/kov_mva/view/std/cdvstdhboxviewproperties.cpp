// The horizontal layout box view property set.
#include "mva2/kov_mva/view/std/cdvstdhboxviewproperties.h"

namespace kmva {

cDVStdHBoxViewProperties::cDVStdHBoxViewProperties() = default;
cDVStdHBoxViewProperties::cDVStdHBoxViewProperties(const cDVStdHBoxViewProperties& other) = default;
cDVStdHBoxViewProperties& cDVStdHBoxViewProperties::operator=(const cDVStdHBoxViewProperties& other) = default;
cDVStdHBoxViewProperties::~cDVStdHBoxViewProperties() = default;

kstd::cAsciiString cDVStdHBoxViewProperties::staticTypeName() { return "HBox"; }

kstd::cAsciiString cDVStdHBoxViewProperties::typeName() const { return staticTypeName(); }

} // namespace kmva
