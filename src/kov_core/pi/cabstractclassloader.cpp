// The class-loader base: path and use count.
#include "kov_core/pi/cabstractclassloader.h"

namespace kpi {

cAbstractClassLoader::cAbstractClassLoader(const kucs::cString& libFileName)
    : mReferences(0), mLibFileName(libFileName) {}

cAbstractClassLoader::~cAbstractClassLoader() = default;

} // namespace kpi
