// The nodes of inputshost.xui with the values the Qt host's test model and the tests' replica
// of the form share, so that both lay the form out alike.
#pragma once

#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdrangemodelproperties.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovinputs {

using tBytes = kstd::tArray<char>;

/// The nodes, named as inputshost.xui binds them.
struct cNodes {
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> text{"text"};
    kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> number{"number"};
    kmva::tGenericNode<double, kmva::cDRangeModelProperties> real{"real"};
    kmva::tGenericNode<tBytes, kmva::cIndexModelProperties> list{"list"};
    kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> index{"index"};
    kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> bits{"bits"};
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> html{"html"};
    kmva::tGenericNode<bool, kmva::cBasicModelProperties> flag{"flag"};

    [[nodiscard]] std::vector<kmva::cAbstractNodeUI*> all() {
        return {&text, &number, &real, &list, &index, &bits, &html, &flag};
    }
};

/// The bit view's value before the test clicks.
inline constexpr std::int64_t cBits = 0x5A;

/// The first values.
inline void fill(cNodes& n) {
    n.text = kucs::cString("Hello");
    n.number.properties().setRange(0, 1000);
    n.number = 42;
    n.real = 1.5;
    ksa::cSerializeBinary s;
    for (const char* entry : {"red", "green", "blue"})
        s.store(kucs::cString(entry));
    const auto bytes = s.data();
    std::string copy;
    for (unsigned int i = 0; i < bytes.length(); ++i)
        copy.push_back(bytes[i]);
    n.list = tBytes(copy.data(), static_cast<unsigned int>(copy.size()));
    n.index = 1;
    n.bits = cBits;
    n.html = kucs::cString("<b>String browser</b> on a <i>string</i> node");
    n.flag = true;
}

} // namespace kovinputs
