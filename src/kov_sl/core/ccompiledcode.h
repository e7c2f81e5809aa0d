// ksl::cCompiledCode and ksl::cCompiledSlot: the place where a loop statement or a script
// function keeps what the engine compiled it into. The owner knows only this base; the
// engine, which alone makes and reads the code, knows what it is.
#pragma once

#include <memory>
#include <utility>

namespace ksl {

/// The base of the code the engine compiles statements into; destroyed through it.
class cCompiledCode {
public:
    cCompiledCode(const cCompiledCode&) = delete;
    cCompiledCode& operator=(const cCompiledCode&) = delete;
    virtual ~cCompiledCode() = default;

protected:
    cCompiledCode() = default;
};

/// Owns the compiled form of its owner, made on the first attempt and kept for good; an
/// attempt that found nothing to compile is remembered as well (tried, no code). Only the
/// int code compiler fills slots, so the code in one is always its kind.
class cCompiledSlot {
public:
    /// Whether the engine has tried to compile the owner.
    [[nodiscard]] bool isTried() const noexcept { return mbTried; }
    /// The code; null before the attempt and when the owner does not compile.
    [[nodiscard]] cCompiledCode* code() const noexcept { return mpCode.get(); }
    /// Keeps code (null: the owner does not compile) as the result of the attempt.
    void set(std::unique_ptr<cCompiledCode> code) noexcept {
        mpCode = std::move(code);
        mbTried = true;
    }

private:
    std::unique_ptr<cCompiledCode> mpCode;
    bool mbTried = false;
};

} // namespace ksl
