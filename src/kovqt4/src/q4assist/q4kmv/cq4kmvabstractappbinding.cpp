// The application binding's out-of-line parts and its signal types.
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"

#include "kov_core/std/casciistring.h"

namespace krmi {
template class tLocalSignalBase<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                kstd::tSharedObject<cKQ4AppWidget>&>;
template class tLocalSignal<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                            kstd::tSharedObject<cKQ4AppWidget>&>;
template class tLocalSignalBase<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                kstd::tSharedObject<QMenu>&>;
template class tLocalSignal<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                            kstd::tSharedObject<QMenu>&>;
} // namespace krmi

cQ4KMVAbstractAppBinding::~cQ4KMVAbstractAppBinding() = default;
