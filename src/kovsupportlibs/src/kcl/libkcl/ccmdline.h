// cCmdLine: the generic command-line parser. The program defines its parameters (long
// names after "--", optional one-character short forms after "-", argument counts, required
// flags), parses argc/argv, validates, and reads what was given with which arguments.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cstring.h"

/// A command line and its parameter table. Owns the table, the empty parameter, a built-in
/// default parameter and the parameters handed out by failed non-const lookups; keeps the
/// argument array by reference (it must stay valid until parse() has run). Used by one
/// thread; writes only to the system's debug output, under its lock.
class cCmdLine {
public:
    /// One parameter: its definition, set by the program before parse(), and its result,
    /// set by parse(). A default-constructed parameter has empty texts, position 0, no
    /// values, both counts 0, all flags clear, no argument descriptions, short character 0.
    class cParameter {
    public:
        /// The help texts of one argument; both are translatable message keys.
        struct cArgumentDescription {
            kstd::cAsciiString name;
            kstd::cAsciiString description;
        };

        cParameter() = default;

        /// The long name (the text after "--"); empty for entries that parse() created.
        [[nodiscard]] const kucs::cString& longName() const noexcept { return mLongName; }
        /// A text of the program's own; the parser only copies it.
        [[nodiscard]] const kucs::cString& userText() const noexcept { return mUserText; }
        cParameter& setUserText(const kucs::cString& text);
        /// Number of required arguments.
        [[nodiscard]] unsigned int minCount() const noexcept { return mMinCount; }
        cParameter& setMinCount(unsigned int count) noexcept;
        /// Largest number of arguments when greater than minCount(); otherwise there is no
        /// upper limit.
        [[nodiscard]] unsigned int maxCount() const noexcept { return mMaxCount; }
        cParameter& setMaxCount(unsigned int count) noexcept;
        /// A closed parameter never asks for further arguments.
        [[nodiscard]] bool isClosed() const noexcept { return mClosed; }
        cParameter& setClosed(bool closed) noexcept;
        /// Whether a lone "-" is taken as an argument of this parameter.
        [[nodiscard]] bool acceptsDash() const noexcept { return mDash; }
        cParameter& setAcceptsDash(bool accepts) noexcept;
        /// Whether a lone "--" is taken as an argument of this parameter.
        [[nodiscard]] bool acceptsDoubleDash() const noexcept { return mDoubleDash; }
        cParameter& setAcceptsDoubleDash(bool accepts) noexcept;
        /// validate() fails when a required parameter was not given.
        [[nodiscard]] bool isRequired() const noexcept { return mRequired; }
        cParameter& setRequired(bool required) noexcept;
        /// Entry k describes argument k.
        [[nodiscard]] const kstd::tVector<cArgumentDescription>& argumentDescriptions() const {
            return mArguments;
        }
        /// Appends the description of the next argument (name and description keys).
        cParameter& addArgument(const kstd::cAsciiString& name,
                                const kstd::cAsciiString& description);
        /// The name key of argument k; "unspecified" when it has no description.
        [[nodiscard]] kstd::cAsciiString argumentName(unsigned int k) const;
        /// The description key of argument k; empty when it has no description.
        [[nodiscard]] kstd::cAsciiString argumentDescription(unsigned int k) const;
        /// Character code of the short form written after "-", 0 for none.
        [[nodiscard]] unsigned int shortChar() const noexcept { return mShortChar; }
        cParameter& setShortChar(unsigned int c) noexcept;
        /// The one-line description shown in the help.
        [[nodiscard]] const kstd::cAsciiString& description() const noexcept {
            return mDescription;
        }
        cParameter& setDescription(const kstd::cAsciiString& description);
        /// A further text of the program's own; the parser only copies it.
        [[nodiscard]] const kstd::cAsciiString& userTag() const noexcept { return mUserTag; }
        cParameter& setUserTag(const kstd::cAsciiString& tag);

        /// Index in the argument array of the last argument that gave the parameter; 0 when
        /// it was not given.
        [[nodiscard]] unsigned int position() const noexcept { return mPosition; }
        [[nodiscard]] bool isGiven() const noexcept { return mPosition != 0; }
        /// The arguments collected, in command-line order.
        [[nodiscard]] const kstd::tVector<kucs::cString>& values() const noexcept {
            return mValues;
        }
        /// Whether the parameter asks for further arguments: never when closed; otherwise
        /// while it has fewer values than maxCount(), and always without upper limit.
        [[nodiscard]] bool acceptsMoreValues() const noexcept;

    private:
        friend class cCmdLine;

        kucs::cString mLongName;
        kucs::cString mUserText;
        unsigned int mPosition = 0;
        kstd::tVector<kucs::cString> mValues;
        unsigned int mMinCount = 0;
        unsigned int mMaxCount = 0;
        bool mClosed = false;
        bool mDash = false;
        bool mDoubleDash = false;
        bool mRequired = false;
        kstd::tVector<cArgumentDescription> mArguments;
        unsigned int mShortChar = 0;
        kstd::cAsciiString mDescription;
        kstd::cAsciiString mUserTag;
    };

    /// The parameter table, keyed by long name: 256 buckets chosen by the djb2 hash of the
    /// name (5381, then times 33 plus each character code, over at most 1024 characters,
    /// lowest 8 bits). Iteration runs bucket by bucket, each bucket in insertion order.
    /// Entries are never removed and keep their addresses while the table lives; copies are
    /// deep and keep the order.
    class cParameterTable {
    public:
        static constexpr unsigned int cBuckets = 256;

        /// One entry: the key and its parameter.
        struct cEntry {
            kucs::cString key;
            cParameter parameter;
        };

        cParameterTable() = default;
        cParameterTable(const cParameterTable& other);
        cParameterTable& operator=(const cParameterTable&) = delete;

        /// The bucket of key.
        [[nodiscard]] static unsigned int bucketOf(const kucs::cString& key) noexcept;
        /// The parameter of key, or null.
        [[nodiscard]] cParameter* find(const kucs::cString& key) noexcept;
        [[nodiscard]] const cParameter* find(const kucs::cString& key) const noexcept;
        /// The parameter of key; a missing key is added with a default-constructed one.
        cParameter& operator[](const kucs::cString& key);
        /// The entries of bucket b (< cBuckets) in insertion order.
        [[nodiscard]] const kstd::tVector<cEntry*>& bucket(unsigned int b) const {
            return mBuckets[b];
        }
        /// The key of the entry holding p, or null when p is not in the table.
        [[nodiscard]] const kucs::cString* keyOf(const cParameter* p) const noexcept;
        [[nodiscard]] unsigned int size() const noexcept { return mSize; }

    private:
        [[nodiscard]] cEntry* findEntry(const kucs::cString& key) const noexcept;
        cEntry& insert(const kucs::cString& key, const cParameter& parameter);

        kstd::tList<cEntry> mEntries;
        kstd::tVector<cEntry*> mBuckets[cBuckets];
        unsigned int mSize = 0;
    };

    /// parse() mode bit: arguments before any option go to the default parameter.
    static constexpr unsigned int cParseToDefault = 0x1;
    /// parse() mode value: take cParseToDefault from whether setDefaultParameter was called.
    static constexpr unsigned int cParseDefaultIfSet = 0x10000;

    /// Stores the argument count and array (not copied) and fills the program names from
    /// the first argument; with argc 0 or a null argv the names stay empty. Arguments are
    /// decoded with the system's default text encoder (its failure passes through).
    cCmdLine(int argc, const char** argv);
    /// A copy that refers to nothing inside other: a default parameter that is other's
    /// built-in one or one of its entries becomes the copy's own counterpart.
    cCmdLine(const cCmdLine& other);
    cCmdLine& operator=(const cCmdLine&) = delete;
    ~cCmdLine();

    /// The table entry for name, created (with its long name) when absent.
    cParameter& add(const char* name);
    /// The table entry for name, or a parameter that is never given and has no values when
    /// the name is not in the table. Never creates an entry.
    [[nodiscard]] const cParameter& operator[](const char* name) const;
    [[nodiscard]] const cParameter& operator[](const kucs::cString& name) const;
    /// As the const forms; for a name that is not in the table a fresh empty parameter owned
    /// by the command line is handed out (one per call, valid while the command line lives),
    /// so changing it changes neither the table nor the result of any other lookup.
    [[nodiscard]] cParameter& operator[](const char* name);
    [[nodiscard]] cParameter& operator[](const kucs::cString& name);

    /// The default parameter becomes p (not owned; it must outlive the command line's use
    /// of it) and the default-set flag is set.
    void setDefaultParameter(cParameter& p);
    /// The default parameter: the built-in one until setDefaultParameter.
    [[nodiscard]] const cParameter& dflt() const noexcept { return *mpDefault; }
    [[nodiscard]] const cParameterTable& parameters() const noexcept { return mParameters; }

    /// The program's folder.
    [[nodiscard]] const kucs::cString& appPath() const noexcept { return mAppPath; }
    /// The program's file name.
    [[nodiscard]] const kucs::cString& appName() const noexcept { return mAppName; }
    /// appPath() followed by appName().
    [[nodiscard]] const kucs::cString& fullAppName() const noexcept { return mFullAppName; }

    /// Fills positions and values from arguments 1 to argc - 1: long options "--name" and
    /// "--name=value", short options "-abc" (a matching short character may take the rest
    /// of the argument as a value), the words "-" and "--", and plain words, which go to
    /// the current parameter (or, with none, become an entry of their own). Unknown names
    /// become table entries; repetitions are only noted in the debug output. mode:
    /// cParseToDefault, or cParseDefaultIfSet. Throws nothing of its own.
    void parse(unsigned int mode);
    /// Checks the table in iteration order and throws cRuntimeException for the first
    /// fault: a required parameter not given, a given one with fewer values than its
    /// minimum (naming the missing arguments) or, with an upper limit, more than its maximum.
    void validate() const;

private:
    /// Decodes an argument or a name with the system's default encoder (null gives "").
    [[nodiscard]] static kucs::cString decode(const char* text);
    /// A word for the current parameter, or, with none, the entry it names.
    void takeWord(const kucs::cString& word, unsigned int index, cParameter*& current);
    void takeLongOption(const kucs::cString& argument, unsigned int index, cParameter*& current);
    void takeShortOptions(const kucs::cString& argument, unsigned int index, cParameter*& current);
    /// The first parameter in table order whose short character is c, or null.
    [[nodiscard]] cParameter* findShort(unsigned int c);
    /// A fresh empty parameter owned by this command line.
    [[nodiscard]] cParameter& detachedParameter();
    /// Fills the program names from the first argument.
    void setProgramNames();

    kucs::cString mAppPath;
    kucs::cString mAppName;
    kucs::cString mFullAppName;
    /// Returned by failed const lookups; never handed out writable.
    const cParameter mEmpty{};
    kstd::tList<cParameter> mDetached;
    cParameterTable mParameters;
    cParameter mBuiltInDefault;
    cParameter* mpDefault;
    bool mDefaultSet = false;
    int mArgc;
    const char** mArgv;
};
