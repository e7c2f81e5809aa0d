// libFuzzer target: arbitrary bytes through the XML-Config reader. A document that reads
// must write back through the XML writer (unless the writer refuses a name or character it
// cannot carry) and that output must read to the same tree; a second pass drives loads,
// contexts and label searches of the reader chosen by the input bytes.
#include "deserializerdriver.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kovextensions/src/sa/xmlconfig/cdeserializexml.h"
#include "kovextensions/src/sa/xmlconfig/cserializexml.h"
#include "serialization_dom/cserializedom.h"
#include "serialization_dom/cvsaasciistring.h"
#include "serialization_dom/cvsalabel.h"
#include "serialization_dom/cvsarawbytearray.h"
#include "serialization_dom/cvsaucstring.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using kovfuzz::tBytes;

/// A text of the tree that two equal trees share: element classes, labels, context types
/// and string and block contents. Numbers are left out: doubles need not come back in the
/// same digits, and integers are checked by the unit tests. Labels at the end of a context
/// are left out too: the writer drops a label that no value follows.
void describe(const ksa::cVSAContext& context, std::string& out) {
    out.append(context.type().c_str(), context.type().length());
    out += '{';
    std::vector<const ksa::cVSATreeElement*> children;
    for (const ksa::cVSATreeElement* e : context.children())
        children.push_back(e);
    while (!children.empty() && children.back()->isLabel() != nullptr)
        children.pop_back();
    for (const ksa::cVSATreeElement* e : children) {
        out += e->typeName();
        out += ':';
        if (const auto* c = e->isContext())
            describe(*c, out);
        else if (const auto* l = e->isLabel())
            out.append(l->value().c_str(), l->value().length());
        else if (const auto* a = e->isAsciiString())
            out.append(a->value().c_str(), a->value().length());
        else if (const auto* u = e->isUCString())
            for (unsigned int i = 0; i < u->value().length(); ++i)
                out += std::to_string(u->value()[i]) + ',';
        else if (const auto* b = e->isRawByteArray())
            out += std::to_string(b->value().length());
        out += ';';
    }
    out += '}';
}

std::string treeText(ksa::cDeserializeDOM& reader) {
    ksa::cSerializeDOM tree;
    reader.reserialize(tree);
    std::string out;
    describe(tree.rootContext(), out);
    return out;
}

void checkRoundTrip(cDeserializeXML& reader) {
    ksa::cSerializeDOM tree;
    reader.reserialize(tree);
    ksa::cSerializeXML writer("Root");
    try {
        tree.rootContext().serializeChildren(writer);
    } catch (const kstd::cAbstractException&) {
        return; // a name or character the writer refuses to put into a document
    }
    const auto written = writer.data();
    cDeserializeXML again{kstd::tConstArrayRef<char>(written, 0)}; // must read
    if (treeText(reader) != treeText(again))
        std::abort();
}

void releaseCurrentContext(ksa::cAbstractDeserializer& d, std::uint8_t, kovfuzz::tContexts&) {
    d.releaseCurrentContext();
}

void reserializeTree(ksa::cAbstractDeserializer& d, std::uint8_t, kovfuzz::tContexts&) {
    ksa::cSerializeDOM copy;
    d.reserialize(copy);
}

void probeLabelAndRewind(ksa::cAbstractDeserializer& d, std::uint8_t, kovfuzz::tContexts&) {
    (void)d.eoc();
    (void)d.isLabel();
    (void)d.isContext();
    (void)d.getNextLabelName();
    d.rewind();
}

/// The operations of the second pass, picked by a byte modulo their count.
constexpr kovfuzz::tReaderOp cOps[] = {kovfuzz::loadValue<unsigned int>,
                                       kovfuzz::loadValue<kstd::cAsciiString>,
                                       kovfuzz::loadValue<kucs::cString>,
                                       kovfuzz::loadBlock,
                                       kovfuzz::loadValue<double>,
                                       kovfuzz::openContext,
                                       kovfuzz::closeContext,
                                       kovfuzz::findLabel,
                                       kovfuzz::nextContextType,
                                       releaseCurrentContext,
                                       reserializeTree,
                                       probeLabelAndRewind};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tBytes input;
    if (!kovfuzz::takeInput(data, size, input))
        return 0;
    std::unique_ptr<cDeserializeXML> reader;
    try {
        reader = std::make_unique<cDeserializeXML>(kstd::tConstArrayRef<char>(input, 0));
    } catch (const kstd::cAbstractException&) {
        return 0;
    }
    checkRoundTrip(*reader);

    // The last bytes choose the operations of the second pass.
    kovfuzz::driveReader(*reader, cOps, data, size);
    return 0;
}
