// ksa::cDeserializeDOM: the deserializer over a value tree; values in order, labels found by
// name, contexts entered and left.
#pragma once

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/tautoptr.h"
#include "serialization_dom/csdomloadcontextdata.h"
#include "serialization_dom/cvsacontext.h"

namespace ksa {

class cVSATreeElement;

/// Reads a value tree through the deserializer interface. The tree is borrowed and must
/// outlive the reading and stay unchanged while it is read. Loads skip the labels in front
/// of the value; a load of another type throws kstd::cTypeMissmatchException and leaves the
/// position on the element it failed on. Prefers labels. Entered contexts are owned by the
/// handles getContext returns; the top-level reading state is owned here. Not copyable.
class cDeserializeDOM : public cAbstractDeserializer {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Reads an empty context of its own: at the end at once.
    cDeserializeDOM();
    cDeserializeDOM(const cDeserializeDOM&) = delete;
    cDeserializeDOM& operator=(const cDeserializeDOM&) = delete;
    /// Contexts still held by handles become inert.
    ~cDeserializeDOM() override;

    /// Drops the reading state (open contexts become inert) and reads root from its first
    /// child; root must outlive the reading.
    void setRootContext(const cVSAContext& root);

    using cAbstractDeserializer::load;
    /// A RawByteArray element; the expected type named in a mismatch is "RawData".
    void loadBlock(tByteArray& block) override;
    void load(kucs::cString& value) override;
    void load(kstd::cAsciiString& value) override;
    void load(double& value) override;
    void load(bool& value) override;
    void load(std::int64_t& value) override;
    void load(std::uint64_t& value) override;
    void load(int& value) override;
    void load(unsigned int& value) override;
    void load(unsigned char& value) override;
    void load(signed char& value) override;
    /// The current context's position goes back to its first child.
    void rewind() override;
    /// Whether the position is behind the last child; labels count as elements.
    [[nodiscard]] bool eoc() const override;
    /// Writes all children of the current context to s (cVSAContext::serializeChildren);
    /// the position does not move.
    void reserialize(cAbstractSerializer& s) override;
    /// Whether the element at the position is a context; labels are not skipped.
    [[nodiscard]] bool isContext() override;
    /// Whether the element at the position is a label.
    [[nodiscard]] bool isLabel() override;
    /// Skips labels and enters the context found; typeName (when not null) must equal its
    /// type. kstd::cTypeMissmatchException when the element is no context ("Section") or
    /// of another type. The enclosing position stays on the context until it is handed
    /// back.
    cContextRef getContext(const char* typeName) override;
    /// Skips labels; the type of the context found, without entering it.
    [[nodiscard]] kstd::cAsciiString getNextContextTypeName() override;
    /// The name of the label at the position, or empty; nothing moves.
    [[nodiscard]] kstd::cAsciiString getNextLabelName() override;
    /// Releases and hands back the innermost entered context; nothing at the top level.
    void releaseCurrentContext() override;
    /// tryFindLabel, else kstd::cRuntimeException "Label <name> not found in current
    /// context!". Returns this deserializer.
    cAbstractDeserializer& findLabel(const kstd::cAsciiString& name) override;
    /// Searches the current context for the label from the position to the end, then from
    /// the first child up to the position; on success the position is just behind the
    /// label, on the element it names (so isContext and isLabel answer for that element).
    bool tryFindLabel(const kstd::cAsciiString& name) override;

protected:
    /// The context being read (the innermost entered one, or the root).
    [[nodiscard]] const cVSAContext& currentContext() const noexcept;
    /// The element a read that failed concerns: the element at the position, where a failed
    /// load or getContext leaves it, or the current context at its end.
    [[nodiscard]] const cVSATreeElement& elementAtPositionOrContext() const noexcept;

private:
    friend class cSDOMLoadContextData;

    /// The element at the position; "End of context / stream!" at the end.
    [[nodiscard]] const cVSATreeElement& elementAtPosition() const;
    /// Moves past labels; the element found, or "End of context / stream!".
    [[nodiscard]] const cVSATreeElement& skipLabels();
    /// The next value as class E (labels skipped), the position moved past it.
    template <class E>
    const E& loadElement(const E* (cVSATreeElement::*query)() const, const char* expected);
    /// Makes every data of the reading state inert; nothing is current afterwards.
    void dropReadingState() noexcept;

    cVSAContext mOwnRoot;
    cSDOMLoadContextData* mpCurrent = nullptr;
    kstd::tAutoPtr<cSDOMLoadContextData> mpTop;
};

} // namespace ksa
