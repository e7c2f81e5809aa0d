// The error factory of the script language: every syntax, runtime and internal error and
// the deprecation warnings.
// The throw functions are parallel on purpose: one per error, each with its own code and text.
#include "kov_sl/core/ckslexceptions.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"

#include <new>
#include <stdexcept>

namespace ksl {

namespace {

constexpr const char* cKSLExceptionsModule = "kov_sl/core/ckslexceptions";

/// The syntax error with code at pos, with the detail exception linked behind it; a
/// caught cause (119) is linked into the detail first, so it ends the chain.
[[noreturn]] void throwSyntax(unsigned int pos, const cKSLExceptions::tText& text, int code,
                              const kucs::cLIMessage& detail,
                              const kstd::cAbstractException* cause = nullptr) {
    cSyntaxErrorException error(pos, text, code);
    kstd::cRuntimeException detailError(detail, nullptr, 0);
    if (cause)
        detailError.link(*cause);
    error.link(detailError);
    throw error;
}

/// The detail message with key and no values.
kucs::cLIMessage detail(const char* key) {
    kucs::cLIMessage message;
    message << key;
    return message;
}

[[noreturn]] void throwRuntime(const kucs::cLIMessage& message, int code) {
    throw cRuntimeErrorException(message, code);
}

[[noreturn]] void throwRuntime(const char* key, int code) { throwRuntime(detail(key), code); }

[[noreturn]] void throwInternal(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void throwInternal(const char* key) { throwInternal(detail(key)); }

/// text with every control character (a NUL too) written as "\xHH", so that names taken
/// from script text print as one readable line.
kstd::cAsciiString printable(const kstd::cAsciiString& text) {
    const unsigned int n = text.length();
    unsigned int i = 0;
    while (i < n && static_cast<unsigned char>(text[i]) >= 0x20 && text[i] != 0x7f)
        ++i;
    if (i == n)
        return text;
    static constexpr char cHex[] = "0123456789abcdef";
    kstd::cAsciiString out;
    for (i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != 0x7f) {
            out += static_cast<char>(c);
            continue;
        }
        out += "\\x";
        out += cHex[c >> 4];
        out += cHex[c & 0xf];
    }
    return out;
}

kstd::cAsciiString textOf(const cKSLExceptions::tText& name) {
    return printable(kstd::cAsciiString(name));
}

kstd::cAsciiString nameOf(const cAbstractObject& object) {
    return printable(kstd::cAsciiString(object.name()));
}

/// The object's name, "temporary" for a nameless one.
kstd::cAsciiString nameOrTemporary(const cAbstractObject& object) {
    return object.isIndexName() ? kstd::cAsciiString("temporary") : nameOf(object);
}

kstd::cAsciiString operatorName(cOperators::KnownOperator op) {
    kstd::cAsciiString name;
    cOperators::toString(op, name);
    return name;
}

/// One record of the debug output: the thrower's location, the text, a line feed.
void writeRecord(unsigned int line, const kstd::cAsciiString& text) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cKSLExceptionsModule, line) << text << "\n"
                                                 << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace

// Syntax errors.

void cKSLExceptions::throwSEExpectingBraceOpen(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 100, detail("$KTR$\"(\" expected!"));
}

void cKSLExceptions::throwSEExpressionNotClosed(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 101, detail("$KTR$Unclosed expression. \")\" expected!"));
}

void cKSLExceptions::throwSE401ExpectingBraceClose(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 102, detail("$KTR$\")\" expected!"));
}

void cKSLExceptions::throwSEExpectingBracketClose(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 103, detail("$KTR$\"]\" expected!"));
}

void cKSLExceptions::throwSEExpectingSAfterStatement(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 104, detail("$KTR$\";\" expected after statement!"));
}

void cKSLExceptions::throwSEUnexpectedKeyword(unsigned int pos, const tText& text,
                                              const kstd::cAsciiString& keyword) {
    kucs::cLIMessage message;
    message << "$KTR$\"%keyword%\" unexpected here!" << printable(keyword);
    throwSyntax(pos, text, 105, message);
}

void cKSLExceptions::throwSE405UnexpectedKeywordInExpression(unsigned int pos, const tText& text,
                                                             const kstd::cAsciiString& keyword) {
    kucs::cLIMessage message;
    message << "$KTR$405: \"%keyword%\" unexpected in expression!" << printable(keyword);
    throwSyntax(pos, text, 106, message);
}

void cKSLExceptions::throwSE410ExpectingFunctionArgument(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 107, detail("$KTR$410: Expecting function argument!"));
}

void cKSLExceptions::throwSEMissingQuote(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 108, detail("$KTR$Missing \" !"));
}

void cKSLExceptions::throwSEInvalidNumber(unsigned int pos, const tText& text,
                                          const kstd::cAsciiString& number) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid number: \"%number%\"!" << printable(number);
    throwSyntax(pos, text, 109, message);
}

void cKSLExceptions::throwSEExpectingSepOrClosingBrace(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 110, detail("$KTR$Expecting \",\" or \")\"!"));
}

void cKSLExceptions::throwSEUnexpectedEndOfExpression(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 111, detail("$KTR$Unexpected end of expression!"));
}

void cKSLExceptions::throwSE404UnexpectedOperand(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 112, detail("$KTR$404: Unexpected operand without operation!"));
}

void cKSLExceptions::throwSEUnexpectedEmptyExpression(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 113, detail("$KTR$Unexpected empty expression!"));
}

void cKSLExceptions::throwSEStatementExpected(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 114, detail("$KTR$Statement expected!"));
}

void cKSLExceptions::throwSEMissingEndOfBlock(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 115, detail("$KTR$Missing end of block!"));
}

void cKSLExceptions::throwSEMissingStartOfBlock(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 116, detail("$KTR$Expecting start of block!"));
}

void cKSLExceptions::throwSENeedReferencedObject(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 117,
                detail("$KTR$Missing referenced object on the left side of \".\"!"));
}

void cKSLExceptions::throwSEExpectObjectName(unsigned int pos, const tText& text,
                                             const kstd::cAsciiString& typeName) {
    kucs::cLIMessage message;
    message << "$KTR$Expecting object name for function parameter of type \"%type%\"!"
            << printable(typeName);
    throwSyntax(pos, text, 118, message);
}

void cKSLExceptions::throwSEInFunction(unsigned int pos, const tText& text,
                                       const kstd::cAsciiString& functionName,
                                       const kstd::cAbstractException& caught) {
    kucs::cLIMessage message;
    message << "$KTR$In function \"%funcName%\"!" << printable(functionName);
    throwSyntax(pos, text, 119, message, &caught);
}

void cKSLExceptions::throwSEInvalidArrayDefinition(const tText& text, unsigned int pos) {
    throwSyntax(pos, text, 120,
                detail("$KTR$Arrays are dynamic so it's size must not be specified!"));
}

void cKSLExceptions::throwSECatchExpected(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 121, detail("$KTR$Catch block expected!"));
}

void cKSLExceptions::throwSEExpectingCatchType(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 122, detail("$KTR$Typename or \"...\" expected!"));
}

void cKSLExceptions::throwSETypedCatchUnexpected(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 123, detail("$KTR$Catch(...) must be the last catch clause!"));
}

void cKSLExceptions::throwSEExpectingClosingBracket(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 124, detail("$KTR$\"]\" expected!"));
}

void cKSLExceptions::throwSEOnlyAssignmentAllowedInDeclaration(unsigned int pos, const tText& text,
                                                               const kstd::cAsciiString& objectName,
                                                               const kstd::cAsciiString& typeName) {
    writeRecord(__LINE__, piStackTrace(128));
    kucs::cLIMessage message;
    message << "$KTR$Only assignment allowed in declaration! (Object \"%object\" of type "
               "\"%type%\".)"
            << printable(objectName) << printable(typeName);
    throwSyntax(pos, text, 125, message);
}

void cKSLExceptions::throwSEUnexpectedTokensAfterDeclaration(unsigned int pos, const tText& text,
                                                             const kstd::cAsciiString& objectName,
                                                             const kstd::cAsciiString& typeName) {
    kucs::cLIMessage message;
    message << "$KTR$Unexpected token(s) after declaration of \"%object%\" (of type \"%type%\")."
            << printable(objectName) << printable(typeName);
    throwSyntax(pos, text, 126, message);
}

void cKSLExceptions::throwSEInvalidInclude(unsigned int pos, const tText& text,
                                           const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid #include (%name%) directive." << printable(name);
    throwSyntax(pos, text, 127, message);
}

void cKSLExceptions::throwSETooManyIncludeRecursionLevels(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 128, detail("$KTR$Too many #include recursion levels."));
}

void cKSLExceptions::throwSENoDeclarationAllowedWithinSwitchCase(unsigned int pos,
                                                                 const tText& text) {
    throwSyntax(pos, text, 130,
                detail("$KTR$No variable declaration allowed in switch statement!"));
}

void cKSLExceptions::throwSEUnexpectedEndOfSwitchBody(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 131, detail("$KTR$Unexpected end of switch body!"));
}

void cKSLExceptions::throwSEUnexpectedToken(unsigned int pos, const tText& text,
                                            const kstd::cAsciiString& token) {
    kucs::cLIMessage message;
    message << "$KTR$Unexpected token \"%token%\"!" << printable(token);
    throwSyntax(pos, text, 132, message);
}

void cKSLExceptions::throwSEDefaultMustBeLastInSwitch(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 133,
                detail("$KTR$Default case must be the last case within switch statement!"));
}

void cKSLExceptions::throwSEMultipleDefaultInSwitch(unsigned int pos, const tText& text) {
    throwSyntax(pos, text, 134, detail("$KTR$Multiple default cases in switch statement!"));
}

void cKSLExceptions::throwSENestingTooDeep(unsigned int pos, const tText& text,
                                           unsigned int limit) {
    kucs::cLIMessage message;
    message << "$KTR$Statements nested too deeply (more than %limit% levels)!" << limit;
    throwSyntax(pos, text, 135, message);
}

void cKSLExceptions::throwSEScriptTextTooLarge(unsigned int pos, const tText& text,
                                               const kstd::cAsciiString& includeName,
                                               std::uint64_t limit) {
    kucs::cLIMessage message;
    if (includeName.length() == 0)
        message << "$KTR$Script text larger than %limit% bytes!" << limit;
    else
        message << "$KTR$Include \"%name%\" takes the script text past %limit% bytes!"
                << printable(includeName) << limit;
    throwSyntax(pos, text, 136, message);
}

void cKSLExceptions::throwSEIncludeNotOpened(unsigned int pos, const tText& text,
                                             const kstd::cAsciiString& includeName,
                                             const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to open include file \"%name%\"!" << printable(includeName);
    throwSyntax(pos, text, 137, message, &cause);
}

void cKSLExceptions::throwSWInIncludeFile(unsigned int pos, const tText& text,
                                          const kstd::cAsciiString& includeName,
                                          const kstd::cAsciiString& includingFile,
                                          const kstd::cAbstractException& inner) {
    // Line and column are computed as for a syntax error of the including text.
    const cSyntaxErrorException where(pos, text, 0);
    kucs::cLIMessage message;
    if (includingFile.length() == 0)
        message << "$KTR$In include file \"%name%\" included at %line%:%col%."
                << printable(includeName) << where.line() << where.column();
    else
        message << "$KTR$In include file \"%name%\" included at %file%:%line%:%col%."
                << printable(includeName) << printable(includingFile) << where.line()
                << where.column();
    kstd::cRuntimeException error(message, nullptr, 0);
    // A file that includes itself (or a ring of files) passes the same place again and
    // again: each place is named once.
    kucs::cString line;
    kstd::cAbstractException::createMessage(error, line, 0, nullptr);
    for (const kstd::cAbstractException* x = &inner; x != nullptr; x = x->history()) {
        kucs::cString known;
        kstd::cAbstractException::createMessage(*x, known, 0, nullptr);
        if (known == line)
            throw;
    }
    error.link(inner);
    throw error;
}

// Runtime errors.

void cKSLExceptions::throwREUnknownFunction(const tText& name) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1000: Function \"%functionName%\" not found!" << textOf(name);
    throwRuntime(message, 1000);
}

void cKSLExceptions::throwREMethodCallWithoutObject(const cAbstractType& type,
                                                    const cAbstractFunction& function) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1001: Attempt to call \"%type%::%function%(..)\" without "
               "object!"
            << printable(type.name()) << printable(function.name());
    throwRuntime(message, 1001);
}

void cKSLExceptions::throwRETooFewArguments(const cAbstractFunction& function, unsigned int given) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1002: Too few arguments (%numArgsGiven%) to call function "
               "\"%function%\"! (%numRequiredArgs% argument(s) required.)"
            << given << printable(function.fullName()) << function.minNumParameters();
    throwRuntime(message, 1002);
}

void cKSLExceptions::throwRETooManyArguments(const cAbstractFunction& function,
                                             unsigned int given) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1003: Too many arguments (%numArgsGiven%) to call "
               "\"%function%\"! (Only %numRequiredArgs% argument(s) required.)"
            << given << printable(function.fullName()) << function.maxNumParameters();
    throwRuntime(message, 1003);
}

void cKSLExceptions::throwREUnknownMemberFunction(const cAbstractObject& object,
                                                  const tText& name) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1004: Function \"%functionName%\" is not a part of type "
               "\"%type%\"!"
            << textOf(name) << printable(object.type().name());
    throwRuntime(message, 1004);
}

void cKSLExceptions::throwREFunctionNotReturnsAValue(const cAbstractFunction& function) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1005: Function \"%functionName%\" not returns a value!"
            << printable(function.name());
    throwRuntime(message, 1005);
}

void cKSLExceptions::throwREObjectRequired(unsigned int) {
    throwRuntime("$KTR$Runtime Error 1006: Object required! Dereference of \"this\" not "
                 "possible!",
                 1006);
}

void cKSLExceptions::throwREOperatorNotImplemented(const cOperators::cOperatorDesc& op,
                                                   const cAbstractObject& object) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1200: Operator \"%op%\" not implemented for \"%var%\" of "
               "type \"%varType%\"!"
            << operatorName(op.miOperator) << nameOrTemporary(object)
            << printable(object.type().name());
    throwRuntime(message, 1200);
}

void cKSLExceptions::throwRETwoOperandsNeeded(cOperators::KnownOperator op) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1201: Two operands needed to perform operation \"%op%\"!"
            << operatorName(op);
    throwRuntime(message, 1201);
}

void cKSLExceptions::throwREOperandNeeded(cOperators::KnownOperator op) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1202: One operand needed to perform operation \"%op%\"!"
            << operatorName(op);
    throwRuntime(message, 1202);
}

void cKSLExceptions::throwREOpRVConstViolation(const cOperators::cOperatorDesc& op,
                                               const cAbstractObject& object) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1203: Operation \"%op%\" would violate constness of \"%n%\"!"
            << op.mpName << objectDescription(object);
    throwRuntime(message, 1203);
}

void cKSLExceptions::throwREOpLVConstViolation(const cOperators::cOperatorDesc& op,
                                               const cAbstractObject& object) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1204: Operation \"%op%\" would violate constness of \"%n%\"!"
            << op.mpName << objectDescription(object);
    throwRuntime(message, 1204);
}

void cKSLExceptions::throwREIncompatibleEnums(const cAbstractType& first,
                                              const cAbstractType& second,
                                              const cOperators::cOperatorDesc& op) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1205: Incompatible enums (%e1% / %e2%) in operation \"%op%\"!"
            << printable(first.name()) << printable(second.name()) << op.mpName;
    throwRuntime(message, 1205);
}

void cKSLExceptions::throwREUnknownObject(const tText& name) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1300: Object \"%oname%\" is not defined!" << textOf(name);
    throwRuntime(message, 1300);
}

void cKSLExceptions::throwREDuplicatedObjectName(const cAbstractObject& existing,
                                                 const cAbstractType& newType) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1301: Unable to create a new object named "
               "\"%object%:%newType%\". There already exists an object of type \"%type%\" with "
               "the same name!"
            << nameOf(existing) << printable(newType.name()) << printable(existing.type().name());
    throwRuntime(message, 1301);
}

void cKSLExceptions::throwREUnableToCreateVoidObject(const tText&) {
    throwRuntime("$KTR$Runtime Error 1302: Objects of Void are not possible!", 1302);
}

void cKSLExceptions::throwREReferedNonStaticMemberWithoutObject(const cAbstractObject& object) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1303: Attempt to dereference non-static member "
               "\"%type%::\"%object%\" without object!"
            << printable(object.type().name()) << nameOf(object);
    throwRuntime(message, 1303);
}

void cKSLExceptions::throwRENotSupportedInStructBody(const kstd::cAsciiString& statement,
                                                     const kstd::cAsciiString& structType) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1304: Statement (\"%stname%\") not allowed within struct "
               "body (type \"%sName%\")"
            << printable(statement) << printable(structType);
    throwRuntime(message, 1304);
}

void cKSLExceptions::throwRETypeConversionError(const cAbstractType& from,
                                                const cAbstractType& to) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1400: Type %sFrom% is not convertable to / from %sTo%!"
            << printable(from.name()) << printable(to.name());
    throwRuntime(message, 1400);
}

void cKSLExceptions::throwRETypeConversionError(const cAbstractType& from, cTypeManager::Type to) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1401: Type %sFrom% is not convertable to %sTo%!"
            << printable(from.name()) << cTypeManager::typeStr(to);
    throwRuntime(message, 1401);
}

void cKSLExceptions::throwRETypeConversionError(cTypeManager::Type from, cTypeManager::Type to) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1402: Type %sFrom% is not convertable to %sTo%!"
            << cTypeManager::typeStr(from) << cTypeManager::typeStr(to);
    throwRuntime(message, 1402);
}

void cKSLExceptions::throwRECreateFromOtherError(const cAbstractObject& other,
                                                 const cAbstractType& thisType) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1403: Unable to create %thisType% from %otherType%!"
            << printable(thisType.name()) << printable(other.type().name());
    throwRuntime(message, 1403);
}

void cKSLExceptions::throwREUnknownType(const tText& typeName, const tText& objectName) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1404: Unknown type \"%type%\" for \"%varname%\"!"
            << textOf(typeName) << textOf(objectName);
    throwRuntime(message, 1404);
}

void cKSLExceptions::throwREUnknownType(const tText& typeName) {
    throwREUnknownType(textOf(typeName));
}

void cKSLExceptions::throwREUnknownType(const kstd::cAsciiString& typeName) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1405: Unknown type \"%type%\"!" << printable(typeName);
    throwRuntime(message, 1405);
}

void cKSLExceptions::throwREVoidArithmetic(const cOperators::cOperatorDesc&, const cAbstractObject*,
                                           const cAbstractObject*) {
    throwRuntime("$KTR$Runtime Error 1406: Void can not be used in arithmetic!", 1406);
}

void cKSLExceptions::throwRENotAnArrayType(const kstd::cAsciiString& typeName) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1407: \"%typeName%\" is not an array type!"
            << printable(typeName);
    throwRuntime(message, 1407);
}

void cKSLExceptions::throwREInvalidEmptyArrayIndex() {
    throwRuntime("$KTR$Runtime Error 1408: Invalid (empty) index!", 1408);
}

void cKSLExceptions::throwREInvalidArrayIndex(const cAbstractObject& index) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1409: Array index of wrong type (\"%type%\")!"
            << printable(index.type().name());
    throwRuntime(message, 1409);
}

void cKSLExceptions::throwREArrayIndexOutOfRange(const cAbstractObject& array, std::int64_t index,
                                                 unsigned int size) {
    kucs::cLIMessage message;
    if (size == 0) {
        message << "$KTR$Runtime Error 1411: Array index (%errIdx%) for object \"%objectName%\" "
                   "is out of range because the array is empty!"
                << index << nameOf(array);
        throwRuntime(message, 1411);
    }
    message << "$KTR$Runtime Error 1410: Array index (%errIdx%) for object \"%objectName%\" is "
               "out of range! Maximum allowed index is %max%."
            << index << nameOf(array) << size - 1;
    throwRuntime(message, 1410);
}

void cKSLExceptions::throwREInvalidEmptyArrayObject() {
    throwRuntime("$KTR$Runtime Error 1412: Invalid (no-object) array!", 1412);
}

void cKSLExceptions::throwRENoScopeForElementaryType(const kstd::cAsciiString& typeName) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1413: Type \"%type%\" not provides methods or attributes!"
            << printable(typeName);
    throwRuntime(message, 1413);
}

void cKSLExceptions::throwRENoKVSObject(const cAbstractObject& object) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1414: Object \"%oname%\" is not an kvs object!"
            << nameOf(object);
    throwRuntime(message, 1414);
}

void cKSLExceptions::throwRENoCustomObject(const cAbstractObject& object) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1415: Object \"%oname%\" is not a custom object!"
            << nameOf(object);
    throwRuntime(message, 1415);
}

void cKSLExceptions::throwRENoImplicitArrayTypeConversion(const cAbstractObject& object) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1416: Array types will never converted implicitly! (Object "
               "\"%object%\".)"
            << nameOf(object);
    throwRuntime(message, 1416);
}

void cKSLExceptions::throwRENoStructType(const tText& name) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1417: Not a struct (%name%)!" << textOf(name);
    throwRuntime(message, 1417);
}

void cKSLExceptions::throwREDuplicatedTypeName(const kstd::cAsciiString& name,
                                               const cAbstractType*) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1418: Type \"%name\" is already defined!" << printable(name);
    throwRuntime(message, 1418);
}

void cKSLExceptions::throwREReferenceTypeMissmatch(const cAbstractType& expected,
                                                   const cAbstractObject& object) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1419: Object \"%name%\" is of wrong type \"%isType%\" but "
               "must be of type \"expected\" when passing as reference!"
            << nameOf(object) << printable(object.type().name()) << printable(expected.name());
    throwRuntime(message, 1419);
}

void cKSLExceptions::throwREUnexpectedBreak() {
    throwRuntime("$KTR$Runtime Error 1500: Unexpected keyword \"break\"!", 1500);
}

void cKSLExceptions::throwREUnexpectedContinue() {
    throwRuntime("$KTR$Runtime Error 1501: Unexpected keyword \"continue\"!", 1501);
}

void cKSLExceptions::throwREUncaughtException(const cAbstractObject& thrown) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1502: Uncaught exception of \"%s%\"!"
            << objectDescription(thrown);
    throwRuntime(message, 1502);
}

void cKSLExceptions::throwREExpressionExpected() {
    throwRuntime("$KTR$Runtime Error 1503: Expression expected!", 1503);
}

void cKSLExceptions::throwREDivisionByZero() {
    // The place of the operator follows the error; an operand's name would mislead (a
    // temporary, or the left operand).
    throwRuntime("$KTR$Runtime Error 1600: Division by zero!", 1600);
}

void cKSLExceptions::throwUnsupportedTypeForBytes() {
    throw kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$Unsupported type for bytes!",
                                  __FILE_NAME__, __LINE__);
}

void cKSLExceptions::throwUnsupportedTypeForString() {
    throw kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$Unsupported type for string!",
                                  __FILE_NAME__, __LINE__);
}

void cKSLExceptions::throwUnsupportedTypeForMessage() {
    throw kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$Unsupported type for message!",
                                  __FILE_NAME__, __LINE__);
}

void cKSLExceptions::throwInvalidRepeatCount(const cAbstractObject& object,
                                             const kstd::cAsciiString& count) {
    throw kstd::cRuntimeException(kucs::cLIMessage()
                                      << "$KTR$Invalid repeat count %count% for \"%var%\"!" << count
                                      << objectDescription(object),
                                  __FILE_NAME__, __LINE__);
}

void cKSLExceptions::throwRETimeoutOnStatement() {
    throwRuntime("$KTR$Runtime Error 1601: Timeout while executing statement!", 1601);
}

void cKSLExceptions::throwRECallDepthExceeded(std::uint64_t limit) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1603: Too many nested function calls (limit %limit%)!" << limit;
    throwRuntime(message, 1603);
}

void cKSLExceptions::throwRESizeLimitExceeded(const char* what, std::uint64_t size,
                                              std::uint64_t limit) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1604: Size %size% of %what% exceeds the limit %limit%!"
            << size << what << limit;
    throwRuntime(message, 1604);
}

void cKSLExceptions::throwRENativeError(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e))
        throwRuntime("$KTR$Runtime Error 1605: Out of memory while executing statement!", 1605);
    const char* const what = e.what();
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1606: Native error while executing statement: %what%!"
            << kstd::cAsciiString(what ? what : "");
    throwRuntime(message, 1606);
}

void cKSLExceptions::throwREExpressionTooComplex(unsigned int limit) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1607: Expression too complex: more than %limit% values "
               "pending at once!"
            << limit;
    throwRuntime(message, 1607);
}

void cKSLExceptions::throwUnableToRestore(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1602: Unable to restore object \"%name%\"! Object not found "
               "in stream!"
            << printable(name);
    throwRuntime(message, 1602);
}

// Internal errors.

void cKSLExceptions::throwIEInvalidOperator(const cOperators::cOperatorDesc&) {
    throwInternal("$KTR$Internal error: Invalid operator!");
}

void cKSLExceptions::throwIECorruptStackWhileFunctionCall() {
    throwInternal("$KTR$Internal Error: Corrupt stack after calling a function! Check parameter "
                  "handling if it's a built-in function!");
}

void cKSLExceptions::throwIECorruptStackWhileFunctionArgumentAssignment(
    const kstd::cAsciiString& function, const kstd::cAsciiString& parameter) {
    kucs::cLIMessage message;
    message << "$KTR$Internal Error: Corrupt stack while assigning argument to parameter "
               "\"%prmName%\" to function \"%funcName%\"!"
            << parameter << function;
    throwInternal(message);
}

void cKSLExceptions::throwIEUnexpectedEmptyResult() {
    throwInternal("$KTR$Internal Error: Unexpected empty result!");
}

void cKSLExceptions::throwIEArrayNotContainsAValue(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Internal Error: Arrays not provide a value. (Object \"%varname%\".) !"
            << printable(name);
    throwInternal(message);
}

void cKSLExceptions::throwIENoCurrentFunction() {
    throwInternal("$KTR$Internal Error: No current function!");
}

void cKSLExceptions::throwIENoArrayObject(const cAbstractObject& object) {
    kucs::cLIMessage message;
    message << "$KTR$Internal Error: Object \"%oname%\" is not an array objet!" << nameOf(object);
    throwInternal(message);
}

void cKSLExceptions::throwIEExpressionNotFinished() {
    throwInternal("$KTR$Internal Error: Expression has not been evaluated completely!");
}

void cKSLExceptions::throwIEUnknownOperator() {
    throwInternal("$KTR$Internal Error: Unknown operator!");
}

void cKSLExceptions::throwIENoCurrentStatement() {
    throwInternal("$KTR$Internal Error: No current statament!");
}

void cKSLExceptions::throwIEUnexpectedReturn() {
    throwInternal("$KTR$Internal Error: Unexpected return outside a function body!");
}

void cKSLExceptions::throwIEUnexpectedException() {
    throwInternal("$KTR$Internal Error: Unexpected exception outside a body!");
}

void cKSLExceptions::throwIENoStructObject(const cAbstractObject& object) {
    kucs::cLIMessage message;
    message << "$KTR$Internal Error: Object \"%name%\" is unexpectedly not a struct!"
            << nameOf(object);
    throwInternal(message);
}

void cKSLExceptions::throwIELinearSequenceNotSupported(const kstd::cAsciiString& statement) {
    kucs::cLIMessage message;
    message << "$KTR$Internal Error: Statement (\"%stname%\") not supported to store as linear "
               "sequence!"
            << printable(statement);
    throwInternal(message);
}

void cKSLExceptions::throwIEEnumOperation() {
    throw kstd::cBugException(detail("$KTR$KSL: Internal Error while operating on enums!"), nullptr,
                              0);
}

void cKSLExceptions::throwInvalidDoubleRounding() {
    throwInternal("$KTR$Invalid double value when rounding to int");
}

// Warnings.

void cKSLExceptions::warnDeprecated(const cAbstractType& type, cTypeManager&) {
    // A warning: the user sees it also when the debug output goes to a log file.
    const kpi::cDebugStdErr::cUserReport report(kpi::system().debugOut);
    writeRecord(__LINE__,
                kstd::cAsciiString("KSL-Warning: Deprecated type: ") + type.deprecatedMessage());
}

void cKSLExceptions::warnDeprecated(const cAbstractFunction& function, cTypeManager&) {
    const kpi::cDebugStdErr::cUserReport report(kpi::system().debugOut);
    writeRecord(__LINE__, kstd::cAsciiString("KSL-Warning: Deprecated function: ") +
                              function.deprecatedMessage());
}

} // namespace ksl
