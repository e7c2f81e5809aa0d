// cCmdLineHelp: the help row of each parameter.
#include "kcl/libkcl/ccmdlinehelp.h"

#include "kcl/libkcl/ccmdline.h"
#include "textgrid/ctextgrid.h"

namespace {

kucs::cString fromAscii(const kstd::cAsciiString& text) { return kucs::cString(text, '?'); }

/// "--", the long name and the arguments.
kucs::cString usage(const cCmdLine::cParameter& p) {
    kucs::cString text("--");
    text.append(p.longName());
    for (unsigned int k = 0; k < p.minCount(); ++k) {
        text.appendC(" <");
        text.append(fromAscii(p.argumentName(k)));
        text.append('>');
    }
    if (p.minCount() > p.maxCount()) {
        text.appendC(" [...]");
    } else {
        for (unsigned int k = p.minCount(); k < p.maxCount(); ++k) {
            text.appendC(" [");
            text.append(fromAscii(p.argumentName(k)));
            text.append(']');
        }
    }
    return text;
}

} // namespace

void cCmdLineHelp::create(const cCmdLine& cmdLine, cTextGrid& table) {
    const cCmdLine::cParameterTable& parameters = cmdLine.parameters();
    for (unsigned int b = 0; b < cCmdLine::cParameterTable::cBuckets; ++b) {
        const kstd::tVector<cCmdLine::cParameterTable::cEntry*>& entries = parameters.bucket(b);
        for (unsigned int e = 0; e < entries.size(); ++e) {
            addRow(entries[e]->parameter, table);
        }
    }
}

void cCmdLineHelp::addRow(const cCmdLine::cParameter& p, cTextGrid& table) {
    cTextGrid::cRow& row = table.addRow();
    cTextGrid::cColumn& shortForm = row.addColumn();
    if (p.shortChar() != 0) {
        kucs::cString text("-");
        text.append(p.shortChar());
        text.append(',');
        shortForm.addText(text);
    }
    row.addColumn().addText(usage(p));
    row.addColumn().addText(fromAscii(p.description()));
}
