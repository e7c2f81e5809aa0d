// Type references read from script text, the objects they declare, and object
// specifications: a type reference with an owned object name.
#include "kov_sl/core/ctypespecification.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/carrayobject.h"

#include <cstring>

namespace ksl {

namespace {

constexpr unsigned int idPlainText = 0;
constexpr unsigned int idAmpersand = 38;
constexpr unsigned int idAssign = 61;
constexpr unsigned int idBracketOpen = 91;
constexpr unsigned int idBracketClose = 93;
constexpr unsigned int idSemicolon = 59;

bool isWord(const kstd::tConstArrayRef<char>& token, const char* word) {
    const std::size_t n = std::strlen(word);
    return token.length() == n && token.isEqual(word, static_cast<unsigned int>(n));
}

/// Whether "[" and the token id behind it begin an array size followed by an object name,
/// as in "int[3] a": a declaration, which parse() refuses with its own error 120.
bool sizedArrayDeclaration(cLexer& lexer, unsigned int id) {
    cLexer::tText token;
    while (id != idBracketClose) {
        if (id == idSemicolon || id == idBracketOpen || !lexer.getNext(token, id))
            return false;
    }
    return lexer.getNext(token, id) && id == idPlainText;
}

/// isTypeSpecification without restoring the position. The end of the text counts as
/// none of the tokens asked for.
bool startsDeclaration(cLexer& lexer) {
    cLexer::tText token;
    unsigned int id = 0;
    if (!lexer.getNext(token, id) || id != idPlainText)
        return false;
    if (isWord(token, "const") || isWord(token, "static"))
        return true;
    if (!lexer.getNext(token, id))
        return false;
    for (;;) {
        if (id == idPlainText)
            return true; // a type name followed by an object name
        if (id != idBracketOpen)
            break;
        if (!lexer.getNext(token, id))
            return false;
        if (id != idBracketClose)
            return sizedArrayDeclaration(lexer, id);
        if (!lexer.getNext(token, id))
            return false;
    }
    if (id != idAmpersand)
        return false;
    // A type, "&", a name and "=" declare a reference; `a & b` is an expression.
    return lexer.getNext(token, id) && lexer.getNext(token, id) && id == idAssign;
}

kstd::tArray<char> copyOf(const kstd::tConstArrayRef<char>& view) {
    kstd::tArray<char> bytes;
    if (!view.empty())
        bytes.appendProxy(view);
    return bytes;
}

} // namespace

bool cTypeSpecification::isTypeSpecification(cTypeManager&, cLexer& lexer) {
    const unsigned int p = lexer.pos();
    const bool result = startsDeclaration(lexer);
    lexer.setPos(p);
    return result;
}

void cTypeSpecification::parse(cLexer& lexer) {
    mbConst = false;
    unsigned int id = 0;
    for (;;) {
        (void)lexer.getNext(mName, id);
        if (isWord(mName, "const"))
            mbConst = true;
        else if (isWord(mName, "static"))
            mbStatic = true;
        else
            break;
    }
    unsigned int grade = 0;
    unsigned int p = lexer.pos();
    cLexer::tText token;
    (void)lexer.getNext(token, id);
    while (id == idBracketOpen) {
        (void)lexer.getNext(token, id);
        if (id != idBracketClose)
            cKSLExceptions::throwSEInvalidArrayDefinition(lexer.string(), lexer.pos());
        ++grade;
        p = lexer.pos();
        (void)lexer.getNext(token, id);
    }
    if (id == idAmpersand) {
        mbReference = true;
        p = lexer.pos();
    }
    lexer.setPos(p); // the next token is unread
    miArrayGrade = grade;
}

kstd::cAsciiString cTypeSpecification::levelName(const kstd::tConstArrayRef<char>& name,
                                                 unsigned int levels) {
    kstd::cAsciiString text;
    for (unsigned int i = 0; i < levels; ++i)
        text += "array<";
    text += kstd::cAsciiString(name);
    for (unsigned int i = 0; i < levels; ++i)
        text += ">";
    return text;
}

void cTypeSpecification::applyFlags(cAbstractObject& object) const {
    object.setConst(mbConst);
    object.setStatic(mbStatic);
    object.setReference(mbReference);
}

kstd::tAutoPtr<cAbstractObject>
cTypeSpecification::createObject(cTypeManager& typeMgr, cScope& scope,
                                 const kstd::tConstArrayRef<char>& objectName) const {
    kstd::tAutoPtr<cAbstractObject> object(
        scope.tryCreateObject(typeMgr, scope, mName, objectName));
    if (!object) {
        scope.debugPrint();
        cKSLExceptions::throwREUnknownType(mName, objectName);
    }
    return wrapLevels(typeMgr, object);
}

kstd::tAutoPtr<cAbstractObject>
cTypeSpecification::createObject(cTypeManager& typeMgr, cScope&, const kstd::tConstArrayRef<char>&,
                                 kstd::tSharedObject<cAbstractObject> element) const {
    KSTD_ASSERT(miArrayGrade >= 1, "kov_sl/core/ctypespecification");
    kstd::tAutoPtr<cAbstractObject> current;
    const cAbstractType& elementType = element->type();
    kstd::tSharedObject<cAbstractObject> inner = element;
    for (unsigned int i = 0; i < miArrayGrade; ++i) {
        current =
            kstd::tAutoPtr<cAbstractObject>(new cArrayObject(typeMgr, inner, elementType, i + 1));
        current->type().setTypeId(cTypeManager::Array, levelName(mName, i + 1));
        if (i + 1 < miArrayGrade)
            inner = kstd::tSharedObject<cAbstractObject>(current);
    }
    applyFlags(*current);
    return current;
}

kstd::tAutoPtr<cAbstractObject>
cTypeSpecification::wrapLevels(cTypeManager& typeMgr,
                               kstd::tAutoPtr<cAbstractObject> object) const {
    if (miArrayGrade == 0) {
        applyFlags(*object);
        return object;
    }
    return createObject(typeMgr, typeMgr.globalScope(), kstd::tConstArrayRef<char>(),
                        kstd::tSharedObject<cAbstractObject>(object));
}

cObjectSpecification::cObjectSpecification(const kstd::tConstArrayRef<char>& name,
                                           const cTypeSpecification& typeSpec)
    : mName(copyOf(name)), mTypeSpec(typeSpec) {}

cObjectSpecification::cObjectSpecification(const kstd::tConstArrayRef<char>& typeName,
                                           NonConstTemporary)
    : mTypeSpec(typeName) {}

} // namespace ksl
