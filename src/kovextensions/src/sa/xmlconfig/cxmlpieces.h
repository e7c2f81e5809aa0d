// cXMLPieces: where the content of a document's root element can be cut between complete
// children, so that a big document is parsed a piece at a time.
#pragma once

#include <cstddef>
#include <vector>

/// The cuts of one document: the text before the root's content, the content in pieces
/// of about a given size, each ending after a complete child element of the root, and
/// the root's end tag with what follows it. The scan knows comments, CDATA sections,
/// processing instructions, declarations and quoted attribute values; it does not check
/// the text (the parser does), it only gives up where it cannot tell the structure.
class cXMLPieces {
public:
    /// Scans the n bytes at text for cuts of at least pieceBytes (> 0) of content each.
    /// Returns false when the root cannot be found, its content is not closed, or the
    /// content gives a single piece. Cost: one pass over the text.
    [[nodiscard]] bool scan(const char* text, std::size_t n, std::size_t pieceBytes);

    /// Offset after the '>' of the root's start tag.
    [[nodiscard]] std::size_t contentBegin() const noexcept { return mCuts.front(); }
    /// Offset of the "<" of the root's end tag.
    [[nodiscard]] std::size_t contentEnd() const noexcept { return mCuts.back(); }
    /// Number of pieces.
    [[nodiscard]] std::size_t count() const noexcept { return mCuts.size() - 1; }
    /// Offset of piece i; piece i ends where piece i + 1 begins (contentEnd() for the last).
    [[nodiscard]] std::size_t pieceBegin(std::size_t i) const noexcept { return mCuts[i]; }
    [[nodiscard]] std::size_t pieceEnd(std::size_t i) const noexcept { return mCuts[i + 1]; }

private:
    /// contentBegin, the starts of the further pieces, contentEnd.
    std::vector<std::size_t> mCuts;
};
