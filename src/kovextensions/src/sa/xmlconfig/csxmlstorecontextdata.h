// ksa::cSXMLStoreContextData: one open context of the XML writer, with the positions to
// close it or to drop it.
#pragma once

#include "kov_core/sa/cabstractcontextdata.h"

#include <string>

namespace ksa {

class cSerializeXML;

/// A context the XML writer opened. release() writes the end tag and makes the enclosing
/// context innermost; destruction without release() drops the context: the write position
/// goes back to before its start tag. A pending label ends with the context. Contexts close
/// innermost first (a failed assertion otherwise); dropping an outer one makes the inner
/// ones inert. Inert once its writer is gone.
class cSXMLStoreContextData final : public cAbstractContextData {
public:
    /// start: the position before the start tag; indentBefore: the indentation of the start
    /// and end tags; endName: the element name of the end tag.
    cSXMLStoreContextData(cSerializeXML& writer, cSXMLStoreContextData* enclosing,
                          unsigned int start, unsigned int indentBefore, std::string endName);
    ~cSXMLStoreContextData() override;

    /// Writes the end tag; a failure leaves the context open and the output as it was.
    void release() override;

private:
    friend class cSerializeXML;

    /// Leaves the context (see the class comment); nothing the second time.
    void unset() noexcept;
    void makeInert() noexcept;

    cSerializeXML* mpWriter;
    cSXMLStoreContextData* mpEnclosing;
    unsigned int mStart;
    /// Where the content starts (behind the start tag line); rewind goes back there.
    unsigned int mContentStart = 0;
    unsigned int mEnd = 0;
    unsigned int mIndentBefore;
    std::string mEndName;
    bool mReleased = false;
    bool mFinished = false;
};

} // namespace ksa
