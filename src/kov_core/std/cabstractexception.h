// Root of every exception the system throws: a short plain text, the raising source
// location and the class of failure (programming error or run-time failure).
#pragma once

#include <cstdint>

namespace kstd {

/// Base of all exceptions. Thrown by value, caught by reference. Owns nothing yet
/// beyond its fixed-size text fields.
class cAbstractException {
public:
    enum Type : std::int32_t { Bug = 0, Runtime = 1 };

    cAbstractException(const char* what, Type type, const char* file, unsigned int line);
    cAbstractException(const cAbstractException&) = default;
    cAbstractException& operator=(const cAbstractException&) = default;
    virtual ~cAbstractException();

    /// Heap copy with the dynamic type.
    [[nodiscard]] virtual cAbstractException* createObject() const = 0;
    /// Class name of the dynamic type, without namespace.
    [[nodiscard]] virtual const char* typeName() const = 0;

    [[nodiscard]] const char* what() const noexcept { return mWhat; }
    [[nodiscard]] const char* sourceFileName() const noexcept { return mSourceFile; }
    [[nodiscard]] unsigned int sourceFileLine() const noexcept { return mSourceLine; }
    [[nodiscard]] Type type() const noexcept { return mType; }

private:
    char mSourceFile[61];
    unsigned int mSourceLine;
    char mWhat[256];
    Type mType;
};

} // namespace kstd
