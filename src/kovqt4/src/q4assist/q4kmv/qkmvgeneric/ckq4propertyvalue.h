// cKQ4PropertyValue: the holder of one view property of a form element: the constant
// written in the form file, or a node view that follows the model node it is bound to.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace kmva {
template <class NodeType> class tDVNodeView;
template <class T, class P> class tGenericNode;
class cBasicModelProperties;
class cDMDataModelDescriptor;
class cDVAbstractDataViewMgr;
class cDVAbstractModelElementView;
class cDVAbstractViewPropertyWatch;
class cDVDataViewArgList;
class cDVIAbstractProperty;
class cIndexModelProperties;
class cRangeModelProperties;
} // namespace kmva

/// The node type that mirrors a property value of type T.
template <class T> struct tKQ4PropertyNode;
template <> struct tKQ4PropertyNode<bool> {
    using type = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
};
template <> struct tKQ4PropertyNode<std::int64_t> {
    using type = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
};
template <> struct tKQ4PropertyNode<kucs::cString> {
    using type = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
};
template <> struct tKQ4PropertyNode<kstd::tArray<char>> {
    using type = kmva::tGenericNode<kstd::tArray<char>, kmva::cIndexModelProperties>;
};

/// T is bool, std::int64_t, kucs::cString or kstd::tArray<char> (image bytes). Owns the
/// constant and the node view (present only for a bound property); borrows the watch that the
/// node view reports to. A new holder has an empty or zero constant and no node view. Not
/// copyable. Main thread only.
template <class T> class cKQ4PropertyValue {
public:
    using tNodeView = kmva::tDVNodeView<typename tKQ4PropertyNode<T>::type>;

    cKQ4PropertyValue();
    cKQ4PropertyValue(const cKQ4PropertyValue&) = delete;
    cKQ4PropertyValue& operator=(const cKQ4PropertyValue&) = delete;
    ~cKQ4PropertyValue();

    /// Takes property: a property whose binding has an empty element name is a constant
    /// (its value becomes the constant; the 8-bit text of an ASCII string property becomes
    /// Unicode with '?' for every byte above 127); otherwise a node view is created with the
    /// binding (its model variables filled from element when element is not null), the
    /// property's value as default, args and mgr, reporting to watch. The node view looks for
    /// its node at once. A property of a kind that does not hold a T (a bool property for a
    /// string holder) raises kstd::cBugException.
    void bind(kmva::cDVAbstractViewPropertyWatch& watch, kmva::cDVAbstractDataViewMgr& mgr,
              kmva::cDVDataViewArgList& args, const kmva::cDVIAbstractProperty& property,
              const kmva::cDMDataModelDescriptor* element);
    /// The node view's value when there is a node view, else the constant.
    [[nodiscard]] const T& value() const;
    /// The node view, or null.
    [[nodiscard]] const tNodeView* nodeView() const noexcept { return mpNodeView.get(); }
    /// Whether a watch's report of changed concerns this property: changed is null (all of
    /// them) or this holder's node view.
    [[nodiscard]] bool reports(const kmva::cDVAbstractModelElementView* changed) const noexcept;
    /// Through the node view when there is one (the node gets value and submits it later
    /// under the view's own transaction, so the view does not report it; value becomes its
    /// default), else into the constant.
    void setValue(const T& value);

private:
    T mValue;
    kstd::tAutoPtr<tNodeView> mpNodeView;
    kmva::cDVAbstractViewPropertyWatch* mpWatch = nullptr;
};

extern template class cKQ4PropertyValue<bool>;
extern template class cKQ4PropertyValue<std::int64_t>;
extern template class cKQ4PropertyValue<kucs::cString>;
extern template class cKQ4PropertyValue<kstd::tArray<char>>;
