// Hand-over between a subclass copy (or move) constructor of cBugException and the base's:
// the copy being made keeps a message that is still to be built, since the subclass copies
// what its fillMessage reads. A plain (sliced) cBugException copy builds the message first.
#pragma once

namespace kstd {

class cBugException;

namespace lazymessage {

/// Marks other as copied by a subclass that copies what fillMessage reads; returns other.
/// Call it in the subclass copy constructor's base initializer only.
const cBugException& copiedWhole(const cBugException& other) noexcept;
/// The same for a move: marks other as moved by a subclass that moves what fillMessage
/// reads; returns other as an rvalue. Call it in the subclass move constructor's base
/// initializer only.
cBugException&& movedWhole(cBugException& other) noexcept;
/// True (once) when other was marked by copiedWhole on this thread.
bool takeMark(const cBugException& other) noexcept;

} // namespace lazymessage

} // namespace kstd
