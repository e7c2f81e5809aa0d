// kstd::tPair: a plain pair of values.
#pragma once

namespace kstd {

/// Two values.
template <class A, class B> struct tPair {
    A first{};
    B second{};
};

} // namespace kstd
