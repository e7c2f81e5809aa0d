// Reading the header of a form file.
#include "mva2/kov_mva/view/cdvforminfo.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"

namespace kmva {

cDVFormInfo::cDVFormInfo(ksa::cAbstractDeserializer& d) {
    d.findLabel("FormInfo");
    ksa::cContext header(d.getContext(nullptr));
    kstd::cAsciiString type;
    d.findLabel("Type");
    d.load(type);
    if (type == "Dialog")
        mType = Dialog;
    else if (type == "Menu")
        mType = Menu;
    else if (type == "ToolBar")
        mType = ToolBar;
    if (d.tryFindLabel("Version")) {
        kstd::cAsciiString version; // no reader checks a form version
        d.load(version);
    }
    if (d.tryFindLabel("Author"))
        d.load(mAuthor);
    if (d.tryFindLabel("Name"))
        d.load(mName);
    header.release();
}

cDVFormInfo::cDVFormInfo(const cDVFormInfo& other) = default;
cDVFormInfo& cDVFormInfo::operator=(const cDVFormInfo& other) = default;
cDVFormInfo::~cDVFormInfo() = default;

} // namespace kmva
