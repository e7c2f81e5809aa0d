// ksl::cKSLExceptions: the error factory of the script language: syntax errors (codes 100
// to 135) with line, column and a linked detail, runtime errors (1000 to 1607), internal
// errors without code, and the deprecation warnings.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/core/ctypemanager.h"

#include <cstdint>
#include <exception>

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

namespace ksl {

class cAbstractFunction;
class cAbstractObject;
class cAbstractType;

/// Static throw functions; none of the throwers returns. Syntax throwers take the byte
/// position and the whole text being parsed (except throwSEInvalidArrayDefinition: text
/// first) and throw a cSyntaxErrorException with a kstd::cRuntimeException holding the
/// detail linked behind it. Runtime throwers throw cRuntimeErrorException; internal
/// throwers a plain kstd::cRuntimeException. Keys are used exactly as written, with their
/// odd spellings.
class cKSLExceptions {
public:
    using tText = kstd::tConstArrayRef<char>;

    cKSLExceptions() = delete;

    // Syntax errors.
    [[noreturn]] static void throwSEExpectingBraceOpen(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEExpressionNotClosed(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSE401ExpectingBraceClose(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEExpectingBracketClose(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEExpectingSAfterStatement(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEUnexpectedKeyword(unsigned int pos, const tText& text,
                                                      const kstd::cAsciiString& keyword);
    [[noreturn]] static void
    throwSE405UnexpectedKeywordInExpression(unsigned int pos, const tText& text,
                                            const kstd::cAsciiString& keyword);
    [[noreturn]] static void throwSE410ExpectingFunctionArgument(unsigned int pos,
                                                                 const tText& text);
    [[noreturn]] static void throwSEMissingQuote(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEInvalidNumber(unsigned int pos, const tText& text,
                                                  const kstd::cAsciiString& number);
    [[noreturn]] static void throwSEExpectingSepOrClosingBrace(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEUnexpectedEndOfExpression(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSE404UnexpectedOperand(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEUnexpectedEmptyExpression(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEStatementExpected(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEMissingEndOfBlock(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEMissingStartOfBlock(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSENeedReferencedObject(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEExpectObjectName(unsigned int pos, const tText& text,
                                                     const kstd::cAsciiString& typeName);
    /// 119: the caught exception is linked into the detail, so it ends the chain.
    [[noreturn]] static void throwSEInFunction(unsigned int pos, const tText& text,
                                               const kstd::cAsciiString& functionName,
                                               const kstd::cAbstractException& caught);
    [[noreturn]] static void throwSEInvalidArrayDefinition(const tText& text, unsigned int pos);
    [[noreturn]] static void throwSECatchExpected(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEExpectingCatchType(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSETypedCatchUnexpected(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEExpectingClosingBracket(unsigned int pos, const tText& text);
    /// 125; writes a stack trace record to the debug output first.
    [[noreturn]] static void
    throwSEOnlyAssignmentAllowedInDeclaration(unsigned int pos, const tText& text,
                                              const kstd::cAsciiString& objectName,
                                              const kstd::cAsciiString& typeName);
    [[noreturn]] static void
    throwSEUnexpectedTokensAfterDeclaration(unsigned int pos, const tText& text,
                                            const kstd::cAsciiString& objectName,
                                            const kstd::cAsciiString& typeName);
    [[noreturn]] static void throwSEInvalidInclude(unsigned int pos, const tText& text,
                                                   const kstd::cAsciiString& name);
    [[noreturn]] static void throwSETooManyIncludeRecursionLevels(unsigned int pos,
                                                                  const tText& text);
    [[noreturn]] static void throwSENoDeclarationAllowedWithinSwitchCase(unsigned int pos,
                                                                         const tText& text);
    [[noreturn]] static void throwSEUnexpectedEndOfSwitchBody(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEUnexpectedToken(unsigned int pos, const tText& text,
                                                    const kstd::cAsciiString& token);
    [[noreturn]] static void throwSEDefaultMustBeLastInSwitch(unsigned int pos, const tText& text);
    [[noreturn]] static void throwSEMultipleDefaultInSwitch(unsigned int pos, const tText& text);
    /// 135: statements nested deeper than limit levels of the parser's block depth.
    [[noreturn]] static void throwSENestingTooDeep(unsigned int pos, const tText& text,
                                                   unsigned int limit);
    /// 136: the script text of the program (empty includeName) or of an include passes the
    /// limit of limit bytes for all script text a run parses.
    [[noreturn]] static void throwSEScriptTextTooLarge(unsigned int pos, const tText& text,
                                                       const kstd::cAsciiString& includeName,
                                                       std::uint64_t limit);
    /// 137: the file of an include directive that no search path holds or that cannot be
    /// read, with the cause linked.
    [[noreturn]] static void throwSEIncludeNotOpened(unsigned int pos, const tText& text,
                                                     const kstd::cAsciiString& includeName,
                                                     const kstd::cAbstractException& cause);
    /// An error inside an included file: a plain kstd::cRuntimeException "In include file
    /// ... included at [file:]line:col." (no code; the file is the including one, when it
    /// has a name) with inner linked behind it. Called while inner is being handled: when
    /// inner's chain already names this place (a file that includes itself), inner is
    /// thrown on unchanged.
    [[noreturn]] static void throwSWInIncludeFile(unsigned int pos, const tText& text,
                                                  const kstd::cAsciiString& includeName,
                                                  const kstd::cAsciiString& includingFile,
                                                  const kstd::cAbstractException& inner);

    // Runtime errors.
    [[noreturn]] static void throwREUnknownFunction(const tText& name);
    [[noreturn]] static void throwREMethodCallWithoutObject(const cAbstractType& type,
                                                            const cAbstractFunction& function);
    [[noreturn]] static void throwRETooFewArguments(const cAbstractFunction& function,
                                                    unsigned int given);
    [[noreturn]] static void throwRETooManyArguments(const cAbstractFunction& function,
                                                     unsigned int given);
    [[noreturn]] static void throwREUnknownMemberFunction(const cAbstractObject& object,
                                                          const tText& name);
    [[noreturn]] static void throwREFunctionNotReturnsAValue(const cAbstractFunction& function);
    [[noreturn]] static void throwREObjectRequired(unsigned int unused);
    [[noreturn]] static void throwREOperatorNotImplemented(const cOperators::cOperatorDesc& op,
                                                           const cAbstractObject& object);
    [[noreturn]] static void throwRETwoOperandsNeeded(cOperators::KnownOperator op);
    [[noreturn]] static void throwREOperandNeeded(cOperators::KnownOperator op);
    [[noreturn]] static void throwREOpRVConstViolation(const cOperators::cOperatorDesc& op,
                                                       const cAbstractObject& object);
    [[noreturn]] static void throwREOpLVConstViolation(const cOperators::cOperatorDesc& op,
                                                       const cAbstractObject& object);
    [[noreturn]] static void throwREIncompatibleEnums(const cAbstractType& first,
                                                      const cAbstractType& second,
                                                      const cOperators::cOperatorDesc& op);
    [[noreturn]] static void throwREUnknownObject(const tText& name);
    [[noreturn]] static void throwREDuplicatedObjectName(const cAbstractObject& existing,
                                                         const cAbstractType& newType);
    [[noreturn]] static void throwREUnableToCreateVoidObject(const tText& name);
    [[noreturn]] static void
    throwREReferedNonStaticMemberWithoutObject(const cAbstractObject& object);
    [[noreturn]] static void throwRENotSupportedInStructBody(const kstd::cAsciiString& statement,
                                                             const kstd::cAsciiString& structType);
    /// 1400.
    [[noreturn]] static void throwRETypeConversionError(const cAbstractType& from,
                                                        const cAbstractType& to);
    /// 1401.
    [[noreturn]] static void throwRETypeConversionError(const cAbstractType& from,
                                                        cTypeManager::Type to);
    /// 1402.
    [[noreturn]] static void throwRETypeConversionError(cTypeManager::Type from,
                                                        cTypeManager::Type to);
    [[noreturn]] static void throwRECreateFromOtherError(const cAbstractObject& other,
                                                         const cAbstractType& thisType);
    /// 1404.
    [[noreturn]] static void throwREUnknownType(const tText& typeName, const tText& objectName);
    /// 1405.
    [[noreturn]] static void throwREUnknownType(const tText& typeName);
    [[noreturn]] static void throwREUnknownType(const kstd::cAsciiString& typeName);
    [[noreturn]] static void throwREVoidArithmetic(const cOperators::cOperatorDesc& op,
                                                   const cAbstractObject* left,
                                                   const cAbstractObject* right);
    [[noreturn]] static void throwRENotAnArrayType(const kstd::cAsciiString& typeName);
    [[noreturn]] static void throwREInvalidEmptyArrayIndex();
    [[noreturn]] static void throwREInvalidArrayIndex(const cAbstractObject& index);
    /// 1410 with the largest valid index size - 1, or 1411 when size is 0.
    [[noreturn]] static void throwREArrayIndexOutOfRange(const cAbstractObject& array,
                                                         std::int64_t index, unsigned int size);
    [[noreturn]] static void throwREInvalidEmptyArrayObject();
    [[noreturn]] static void throwRENoScopeForElementaryType(const kstd::cAsciiString& typeName);
    [[noreturn]] static void throwRENoKVSObject(const cAbstractObject& object);
    [[noreturn]] static void throwRENoCustomObject(const cAbstractObject& object);
    [[noreturn]] static void throwRENoImplicitArrayTypeConversion(const cAbstractObject& object);
    [[noreturn]] static void throwRENoStructType(const tText& name);
    /// 1418; type is the type that was refused (not bound).
    [[noreturn]] static void throwREDuplicatedTypeName(const kstd::cAsciiString& name,
                                                       const cAbstractType* type);
    [[noreturn]] static void throwREReferenceTypeMissmatch(const cAbstractType& expected,
                                                           const cAbstractObject& object);
    [[noreturn]] static void throwREUnexpectedBreak();
    [[noreturn]] static void throwREUnexpectedContinue();
    [[noreturn]] static void throwREUncaughtException(const cAbstractObject& thrown);
    [[noreturn]] static void throwREExpressionExpected();
    /// 1600: a division or remainder by zero (the caller's place follows).
    [[noreturn]] static void throwREDivisionByZero();
    [[noreturn]] static void throwRETimeoutOnStatement();
    /// 1603: a script function call beyond the call depth limit.
    [[noreturn]] static void throwRECallDepthExceeded(std::uint64_t limit);
    /// 1604: a string, bytes value or array (what) of size beyond the size limit.
    [[noreturn]] static void throwRESizeLimitExceeded(const char* what, std::uint64_t size,
                                                      std::uint64_t limit);
    /// A native error of the script's work as a runtime error: 1605 (out of memory) for
    /// std::bad_alloc and std::length_error, else 1606 with the error's text.
    [[noreturn]] static void throwRENativeError(const std::exception& e);
    /// 1607: an evaluation needs more than limit values on the calculation stack at once.
    [[noreturn]] static void throwREExpressionTooComplex(unsigned int limit);
    /// kstd::cRuntimeException "Unsupported type for bytes!" ("+=" of bytes).
    [[noreturn]] static void throwUnsupportedTypeForBytes();
    /// kstd::cRuntimeException "Unsupported type for string!" ("+=" of string).
    [[noreturn]] static void throwUnsupportedTypeForString();
    /// kstd::cRuntimeException "Unsupported type for message!" ("<<" of message).
    [[noreturn]] static void throwUnsupportedTypeForMessage();
    /// kstd::cRuntimeException: a repeat count ("*=" of string) that is negative or makes
    /// the text too long, with the count and the object.
    [[noreturn]] static void throwInvalidRepeatCount(const cAbstractObject& object,
                                                     const kstd::cAsciiString& count);
    [[noreturn]] static void throwUnableToRestore(const kstd::cAsciiString& name);

    // Internal errors.
    [[noreturn]] static void throwIEInvalidOperator(const cOperators::cOperatorDesc& op);
    [[noreturn]] static void throwIECorruptStackWhileFunctionCall();
    [[noreturn]] static void
    throwIECorruptStackWhileFunctionArgumentAssignment(const kstd::cAsciiString& function,
                                                       const kstd::cAsciiString& parameter);
    [[noreturn]] static void throwIEUnexpectedEmptyResult();
    [[noreturn]] static void throwIEArrayNotContainsAValue(const kstd::cAsciiString& name);
    [[noreturn]] static void throwIENoCurrentFunction();
    [[noreturn]] static void throwIENoArrayObject(const cAbstractObject& object);
    [[noreturn]] static void throwIEExpressionNotFinished();
    [[noreturn]] static void throwIEUnknownOperator();
    [[noreturn]] static void throwIENoCurrentStatement();
    [[noreturn]] static void throwIEUnexpectedReturn();
    [[noreturn]] static void throwIEUnexpectedException();
    [[noreturn]] static void throwIENoStructObject(const cAbstractObject& object);
    [[noreturn]] static void throwIELinearSequenceNotSupported(const kstd::cAsciiString& statement);
    /// kstd::cBugException: an enum operator met an operand that is no enum.
    [[noreturn]] static void throwIEEnumOperation();
    /// A double outside the range that rounds to a 32-bit int (no code).
    [[noreturn]] static void throwInvalidDoubleRounding();

    // Warnings: one record to the debug output each, as a user report (it reaches the
    // terminal also when the debug output goes to a log file); they return normally.
    static void warnDeprecated(const cAbstractType& type, cTypeManager& typeMgr);
    static void warnDeprecated(const cAbstractFunction& function, cTypeManager& typeMgr);
};

} // namespace ksl
