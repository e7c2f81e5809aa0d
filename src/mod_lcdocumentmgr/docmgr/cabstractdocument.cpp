// The out-of-line destructor of the document base.
#include "cabstractdocument.h"

namespace kdoc {

cAbstractDocument::~cAbstractDocument() = default;

} // namespace kdoc
