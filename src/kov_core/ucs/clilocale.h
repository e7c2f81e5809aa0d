// kucs::cLILocale: one user language (name, flag, translation table) with an optional
// fallback locale that is asked when the own table lacks a key, and the debug-output
// operator that shows a message through the system's locale.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/clifilerules.h"
#include "kov_core/ucs/clitrtable.h"
#include "kov_core/ucs/cstring.h"

#include <memory>

namespace kpi {
class cAbstractOut;
}

namespace kucs {

class cLIMessage;

/// A language: debug name, display name, flag picture, translation table (owned), the path
/// of the locale file last loaded and the link to a fallback locale. The fallback is not
/// owned: it must outlive every locale linked to it, or be unlinked first. A fallback chain
/// never loops back on itself: link() and swap() refuse a change that would close a loop.
/// No locks; one thread at a time. Not copyable.
class cLILocale {
public:
    /// The signal emitted when no locale of a chain has a translation: the asking locale
    /// and the message.
    using tMissingTranslationSignal =
        krmi::localSignal2<piVoid, const cLILocale&, const cLIMessage&>;

    /// The link to the fallback: holds the fallback and the owning locale (both borrowed)
    /// and forwards the fallback's sigLocaleChanged to the owner's. Destroying the link
    /// disconnects it from the fallback's signal.
    class cLocaleLink : public krmi::cConnectable {
    public:
        /// Connects sltFallbackChanged as the last slot of fallback.sigLocaleChanged.
        cLocaleLink(cLILocale& fallback, cLILocale& owner);
        ~cLocaleLink() override;

        /// Emits the owner's sigLocaleChanged.
        piVoid sltFallbackChanged();

        [[nodiscard]] cLILocale& fallback() const noexcept { return *mpFallback; }
        [[nodiscard]] cLILocale& owner() const noexcept { return *mpOwner; }
        /// The locale that now holds the link.
        void setOwner(cLILocale& owner) noexcept { mpOwner = &owner; }

    private:
        cLILocale* mpFallback;
        cLILocale* mpOwner;
    };

    /// Empty locale; the debug name is taken from debugName unless it is null.
    explicit cLILocale(const char* debugName = nullptr);
    cLILocale(const cLILocale&) = delete;
    cLILocale& operator=(const cLILocale&) = delete;
    /// Unlinks, then destroys the members.
    virtual ~cLILocale();

    /// Replaces the fallback: the current link is destroyed; a non-null fallback is linked
    /// through a new cLocaleLink. A fallback whose chain leads back to this locale (or this
    /// locale itself) fails the assertion (cBugException) and leaves the link unchanged.
    void link(cLILocale* fallback);
    /// The fallback locale, or null.
    [[nodiscard]] cLILocale* fallback() const noexcept;

    /// Asks the own table, then the fallback chain (each fallback asked with the locale
    /// before it as the asking locale). Error codes bound to the message are rendered by
    /// osErrorText() of the locale asked first, bound messages (bindMessage) translated by
    /// lookup() of it (the key where none has one). out always receives a text: the rendered
    /// translation, or the untranslated rendering when no locale of the chain has the key.
    /// In that case the last locale of the chain emits sigMissingTranslation, when it
    /// exists, with the asking locale (itself when asking is null) and the message, and
    /// false is returned. Never fails, except for what a connected slot throws.
    bool translate(const cLIMessage& message, cString& out, const cLILocale* asking) const;
    /// The same for a message made from key by `cLIMessage() << key`, so a "$KTR$" or
    /// "$KNTR$" prefix is recognised.
    bool translate(const kstd::cAsciiString& key, cString& out, const cLILocale* asking) const;
    /// The text of the message, found or not, without an asking locale.
    [[nodiscard]] cString translate(const cLIMessage& message) const;
    [[nodiscard]] cString translate(const kstd::cAsciiString& key) const;
    /// The system's text for an error code in this locale's language: the text of the first
    /// installed system locale the chain's translations name for the language, else the
    /// chain's translation of a common error's text, else the system's English text.
    [[nodiscard]] cString osErrorText(int code) const;
    /// The text of key as the own table, else the first fallback of the chain that has it,
    /// holds it; null when none has it. Unrendered (placeholders stay) and silent (no
    /// sigMissingTranslation). The text lives as long as its table's entries.
    [[nodiscard]] const cString* lookup(const kstd::cAsciiString& key) const;

    /// Replaces name, flag and translations with the content of the locale file at path
    /// (its includes read at their place) and sets the file name; the debug name and the
    /// fallback stay. On failure the locale is unchanged and the caller gets
    /// cRuntimeException "Unable to read translation file (<path>)!" whose cause is
    /// "Unable to parse translation file (<path>) line <line>!" (for a fault in the
    /// statements, the line counted from 0) whose cause is the fault: a
    /// cTextParseException (format "tr", file, line, column 0) for malformed text, or the
    /// failure of an included file, a file-system or a UTF-8 decode error. Includes nest
    /// at most 10 files deep. Include and fromFile names resolve inside the including
    /// file's folder or the search paths of fileRules(); a name leaving them, a file that is
    /// not regular or larger than the size cap fail as cRuntimeException causes too.
    void loadFromFile(const cString& path);
    /// What loadFromFile may read (cLIFileRules): the search paths for include and fromFile
    /// names, and the size cap. Settings of this object: clear and swap keep them.
    [[nodiscard]] const cLIFileRules& fileRules() const noexcept { return mFileRules; }
    void setFileRules(const cLIFileRules& rules) { mFileRules = rules; }
    /// Empties name, flag, table and file name; the debug name and the fallback stay.
    void clear();
    /// Exchanges name, flag, file name, table, fallback link and debug name and points each
    /// link at its new owner; the signals stay. A swap that would make a chain loop back on
    /// itself (swapping a locale with one of its fallbacks) fails the assertion
    /// (cBugException) and changes nothing.
    void swap(cLILocale& other);

    [[nodiscard]] const cString& name() const noexcept { return mName; }
    [[nodiscard]] const cString& flag() const noexcept { return mFlag; }
    [[nodiscard]] const cString& fileName() const noexcept { return mFileName; }
    [[nodiscard]] const kstd::cAsciiString& debugName() const noexcept { return mDebugName; }
    void setDebugName(const kstd::cAsciiString& debugName);
    /// The locale's table, for direct filling.
    [[nodiscard]] cLITrTable& translator() noexcept { return mTable; }
    [[nodiscard]] const cLITrTable& translator() const noexcept { return mTable; }

    /// Change notification; emitted when a fallback of the chain emits its own. An
    /// emission without a connected slot is ignored. The locale's own operations do not
    /// emit it.
    krmi::localSignal0<piVoid> sigLocaleChanged;

private:
    /// Reads one locale file (and its includes) into target; depth counts the files being
    /// read (clilocalefile.cpp).
    static void loadFromFile(const cString& path, cLILocale& target, unsigned int& depth,
                             const cLIFileRules& rules);
    /// Exchanges name, flag, table and fallback link with other's (owners updated).
    void swapContent(cLILocale& other) noexcept;

    kstd::cAsciiString mDebugName;
    cString mName;
    cString mFlag;
    cLITrTable mTable;
    cString mFileName;
    std::unique_ptr<cLocaleLink> mpLink;
    cLIFileRules mFileRules;

public:
    /// Created by users who want to hear of missing translations; null by default.
    kstd::tAutoPtr<tMissingTranslationSignal> sigMissingTranslation;
};

/// Writes the message, translated through the system's locale, to out; returns out.
kpi::cAbstractOut& operator<<(kpi::cAbstractOut& out, const cLIMessage& message);

} // namespace kucs

extern template class krmi::tLocalSignalBase<piVoid, const kucs::cLILocale&,
                                             const kucs::cLIMessage&>;
extern template class krmi::tLocalSignal<piVoid, const kucs::cLILocale&, const kucs::cLIMessage&>;
