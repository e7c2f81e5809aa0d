// The sample vector node: its instantiation and its value's serialization.
#include "kovqt4uicontrols/src/2dplot/model/cwfmvectornode.h"

#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/typename.h"

namespace ksa {

cAbstractSerializer& operator>>(const kstd::tVector<double>& v, cAbstractSerializer& s) {
    cContext context(s.newContext(typeName<kstd::tVector<double>>()));
    for (unsigned int i = 0; i < v.size(); ++i)
        s.store(v[i]);
    context.release();
    return s;
}

cAbstractDeserializer& operator<<(kstd::tVector<double>& v, cAbstractDeserializer& d) {
    kstd::tVector<double> read;
    cContext context(d.getContext(nullptr));
    while (!d.eoc()) {
        double value = 0.0;
        d.load(value);
        read.append(value);
    }
    context.release();
    v.swap(read);
    return d;
}

} // namespace ksa

template class kmva::tDMTypedUI<kstd::tVector<double>, kmva::cBasicModelProperties>;
template class kmva::tGenericNode<kstd::tVector<double>, kmva::cBasicModelProperties>;
