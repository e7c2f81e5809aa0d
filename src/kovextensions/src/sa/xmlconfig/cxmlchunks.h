// cXMLChunks: where the content of a document's root element can be cut between complete
// children, so that a big document is parsed a chunk at a time.
#pragma once

#include <cstddef>
#include <vector>

/// The cuts of one document: the text before the root's content, the content in chunks
/// of about a given size, each ending after a complete child element of the root, and
/// the root's end tag with what follows it. The scan knows comments, CDATA sections,
/// processing instructions, declarations and quoted attribute values; it does not check
/// the text (the parser does), it only gives up where it cannot tell the structure.
class cXMLChunks {
public:
    /// Scans the n bytes at text for cuts of at least chunkBytes (> 0) of content each.
    /// Returns false when the root cannot be found, its content is not closed, or the
    /// content gives a single chunk. Cost: one pass over the text.
    [[nodiscard]] bool scan(const char* text, std::size_t n, std::size_t chunkBytes);

    /// Offset after the '>' of the root's start tag.
    [[nodiscard]] std::size_t contentBegin() const noexcept { return mCuts.front(); }
    /// Offset of the "<" of the root's end tag.
    [[nodiscard]] std::size_t contentEnd() const noexcept { return mCuts.back(); }
    /// Number of chunks.
    [[nodiscard]] std::size_t count() const noexcept { return mCuts.size() - 1; }
    /// Offset of chunk i; chunk i ends where chunk i + 1 begins (contentEnd() for the last).
    [[nodiscard]] std::size_t chunkBegin(std::size_t i) const noexcept { return mCuts[i]; }
    [[nodiscard]] std::size_t chunkEnd(std::size_t i) const noexcept { return mCuts[i + 1]; }

private:
    /// contentBegin, the starts of the further chunks, contentEnd.
    std::vector<std::size_t> mCuts;
};
