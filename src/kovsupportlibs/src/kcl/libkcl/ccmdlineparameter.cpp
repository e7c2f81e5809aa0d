// cCmdLine::cParameter: the definition setters, argument names and the value rule.
#include "kcl/libkcl/ccmdline.h"

using cParameter = cCmdLine::cParameter;

cParameter& cParameter::setUserText(const kucs::cString& text) {
    mUserText = text;
    return *this;
}

cParameter& cParameter::setMinCount(unsigned int count) noexcept {
    mMinCount = count;
    return *this;
}

cParameter& cParameter::setMaxCount(unsigned int count) noexcept {
    mMaxCount = count;
    return *this;
}

cParameter& cParameter::setClosed(bool closed) noexcept {
    mClosed = closed;
    return *this;
}

cParameter& cParameter::setAcceptsDash(bool accepts) noexcept {
    mDash = accepts;
    return *this;
}

cParameter& cParameter::setAcceptsDoubleDash(bool accepts) noexcept {
    mDoubleDash = accepts;
    return *this;
}

cParameter& cParameter::setRequired(bool required) noexcept {
    mRequired = required;
    return *this;
}

cParameter& cParameter::addArgument(const kstd::cAsciiString& name,
                                    const kstd::cAsciiString& description) {
    mArguments.append(cArgumentDescription{name, description});
    return *this;
}

kstd::cAsciiString cParameter::argumentName(unsigned int k) const {
    if (k < mArguments.size())
        return mArguments[k].name;
    return kstd::cAsciiString("unspecified");
}

kstd::cAsciiString cParameter::argumentDescription(unsigned int k) const {
    if (k < mArguments.size())
        return mArguments[k].description;
    return kstd::cAsciiString();
}

cParameter& cParameter::setShortChar(unsigned int c) noexcept {
    mShortChar = c;
    return *this;
}

cParameter& cParameter::setDescription(const kstd::cAsciiString& description) {
    mDescription = description;
    return *this;
}

cParameter& cParameter::setUserTag(const kstd::cAsciiString& tag) {
    mUserTag = tag;
    return *this;
}

bool cParameter::acceptsMoreValues() const noexcept {
    if (mClosed)
        return false;
    if (mValues.size() < mMaxCount)
        return true;
    return mMaxCount <= mMinCount;
}
