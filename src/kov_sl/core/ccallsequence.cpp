// Call sequences: the items that call a script function by name, plainly, on an object or
// on this, with arguments given as objects.
#include "kov_sl/core/ccallsequence.h"

#include "kov_sl/core/coperators.h"
#include "kov_sl/objects/cabstractobject.h"

namespace ksl {

using cCallSequence = cExpressionCompiler::cCallSequence;
using cRPNItem = cExpressionCompiler::cRPNItem;

cCallSequence::cCallSequence(const kstd::cAsciiString& functionName,
                             kstd::tSharedObject<cAbstractObject> object)
    : mFunctionNameText(functionName), mpObject(std::move(object)) {
    viewOwnName();
}

cCallSequence::cCallSequence(const kstd::tConstArrayRef<char>& name, FixThisLaterTag)
    : mNameView(name), mboCallOnThis(true) {}

cCallSequence::cCallSequence(const cCallSequence& other) { *this = other; }

cCallSequence& cCallSequence::operator=(const cCallSequence& other) {
    if (this == &other)
        return *this;
    mFunctionNameText = other.mFunctionNameText;
    mNameView = other.mNameView;
    mpObject = other.mpObject;
    mboCallOnThis = other.mboCallOnThis;
    mArguments = other.mArguments;
    if (!mboCallOnThis)
        viewOwnName();
    // The other's items view the other's name: build our own.
    mSequence.clear();
    if (!other.mSequence.empty())
        compile();
    return *this;
}

cCallSequence::~cCallSequence() = default;

void cCallSequence::addArgument(kstd::tSharedObject<cAbstractObject> argument) {
    mArguments.append(argument);
}

cExpressionCompiler::tSequence& cCallSequence::compileAndRequrnSequence() {
    compile();
    return sequence();
}

void cCallSequence::viewOwnName() {
    mNameView = kstd::tConstArrayRef<char>(mFunctionNameText, 0, mFunctionNameText.length());
}

void cCallSequence::compile() {
    mSequence.clear();
    if (mpObject || mboCallOnThis) {
        if (mboCallOnThis)
            mSequence.push(cRPNItem(0, cRPNItem::ThisOperandType));
        else
            mSequence.push(cRPNItem(0, mpObject));
        mSequence.push(cRPNItem(0, &cOperators::objectScopeOperator(), true, true));
    }
    mSequence.push(cRPNItem(0, mNameView, true));
    for (unsigned int i = 0; i < mArguments.size(); ++i)
        mSequence.push(cRPNItem(0, mArguments[i]));
    mSequence.push(cRPNItem(0, mNameView, false));
}

} // namespace ksl
