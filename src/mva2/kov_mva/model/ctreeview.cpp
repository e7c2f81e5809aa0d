// cTreeView with its rows and cells, the row-path reader, and the tree-view node instance
// this library exports.
#include "mva2/kov_mva/model/ctreeview.h"

#include "kov_core/sa/csaexceptions.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdvform.h"

#include <utility>
#include <vector>

namespace kmva {
template class tDMTypedUI<cTreeView, cIndexModelProperties>;
template class tGenericNode<cTreeView, cIndexModelProperties>;
} // namespace kmva

cTreeView::cItem::cItem() = default;

cTreeView::cItem::cItem(const char* text) { mText << "$KTR$%s%" << text; }

cTreeView::cItem::cItem(const char* text, const cByteArray& pixmap) : cItem(text) {
    mPixmap = pixmap;
}

cTreeView::cItem::cItem(const kucs::cLIMessage& text) : mText(text) {}

cTreeView::cItem::cItem(const kucs::cLIMessage& text, const cByteArray& pixmap)
    : mText(text), mPixmap(pixmap) {}

cTreeView::cItem::cItem(const cItem& other) = default;

cTreeView::cItem& cTreeView::cItem::operator=(const cItem& other) = default;

cTreeView::cItem::~cItem() = default;

void cTreeView::cItem::setText(const char* text) {
    // Swapped in rather than copied: the message is built once.
    kucs::cLIMessage message{kstd::cAsciiString(text)};
    mText.swap(message);
    changed();
}

void cTreeView::cItem::setText(const kucs::cLIMessage& text) {
    mText = text;
    changed();
}

void cTreeView::cItem::setPixmap(const cByteArray& pixmap) {
    mPixmap = pixmap;
    changed();
}

void cTreeView::cItem::setForm(const kstd::tSharedObject<kmva::cDVForm>& form) { mForm = form; }

void cTreeView::cItem::changed() {
    ++mVersion;
    if (mpOwner)
        mpOwner->changed();
}

cTreeView::cSingleRow::cSingleRow(std::uint32_t& counter) : mpCounter(&counter), mId(++counter) {}

cTreeView::cSingleRow::cSingleRow(const cSingleRow& other, std::uint32_t& counter)
    : mCells(other.mCells), mVersion(other.mVersion), mpCounter(&counter), mId(other.mId) {
    for (cItem& cell : mCells)
        cell.mpOwner = this;
}

cTreeView::cSingleRow::~cSingleRow() = default;

void cTreeView::cSingleRow::changed() { ++mVersion; }

void cTreeView::cSingleRow::addItem(const cItem& item) {
    mCells.append(item).mpOwner = this;
    changed();
}

void cTreeView::cSingleRow::swapContent(cSingleRow& other) noexcept {
    mCells.swap(other.mCells);
    std::swap(mVersion, other.mVersion);
    std::swap(mpCounter, other.mpCounter);
    std::swap(mId, other.mId);
    for (cItem& cell : mCells)
        cell.mpOwner = this;
    for (cItem& cell : other.mCells)
        cell.mpOwner = &other;
}

cTreeView::cRow::cRow(std::uint32_t& counter) : cSingleRow(counter) {
    mChildren.setGuardMode(kstd::tPtrVector<cRow>::DeleteObject);
}

cTreeView::cRow::cRow(const cRow& other, std::uint32_t& counter)
    : cSingleRow(other, counter), mIndex(other.mIndex) {
    mChildren.setGuardMode(kstd::tPtrVector<cRow>::DeleteObject);
}

cTreeView::cRow::~cRow() = default;

void cTreeView::cRow::changed() { changedAs(cTreeViewJournal::Change::Cells); }

void cTreeView::cRow::changedAs(cTreeViewJournal::Change change) {
    // Iterative: a deep tree must not cost stack per level.
    cRow* top = this;
    for (cRow* row = this; row; row = row->mpParent) {
        row->cSingleRow::changed();
        top = row;
    }
    if (top->mpJournal)
        top->mpJournal->record(id(), change);
}

cTreeView::cRow& cTreeView::cRow::addRow() {
    auto* const row = new cRow(*mpCounter);
    try {
        mChildren.append(row);
    } catch (...) {
        delete row;
        throw;
    }
    row->mpParent = this;
    row->mIndex = mChildren.size() - 1;
    changedAs(cTreeViewJournal::Change::Appended);
    return *row;
}

void cTreeView::cRow::removeChild(unsigned int index) {
    mChildren.remove(index, kstd::tPtrVector<cRow>::Notify);
    for (unsigned int i = index; i < mChildren.size(); ++i)
        mChildren[i]->mIndex = i;
    changedAs(cTreeViewJournal::Change::Restructured);
}

void cTreeView::cRow::clearChildren() {
    mChildren.clear();
    changedAs(cTreeViewJournal::Change::Restructured);
}

cTreeView::cRow* cTreeView::cRow::previousSibling(std::uint32_t* index) const {
    if (!mpParent || mIndex >= mpParent->mChildren.size() || mpParent->mChildren[mIndex] != this ||
        mIndex == 0)
        return nullptr;
    if (index)
        *index = mIndex - 1;
    return mpParent->mChildren[mIndex - 1];
}

cTreeView::cRow* cTreeView::cRow::nextSibling(std::uint32_t* index) const {
    if (!mpParent || mIndex + 1 >= mpParent->mChildren.size() ||
        mpParent->mChildren[mIndex] != this)
        return nullptr;
    if (index)
        *index = mIndex + 1;
    return mpParent->mChildren[mIndex + 1];
}

bool cTreeView::cRow::isWithin(const cRow& ancestor) const noexcept {
    for (const cRow* row = this; row; row = row->mpParent)
        if (row == &ancestor)
            return true;
    return false;
}

cTreeView::cTreeView()
    : mpCounter(std::make_unique<std::uint32_t>(0)), mHeader(*mpCounter), mRoot(*mpCounter),
      mpCurrent(&mRoot) {
    mRoot.mpJournal = &mJournal;
}

cTreeView::cTreeView(const cTreeView& other)
    : mpCounter(std::make_unique<std::uint32_t>(*other.mpCounter)),
      mHeader(other.mHeader, *mpCounter), mRoot(other.mRoot, *mpCounter), mpCurrent(&mRoot) {
    mRoot.mpJournal = &mJournal;
    // Breadth first with a list of pending pairs: no recursion per level.
    std::vector<std::pair<const cRow*, cRow*>> pending{{&other.mRoot, &mRoot}};
    for (std::size_t next = 0; next < pending.size(); ++next) {
        const auto [source, target] = pending[next];
        if (source == other.mpCurrent)
            mpCurrent = target;
        target->mChildren.setNumElementsAhead(source->mChildren.size() + 1);
        for (const cRow* const child : source->mChildren) {
            auto* const copy = new cRow(*child, *mpCounter);
            try {
                target->mChildren.append(copy);
            } catch (...) {
                delete copy;
                throw;
            }
            copy->mpParent = target;
            pending.emplace_back(child, copy);
        }
    }
}

cTreeView& cTreeView::operator=(const cTreeView& other) {
    if (&other != this) {
        cTreeView copy(other);
        swap(copy);
        // Rows of the same ids may now hold anything: no change since an earlier mark is told.
        mJournal.reset();
    }
    return *this;
}

cTreeView::~cTreeView() = default;

void cTreeView::swap(cTreeView& other) noexcept {
    std::swap(mpCounter, other.mpCounter);
    mHeader.swapContent(other.mHeader);
    mRoot.swapContent(other.mRoot);
    mRoot.mChildren.swapWithOwnership(other.mRoot.mChildren);
    std::swap(mRoot.mIndex, other.mRoot.mIndex);
    for (cRow* const child : mRoot.mChildren)
        child->mpParent = &mRoot;
    for (cRow* const child : other.mRoot.mChildren)
        child->mpParent = &other.mRoot;
    cRow* const current = mpCurrent == &mRoot ? &other.mRoot : mpCurrent;
    mpCurrent = other.mpCurrent == &other.mRoot ? &mRoot : other.mpCurrent;
    other.mpCurrent = current;
}

void cTreeView::removeRow(cRow& parent, unsigned int index) {
    cRow& row = parent.child(index);
    if (mpCurrent == &row) {
        cRow* next = row.previousSibling();
        if (!next)
            next = row.nextSibling();
        if (!next)
            next = &parent;
        mpCurrent = next;
    } else if (mpCurrent->isWithin(row)) {
        mpCurrent = &parent;
    }
    parent.removeChild(index);
}

void cTreeView::clearRow(cRow& row) {
    if (mpCurrent == &row)
        mpCurrent = row.mpParent ? row.mpParent : &mRoot;
    else if (mpCurrent->isWithin(row))
        mpCurrent = &row;
    row.clearChildren();
}

void parsePath(const kucs::cString& path, kstd::tVector<std::uint32_t>& out) {
    const auto isSeparator = [](unsigned int c) {
        return c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    };
    const unsigned int length = path.length();
    unsigned int pos = 0;
    while (pos < length) {
        while (pos < length && isSeparator(path[pos]))
            ++pos;
        const unsigned int start = pos;
        while (pos < length && !isSeparator(path[pos]))
            ++pos;
        if (pos == start)
            break;
        kucs::cString token;
        token.append(path.data() + start, pos - start);
        const std::uint64_t value = token.toUInt();
        if (value > 0xFFFFFFFFu)
            kstd::cSTDExceptions::throwOutOfRange("cTreeView", "parsePath",
                                                  kstd::cSTDExceptions::Value,
                                                  static_cast<std::int64_t>(value), 0, 0xFFFFFFFF);
        out.append(static_cast<std::uint32_t>(value));
    }
}

ksa::cAbstractSerializer& operator>>(const cTreeView&, ksa::cAbstractSerializer&) {
    cSAExceptions::throwUnserializable("cTreeView");
}

ksa::cAbstractDeserializer& operator<<(cTreeView&, ksa::cAbstractDeserializer&) {
    cSAExceptions::throwUnserializable("cTreeView");
}
