// ksl::cScope: one level of name visibility of a running script (global, block, loop,
// call, struct members, type methods): objects, functions and types shared by reference
// count, the parent chain, break/continue marks and an optional undefined-name handler.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/functions/cbuiltinslotcallfunction.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace ksl {

class cAbstractFunction;
class cAbstractObject;
class cAbstractType;
class cAbstractUndefinedHandler;
class cNameKey;
class cStructType;
class cTypeManager;

/// A scope. Owns its list entries by shared handle (an entry shared elsewhere survives
/// the scope); the parent and the handler are borrowed. Invariant: root is the parent's
/// root, or this scope without a parent. Lookups hash the name once and compare hash and
/// length before bytes; the first entry added under a name wins and lists keep insertion
/// order. Destruction releases the functions, then the objects, then the types.
class cScope {
public:
    /// Which marks stop at this scope: 1 a break, 2 a continue (loop bodies 3, switch
    /// bodies 1, others 0).
    enum BreakContinueAllowed : std::uint32_t { None = 0, Break = 1, Continue = 2, Both = 3 };
    /// Select the copy constructors; their values are not looked at.
    enum Restriction : int { RestrictionCopy = 0 };
    enum Restriction2 : int { Restriction2Copy = 0 };
    /// Lookup flags: 1 continue in the parent, 2 enter the root (global) scope, 4 ask the
    /// undefined handler (objects and functions only).
    enum SearchFlags : unsigned int {
        SearchParents = 1,
        SearchGlobal = 2,
        SearchUndefinedHandler = 4,
        SearchAll = 7
    };

    using tObjects = std::vector<kstd::tSharedObject<cAbstractObject>>;
    using tFunctions = std::vector<kstd::tSharedObject<cAbstractFunction>>;
    using tTypes = std::vector<kstd::tSharedObject<cAbstractType>>;

    /// Empty lists, marks 0, no handler, parent and root as reparent(parent) sets them.
    cScope(const kstd::cAsciiString& name, cScope* parent, BreakContinueAllowed allowed);
    /// A copy without parent (its own root): name, allowed marks, marks, handler and all
    /// three lists (entries shared with other).
    cScope(const cScope& other, Restriction);
    /// The same, with an empty function list.
    cScope(const cScope& other, Restriction2);
    /// Copies every member; list entries are shared.
    cScope& operator=(const cScope& other);
    virtual ~cScope();

    /// Sets the parent; root becomes the parent's root, or this scope for null.
    void reparent(cScope* parent) noexcept;
    /// Makes the scope as new under parent (name and allowed marks stay): releases the
    /// lists as the destructor does, clears the marks and the handler. Lets an owner reuse
    /// a scope that nothing else holds instead of allocating another.
    void recycle(cScope* parent) noexcept;
    /// recycle, except that the objects keep accepts move to the end of kept (list order)
    /// instead of being released; the others are released in list order as before.
    void recycle(cScope* parent, tObjects& kept,
                 bool (*keep)(const kstd::tSharedObject<cAbstractObject>&));
    /// Appends to target a fresh copy of each object, then every function and every type
    /// (shared), each in list order.
    void copyTo(cScope& target) const;

    /// Appends the handle and returns it; no check for a duplicate name. Cost: amortized
    /// O(1).
    kstd::tSharedObject<cAbstractObject> addObject(kstd::tSharedObject<cAbstractObject> object);
    /// addObject without handing the handle back. Cost: amortized O(1).
    void appendObject(kstd::tSharedObject<cAbstractObject>&& object);
    /// Makes object visible here under name as well (a by-reference parameter under its
    /// declared name); objects of this scope with that name are found first. The name is
    /// copied. Removed with the objects. Cost: amortized O(size of name).
    void addAlias(std::string_view name, kstd::tSharedObject<cAbstractObject> object);
    /// Takes ownership and appends; no duplicate check.
    void addFunction(kstd::tAutoPtr<cAbstractFunction> function);
    /// Adds a new cBuiltInSlotCallFunction declared in this scope and returns its signal.
    cBuiltInSlotCallFunction::tSignal& addFunction(cTypeManager& typeMgr,
                                                   const kstd::cAsciiString& name,
                                                   const kstd::cAsciiString& paramDesc,
                                                   unsigned int minParameters,
                                                   unsigned int maxParameters);
    /// The same with a function marked static.
    cBuiltInSlotCallFunction::tSignal& addStaticFunction(cTypeManager& typeMgr,
                                                         const kstd::cAsciiString& name,
                                                         const kstd::cAsciiString& paramDesc,
                                                         unsigned int minParameters,
                                                         unsigned int maxParameters);
    /// Takes ownership and appends; type must be set (assertion "newType.get()"). Runtime
    /// error 1418 (the type destroyed) when a type of that name is visible with flags 7.
    void addType(kstd::tAutoPtr<cAbstractType> newType);

    /// The first object of that name by the flags; a null handle when there is none.
    /// Cost: O(entries on the searched chain) comparisons of hash and length.
    [[nodiscard]] kstd::tSharedObject<cAbstractObject>
    tryFindObject(const kstd::tConstArrayRef<char>& name, unsigned int flags);
    [[nodiscard]] kstd::tSharedObject<cAbstractObject> tryFindObject(const cNameKey& name,
                                                                     unsigned int flags);
    /// The first function matching that name by the flags; null when there is none.
    [[nodiscard]] kstd::tSharedObject<cAbstractFunction>
    tryFindFunction(const kstd::tConstArrayRef<char>& name, unsigned int flags);
    [[nodiscard]] kstd::tSharedObject<cAbstractFunction> tryFindFunction(const cNameKey& name,
                                                                         unsigned int flags);
    /// What a function lookup with flags 7 found, so that the same lookup can skip the lists.
    struct cFunctionMemo {
        const cScope* mpHome = nullptr; ///< the scope whose list held the function
        std::uint64_t miStamp = 0;      ///< that list's stamp then
        std::uint32_t miIndex = 0;      ///< the function's place in that list
    };
    /// tryFindFunction(name, 7), answered from memo while that is what the walk would find:
    /// every scope from here up to the one whose list held the function has no functions of
    /// its own and that list is unchanged since (function names never change); otherwise
    /// the walk runs and memo remembers where it found the function. Cost: O(scopes up to
    /// the function's) when remembered.
    [[nodiscard]] kstd::tSharedObject<cAbstractFunction> tryFindFunction(const cNameKey& name,
                                                                         cFunctionMemo& memo);
    /// The first type of that name by the flags (bit 4 ignored); null when there is none.
    [[nodiscard]] cAbstractType* tryFindType(const kstd::tConstArrayRef<char>& name,
                                             unsigned int flags) const;
    [[nodiscard]] cAbstractType* tryFindType(const cNameKey& name, unsigned int flags) const;
    /// What a type lookup with flags 7 found, so that the same lookup can skip the lists.
    struct cTypeMemo {
        const cScope* mpHome = nullptr; ///< the scope whose list held the type
        std::uint64_t miStamp = 0;      ///< that list's stamp then
        cAbstractType* mpType = nullptr;
    };
    /// tryFindType(name, 7), answered from memo while that is what the walk would find: every
    /// scope from here up to the one whose list held the type has no types of its own, that
    /// list is unchanged since and the type still has that name; otherwise the walk runs and
    /// memo remembers its answer. Cost: O(scopes up to the type's) when remembered.
    [[nodiscard]] cAbstractType* tryFindType(const cNameKey& name, cTypeMemo& memo) const;
    /// tryFindType, or runtime error 1405 naming the type.
    [[nodiscard]] cAbstractType& findType(const kstd::tConstArrayRef<char>& name,
                                          unsigned int flags) const;
    /// findType, then the type's struct view; runtime error 1417 when it is no struct.
    [[nodiscard]] cStructType& findStructType(const kstd::tConstArrayRef<char>& name,
                                              unsigned int flags) const;
    /// A new object (owned by the caller) of the type found with flags 7, named
    /// objectName; null when no such type is visible.
    [[nodiscard]] cAbstractObject* tryCreateObject(cTypeManager& typeMgr, cScope& scope,
                                                   const kstd::tConstArrayRef<char>& typeName,
                                                   const kstd::tConstArrayRef<char>& objectName);

    /// Removes all objects and functions (types stay).
    void clear();
    void clearObjects();
    /// Removes the objects that are not built-in, keeping the order of the rest.
    void clearUserObjects();
    /// Removes the functions whose isCustomFunction() is set, keeping the order of the rest.
    void clearUserFunctions();
    /// Removes the functions added after the first n, the last one first.
    void truncateFunctions(unsigned int n);
    /// Removes the types added after the first n, the last one first.
    void truncateTypes(unsigned int n);
    /// From the last object to the first: a type that supports repeated construction resets
    /// its object (destruct), other objects are released; released entries are removed.
    void destruct();
    /// Clears the break and continue marks.
    void reset() noexcept { miMarks = 0; }

    /// Sets the break mark here; passes it on to the parent when a break does not stop
    /// here; runtime error 1500 at the end of the chain (the marks set so far stay).
    void setBreak();
    /// The same for continue (allowed bit 2, runtime error 1501).
    void setContinue();
    [[nodiscard]] bool isBreak() const noexcept { return (miMarks & 1u) != 0; }
    [[nodiscard]] bool isContinue() const noexcept { return (miMarks & 2u) != 0; }

    [[nodiscard]] const tObjects& objects() const noexcept { return mObjects; }
    [[nodiscard]] const tFunctions& functions() const noexcept { return mFunctions; }
    [[nodiscard]] const tTypes& types() const noexcept { return mTypes; }
    [[nodiscard]] unsigned int numObjects() const noexcept {
        return static_cast<unsigned int>(mObjects.size());
    }
    [[nodiscard]] cScope* parentScope() const noexcept { return mpParent; }
    [[nodiscard]] cScope& rootScope() const noexcept { return *mpRoot; }
    [[nodiscard]] cScope& globalScope() const noexcept { return *mpRoot; }
    /// Installs the handler (borrowed: it must outlive the scope or be replaced).
    void setUndefinedHandler(cAbstractUndefinedHandler& handler) noexcept {
        mpUndefinedHandler = &handler;
    }
    /// Uninstalls handler if it is the installed one (a handler that goes before the scope).
    void removeUndefinedHandler(const cAbstractUndefinedHandler& handler) noexcept {
        if (mpUndefinedHandler == &handler)
            mpUndefinedHandler = nullptr;
    }
    [[nodiscard]] const kstd::cAsciiString& debugName() const noexcept { return mName; }
    void setDebugName(const kstd::cAsciiString& name) { mName = name; }
    /// Writes the objects, types and functions of this scope and of its parents to the
    /// system's debug output.
    void debugPrint() const;

    /// Writes every object in list order (nothing else: no count, no names).
    virtual void serialize(ksa::cAbstractSerializer& out, int flags) const;
    /// Reads every object in list order; the scope must hold the same objects.
    virtual void deserialize(ksa::cAbstractDeserializer& in, int flags);

private:
    /// The positions of a long list's entries by name hash, so that a lookup in a long list
    /// (the global functions) costs about as much as in a short one. Open
    /// addressing with linear probing in a table at least twice the list's size; entries of
    /// one hash lie along the probe sequence in list order, so the first match found is the
    /// first in the list. Built on the first lookup after the list changed. Cost: O(n) to
    /// build, O(1) expected per lookup.
    class cNameIndex {
    public:
        /// Lists shorter than this are searched entry by entry.
        static constexpr std::size_t MinEntries = 8;

        void invalidate() noexcept { mbBuilt = false; }
        [[nodiscard]] bool built() const noexcept { return mbBuilt; }
        /// Empties the table for a list of n entries and marks it built.
        void reset(std::size_t n);
        /// Adds the entry at position with that hash (positions in increasing order).
        void add(std::uint32_t hash, std::uint32_t position) noexcept;
        /// Calls match(position) for each entry of that hash in list order until it returns
        /// true; that position, or -1.
        template <class Match>
        [[nodiscard]] std::int64_t find(std::uint32_t hash, Match&& match) const {
            for (std::size_t slot = hash & mMask;; slot = (slot + 1) & mMask) {
                const std::uint64_t entry = mSlots[slot];
                if (entry == 0)
                    return -1;
                if (static_cast<std::uint32_t>(entry >> 32) == hash) {
                    const std::uint32_t position = static_cast<std::uint32_t>(entry) - 1;
                    if (match(position))
                        return position;
                }
            }
        }

    private:
        /// Hash in the high word, position + 1 in the low word; 0 is a free slot.
        std::vector<std::uint64_t> mSlots;
        std::size_t mMask = 0;
        bool mbBuilt = false;
    };

    cScope(const cScope&) = delete;
    /// Whether a lookup with flags goes on from this scope to its parent.
    [[nodiscard]] bool continuesToParent(unsigned int flags) const noexcept {
        if (!(flags & SearchParents) || !mpParent)
            return false;
        return mpParent != mpRoot || (flags & SearchGlobal);
    }
    /// The first function of this scope named name; null when there is none.
    [[nodiscard]] const kstd::tSharedObject<cAbstractFunction>*
    findOwnFunction(const cNameKey& name) const;
    /// The first type of this scope named name; null when there is none.
    [[nodiscard]] cAbstractType* findOwnType(const cNameKey& name) const;
    void releaseLists() noexcept;
    /// Gives the type list a stamp no list of any scope had before.
    void typesChanged() noexcept;
    /// Invalidates the function index and gives the function list a new stamp.
    void functionsChanged() noexcept;

    kstd::cAsciiString mName;
    cScope* mpParent = nullptr;
    cScope* mpRoot = this;
    BreakContinueAllowed miAllowed;
    std::uint32_t miMarks = 0;
    struct cAlias {
        std::string mName;
        std::uint32_t miHash;
        kstd::tSharedObject<cAbstractObject> mpObject;
    };

    tObjects mObjects;
    std::vector<cAlias> mAliases;
    tFunctions mFunctions;
    tTypes mTypes;
    /// Index of the function list (function names never change); every change of the list
    /// invalidates it.
    mutable cNameIndex mFunctionIndex;
    /// Changes with every change of the function list; unique among all scopes like the
    /// type-list stamp.
    std::uint64_t miFunctionsStamp = 0;
    /// Changes with every change of the type list; unique among all scopes of the process,
    /// so a remembered (scope, stamp) pair never matches a scope made later at that address.
    std::uint64_t miTypesStamp = 0;
    cAbstractUndefinedHandler* mpUndefinedHandler = nullptr;
};

} // namespace ksl
