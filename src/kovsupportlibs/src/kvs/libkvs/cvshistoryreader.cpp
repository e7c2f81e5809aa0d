// cVSHistoryReader: line start, item lines with tag, flags and short description, and long
// description blocks.
#include "kvs/libkvs/cvshistoryreader.h"

#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/tconstarrayref.h"
#include "kvs/libkvs/cvsexceptions.h"
#include "kvs/libkvs/cvsitem.h"
#include "kvs/libkvs/cvsmodule.h"

cVSHistoryReader::cVSHistoryReader(const char* text, unsigned int length, unsigned int firstLine,
                                   cVSModule& module, const kucs::cString& sourceName)
    : mText(text, length, firstLine), mModule(module), mSourceName(sourceName), mBytes(text) {}

void cVSHistoryReader::read() {
    while (!mText.atEnd()) {
        switch (mState) {
        case State::LineStart:
            readLineStart();
            break;
        case State::Block:
            readBlock();
            break;
        case State::Item:
            readItem();
            break;
        case State::Rest:
            // Only a line end can stand here: the description took the rest of the line.
            endLine();
            mText.skipLineEnd();
            break;
        }
    }
    if (mState == State::Block)
        cVSExceptions::throwUnclosedDescription(mBlockStart);
    endLine();
}

void cVSHistoryReader::readLineStart() {
    const char c = mText.peek();
    switch (c) {
    case '.':
    case ' ':
        ++mIndent;
        mText.skip();
        return;
    case '\t':
        cVSExceptions::throwTabInHistory(mText.line());
    case '}':
        cVSExceptions::throwUnexpectedBlockClose(mText.line());
    case '{':
        mState = State::Block;
        mBlockStart = mText.line();
        mText.skip();
        return;
    case '\n':
    case '\r':
        endLine();
        mText.skipLineEnd();
        return;
    default:
        break;
    }
    // The tag: the first token of the line, even a lone bracket.
    mState = State::Item;
    mHasTag = true;
    mItemLine = mText.line();
    mTagFrom = mText.pos();
    if (c == '[' || c == ']')
        mText.skip();
    else
        mText.skipTo(" []");
    mTagTo = mText.pos();
}

void cVSHistoryReader::readBlock() {
    if (mText.atLineEnd()) {
        mText.skipLineEnd();
        return;
    }
    if (mText.at('}')) {
        mText.skip();
        // The rest of this line is read as the start of a new line.
        resetLine();
        return;
    }
    if (mText.at('{')) {
        if (mText.line() != mBlockStart)
            cVSExceptions::throwNestedBlock(mText.line(), mBlockStart);
        mText.skip();
        return;
    }
    const unsigned int from = mText.pos();
    mText.skipTo("{}");
    if (mLastItem == nullptr)
        cVSExceptions::throwNoPreviousItem(mBlockStart);
    unsigned int start = from;
    while (start < mText.pos() && mBytes[start] == ' ')
        ++start;
    if (start < mText.pos())
        mLastItem->addDescription(mText.decode(start, mText.pos()));
}

void cVSHistoryReader::readItem() {
    if (mText.at(' ')) {
        mText.skip();
        return;
    }
    if (mText.atLineEnd()) {
        endLine();
        mText.skipLineEnd();
        return;
    }
    if (mText.at('[')) {
        mText.skip();
        readFlag();
        return;
    }
    // The short description: from this word to the line end, as written.
    mHasDescription = true;
    mDescriptionFrom = mText.pos();
    mText.skipTo("");
    mDescriptionTo = mText.pos();
    mState = State::Rest;
}

void cVSHistoryReader::readFlag() {
    while (mText.at(' '))
        mText.skip();
    if (mText.atEnd() || mText.atLineEnd())
        cVSExceptions::throwFlagSyntax(mText.line());
    if (mText.at(']')) {
        mText.skip();
        mFlags.insert(mFlags.end(), kucs::cString());
        return;
    }
    const unsigned int from = mText.pos();
    if (mText.at('['))
        mText.skip();
    else
        mText.skipTo(" []");
    const unsigned int to = mText.pos();
    while (mText.at(' '))
        mText.skip();
    if (!mText.at(']'))
        cVSExceptions::throwFlagSyntax(mText.line());
    mText.skip();
    mFlags.insert(mFlags.end(), mText.decode(from, to));
}

void cVSHistoryReader::endLine() {
    if (mHasTag) {
        if (!mHasDescription)
            cVSExceptions::throwMissingShortDescription(mItemLine);
        if (mIndent % 2 != 0)
            cVSExceptions::throwInvalidLevel(mItemLine);
        const kstd::cConstCStringRef tagBytes(mBytes + mTagFrom, mTagTo - mTagFrom);
        cVSItem item(kstd::tConstArrayRef<char>(tagBytes, 0, mTagTo - mTagFrom));
        item.setLevel(mIndent / 2);
        item.setName(mText.decode(mDescriptionFrom, mDescriptionTo));
        for (const kucs::cString& flag : mFlags)
            item.addFlag(flag);
        item.setSourceInfo(mSourceName, mItemLine);
        mLastItem = &mModule.history().addItem(item);
    }
    resetLine();
}

void cVSHistoryReader::resetLine() {
    mState = State::LineStart;
    mIndent = 0;
    mHasTag = false;
    mFlags.clear();
    mHasDescription = false;
}
