// Script lines of the Qt host's language tests.
#pragma once

namespace klangtest {

/// Script lines that open a chip's document and wait until its script has made its job
/// model "job" (its key in "key").
inline constexpr const char* cOpenChipDocument =
    "bool ready(string name) {\n"
    "    Model m(\"DocMgr.\" + name + \".Job\");\n"
    "    if (!m.isModel()) return false;\n"
    "    return m.isModel(\"iChipSize\");\n"
    "}\n"
    "KovInterface docs(\"DocumentManager\");\n"
    "string key = docs.newDocumentByDevice(\"db/mnAcme.fmFlash/"
    "dnAF29L010.pkDIP32.mdDIL48.edVORTA/ev2,V4,V5X.cfg\");\n"
    "int w = 0;\n"
    "while (!ready(key) && w < 2400) { pause(50); w = w + 1; }\n"
    "Model job(\"DocMgr.\" + key + \".Job\");\n";

} // namespace klangtest
