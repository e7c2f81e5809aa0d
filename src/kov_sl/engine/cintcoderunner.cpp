// ksl::cIntCodeRunner: binding the names of int code for a run, the register machine that
// runs it within a poll's budget, and the hand-over of whole loops and calls from the
// executer. A run that gives up, or is abandoned while it waits, puts back every value it
// changed.
// Per-type operator bodies are parallel on purpose: each type computes the same operators.
#include "kov_sl/engine/cintcoderunner.h"

#include "kov_core/std/ctime.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/engine/cintcode.h"
#include "kov_sl/engine/cintcodecompiler.h"
#include "kov_sl/functions/cscriptfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/objects/cgenericobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitarray.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitmessage.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_sl/types/cbuildinboolconstructor.h"
#include "kov_sl/types/cbuildindoubleconstructor.h"
#include "kov_sl/types/cbuildinintegerconstructor.h"
#include "kov_sl/types/cbuildinstringconstructor.h"
#include "kov_sl/types/cintegerarithmetic.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace ksl {

namespace {

using cInstr = cIntCode::cInstr;
using cOrigin = cIntCode::cOrigin;
using Type = cIntCode::Type;
using enum cIntCode::Op;

constexpr unsigned int cNamesOnly = cScope::SearchParents | cScope::SearchGlobal;

/// The deepest call chain a run takes on; deeper ones are left to the statements.
constexpr std::size_t cMaxFrames = 10000;
/// Methods bound for more objects than this in one run are found through a map.
constexpr std::size_t cLinearBindings = 8;
/// The copies of a text or an array the statements may hold at once where the code holds
/// one (an operand, the result, the declared or returned copy).
constexpr std::uint64_t cCopiesHeld = 3;
/// At least the bytes an element of an array holds as an object (see cArrayObject).
constexpr std::uint64_t cElementBytes = 512;
static_assert(sizeof(kstd::tSharedObject<cAbstractObject>) + sizeof(cGenericObject) + 64 <=
                  cElementBytes,
              "cIntCodeRunner: an array element may hold more than it counts");

// The operators with an integer value (cIntegerArithmetic::compute), the ones the integer
// families cover: X(name) expands to the case of cOperators::name.
#define KSL_INT_OPERATORS(X)                                                                       \
    X(opMultiplication)                                                                            \
    X(opDivision)                                                                                  \
    X(opModulus)                                                                                   \
    X(opAddition)                                                                                  \
    X(opSubtraction)                                                                               \
    X(opBitwiseShiftLeft)                                                                          \
    X(opBitwiseShiftRight)                                                                         \
    X(opComparisonLessThan)                                                                        \
    X(opComparisonLessThanOrEqualTo)                                                               \
    X(opComparisonGreaterThan)                                                                     \
    X(opComparisonGreaterThanOrEqualTo)                                                            \
    X(opComparisonEqualTo)                                                                         \
    X(opComparisonNotEqualTo)                                                                      \
    X(opBitwiseAND)                                                                                \
    X(opBitwiseExclusiveOR)                                                                        \
    X(opBitwiseInclusiveOR)                                                                        \
    X(opLogicalAND)                                                                                \
    X(opLogicalOR)                                                                                 \
    X(opAssignment)                                                                                \
    X(opIncrementAndAssign)                                                                        \
    X(opDecrementAndAssign)                                                                        \
    X(opMultiplyAndAssign)                                                                         \
    X(opDivideAndAssign)                                                                           \
    X(opModuloAndAssign)                                                                           \
    X(opBitwiseANDAndAssign)                                                                       \
    X(opBitwiseExclusiveORAndAssign)                                                               \
    X(opBitwiseInclusiveORAndAssign)                                                               \
    X(opBitwiseShiftLeftAndAssign)                                                                 \
    X(opBitwiseShiftRightAndAssign)

// The operators a double computes.
#define KSL_DOUBLE_OPERATORS(X)                                                                    \
    X(opMultiplication)                                                                            \
    X(opDivision)                                                                                  \
    X(opAddition)                                                                                  \
    X(opSubtraction)                                                                               \
    X(opComparisonLessThan)                                                                        \
    X(opComparisonLessThanOrEqualTo)                                                               \
    X(opComparisonGreaterThan)                                                                     \
    X(opComparisonGreaterThanOrEqualTo)                                                            \
    X(opComparisonEqualTo)                                                                         \
    X(opComparisonNotEqualTo)                                                                      \
    X(opLogicalAND)                                                                                \
    X(opLogicalOR)                                                                                 \
    X(opAssignment)                                                                                \
    X(opIncrementAndAssign)                                                                        \
    X(opDecrementAndAssign)                                                                        \
    X(opMultiplyAndAssign)                                                                         \
    X(opDivideAndAssign)

#define KSL_FITS_FAMILY(name)                                                                      \
    static_assert(cIntCode::fitsFamily(cOperators::name),                                          \
                  "cIntCode: widen the operator families for cOperators::" #name);
KSL_INT_OPERATORS(KSL_FITS_FAMILY)
#undef KSL_FITS_FAMILY

[[nodiscard]] inline double real(std::int64_t word) noexcept { return std::bit_cast<double>(word); }
[[nodiscard]] inline std::int64_t word(double value) noexcept {
    return std::bit_cast<std::int64_t>(value);
}
/// The 64-bit payload word at where (an int's or a double's), read and written bytewise.
[[nodiscard]] inline std::int64_t load64(const void* where) noexcept {
    std::int64_t value = 0;
    std::memcpy(&value, where, sizeof value);
    return value;
}
inline void store64(void* where, std::int64_t value) noexcept {
    std::memcpy(where, &value, sizeof value);
}
[[nodiscard]] inline const kucs::cString& text(std::int64_t word) noexcept {
    return *reinterpret_cast<const kucs::cString*>(static_cast<std::intptr_t>(word));
}

/// The elements of an array the code made itself.
[[nodiscard]] inline std::vector<std::int64_t>& values(std::int64_t word) noexcept {
    return *reinterpret_cast<std::vector<std::int64_t>*>(static_cast<std::intptr_t>(word));
}
/// A text or an object as a register word.
[[nodiscard]] inline std::int64_t pointerWord(const void* p) noexcept {
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(p));
}

/// The double operators (the double type's operator, with a double right operand); false for
/// a division by 0.
[[gnu::always_inline]] inline bool computeDouble(int op, double a, double b,
                                                 double& value) noexcept {
    switch (op) {
    case cOperators::opMultiplication:
    case cOperators::opMultiplyAndAssign:
        value = a * b;
        return true;
    case cOperators::opDivision:
    case cOperators::opDivideAndAssign:
        if (b == 0.0)
            return false;
        value = a / b;
        return true;
    case cOperators::opAddition:
    case cOperators::opIncrementAndAssign:
        value = a + b;
        return true;
    case cOperators::opSubtraction:
    case cOperators::opDecrementAndAssign:
        value = a - b;
        return true;
    case cOperators::opComparisonLessThan:
        value = a < b ? 1.0 : 0.0;
        return true;
    case cOperators::opComparisonLessThanOrEqualTo:
        value = a <= b ? 1.0 : 0.0;
        return true;
    case cOperators::opComparisonGreaterThan:
        value = a > b ? 1.0 : 0.0;
        return true;
    case cOperators::opComparisonGreaterThanOrEqualTo:
        value = a >= b ? 1.0 : 0.0;
        return true;
    case cOperators::opComparisonEqualTo:
        value = a == b ? 1.0 : 0.0;
        return true;
    case cOperators::opComparisonNotEqualTo:
        value = a != b ? 1.0 : 0.0;
        return true;
    case cOperators::opLogicalAND:
        value = a != 0.0 && b != 0.0 ? 1.0 : 0.0;
        return true;
    case cOperators::opLogicalOR:
        value = a != 0.0 || b != 0.0 ? 1.0 : 0.0;
        return true;
    case cOperators::opAssignment:
        value = b;
        return true;
    default:
        return false;
    }
}

/// The bool operators on two words (the bool type's operators); false for a division or
/// remainder by 0 and the operators bools lack.
bool computeBool(int op, std::uint32_t a, std::uint32_t b, std::uint32_t& value) noexcept {
    switch (op) {
    case cOperators::opMultiplication:
    case cOperators::opMultiplyAndAssign:
        value = a * b;
        return true;
    case cOperators::opDivision:
    case cOperators::opDivideAndAssign:
        if (b == 0)
            return false;
        value = a / b;
        return true;
    case cOperators::opModulus:
    case cOperators::opModuloAndAssign:
        if (b == 0)
            return false;
        value = a % b;
        return true;
    case cOperators::opAddition:
        value = a + b;
        return true;
    case cOperators::opSubtraction:
    case cOperators::opDecrementAndAssign:
        value = a - b;
        return true;
    case cOperators::opBitwiseShiftLeft:
    case cOperators::opBitwiseShiftLeftAndAssign:
        value = a << (b % 32);
        return true;
    case cOperators::opBitwiseShiftRight:
    case cOperators::opBitwiseShiftRightAndAssign:
        value = a >> (b % 32);
        return true;
    case cOperators::opComparisonLessThan:
        value = a < b ? 1u : 0u;
        return true;
    case cOperators::opComparisonLessThanOrEqualTo:
        value = a <= b ? 1u : 0u;
        return true;
    case cOperators::opComparisonGreaterThan:
        value = a > b ? 1u : 0u;
        return true;
    case cOperators::opComparisonGreaterThanOrEqualTo:
        value = a >= b ? 1u : 0u;
        return true;
    case cOperators::opComparisonEqualTo:
        value = a == b ? 1u : 0u;
        return true;
    case cOperators::opComparisonNotEqualTo:
        value = a != b ? 1u : 0u;
        return true;
    case cOperators::opBitwiseAND:
    case cOperators::opBitwiseANDAndAssign:
        value = a & b;
        return true;
    case cOperators::opBitwiseExclusiveOR:
    case cOperators::opBitwiseExclusiveORAndAssign:
        value = a ^ b;
        return true;
    case cOperators::opBitwiseInclusiveOR:
    case cOperators::opBitwiseInclusiveORAndAssign:
        value = a | b;
        return true;
    case cOperators::opLogicalAND:
        value = a != 0 && b != 0 ? 1u : 0u;
        return true;
    case cOperators::opLogicalOR:
        value = a != 0 || b != 0 ? 1u : 0u;
        return true;
    case cOperators::opAssignment:
        value = b;
        return true;
    case cOperators::opIncrementAndAssign:
        value = b != 0 ? 1u : a;
        return true;
    default:
        return false;
    }
}

/// A double rounded to int as cBITDouble::roundToInt does; false where that raises its error.
bool roundToInt(double value, std::int64_t& result) noexcept {
    if (value >= 0.0) {
        if (value >= 2147483647.5)
            return false;
        result = static_cast<std::int64_t>(value + 0.5);
        return true;
    }
    if (value <= -2147483648.5)
        return false;
    if (std::isnan(value)) {
        result = std::numeric_limits<std::int64_t>::min();
        return true;
    }
    result = static_cast<std::int64_t>(value - 0.5);
    return true;
}

/// The payload an outer value of type lives in.
void* cellOf(cAbstractObject& object, Type type) noexcept {
    switch (type) {
    case Type::Int:
    case Type::UInt:
        return &static_cast<cGenericObject&>(object).cGenericObject::varData().miInteger;
    case Type::Double:
        return &static_cast<cGenericObject&>(object).cGenericObject::varData().mdReal;
    case Type::Bool:
        return &static_cast<cGenericObject&>(object).cGenericObject::varData().miBool;
    case Type::String:
        return &static_cast<cGenericObject&>(object).cGenericObject::varData().mText;
    case Type::Array:
        return dynamic_cast<cArrayObject*>(&object);
    default:
        return &object;
    }
}

/// An object as the word an undo record keeps.
std::int64_t objectWord(cAbstractObject* object) noexcept {
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(object));
}

/// Whether function is the built-in constructor of type (64 bits wide for the integers).
bool isConstructorOf(const cAbstractFunction* function, Type type) {
    if (!function || function->isDeprecated())
        return false;
    switch (type) {
    case Type::Int: {
        const auto* constructor = dynamic_cast<const cBuildInIntConstructor*>(function);
        return constructor && constructor->width() == 64;
    }
    case Type::UInt: {
        const auto* constructor = dynamic_cast<const cBuildInUIntConstructor*>(function);
        return constructor && constructor->width() == 64;
    }
    case Type::Double:
        return dynamic_cast<const cBuildInDoubleConstructor*>(function) != nullptr;
    case Type::Bool:
        return dynamic_cast<const cBuildInBoolConstructor*>(function) != nullptr;
    case Type::Message:
        return dynamic_cast<const cBuildInMessageConstructor*>(function) != nullptr;
    case Type::String:
        return dynamic_cast<const cBuildInStringConstructor*>(function) != nullptr;
    case Type::Array:
        return dynamic_cast<const cBuildInArrayConstructor*>(function) != nullptr;
    default:
        return false;
    }
}

/// Whether function is the built-in method kind.
bool isBuiltIn(const cAbstractFunction* function, cIntCode::cBuiltIn::Kind kind) {
    if (!function || function->isDeprecated())
        return false;
    switch (kind) {
    case cIntCode::cBuiltIn::StringLength:
        return dynamic_cast<const cBuiltInFunctionStringLength*>(function) != nullptr;
    case cIntCode::cBuiltIn::ArraySize:
        return dynamic_cast<const cBuiltInFunctionArraySize*>(function) != nullptr;
    case cIntCode::cBuiltIn::ArrayAppend:
        return dynamic_cast<const cBuiltInFunctionArrayAppend*>(function) != nullptr;
    }
    return false;
}

/// The object an origin names, as a word with bit 0 set for a temporary copy; null for an
/// unknown one. originWords: the origin words of the frame's registers.
[[gnu::always_inline]] inline std::uintptr_t originWord(const cIntCode::cBinding& binding,
                                                        const std::uintptr_t* originWords,
                                                        const cOrigin& origin) noexcept {
    std::uintptr_t word = 0;
    switch (origin.mKind) {
    case cOrigin::Object:
        word = reinterpret_cast<std::uintptr_t>(origin.mpObject);
        break;
    case cOrigin::Outer:
        word = reinterpret_cast<std::uintptr_t>(
            binding.mCellObjects[static_cast<std::size_t>(origin.miIndex)]);
        break;
    case cOrigin::CallResult:
        word = originWords[origin.miIndex];
        break;
    case cOrigin::Unknown:
        break;
    }
    if (word != 0 && origin.mbTmp)
        word |= 1;
    return word;
}

} // namespace

cIntCodeRunner::~cIntCodeRunner() = default;

void cIntCodeRunner::ensureRegisters(std::size_t size) {
    if (size <= mRegisters.size())
        return;
    const std::size_t grown = std::max(size, mRegisters.size() * 2);
    mRegisters.resize(grown);
    mOriginWords.resize(grown);
}

void cIntCodeRunner::undo() noexcept {
    for (std::size_t i = mUndo.size(); i-- > 0;) {
        const cUndo& change = mUndo[i];
        switch (change.mKind) {
        case cUndo::Word:
            store64(change.mpWhere, change.miOld);
            break;
        case cUndo::BoolWord:
            *static_cast<std::uint32_t*>(change.mpWhere) = static_cast<std::uint32_t>(change.miOld);
            break;
        case cUndo::TextLength: {
            auto& target = *static_cast<kucs::cString*>(change.mpWhere);
            const auto length = static_cast<unsigned int>(change.miOld);
            try {
                if (target.length() > length)
                    target.truncate(length);
            } catch (...) {
                // A shorter text needs no more memory than it had.
            }
            rechargeText(change.miOld2);
            break;
        }
        case cUndo::Text:
            static_cast<kucs::cString*>(change.mpWhere)
                ->swap(mTexts[static_cast<std::size_t>(change.miOld)]);
            rechargeText(change.miOld2);
            break;
        case cUndo::ArraySize:
            static_cast<cArrayObject*>(change.mpWhere)
                ->truncate(static_cast<std::size_t>(change.miOld));
            break;
        case cUndo::Element: {
            std::int64_t ignored = 0;
            (void)static_cast<cArrayObject*>(change.mpWhere)
                ->setIntegerAt(static_cast<std::size_t>(change.miOld), change.miOld2, ignored);
            break;
        }
        case cUndo::Elements: {
            auto& array = *static_cast<cArrayObject*>(change.mpWhere);
            const std::vector<std::int64_t>& values =
                mValues[static_cast<std::size_t>(change.miOld)];
            std::int64_t ignored = 0;
            for (std::size_t k = 0; k < values.size(); ++k)
                (void)array.setIntegerAt(k, values[k], ignored);
            break;
        }
        }
    }
    mUndo.clear();
    mTexts.clear();
    mValues.clear();
}

void cIntCodeRunner::saveText(cBinding& binding, std::int32_t cell) {
    std::uint64_t& saved = binding.mSaves[static_cast<std::size_t>(cell)];
    if (saved != 0)
        return;
    saved = 1;
    auto* text = static_cast<kucs::cString*>(binding.mCells[static_cast<std::size_t>(cell)]);
    mTexts.push_back(*text);
    mUndo.push_back(cUndo{cUndo::Text, text, static_cast<std::int64_t>(mTexts.size() - 1),
                          objectWord(binding.mCellObjects[static_cast<std::size_t>(cell)])});
}

void cIntCodeRunner::saveElement(cBinding& binding, std::int32_t cell, std::size_t index,
                                 std::int64_t old) {
    std::uint64_t& saved = binding.mSaves[static_cast<std::size_t>(cell)];
    if (saved == ~std::uint64_t(0))
        return; // all values are saved already
    auto* array = static_cast<cArrayObject*>(binding.mCells[static_cast<std::size_t>(cell)]);
    if (++saved <= std::max<std::size_t>(array->size(), 64)) {
        mUndo.push_back(cUndo{cUndo::Element, array, static_cast<std::int64_t>(index), old});
        return;
    }
    // As many writes saved as the array has elements: all values at once (the one being
    // written with its old value), and no more one by one.
    std::vector<std::int64_t> values(array->size());
    for (std::size_t k = 0; k < values.size(); ++k)
        (void)array->integerAt(k, values[k]);
    values[index] = old;
    mValues.push_back(std::move(values));
    mUndo.push_back(
        cUndo{cUndo::Elements, array, static_cast<std::int64_t>(mValues.size() - 1), 0});
    saved = ~std::uint64_t(0);
}

void cIntCodeRunner::rechargeText(std::int64_t objectWord) noexcept {
    try {
        // The text is as long as before the run, or shorter: within what it was charged.
        reinterpret_cast<cGenericObject*>(objectWord)->recharge();
    } catch (...) {
        // The charge stays as it was.
    }
}

bool cIntCodeRunner::chargeText(cBinding& binding, std::int32_t cell, std::uint64_t length) {
    auto* const object =
        static_cast<cGenericObject*>(binding.mCellObjects[static_cast<std::size_t>(cell)]);
    return object->tryChargeValueBytes(length * sizeof(unsigned int));
}

bool cIntCodeRunner::fitsValueBytes(std::uint64_t more) const noexcept {
    const std::uint64_t limit = mTypeMgr.limits().miMaxValueBytes;
    return limit == 0 || mTypeMgr.valueBytes() + miMessageBytes + more <= limit;
}

kucs::cLIMessage& cIntCodeRunner::newMessage(std::size_t slot) {
    if (slot >= mMessages.size())
        mMessages.resize(std::max(slot + 1, mMessages.size() * 2));
    std::unique_ptr<kucs::cLIMessage>& message = mMessages[slot];
    if (!message) {
        message = std::make_unique<kucs::cLIMessage>();
    } else {
        miMessageBytes -= message->heldLength() * sizeof(unsigned int);
        message->clear();
    }
    return *message;
}

kucs::cString& cIntCodeRunner::slotText(std::size_t slot) {
    if (slot >= mSlotTexts.size())
        mSlotTexts.resize(std::max(slot + 1, mSlotTexts.size() * 2));
    std::unique_ptr<kucs::cString>& text = mSlotTexts[slot];
    if (!text) {
        text = std::make_unique<kucs::cString>();
        text->setFitOnErase(false); // keeps its memory for the next text
    }
    return *text;
}

bool cIntCodeRunner::growsText(const kucs::cString& slot, std::uint64_t grown) noexcept {
    const cScriptLimits& limits = mTypeMgr.limits();
    if (limits.miMaxStringLength != 0 && grown > limits.miMaxStringLength)
        return false;
    const std::uint64_t bytes = grown * sizeof(unsigned int);
    // The statements charge a large text with a look at the clock.
    if (bytes >= cValueMeter::cClockBytes && mTypeMgr.deadline() != 0)
        return false;
    const std::uint64_t total = miTextBytes - std::uint64_t(slot.length()) * sizeof(unsigned int) +
                                bytes;
    const std::uint64_t limit = limits.miMaxValueBytes;
    if (limit != 0 && mTypeMgr.valueBytes() + miMessageBytes +
                              cCopiesHeld * (total + miElements * cElementBytes) >
                          limit)
        return false;
    miTextBytes = total;
    return true;
}

kucs::cString* cIntCodeRunner::ownText(std::size_t slot, std::int64_t& reg, std::uint64_t grown) {
    kucs::cString& own = slotText(slot);
    if (!growsText(own, grown))
        return nullptr;
    if (reg != pointerWord(&own)) {
        // A parameter's text: the caller's, copied before it changes.
        cBITString::assignText(own, text(reg));
        reg = pointerWord(&own);
    }
    return &own;
}

std::vector<std::int64_t>& cIntCodeRunner::slotArray(std::size_t slot) {
    if (slot >= mSlotArrays.size())
        mSlotArrays.resize(std::max(slot + 1, mSlotArrays.size() * 2));
    std::unique_ptr<std::vector<std::int64_t>>& array = mSlotArrays[slot];
    if (!array)
        array = std::make_unique<std::vector<std::int64_t>>();
    return *array;
}

bool cIntCodeRunner::fitsElements(std::uint64_t more) const noexcept {
    if (more * cElementBytes >= cValueMeter::cClockBytes && mTypeMgr.deadline() != 0)
        return false;
    const std::uint64_t limit = mTypeMgr.limits().miMaxValueBytes;
    return limit == 0 ||
           mTypeMgr.valueBytes() + miMessageBytes +
                   cCopiesHeld * (miTextBytes + (miElements + more) * cElementBytes) <=
               limit;
}

void cIntCodeRunner::releaseSlots() noexcept {
    if (miTextBytes != 0) {
        for (std::unique_ptr<kucs::cString>& text : mSlotTexts)
            if (text)
                text->clear();
        miTextBytes = 0;
    }
    if (miElements != 0) {
        for (std::unique_ptr<std::vector<std::int64_t>>& array : mSlotArrays)
            if (array)
                array->clear();
        miElements = 0;
    }
}

void cIntCodeRunner::start() {
    releaseSlots();
    // The messages of earlier runs are gone.
    if (miMessageBytes != 0) {
        for (std::unique_ptr<kucs::cLIMessage>& message : mMessages)
            if (message)
                message->clear();
        miMessageBytes = 0;
    }
    ++miStamp;
    miValue = 0;
    miOrigin = 0;
    mUndo.clear();
    mTexts.clear();
    mValues.clear();
    mFrames.clear();
}

cIntCode::cBinding* cIntCodeRunner::bindingFor(cIntCode& code, cAbstractObject* self,
                                               cScope* root) {
    if (code.miStamp != miStamp) {
        code.miStamp = miStamp;
        code.miBound = 0;
        code.mBindingOf.clear();
    }
    if (code.miBound <= cLinearBindings) {
        for (std::size_t i = 0; i < code.miBound; ++i)
            if (code.mBindings[i]->mpThis == self)
                return code.mBindings[i].get();
    } else {
        const auto found = code.mBindingOf.find(self);
        if (found != code.mBindingOf.end())
            return found->second;
    }
    if (code.miBound == code.mBindings.size())
        code.mBindings.push_back(std::make_unique<cBinding>());
    cBinding& binding = *code.mBindings[code.miBound++];
    if (code.miBound > cLinearBindings) {
        if (code.mBindingOf.empty())
            for (std::size_t i = 0; i + 1 < code.miBound; ++i)
                code.mBindingOf.emplace(code.mBindings[i]->mpThis, code.mBindings[i].get());
        code.mBindingOf.emplace(self, &binding);
    }
    binding.mpThis = self;
    cScope* scope = root;
    if (!scope)
        scope = self ? &self->type().scope() : &code.mpFunction->declScope();
    if (!bind(code, binding, *scope))
        return nullptr;
    return &binding;
}

bool cIntCodeRunner::bind(cIntCode& code, cBinding& binding, cScope& root) {
    const std::size_t outers = code.mOuters.size();
    binding.mCells.assign(outers, nullptr);
    binding.mCellObjects.assign(outers, nullptr);
    binding.mSaves.assign(outers, 0);
    for (std::size_t i = 0; i < outers; ++i) {
        const cIntCode::cOuter& outer = code.mOuters[i];
        cAbstractObject* found = nullptr;
        {
            cScope* scope = &root;
            if (outer.miParent == cIntCode::cOuter::cThis) {
                if (!binding.mpThis)
                    return false;
                scope = &binding.mpThis->type().scope();
            } else if (outer.miParent >= 0) {
                cAbstractObject* const parent =
                    binding.mCellObjects[static_cast<std::size_t>(outer.miParent)];
                if (!parent || parent->typeId() != cTypeManager::Struct)
                    return false;
                scope = &parent->type().scope();
            }
            // Found in the scopes (no handler asked): what the sequence's lookup finds first.
            found = scope->tryFindObject(*outer.mpName, cNamesOnly).get();
        }
        if (!found || cIntCode::typeOf(*found) != outer.mType ||
            (outer.mbWritten && found->isConst()))
            return false;
        binding.mCellObjects[i] = found;
        void* const cell = cellOf(*found, outer.mType);
        binding.mCells[i] = cell;
        if (!outer.mbWritten)
            continue;
        switch (outer.mType) {
        case Type::Int:
        case Type::UInt:
        case Type::Double:
            mUndo.push_back(cUndo{cUndo::Word, cell, load64(cell), 0});
            break;
        case Type::Bool:
            mUndo.push_back(cUndo{cUndo::BoolWord, cell, *static_cast<std::uint32_t*>(cell), 0});
            break;
        case Type::String:
            mUndo.push_back(cUndo{cUndo::TextLength, cell,
                                  static_cast<kucs::cString*>(cell)->length(), objectWord(found)});
            break;
        case Type::Array:
            mUndo.push_back(
                cUndo{cUndo::ArraySize, cell,
                      static_cast<std::int64_t>(static_cast<cArrayObject*>(cell)->size()), 0});
            break;
        default:
            return false;
        }
    }
    for (const cIntCode::cConstructor& constructor : code.mConstructors) {
        const kstd::tSharedObject<cAbstractFunction> found =
            root.tryFindFunction(*constructor.mpName, cNamesOnly);
        if (!isConstructorOf(found.get(), constructor.mType))
            return false;
    }
    for (const cIntCode::cBuiltIn& builtIn : code.mBuiltIns) {
        cScope* scope = nullptr;
        // A text or array in a register: the string or array type's methods.
        if (builtIn.miObject == cIntCode::cOuter::cRoot)
            scope = builtIn.mKind == cIntCode::cBuiltIn::StringLength
                        ? &code.mpTypeMgr->stringType().scope()
                        : &code.mpTypeMgr->arrayType().scope();
        else
            scope =
                &binding.mCellObjects[static_cast<std::size_t>(builtIn.miObject)]->type().scope();
        const kstd::tSharedObject<cAbstractFunction> found =
            scope->tryFindFunction(*builtIn.mpName, cNamesOnly);
        if (!isBuiltIn(found.get(), builtIn.mKind))
            return false;
    }
    const std::size_t callees = code.mCallees.size();
    binding.mCalled.assign(callees, cBinding::cCalled{});
    for (std::size_t i = 0; i < callees; ++i) {
        const cIntCode::cCallee& callee = code.mCallees[i];
        cAbstractObject* self = nullptr;
        kstd::tSharedObject<cAbstractFunction> found;
        if (callee.miObject == cIntCode::cOuter::cRoot) {
            found = root.tryFindFunction(*callee.mpName, cNamesOnly);
        } else {
            self = callee.miObject == cIntCode::cOuter::cThis
                       ? binding.mpThis
                       : binding.mCellObjects[static_cast<std::size_t>(callee.miObject)];
            if (!self || self->typeId() != cTypeManager::Struct)
                return false;
            found = self->type().scope().tryFindFunction(*callee.mpName, cNamesOnly);
        }
        cScriptFunction* const function = found ? found->isScriptFunction() : nullptr;
        if (!function || function->isConstructor() || function->isDeprecated())
            return false;
        if (function->type()) {
            // By name: a method of the calling method's object; else of the named object.
            if (callee.miObject == cIntCode::cOuter::cRoot) {
                if (!binding.mpThis || !(binding.mpThis->type() == *function->type()))
                    return false;
                self = binding.mpThis;
            }
        } else if (self) {
            return false;
        }
        cIntCode* const called = cIntCodeCompiler::functionCode(*function, self);
        if (!called || called->mParams != callee.mParams || called->mReturn != callee.mReturn)
            return false;
        binding.mCalled[i] = cBinding::cCalled{called, self, nullptr, 0};
    }
    return true;
}

void cIntCodeRunner::takeBudget(const cBudget& budget) noexcept {
    mbCountsSteps = budget.miSteps != 0;
    miStepsLeft = mbCountsSteps ? budget.miSteps : ~std::uint64_t(0);
    miDeadline = budget.miDeadline;
}

std::int64_t cIntCodeRunner::refill() noexcept {
    const std::uint64_t n = std::min<std::uint64_t>(miStepsLeft, cStepsPerCheck);
    if (mbCountsSteps)
        miStepsLeft -= n;
    return static_cast<std::int64_t>(n);
}

bool cIntCodeRunner::budgetUsed() const noexcept {
    if (mbCountsSteps && miStepsLeft == 0)
        return true;
    return miDeadline != 0 && kstd::cTime().get() >= miDeadline;
}

cIntCodeRunner::Outcome cIntCodeRunner::execute() {
    using Kind = cIntegerArithmetic::Kind;
    cIntCode* code = mAt.mpCode;
    cBinding* binding = mAt.mpBinding;
    void* const* cells = binding->mCells.data();
    const cInstr* pc = code->mCode.data() + mAt.miPc;
    std::uint32_t base = mAt.miBase;
    std::int64_t* r = mRegisters.data() + base;
    const std::size_t bottom = 0; // a run starts with no frames
    const cScriptLimits& limits = code->mpTypeMgr->limits();
    // The steps left before the next look at the budget.
    std::int64_t steps = refill();
    // Keeps where the run stands (pc: the instruction to go on with) and hands back.
#define KSL_YIELD()                                                                                \
    do {                                                                                           \
        mAt = cPlace{code, binding, static_cast<std::uint32_t>(pc - code->mCode.data()), base};    \
        return Outcome::Yielded;                                                                   \
    } while (false)

#define KSL_BIN_RR(name)                                                                           \
    case cIntCode::opOf(OpBinRR, cOperators::name):                                                \
        if (!cIntegerArithmetic::compute(Kind::Signed, cOperators::name, r[in.miB], r[in.miC],     \
                                         r[in.miA]))                                               \
            return Outcome::GaveUp;                                                                \
        break;                                                                                     \
    case cIntCode::opOf(OpUBinRR, cOperators::name):                                               \
        if (!cIntegerArithmetic::compute(Kind::Unsigned, cOperators::name, r[in.miB], r[in.miC],   \
                                         r[in.miA]))                                               \
            return Outcome::GaveUp;                                                                \
        break;
#define KSL_BIN_RK(name)                                                                           \
    case cIntCode::opOf(OpBinRK, cOperators::name):                                                \
        if (!cIntegerArithmetic::compute(Kind::Signed, cOperators::name, r[in.miB], in.miK,        \
                                         r[in.miA]))                                               \
            return Outcome::GaveUp;                                                                \
        break;                                                                                     \
    case cIntCode::opOf(OpUBinRK, cOperators::name):                                               \
        if (!cIntegerArithmetic::compute(Kind::Unsigned, cOperators::name, r[in.miB], in.miK,      \
                                         r[in.miA]))                                               \
            return Outcome::GaveUp;                                                                \
        break;
#define KSL_JF_RR(name)                                                                            \
    case cIntCode::opOf(OpJfRR, cOperators::name): {                                               \
        std::int64_t truth = 0;                                                                    \
        (void)cIntegerArithmetic::compute(Kind::Signed, cOperators::name, r[in.miA], r[in.miB],    \
                                          truth);                                                  \
        if (truth == 0)                                                                            \
            pc = code->mCode.data() + in.miC;                                                      \
        break;                                                                                     \
    }                                                                                              \
    case cIntCode::opOf(OpUJfRR, cOperators::name): {                                              \
        std::int64_t truth = 0;                                                                    \
        (void)cIntegerArithmetic::compute(Kind::Unsigned, cOperators::name, r[in.miA], r[in.miB],  \
                                          truth);                                                  \
        if (truth == 0)                                                                            \
            pc = code->mCode.data() + in.miC;                                                      \
        break;                                                                                     \
    }
#define KSL_JF_RK(name)                                                                            \
    case cIntCode::opOf(OpJfRK, cOperators::name): {                                               \
        std::int64_t truth = 0;                                                                    \
        (void)cIntegerArithmetic::compute(Kind::Signed, cOperators::name, r[in.miA], in.miK,       \
                                          truth);                                                  \
        if (truth == 0)                                                                            \
            pc = code->mCode.data() + in.miC;                                                      \
        break;                                                                                     \
    }                                                                                              \
    case cIntCode::opOf(OpUJfRK, cOperators::name): {                                              \
        std::int64_t truth = 0;                                                                    \
        (void)cIntegerArithmetic::compute(Kind::Unsigned, cOperators::name, r[in.miA], in.miK,     \
                                          truth);                                                  \
        if (truth == 0)                                                                            \
            pc = code->mCode.data() + in.miC;                                                      \
        break;                                                                                     \
    }
#define KSL_OBIN(name)                                                                             \
    case cIntCode::opOf(OpOBinRR, cOperators::name): {                                             \
        std::int64_t result = 0;                                                                   \
        if (!cIntegerArithmetic::compute(Kind::Signed, cOperators::name, load64(cells[in.miA]),    \
                                         r[in.miC], result))                                       \
            return Outcome::GaveUp;                                                                \
        store64(cells[in.miA], result);                                                            \
        break;                                                                                     \
    }                                                                                              \
    case cIntCode::opOf(OpOBinRK, cOperators::name): {                                             \
        std::int64_t result = 0;                                                                   \
        if (!cIntegerArithmetic::compute(Kind::Signed, cOperators::name, load64(cells[in.miA]),    \
                                         in.miK, result))                                          \
            return Outcome::GaveUp;                                                                \
        store64(cells[in.miA], result);                                                            \
        break;                                                                                     \
    }
#define KSL_DBIN(name)                                                                             \
    case cIntCode::opOf(OpDBinRR, cOperators::name): {                                             \
        double result = 0.0;                                                                       \
        if (!computeDouble(cOperators::name, real(r[in.miB]), real(r[in.miC]), result))            \
            return Outcome::GaveUp;                                                                \
        r[in.miA] = word(result);                                                                  \
        break;                                                                                     \
    }                                                                                              \
    case cIntCode::opOf(OpDBinRK, cOperators::name): {                                             \
        double result = 0.0;                                                                       \
        if (!computeDouble(cOperators::name, real(r[in.miB]), real(in.miK), result))               \
            return Outcome::GaveUp;                                                                \
        r[in.miA] = word(result);                                                                  \
        break;                                                                                     \
    }                                                                                              \
    case cIntCode::opOf(OpDJfRR, cOperators::name): {                                              \
        double truth = 0.0;                                                                        \
        (void)computeDouble(cOperators::name, real(r[in.miA]), real(r[in.miB]), truth);            \
        if (truth == 0.0)                                                                          \
            pc = code->mCode.data() + in.miC;                                                      \
        break;                                                                                     \
    }                                                                                              \
    case cIntCode::opOf(OpDJfRK, cOperators::name): {                                              \
        double truth = 0.0;                                                                        \
        (void)computeDouble(cOperators::name, real(r[in.miA]), real(in.miK), truth);               \
        if (truth == 0.0)                                                                          \
            pc = code->mCode.data() + in.miC;                                                      \
        break;                                                                                     \
    }

    for (;;) {
        const cInstr& in = *pc++;
        switch (in.miOp) {
        case OpMovK:
            r[in.miA] = in.miK;
            break;
        case OpMov:
            r[in.miA] = r[in.miB];
            break;
        case OpLoad:
        case OpLoadD:
            r[in.miA] = load64(cells[in.miB]);
            break;
        case OpStore:
        case OpStoreD:
            store64(cells[in.miA], r[in.miB]);
            break;
        case OpLoadB:
            r[in.miA] = *static_cast<const std::uint32_t*>(cells[in.miB]);
            break;
        case OpStoreB:
            *static_cast<std::uint32_t*>(cells[in.miA]) = static_cast<std::uint32_t>(r[in.miB]);
            break;
        case OpLoadP:
            r[in.miA] = reinterpret_cast<std::intptr_t>(cells[in.miB]);
            break;
        case OpNeg:
            r[in.miA] = static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(r[in.miB]));
            break;
        case OpNot:
            r[in.miA] = r[in.miB] == 0 ? 1 : 0;
            break;
        case OpCompl:
            r[in.miA] = static_cast<std::int64_t>(~static_cast<std::uint64_t>(r[in.miB]));
            break;
        case OpI2D:
            r[in.miA] = word(static_cast<double>(r[in.miB]));
            break;
        case OpU2D:
            r[in.miA] = word(static_cast<double>(static_cast<std::uint64_t>(r[in.miB])));
            break;
        case OpD2I:
            if (!roundToInt(real(r[in.miB]), r[in.miA]))
                return Outcome::GaveUp;
            break;
        case OpI2B:
            r[in.miA] = r[in.miB] != 0 ? 1 : 0;
            break;
        case OpNegD:
            r[in.miA] = word(-real(r[in.miB]));
            break;
        case OpNotD:
            r[in.miA] = word(real(r[in.miB]) == 0.0 ? 1.0 : 0.0);
            break;
        case OpJzD:
            if (real(r[in.miA]) == 0.0)
                pc = code->mCode.data() + in.miB;
            break;
        case OpNegB:
            r[in.miA] = static_cast<std::uint32_t>(0u - (r[in.miB] != 0 ? 1u : 0u));
            break;
        case OpNotB:
            r[in.miA] = r[in.miB] == 0 ? 1 : 0;
            break;
        case OpComplB:
            r[in.miA] = static_cast<std::uint32_t>(~(r[in.miB] != 0 ? 1u : 0u));
            break;
        case OpJmp:
            pc = code->mCode.data() + in.miA;
            break;
        case OpLoop:
            pc = code->mCode.data() + in.miA;
            if (--steps < 0) [[unlikely]] {
                if (budgetUsed())
                    KSL_YIELD();
                steps = refill() - 1;
            }
            break;
        case OpJz:
            if (r[in.miA] == 0)
                pc = code->mCode.data() + in.miB;
            break;
        case OpSLen:
            r[in.miA] = text(r[in.miB]).length();
            break;
        case OpSEq:
            r[in.miA] = text(r[in.miB]) == text(r[in.miC]) ? 1 : 0;
            break;
        case OpSNe:
            r[in.miA] = text(r[in.miB]) == text(r[in.miC]) ? 0 : 1;
            break;
        case OpSCat: {
            auto& target = *static_cast<kucs::cString*>(cells[in.miA]);
            const kucs::cString& tail = text(r[in.miB]);
            const std::uint64_t total = std::uint64_t(target.length()) + tail.length();
            if (limits.miMaxStringLength != 0 && total > limits.miMaxStringLength)
                return Outcome::GaveUp;
            if (!chargeText(*binding, in.miA, total))
                return Outcome::GaveUp;
            target.append(tail);
            break;
        }
        case OpSCatChar: {
            auto& target = *static_cast<kucs::cString*>(cells[in.miA]);
            if (limits.miMaxStringLength != 0 &&
                std::uint64_t(target.length()) + 1 > limits.miMaxStringLength)
                return Outcome::GaveUp;
            if (!chargeText(*binding, in.miA, std::uint64_t(target.length()) + 1))
                return Outcome::GaveUp;
            // Appended as a C text of one character: a 0 appends nothing.
            const char c = static_cast<char>(r[in.miB] & 0xFF);
            if (c != 0)
                target.append(c);
            break;
        }
        case OpSSet: {
            auto& target = *static_cast<kucs::cString*>(cells[in.miA]);
            const kucs::cString& source = text(r[in.miB]);
            if (&target != &source) {
                saveText(*binding, in.miA);
                if (!chargeText(*binding, in.miA, source.length()))
                    return Outcome::GaveUp;
                cBITString::assignText(target, source);
            }
            break;
        }
        case OpMNew:
            r[in.miA] = reinterpret_cast<std::intptr_t>(&newMessage(base + std::size_t(in.miA)));
            break;
        case OpMBind: {
            auto& m = *reinterpret_cast<kucs::cLIMessage*>(r[in.miA]);
            const std::uint64_t before = m.heldLength();
            const std::int64_t value = r[in.miB];
            switch (in.miC) {
            case cIntCode::MessageInt:
                m << value;
                break;
            case cIntCode::MessageUInt:
                m << static_cast<std::uint64_t>(value);
                break;
            case cIntCode::MessageDouble:
                m << real(value);
                break;
            case cIntCode::MessageBool:
                m << static_cast<unsigned int>(static_cast<std::uint32_t>(value));
                break;
            default:
                if (m.key().empty())
                    m << text(value).ascii(63);
                else
                    m << text(value);
                break;
            }
            // Charged as the statements charge the message value; beyond the limit they
            // raise the error.
            miMessageBytes += (m.heldLength() - before) * sizeof(unsigned int);
            if (!fitsValueBytes(0))
                return Outcome::GaveUp;
            break;
        }
        case OpSCatM: {
            auto& target = *static_cast<kucs::cString*>(cells[in.miA]);
            const auto& m = *reinterpret_cast<const kucs::cLIMessage*>(r[in.miB]);
            // Rendered in place, then checked: what fails is cut off again (the run gives up).
            const unsigned int old = target.length();
            m.appendUntranslated(target);
            const std::uint64_t total = target.length();
            const std::uint64_t length = total - old;
            // The statements hold the text as a string value while they append it.
            if ((limits.miMaxStringLength != 0 && total > limits.miMaxStringLength) ||
                !fitsValueBytes(length * sizeof(unsigned int)) ||
                !chargeText(*binding, in.miA, total)) {
                target.truncate(old);
                return Outcome::GaveUp;
            }
            break;
        }
        case OpSAdd: {
            const kucs::cString& left = text(r[in.miB]);
            const kucs::cString& right = text(r[in.miC]);
            kucs::cString& out = slotText(base + std::size_t(in.miA));
            if (!growsText(out, std::uint64_t(left.length()) + right.length()))
                return Outcome::GaveUp;
            if (&left == &out) {
                if (&right == &out) {
                    const kucs::cString copy(right);
                    out.append(copy);
                } else {
                    out.append(right);
                }
            } else if (&right == &out) {
                kucs::cString sum(left);
                sum.setFitOnErase(false);
                sum.append(right);
                out.swap(sum);
            } else {
                cBITString::assignText(out, left);
                out.append(right);
            }
            r[in.miA] = pointerWord(&out);
            break;
        }
        case OpLSSet: {
            kucs::cString& out = slotText(base + std::size_t(in.miA));
            if (in.miK == 2) {
                if (!growsText(out, 0))
                    return Outcome::GaveUp;
                cBITString::assignText(out, kucs::cString());
            } else {
                const kucs::cString& source = text(r[in.miB]);
                kucs::cString* const from =
                    in.miK == 1 ? &slotText(base + std::size_t(in.miB)) : nullptr;
                if (&source == &out) {
                    // already its own text
                } else if (from == &source) {
                    // A temporary's text is taken over; what the slots hold stays the same.
                    out.swap(*from);
                } else {
                    if (!growsText(out, source.length()))
                        return Outcome::GaveUp;
                    cBITString::assignText(out, source);
                }
            }
            r[in.miA] = pointerWord(&out);
            break;
        }
        case OpLSCat: {
            kucs::cString& own = slotText(base + std::size_t(in.miA));
            const kucs::cString* source = &text(r[in.miB]);
            kucs::cString copy;
            if (source == &own) {
                copy = *source;
                source = &copy;
            }
            kucs::cString* const out =
                ownText(base + std::size_t(in.miA), r[in.miA],
                        std::uint64_t(text(r[in.miA]).length()) + source->length());
            if (!out)
                return Outcome::GaveUp;
            out->append(*source);
            break;
        }
        case OpLSCatChar: {
            // Charged and limited as one more character, as the statements do.
            kucs::cString* const out = ownText(base + std::size_t(in.miA), r[in.miA],
                                               std::uint64_t(text(r[in.miA]).length()) + 1);
            if (!out)
                return Outcome::GaveUp;
            const char c = static_cast<char>(r[in.miB] & 0xFF);
            if (c != 0)
                out->append(c);
            break;
        }
        case OpANew: {
            std::vector<std::int64_t>& made = slotArray(base + std::size_t(in.miA));
            miElements -= made.size();
            made.clear();
            r[in.miA] = pointerWord(&made);
            break;
        }
        case OpASetL: {
            const std::size_t slot = base + std::size_t(in.miA);
            const std::size_t from = base + std::size_t(in.miB);
            std::vector<std::int64_t>& made = slotArray(slot);
            std::vector<std::int64_t>& source = values(r[in.miB]);
            if (&source == &made) {
                // already its own elements
            } else if (in.miC == 1 && &source == &slotArray(from)) {
                // A temporary's elements are taken over.
                made.swap(source);
            } else {
                if (!fitsElements(source.size()))
                    return Outcome::GaveUp;
                miElements = miElements - made.size() + source.size();
                made = source;
            }
            r[in.miA] = pointerWord(&made);
            break;
        }
        case OpLAAppend: {
            std::vector<std::int64_t>& target = values(r[in.miA]);
            if (limits.miMaxArraySize != 0 &&
                std::uint64_t(target.size()) + 1 > limits.miMaxArraySize)
                return Outcome::GaveUp;
            if (!fitsElements(1))
                return Outcome::GaveUp;
            target.push_back(r[in.miB]);
            ++miElements;
            break;
        }
        case OpASize:
            r[in.miA] =
                static_cast<std::int64_t>(static_cast<cArrayObject*>(cells[in.miB])->size());
            break;
        case OpAGet:
            if (!static_cast<const cArrayObject*>(cells[in.miB])
                     ->integerAt(static_cast<std::uint64_t>(r[in.miC]), r[in.miA]))
                return Outcome::GaveUp;
            break;
        case OpASizeR:
            r[in.miA] = static_cast<std::int64_t>(values(r[in.miB]).size());
            break;
        case OpAGetR: {
            const std::vector<std::int64_t>& elements = values(r[in.miB]);
            const auto index = static_cast<std::uint64_t>(r[in.miC]);
            if (index >= elements.size())
                return Outcome::GaveUp;
            r[in.miA] = elements[index];
            break;
        }
        case OpASet: {
            auto& array = *static_cast<cArrayObject*>(cells[in.miA]);
            const auto index = static_cast<std::uint64_t>(r[in.miB]);
            std::int64_t old = 0;
            if (!array.setIntegerAt(index, r[in.miC], old))
                return Outcome::GaveUp;
            saveElement(*binding, in.miA, static_cast<std::size_t>(index), old);
            break;
        }
        case OpAAppend: {
            auto& array = *static_cast<cArrayObject*>(cells[in.miA]);
            if (limits.miMaxArraySize != 0 &&
                std::uint64_t(array.size()) + 1 > limits.miMaxArraySize)
                return Outcome::GaveUp;
            const std::uintptr_t source =
                originWord(*binding, mOriginWords.data() + base,
                           code->mOrigins[static_cast<std::size_t>(in.miC)]) &
                ~std::uintptr_t(1);
            if (source == 0)
                return Outcome::GaveUp;
            // Copies of a source that packed once pack for the rest of the run (nothing
            // changes a source's flags or type, and a packed array stays packed).
            if (mPackedAppend.mpArray == &array && mPackedAppend.miSource == source &&
                mPackedAppend.miStamp == miStamp && array.appendPackedWord(r[in.miB])) {
                if (!array.tryRecharge())
                    return Outcome::GaveUp;
                break;
            }
            if (array.appendCopy(*reinterpret_cast<const cAbstractObject*>(source), r[in.miB]))
                mPackedAppend = cPackedAppend{&array, source, miStamp};
            if (!array.tryRecharge())
                return Outcome::GaveUp;
            break;
        }
        case OpCall: {
            if (--steps < 0) [[unlikely]] {
                if (budgetUsed()) {
                    --pc; // the call comes first when the run goes on
                    KSL_YIELD();
                }
                steps = refill() - 1;
            }
            cBinding::cCalled& called = binding->mCalled[static_cast<std::size_t>(in.miB)];
            if (called.miStamp != miStamp) {
                called.mpBinding = bindingFor(*called.mpCode, called.mpThis, nullptr);
                if (!called.mpBinding)
                    return Outcome::GaveUp;
                called.miStamp = miStamp;
            }
            if (mFrames.size() - bottom >= std::min<std::size_t>(cMaxFrames, miMaxFrames))
                return Outcome::GaveUp;
            mFrames.push_back(cFrame{
                code, binding, static_cast<std::uint32_t>(pc - code->mCode.data()), base, in.miA});
            base += static_cast<std::uint32_t>(in.miC);
            code = called.mpCode;
            binding = called.mpBinding;
            cells = binding->mCells.data();
            ensureRegisters(std::size_t(base) + code->miNumRegs);
            r = mRegisters.data() + base;
            pc = code->mCode.data();
            break;
        }
        case OpRet:
        case OpRetVoid: {
            std::int64_t result = 0;
            std::uintptr_t resultOrigin = 0;
            if (in.miOp == OpRet) {
                result = r[in.miA];
                resultOrigin = originWord(*binding, mOriginWords.data() + base,
                                          code->mOrigins[static_cast<std::size_t>(in.miB)]);
            }
            if (mFrames.size() == bottom) {
                miValue = result;
                miOrigin = resultOrigin;
                return Outcome::Ended;
            }
            const cFrame frame = mFrames.back();
            mFrames.pop_back();
            code = frame.mpCode;
            binding = frame.mpBinding;
            cells = binding->mCells.data();
            pc = code->mCode.data() + frame.miPc;
            base = frame.miBase;
            r = mRegisters.data() + base;
            r[frame.miResult] = result;
            mOriginWords[base + static_cast<std::uint32_t>(frame.miResult)] = resultOrigin;
            break;
        }
        case OpRetP: {
            const std::int64_t value = r[in.miA];
            const std::uintptr_t resultOrigin =
                originWord(*binding, mOriginWords.data() + base,
                           code->mOrigins[static_cast<std::size_t>(in.miB)]);
            if (mFrames.size() == bottom) {
                miValue = value;
                miOrigin = resultOrigin;
                return Outcome::Ended;
            }
            const bool isText = code->mReturn == Type::String;
            const std::size_t from = base + std::size_t(in.miA);
            const cFrame frame = mFrames.back();
            mFrames.pop_back();
            code = frame.mpCode;
            binding = frame.mpBinding;
            cells = binding->mCells.data();
            pc = code->mCode.data() + frame.miPc;
            base = frame.miBase;
            r = mRegisters.data() + base;
            // The value goes to the slot of the caller's register.
            const std::size_t to = base + static_cast<std::uint32_t>(frame.miResult);
            if (isText) {
                const kucs::cString& returned = text(value);
                kucs::cString& own = slotText(from);
                kucs::cString& out = slotText(to);
                if (&returned == &own) {
                    out.swap(own);
                } else if (&returned != &out) {
                    if (!growsText(out, returned.length()))
                        return Outcome::GaveUp;
                    cBITString::assignText(out, returned);
                }
                r[frame.miResult] = pointerWord(&out);
            } else {
                // Only the callee's own arrays are returned (see the compiler).
                std::vector<std::int64_t>& own = slotArray(from);
                std::vector<std::int64_t>& out = slotArray(to);
                if (value != pointerWord(&own))
                    return Outcome::GaveUp;
                out.swap(own);
                r[frame.miResult] = pointerWord(&out);
            }
            mOriginWords[base + static_cast<std::uint32_t>(frame.miResult)] = resultOrigin;
            break;
        }
        case OpEnd:
            return Outcome::Ended;
        case OpFail:
            return Outcome::GaveUp;
            KSL_INT_OPERATORS(KSL_BIN_RR)
            KSL_INT_OPERATORS(KSL_BIN_RK)
            KSL_INT_OPERATORS(KSL_JF_RR)
            KSL_INT_OPERATORS(KSL_JF_RK)
            KSL_DOUBLE_OPERATORS(KSL_DBIN)
            KSL_INT_OPERATORS(KSL_OBIN)
        default:
            if (in.miOp >= OpBBinRR && static_cast<int>(OpOBinRR) > in.miOp) {
                std::uint32_t result = 0;
                if (!computeBool(in.miOp - OpBBinRR, static_cast<std::uint32_t>(r[in.miB]),
                                 static_cast<std::uint32_t>(r[in.miC]), result))
                    return Outcome::GaveUp;
                r[in.miA] = result;
                break;
            }
            return Outcome::GaveUp;
        }
    }
#undef KSL_BIN_RR
#undef KSL_BIN_RK
#undef KSL_JF_RR
#undef KSL_JF_RK
#undef KSL_DBIN
#undef KSL_OBIN
#undef KSL_YIELD
}

cDirectRunner::CallResult cIntCodeRunner::runLoop(cFlowControlLoop& loop, cScope& scope,
                                                  std::uint32_t levelsLeft, const cBudget& budget) {
    abandon();
    cIntCode* const code = cIntCodeCompiler::loopCode(loop, scope, mTypeMgr);
    if (!code)
        return CallResult::NotRun;
    setMaxFrames(levelsLeft);
    start();
    cBinding* const binding = bindingFor(*code, nullptr, &scope);
    if (!binding) {
        undo();
        return CallResult::NotRun;
    }
    ensureRegisters(code->miNumRegs);
    mpRunCode = code;
    mbRunIsCall = false;
    mAt = cPlace{code, binding, 0, 0};
    takeBudget(budget);
    kstd::tSharedObject<cAbstractObject> none;
    const CallResult result = settle(executeOrPutBack(), none);
    // A loop the run gave up on is the statements' to run, as one it never began.
    return result == CallResult::GaveUp ? CallResult::NotRun : result;
}

cDirectRunner::CallResult cIntCodeRunner::runCall(cScriptFunction& function,
                                                  cExpressionCompiler::cCalcStack& stack,
                                                  unsigned int numArguments,
                                                  std::uint32_t levelsLeft, const cBudget& budget,
                                                  kstd::tSharedObject<cAbstractObject>& result) {
    // The registers are the waiting run's: put it back before they take the arguments.
    abandon();
    cIntCode* const code = cIntCodeCompiler::functionCode(function, nullptr);
    if (!code || !code->returnsKnownOrigins() || code->mbMethod || code->mReturn == Type::Array)
        return CallResult::NotRun;
    // The arguments lie on the stack, the last one on top; each converts to its parameter
    // exactly as the statements would convert it.
    const unsigned int n = numArguments;
    if (n != code->mParams.size())
        return CallResult::NotRun;
    ensureRegisters(std::max<std::size_t>(code->miNumRegs, n));
    for (unsigned int i = 0; i < n; ++i) {
        cAbstractObject* const argument = stack.at(n - 1 - i).mpOperand.get();
        if (!argument)
            return CallResult::NotRun;
        const Type type = cIntCode::typeOf(*argument);
        const Type param = code->mParams[i];
        std::int64_t& reg = mRegisters[i];
        if (type == Type::None || type == Type::Struct)
            return CallResult::NotRun;
        // Arrays are never parameters of the code (see signatureOf).
        if (param == Type::Array || type == Type::Array)
            return CallResult::NotRun;
        const cAbstractObject::tVarData& data = argument->varData();
        if ((param == Type::Int || param == Type::UInt) &&
            (type == Type::Int || type == Type::UInt))
            reg = data.miInteger;
        else if (param == Type::Double && type == Type::Double)
            reg = word(data.mdReal);
        else if (param == Type::Double && type == Type::Int)
            reg = word(static_cast<double>(data.miInteger));
        else if (param == Type::Double && type == Type::UInt)
            reg = word(static_cast<double>(data.uinteger()));
        else if (param == Type::Bool && type == Type::Bool)
            reg = data.miBool;
        else if (param == Type::String && type == Type::String)
            reg = reinterpret_cast<std::intptr_t>(&data.mText);
        else
            return CallResult::NotRun;
    }
    // The called function takes one level itself; the statements refuse a call beyond.
    if (levelsLeft == 0)
        return CallResult::NotRun;
    setMaxFrames(levelsLeft - 1);
    start();
    cBinding* const binding = bindingFor(*code, nullptr, nullptr);
    if (!binding) {
        undo();
        return CallResult::GaveUp;
    }
    mpRunCode = code;
    mbRunIsCall = true;
    mAt = cPlace{code, binding, 0, 0};
    takeBudget(budget);
    return settle(executeOrPutBack(), result);
}

cIntCodeRunner::Outcome cIntCodeRunner::executeOrPutBack() {
    try {
        return execute();
    } catch (...) {
        // Out of memory amid the run: its frames are lost, so nobody may go on with it.
        abandon();
        throw;
    }
}

cDirectRunner::CallResult cIntCodeRunner::resume(const cBudget& budget,
                                                 kstd::tSharedObject<cAbstractObject>& result) {
    if (!mpRunCode)
        return CallResult::NotRun;
    takeBudget(budget);
    return settle(executeOrPutBack(), result);
}

void cIntCodeRunner::abandon() noexcept {
    if (!mpRunCode)
        return;
    mpRunCode = nullptr;
    mFrames.clear();
    undo();
    releaseSlots();
}

cDirectRunner::CallResult cIntCodeRunner::settle(Outcome outcome,
                                                 kstd::tSharedObject<cAbstractObject>& result) {
    cIntCode* const code = mpRunCode;
    if (outcome == Outcome::Yielded)
        return CallResult::Yielded;
    mpRunCode = nullptr;
    if (outcome == Outcome::GaveUp ||
        (mbRunIsCall && miOrigin == 0 && code->mReturn != Type::Void)) {
        mFrames.clear();
        undo();
        releaseSlots();
        return CallResult::GaveUp;
    }
    mUndo.clear();
    mTexts.clear();
    mValues.clear();
    ++miCompleted;
    if (!mbRunIsCall || code->mReturn == Type::Void) {
        releaseSlots();
        result = kstd::tSharedObject<cAbstractObject>();
        return CallResult::Done;
    }
    if (code->mReturn == Type::String) {
        // The text leaves the slots before they are emptied.
        kucs::cString returned(text(miValue));
        releaseSlots();
        const auto* const origin =
            reinterpret_cast<const cAbstractObject*>(miOrigin & ~std::uintptr_t(1));
        result = kstd::tSharedObject<cAbstractObject>(
            (miOrigin & 1) != 0 ? origin->createTmpCopy() : origin->createCopy());
        auto& object = static_cast<cGenericObject&>(*result);
        // Charged as the statements charge the value they hand back.
        object.chargeValueBytes(std::uint64_t(returned.length()) * sizeof(unsigned int));
        object.varData().mText.swap(returned);
        return CallResult::Done;
    }
    releaseSlots();
    // What the function's level would hand back: a copy of the object it returned.
    const std::uintptr_t word = miOrigin;
    const std::int64_t value = miValue;
    const auto* const origin = reinterpret_cast<const cAbstractObject*>(word & ~std::uintptr_t(1));
    result = kstd::tSharedObject<cAbstractObject>((word & 1) != 0 ? origin->createTmpCopy()
                                                                  : origin->createCopy());
    cAbstractObject::tVarData& data = result->varData();
    switch (code->mReturn) {
    case Type::Double:
        data.mdReal = real(value);
        break;
    case Type::Bool:
        data.miBool = static_cast<std::uint32_t>(value);
        break;
    default:
        data.miInteger = value;
        break;
    }
    return CallResult::Done;
}

} // namespace ksl
