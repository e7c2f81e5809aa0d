// cKQ4FormEntries: how the form builders step through the element entries of a form: the
// search for the label in front of the next entry, which walks each list once.
#pragma once

namespace kstd {
class cAsciiString;
}
namespace ksa {
class cAbstractDeserializer;
}

/// Static helpers on a reader that stands in a context of a form.
class cKQ4FormEntries {
public:
    /// Raises a nesting counter for its lifetime, also when it ends by an exception.
    class cLevel {
    public:
        explicit cLevel(unsigned int& depth) noexcept : mDepth(++depth) {}
        cLevel(const cLevel&) = delete;
        cLevel& operator=(const cLevel&) = delete;
        ~cLevel() { --mDepth; }

    private:
        unsigned int& mDepth;
    };

    /// "ViewElement": the label of an element entry and of a list of them.
    [[nodiscard]] static const kstd::cAsciiString& viewElementLabel() noexcept;
    /// "Element": the label of an element's property context.
    [[nodiscard]] static const kstd::cAsciiString& elementLabel() noexcept;
    /// "DebugInfo": the label of an element's name.
    [[nodiscard]] static const kstd::cAsciiString& debugInfoLabel() noexcept;

    /// Moves form to the next label named label in the current context, so that the next
    /// getContext enters the item it names. The first search of a list (first true) is the
    /// reader's own label search, which may wrap around to the start of the context and
    /// leaves the reader behind the label; later ones only look forward, passing over other
    /// labels, values and contexts, and stop at the label, so that a list is never walked
    /// twice. False when there is none (the reader then stands at the end of the context, or
    /// where it stood for a first search). The reader's errors pass on.
    static bool next(ksa::cAbstractDeserializer& form, const kstd::cAsciiString& label, bool first);
    /// Passes over the value or context standing next (labels in front of it too). A value
    /// of no type the readers know raises the reader's error.
    static void skip(ksa::cAbstractDeserializer& form);
};
