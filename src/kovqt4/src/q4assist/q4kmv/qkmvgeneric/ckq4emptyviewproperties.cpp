// The property set of elements without properties.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4emptyviewproperties.h"

cKQ4EmptyViewProperties::cKQ4EmptyViewProperties(const kstd::cAsciiString& typeName)
    : mTypeName(typeName) {}

cKQ4EmptyViewProperties::cKQ4EmptyViewProperties(const cKQ4EmptyViewProperties& other) = default;

cKQ4EmptyViewProperties&
cKQ4EmptyViewProperties::operator=(const cKQ4EmptyViewProperties& other) = default;

cKQ4EmptyViewProperties::~cKQ4EmptyViewProperties() = default;

kstd::cAsciiString cKQ4EmptyViewProperties::typeName() const { return mTypeName; }

void cKQ4EmptyViewProperties::load(ksa::cAbstractDeserializer&) {}
