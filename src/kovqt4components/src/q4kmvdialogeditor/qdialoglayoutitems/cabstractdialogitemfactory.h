// cAbstractDialogItemFactory: the form designer's view of one kind of insertable element:
// what it is, where it may stand, and how its layout items are made.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"

class cQAbstractDialogLayoutItem;

namespace kmva {
class cDVAbstractDataViewMgr;
}

/// Abstract; a factory has no state that its items rely on.
class cAbstractDialogItemFactory {
public:
    cAbstractDialogItemFactory() = default;
    cAbstractDialogItemFactory(const cAbstractDialogItemFactory&) = delete;
    cAbstractDialogItemFactory& operator=(const cAbstractDialogItemFactory&) = delete;
    virtual ~cAbstractDialogItemFactory();

    /// A new layout item made for parent (not inserted), owned by the caller.
    [[nodiscard]] virtual kstd::tAutoPtr<cQAbstractDialogLayoutItem>
    createItem(cQAbstractDialogLayoutItem* parent, kmva::cDVAbstractDataViewMgr* context) const = 0;
    [[nodiscard]] virtual int elementKind() const = 0;
    [[nodiscard]] virtual int targetKind() const = 0;
    [[nodiscard]] virtual bool isTopLevelElement() const = 0;
    [[nodiscard]] virtual kstd::cAsciiString elementName() const = 0;
    /// The type name of the element in form files.
    [[nodiscard]] virtual kstd::cAsciiString elementTypeName() const = 0;
    /// The group under which the element is offered.
    [[nodiscard]] virtual kstd::cAsciiString category() const = 0;
};
