// The vertical layout box view property set.
#include "mva2/kov_mva/view/std/cdvstdvboxviewproperties.h"

namespace kmva {

cDVStdVBoxViewProperties::cDVStdVBoxViewProperties() = default;
cDVStdVBoxViewProperties::cDVStdVBoxViewProperties(const cDVStdVBoxViewProperties& other) = default;
cDVStdVBoxViewProperties& cDVStdVBoxViewProperties::operator=(const cDVStdVBoxViewProperties& other) = default;
cDVStdVBoxViewProperties::~cDVStdVBoxViewProperties() = default;

kstd::cAsciiString cDVStdVBoxViewProperties::staticTypeName() { return "VBox"; }

kstd::cAsciiString cDVStdVBoxViewProperties::typeName() const { return staticTypeName(); }

} // namespace kmva
