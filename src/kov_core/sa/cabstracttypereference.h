// ksa::cAbstractTypeReference: a typed reference to a variable that lives elsewhere, as held
// by reference frames; it stores and loads the variable through the serializer interfaces.
#pragma once

namespace ksa {

class cAbstractSerializer;
class cAbstractDeserializer;
class cReferenceFrame;

/// Reference to one variable (not owned) with its type and two flags: alterable (the
/// receiver of a call may change it) and parameter (it is an argument, not the result).
class cAbstractTypeReference {
public:
    /// subFrame: the referenced frame when the variable is a nested frame, else null.
    explicit cAbstractTypeReference(cReferenceFrame* subFrame) noexcept : mpSubFrame(subFrame) {}
    cAbstractTypeReference(const cAbstractTypeReference&) = default;
    cAbstractTypeReference& operator=(const cAbstractTypeReference&) = delete;
    virtual ~cAbstractTypeReference();

    /// A new reference to the same variable with the same flags; the caller owns it.
    [[nodiscard]] virtual cAbstractTypeReference* clone() const = 0;
    /// Stores the variable.
    virtual void serialize(cAbstractSerializer& s) = 0;
    /// Loads into the variable.
    virtual void deserialize(cAbstractDeserializer& d) = 0;
    /// Run-time type identification name; equal exactly for references of the same type.
    [[nodiscard]] virtual const char* typeIdName() const = 0;
    /// The system's type-name text of the variable's type (ksa::typeName).
    [[nodiscard]] virtual const char* typeName() const = 0;
    [[nodiscard]] virtual bool isAlterable() const = 0;
    [[nodiscard]] virtual bool isParameter() const = 0;

    /// The nested frame referred to, or null.
    [[nodiscard]] cReferenceFrame* isSubReferenceFrame() const noexcept { return mpSubFrame; }

private:
    cReferenceFrame* mpSubFrame;
};

} // namespace ksa
