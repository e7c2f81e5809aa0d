// piVoid: the empty value type, result of slots and signals that return nothing. Being a
// value, it can be stored, assigned and returned where a result type is expected.
#pragma once

/// Empty result type of slots and signals that return nothing; holds no state.
struct piVoid {};
