// cVSHistoryReader: the reader of a history section, a state machine over the lines of
// items and long description blocks.
#pragma once

#include "kov_core/std/tlist.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvstextreader.h"

class cVSItem;
class cVSModule;

/// Reads history text into a module's history. Each line is indentation (a mix of "." and
/// " ", two per level), then an empty rest, a "{" that opens a long description block for
/// the latest item, or an item line: tag, flags in brackets, short description to the line
/// end. Used once per section; the text must outlive it.
class cVSHistoryReader {
public:
    /// text[0, length) is the section (the text behind the keyword), firstLine the line on
    /// which it begins.
    cVSHistoryReader(const char* text, unsigned int length, unsigned int firstLine,
                     cVSModule& module, const kucs::cString& sourceName);
    cVSHistoryReader(const cVSHistoryReader&) = delete;
    cVSHistoryReader& operator=(const cVSHistoryReader&) = delete;

    /// Reads the whole section; throws the history messages of cVSExceptions, the item-text
    /// failures and UTF-8 failures. Items read before a fault stay in the history.
    void read();

private:
    enum class State { LineStart, Block, Item, Rest };

    void readLineStart();
    void readBlock();
    void readItem();
    /// Reads one flag; the position is just behind its "[".
    void readFlag();
    /// At a line end or the end of the text: builds the item of the line, if any, and
    /// starts a new line.
    void endLine();
    /// Forgets everything about the current line.
    void resetLine();

    cVSTextReader mText;
    cVSModule& mModule;
    const kucs::cString& mSourceName;
    State mState = State::LineStart;
    unsigned int mIndent = 0;
    bool mHasTag = false;
    unsigned int mTagFrom = 0;
    unsigned int mTagTo = 0;
    unsigned int mItemLine = 0;
    kstd::tList<kucs::cString> mFlags;
    bool mHasDescription = false;
    unsigned int mDescriptionFrom = 0;
    unsigned int mDescriptionTo = 0;
    unsigned int mBlockStart = 0;
    /// The latest item read by this reader, or null.
    cVSItem* mLastItem = nullptr;
    const char* mBytes;
};
