// The entries of the view plug-in library KovTestMenus: its module parameter "Element"
// ("TestMenu", the default, or "TestMenuCheck") chooses which of the tests' menu elements it
// registers, so that the library is loaded once for each.
#include "ctestmenufactory.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"

extern "C" {

__attribute__((visibility("default"))) void moduleInitPlugIn(kcs::cAbstractPlugIn** out,
                                                             ksa::cReferenceFrame& frame) {
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    kstd::cAsciiString element("TestMenu");
    if (frame.canRead()) {
        const tByteArray& parameters = frame.nextAs<const tByteArray>();
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
        if (d.tryFindLabel("Element"))
            d.load(element);
    }
    *out =
        new cTestMenuFactory(frame, element == "TestMenuCheck" ? cTestMenuFactory::Element::Check
                                                               : cTestMenuFactory::Element::Menu);
}
} // extern "C"

KOV_MODULE_VERSIONS(1, 0, 2, 0)
