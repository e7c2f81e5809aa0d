// Stepping through the element entries of a form.
#include "kovqt4/src/q4assist/q4kmv/ckq4formentries.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace {

const kstd::cAsciiString cViewElementLabel("ViewElement");
const kstd::cAsciiString cElementLabel("Element");
const kstd::cAsciiString cDebugInfoLabel("DebugInfo");

/// Loads a value of type T; false, with the reader unmoved, when the next value is none.
template <class T> bool tryLoad(ksa::cAbstractDeserializer& form) {
    T value{};
    try {
        form.load(value);
        return true;
    } catch (const kstd::cAbstractException&) {
        return false;
    }
}

bool tryLoadBlock(ksa::cAbstractDeserializer& form) {
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> block;
    try {
        form.loadBlock(block);
        return true;
    } catch (const kstd::cAbstractException&) {
        return false;
    }
}

} // namespace

const kstd::cAsciiString& cKQ4FormEntries::viewElementLabel() noexcept { return cViewElementLabel; }

const kstd::cAsciiString& cKQ4FormEntries::elementLabel() noexcept { return cElementLabel; }

const kstd::cAsciiString& cKQ4FormEntries::debugInfoLabel() noexcept { return cDebugInfoLabel; }

bool cKQ4FormEntries::next(ksa::cAbstractDeserializer& form, const kstd::cAsciiString& label,
                           bool first) {
    if (first)
        return form.tryFindLabel(label);
    kstd::cAsciiString passed; // the label passed in the step before, if that passed one
    while (!form.eoc()) {
        if (!form.isLabel()) {
            skip(form);
            passed.clear();
            continue;
        }
        const kstd::cAsciiString name = form.getNextLabelName();
        if (name == label)
            return true; // the caller's getContext passes it
        if (passed.length() != 0 && name == passed) {
            // A label right behind one of the same name: a search for it would stay where
            // it is; the labels go with the item they name.
            skip(form);
            passed.clear();
            continue;
        }
        form.findLabel(name); // it stands next: passed over, nothing searched
        passed = name;
    }
    return false;
}

void cKQ4FormEntries::skip(ksa::cAbstractDeserializer& form) {
    if (form.isContext()) {
        ksa::cContext context(form.getContext(nullptr));
        context.release();
        return;
    }
    // The readers load only the type that stands next and stay where they are otherwise;
    // the usual types of form properties come first.
    if (tryLoad<kstd::cAsciiString>(form) || tryLoad<bool>(form) || tryLoad<std::int64_t>(form) ||
        tryLoad<kucs::cString>(form) || tryLoad<unsigned int>(form) || tryLoad<int>(form) ||
        tryLoad<std::uint64_t>(form) || tryLoad<double>(form) || tryLoadBlock(form) ||
        tryLoad<unsigned char>(form) || tryLoad<signed char>(form) || tryLoad<short>(form) ||
        tryLoad<unsigned short>(form))
        return;
    kstd::cAsciiString value;
    form.load(value); // raises the reader's error for what stands there
}
