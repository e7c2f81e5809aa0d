// ksl::cAbstractBinding: the interface through which hosts extend an interpreter with
// global functions, global objects and types.
#pragma once

namespace ksl {

class cInterpreter;

/// A binding. bind() is called with every fresh interpreter of its script (after the
/// script's own built-ins were added) and may keep the reference; unbind() is called
/// after that interpreter was cleared and before it goes, after which the binding must
/// not use it again.
class cAbstractBinding {
public:
    cAbstractBinding() = default;
    cAbstractBinding(const cAbstractBinding&) = default;
    cAbstractBinding& operator=(const cAbstractBinding&) = default;
    virtual ~cAbstractBinding();

    virtual void bind(cInterpreter& interpreter) = 0;
    virtual void unbind() = 0;
};

} // namespace ksl
