// ksa::cVSATreeElement: the base of every element of the serialization DOM (labels, typed
// values and contexts), with the queries that tell an element's class.
#pragma once

namespace ksa {

class cAbstractSerializer;
class cVSAContext;
class cVSALabel;
class cVSAAsciiString;
class cVSAUCString;
class cVSARawByteArray;
class cVSAUInt32;
class cVSAInt32;
class cVSAUInt64;
class cVSAInt64;
class cVSABool;
class cVSAChar;
class cVSAUChar;
class cVSADouble;

/// One element of a value tree: a label, a typed value or a context. An element owns only
/// its own value; a context owns its children. Every element can write itself to any
/// serializer. The is... queries return the element as its class, or null: each class
/// answers only its own pair. An element read from a text remembers its row there, so that
/// errors about it can name the place.
class cVSATreeElement {
public:
    cVSATreeElement() = default;
    cVSATreeElement(const cVSATreeElement&) = default;
    cVSATreeElement& operator=(const cVSATreeElement&) = default;
    virtual ~cVSATreeElement();

    /// The row of the source text the element was read from, counted from 1; 0 when it was
    /// not read from a text. Copies keep it.
    [[nodiscard]] unsigned int row() const noexcept { return mRow; }
    void setRow(unsigned int row) noexcept { mRow = row; }

    /// The element's type name ("UInt32", "Label", "Section" for contexts, ...).
    [[nodiscard]] virtual const char* typeName() const = 0;
    /// Writes the element to s; serializer failures pass through.
    virtual void serialize(cAbstractSerializer& s) const = 0;
    /// Writes what the element contains; nothing here.
    virtual void serializeChildren(cAbstractSerializer& s) const;

    [[nodiscard]] virtual const cVSALabel* isLabel() const;
    [[nodiscard]] virtual cVSALabel* isLabel();
    [[nodiscard]] virtual const cVSAContext* isContext() const;
    [[nodiscard]] virtual cVSAContext* isContext();
    [[nodiscard]] virtual const cVSAAsciiString* isAsciiString() const;
    [[nodiscard]] virtual cVSAAsciiString* isAsciiString();
    [[nodiscard]] virtual const cVSARawByteArray* isRawByteArray() const;
    [[nodiscard]] virtual cVSARawByteArray* isRawByteArray();
    [[nodiscard]] virtual const cVSAUInt32* isUInt32() const;
    [[nodiscard]] virtual cVSAUInt32* isUInt32();
    [[nodiscard]] virtual const cVSAInt32* isInt32() const;
    [[nodiscard]] virtual cVSAInt32* isInt32();
    [[nodiscard]] virtual const cVSAUInt64* isUInt64() const;
    [[nodiscard]] virtual cVSAUInt64* isUInt64();
    [[nodiscard]] virtual const cVSAInt64* isInt64() const;
    [[nodiscard]] virtual cVSAInt64* isInt64();
    [[nodiscard]] virtual const cVSABool* isBool() const;
    [[nodiscard]] virtual cVSABool* isBool();
    [[nodiscard]] virtual const cVSAChar* isChar() const;
    [[nodiscard]] virtual cVSAChar* isChar();
    [[nodiscard]] virtual const cVSAUChar* isUChar() const;
    [[nodiscard]] virtual cVSAUChar* isUChar();
    [[nodiscard]] virtual const cVSADouble* isDouble() const;
    [[nodiscard]] virtual cVSADouble* isDouble();
    [[nodiscard]] virtual const cVSAUCString* isUCString() const;
    [[nodiscard]] virtual cVSAUCString* isUCString();

private:
    unsigned int mRow = 0;
};

} // namespace ksa
