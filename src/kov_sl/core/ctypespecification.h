// ksl::cTypeSpecification and ksl::cObjectSpecification: a type reference as written in
// script text (name, const, static, array grade, reference) and one paired with an object
// name, as declarations carry them through compiled sequences.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"

namespace ksl {

class cAbstractObject;
class cLexer;
class cScope;
class cTypeManager;

/// A parsed type reference. The name is a view into the script text, not a copy: the
/// parsed reference is valid only while that text lives.
class cTypeSpecification {
public:
    /// Empty name, grade 0, no flags.
    cTypeSpecification() = default;
    /// The given name, grade 0, no flags.
    explicit cTypeSpecification(const kstd::tConstArrayRef<char>& name) : mName(name) {}

    [[nodiscard]] const kstd::tConstArrayRef<char>& name() const noexcept { return mName; }
    /// Number of "[]" pairs; 0 for no array.
    [[nodiscard]] unsigned int arrayGrade() const noexcept { return miArrayGrade; }
    [[nodiscard]] bool isConst() const noexcept { return mbConst; }
    [[nodiscard]] bool isStatic() const noexcept { return mbStatic; }
    [[nodiscard]] bool isReference() const noexcept { return mbReference; }
    [[nodiscard]] bool isEmpty() const noexcept { return mName.empty(); }

    void setArrayGrade(unsigned int grade) noexcept { miArrayGrade = grade; }

    /// Whether the tokens at the lexer's position (read in its current context, normally
    /// the expression context) start a typed declaration: a word "const" or "static"; a
    /// word followed by a word; a word, "[" "]" pairs and a word; or a type, "&", a name and
    /// "=" (so `a & b` is no declaration). The end of the text is no token: a lone word is
    /// no declaration. The position is the same afterwards; typeMgr is not used. Never
    /// throws.
    [[nodiscard]] static bool isTypeSpecification(cTypeManager& typeMgr, cLexer& lexer);
    /// Reads a type reference at the lexer's position into this freshly constructed
    /// object: "const" and "static" words, the type name (one token), "[" "]" pairs
    /// counted as the grade, an optional "&" (reference). The lexer is left behind them.
    /// Syntax error 120 when "[" is followed by anything but "]"; 135 beyond
    /// cMaxArrayGrade pairs.
    void parse(cLexer& lexer);
    /// The array levels a type may have: each level is a type of its own whose name holds
    /// the next one's, so the cost grows with the square of the grade. More levels raise
    /// syntax error 135.
    static constexpr unsigned int cMaxArrayGrade = 100;
    /// A new object of the specified type named objectName, the type found from scope with
    /// flags 7 (runtime error 1404 with both names when none is visible), wrapped into one
    /// array object per array level (innermost first, named "array<...>"); const, static
    /// and reference are applied to the outermost object.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createObject(cTypeManager& typeMgr, cScope& scope,
                 const kstd::tConstArrayRef<char>& objectName) const;
    /// The array levels built around element (which becomes the innermost template);
    /// grade at least 1. scope and objectName are not used.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createObject(cTypeManager& typeMgr, cScope& scope, const kstd::tConstArrayRef<char>& objectName,
                 kstd::tSharedObject<cAbstractObject> element) const;
    void setConst(bool isConst) noexcept { mbConst = isConst; }
    void setStatic(bool isStatic) noexcept { mbStatic = isStatic; }
    void setReference(bool isReference) noexcept { mbReference = isReference; }

private:
    /// Wraps object into the array levels and applies the flags to the outermost one.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    wrapLevels(cTypeManager& typeMgr, kstd::tAutoPtr<cAbstractObject> object) const;
    /// "array<" levels times, the name, ">" levels times.
    [[nodiscard]] static kstd::cAsciiString levelName(const kstd::tConstArrayRef<char>& name,
                                                      unsigned int levels);
    /// const, static and reference of this type reference on object.
    void applyFlags(cAbstractObject& object) const;

    kstd::tConstArrayRef<char> mName;
    unsigned int miArrayGrade = 0;
    bool mbConst = false;
    bool mbStatic = false;
    bool mbReference = false;
};

/// A type reference with an owned copy of an object name (empty for a temporary).
class cObjectSpecification {
public:
    /// Selects the constructor of a nameless temporary; its value is not looked at.
    enum NonConstTemporary : int { NonConstTemporaryObject = 0 };

    cObjectSpecification(const kstd::tConstArrayRef<char>& name,
                         const cTypeSpecification& typeSpec);
    /// No object name; the type part is cTypeSpecification(typeName).
    cObjectSpecification(const kstd::tConstArrayRef<char>& typeName, NonConstTemporary);

    [[nodiscard]] const kstd::tArray<char>& name() const noexcept { return mName; }
    [[nodiscard]] const cTypeSpecification& typeSpec() const noexcept { return mTypeSpec; }

private:
    kstd::tArray<char> mName;
    cTypeSpecification mTypeSpec;
};

} // namespace ksl
