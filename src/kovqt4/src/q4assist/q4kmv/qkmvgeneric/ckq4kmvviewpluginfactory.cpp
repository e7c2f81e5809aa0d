// The base of the view plug-in factories.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

cKQ4KMVViewPlugInFactory::cKQ4KMVViewPlugInFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVAbstractMVItemFactory(frame) {}

cKQ4KMVViewPlugInFactory::~cKQ4KMVViewPlugInFactory() = default;

const kstd::cBuildInfo& cKQ4KMVViewPlugInFactory::buildInfo() const { return mBuildInfo; }
