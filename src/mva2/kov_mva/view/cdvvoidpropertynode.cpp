// The holder of a void view property's node view.
#include "mva2/kov_mva/view/cdvvoidpropertynode.h"

#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/view/cdvivoidproperty.h"

namespace kmva {

cDVVoidPropertyNode::cDVVoidPropertyNode() = default;

cDVVoidPropertyNode::cDVVoidPropertyNode(cDVVoidPropertyNode& other)
    : mpView(other.mpView), mpWatch(other.mpWatch) {}

cDVVoidPropertyNode& cDVVoidPropertyNode::operator=(cDVVoidPropertyNode& other) {
    if (this != &other) {
        mpView = other.mpView;
        mpWatch = other.mpWatch;
    }
    return *this;
}

cDVVoidPropertyNode::~cDVVoidPropertyNode() = default;

void cDVVoidPropertyNode::set(cDVAbstractViewPropertyWatch& watch, cDVAbstractDataViewMgr& mgr,
                              cDVDataViewArgList& args, const cDVIVoidProperty& property) {
    mpWatch = &watch;
    if (property.isBound())
        mpView.reset(new tView(watch, property.binding(), args, mgr, piVoid()));
}

void cDVVoidPropertyNode::set(cDVAbstractViewPropertyWatch& watch, cDVAbstractDataViewMgr& mgr,
                              cDVDataViewArgList& args, const cDVIVoidProperty& property,
                              const cDMDataModelDescriptor* variables) {
    mpWatch = &watch;
    if (property.binding().elementName().empty())
        return;
    cDMDataModelDescriptor binding(property.binding());
    if (variables)
        binding.applyVariable(*variables);
    mpView.reset(new tView(watch, binding, args, mgr, piVoid()));
}

const piVoid& cDVVoidPropertyNode::value(piVoid* /*unused*/) const {
    return mpView.get() ? mpView->value() : mFallback;
}

void cDVVoidPropertyNode::setValueLater(const piVoid& value) {
    if (mpView.get())
        mpView->setValueLater(value);
}

} // namespace kmva
