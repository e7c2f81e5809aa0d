// cVSAbstractDependencyHandler: the out-of-line destructor that anchors the class.
#include "kvs/libkvs/cvsabstractdependencyhandler.h"

cVSAbstractDependencyHandler::~cVSAbstractDependencyHandler() = default;
