// The declaration rewrite: the compiled declarators behind a type (a = 1, b(2), c) become
// constructor calls of the type, each followed by the item that names and adds the object.
#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

using cRPNItem = cExpressionCompiler::cRPNItem;
using tSequence = cExpressionCompiler::tSequence;
using tView = kstd::tConstArrayRef<char>;

namespace {

/// A separator or the sequence operator: the end of a declarator.
bool endsDeclarator(const cRPNItem& item) {
    return item.miItemType == cRPNItem::itSeparator || item.isOperation(cOperators::opSequence);
}

/// An item that joins declarators and is dropped: separators, ",", the typed "::", "=".
bool joinsDeclarators(const cRPNItem& item) {
    return endsDeclarator(item) || item.isOperation(cOperators::opTypedScope) ||
           item.isOperation(cOperators::opAssignment);
}

/// Walks a compiled declaration once and builds the rewritten sequence.
class cRewrite {
public:
    cRewrite(unsigned int pos, const tView& text, const tSequence& sequence,
             const cTypeSpecification& typeSpec, cTypeManager& typeMgr)
        : mPos(pos), mText(text), mSequence(sequence), mTypeSpec(typeSpec),
          mTypeName(typeSpec.name()) {
        if (typeSpec.arrayGrade() > 0) {
            const kstd::cAsciiString& arrayName = typeMgr.arrayType().name();
            mArrayName = tView(arrayName, 0, arrayName.length());
        }
    }

    /// The rewritten sequence; empty when the first item starts no declarator.
    tSequence run();

private:
    /// name(arguments): the frame at i; returns the index behind the declarator.
    unsigned int constructorForm(unsigned int i);
    /// name [= initializer]: the name at i; returns the index behind the declarator.
    unsigned int plainForm(unsigned int i);
    /// The frame or call of the declared type (the array type when the grade is above 0).
    [[nodiscard]] const tView& constructedName() const {
        return mTypeSpec.arrayGrade() > 0 ? mArrayName : mTypeName;
    }
    [[nodiscard]] kstd::tSharedObject<cObjectSpecification> objectSpec(const tView& name) const {
        return kstd::tSharedObject<cObjectSpecification>(new cObjectSpecification(name, mTypeSpec));
    }
    [[noreturn]] void throwOnlyAssignment(const tView& name) const {
        cKSLExceptions::throwSEOnlyAssignmentAllowedInDeclaration(
            mPos, mText, kstd::cAsciiString(name), kstd::cAsciiString(mTypeName));
    }

    unsigned int mPos;
    const tView& mText;
    const tSequence& mSequence;
    const cTypeSpecification& mTypeSpec;
    tView mTypeName;
    tView mArrayName;
    tSequence mResult;
};

tSequence cRewrite::run() {
    const unsigned int n = mSequence.size();
    tView lastDeclared;
    unsigned int i = 0;
    while (i < n) {
        const cRPNItem& item = mSequence.rat(i);
        if (joinsDeclarators(item)) {
            ++i;
        } else if (item.miItemType == cRPNItem::itCallFrame && i + 1 < n) {
            lastDeclared = item.mName;
            i = constructorForm(i);
        } else if (item.miItemType == cRPNItem::itVariable) {
            lastDeclared = item.mName;
            i = plainForm(i);
        } else if (mResult.empty()) {
            // Nothing declared (such as "int 5"): the sequence stays as compiled.
            break;
        } else {
            cKSLExceptions::throwSEUnexpectedTokensAfterDeclaration(
                mPos, mText, kstd::cAsciiString(lastDeclared), kstd::cAsciiString(mTypeName));
        }
    }
    return mResult;
}

unsigned int cRewrite::constructorForm(unsigned int i) {
    const unsigned int n = mSequence.size();
    const cRPNItem& declarator = mSequence.rat(i);
    const std::uint32_t position = declarator.miPosition;
    const tView name = declarator.mName;
    if (mTypeSpec.arrayGrade() > 0) {
        // As in the plain form: the array constructor finds a default element below its frame.
        mResult.push(cRPNItem(position, mTypeName, true));
        mResult.push(cRPNItem(position, mTypeName, false));
    }
    cRPNItem& frame = mResult.push(declarator);
    frame.mName = constructedName();
    frame.mpObjectSpec = objectSpec(name);
    // The argument list, nested calls included, up to the call that closes the frame.
    unsigned int open = 1;
    for (++i; i < n; ++i) {
        const cRPNItem& item = mSequence.rat(i);
        if (item.miItemType == cRPNItem::itCallFrame)
            ++open;
        else if (item.miItemType == cRPNItem::itCall && --open == 0)
            break;
        mResult.push(item);
    }
    mResult.push(cRPNItem(position, constructedName(), false));
    mResult.push(cRPNItem(position, name, cRPNItem::CreateNewObject));
    for (++i; i < n && !endsDeclarator(mSequence.rat(i)); ++i)
        mResult.push(mSequence.rat(i));
    return i;
}

unsigned int cRewrite::plainForm(unsigned int i) {
    const unsigned int n = mSequence.size();
    const std::uint32_t position = mSequence.rat(i).miPosition;
    const tView name = mSequence.rat(i).mName;
    if (mTypeSpec.arrayGrade() > 0) {
        // A default element first; the array constructor's frame follows.
        mResult.push(cRPNItem(position, mTypeName, true));
        mResult.push(cRPNItem(position, mTypeName, false));
    }
    mResult.push(cRPNItem(position, constructedName(), true)).mpObjectSpec = objectSpec(name);
    ++i;
    if (i < n) {
        const cRPNItem& next = mSequence.rat(i);
        if (next.isOperation() && !next.isOperation(cOperators::opSequence) &&
            !next.isOperation(cOperators::opTypedScope))
            throwOnlyAssignment(name);
        if (!endsDeclarator(next)) {
            int open = 0;
            for (; i < n; ++i) {
                const cRPNItem& item = mSequence.rat(i);
                if (endsDeclarator(item) && open <= 0) {
                    ++i; // the end of the initializer is consumed
                    break;
                }
                if (item.miItemType == cRPNItem::itSeparator)
                    continue; // between the arguments of a call in the initializer
                if (item.miItemType == cRPNItem::itCallFrame)
                    ++open;
                else if (item.miItemType == cRPNItem::itCall)
                    --open;
                mResult.push(item);
            }
            if (mResult.top().isOperation()) {
                if (!mResult.top().isOperation(cOperators::opAssignment))
                    throwOnlyAssignment(name);
                mResult.pop();
            }
        }
    }
    mResult.push(cRPNItem(position, constructedName(), false));
    mResult.push(cRPNItem(position, name, cRPNItem::CreateNewObject));
    return i;
}

} // namespace

void cExpressionCompiler::fixupDeclaration(unsigned int pos, const kstd::tConstArrayRef<char>& text,
                                           tSequence& sequence, const cTypeSpecification& typeSpec,
                                           cTypeManager& typeMgr) {
    tSequence rewritten = cRewrite(pos, text, sequence, typeSpec, typeMgr).run();
    if (!rewritten.empty())
        sequence.swap(rewritten);
}

} // namespace ksl
