// cVMMMethod: the frame that every buffer script method shares: taking its arguments off
// the calculation stack, finding the buffer behind a script object or an argument, and the
// script values it returns.
#pragma once

#include "mva2/mva_ksl/cnodemethods.h"

#include <cstdint>

class cAbstractVM;
class cVMMPhysical;
namespace kucs {
class cString;
}

/// Base of the buffer methods; type() is the owning buffer script type (borrowed). A
/// method keeps no state of its own: what it changes lives in the buffer.
class cVMMMethod : public cNodeMethod {
protected:
    cVMMMethod(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType, const char* name,
               const char* paramDesc, unsigned int minArgs, unsigned int maxArgs);

    /// The n arguments of one call. Removes them from the stack exactly once: by pop() or,
    /// on any path that did not (an early end, a conversion error), by the destructor.
    class cArguments {
    public:
        cArguments(const cVMMMethod& method, tStack& stack, unsigned int n) noexcept
            : mMethod(method), mStack(stack), miN(n) {}
        cArguments(const cArguments&) = delete;
        cArguments& operator=(const cArguments&) = delete;
        ~cArguments() {
            if (!mbPopped)
                mStack.pop(miN);
        }

        /// Argument k (from 0) as it is, possibly empty.
        [[nodiscard]] tHandle object(unsigned int k) const;
        /// Argument k converted to int; the interpreter's conversion error otherwise.
        [[nodiscard]] std::int64_t integer(unsigned int k) const;
        /// The low 32 bits of integer(k).
        [[nodiscard]] std::uint32_t uint32(unsigned int k) const {
            return static_cast<std::uint32_t>(integer(k));
        }
        [[nodiscard]] bool flag(unsigned int k) const;
        [[nodiscard]] kucs::cString text(unsigned int k) const;
        /// Removes the arguments now.
        void pop();

    private:
        const cVMMMethod& mMethod;
        tStack& mStack;
        unsigned int miN;
        bool mbPopped = false;
    };

    /// The buffer of the object a method is called on: null without a model node, the
    /// physical node's buffer for a physical object, the window for a window object; else
    /// "Object "<name>" does not provide an AbstractVM model!".
    [[nodiscard]] static cAbstractVM* getSourceVmm(cAbstractKVSObject& object);
    /// The buffer of a buffer argument of copyTo, shuffleTo and splitTo: "No operand found
    /// ..." (naming object) for an empty argument, "The first parameter must be ..." for one
    /// that is no buffer object, "... does not provide an AbstractVM model!" (naming the
    /// argument's type) for one without a model node.
    [[nodiscard]] static cAbstractVM& getDestVmm(const tHandle& argument,
                                                 cAbstractKVSObject& object);
    /// The same for compare, where an argument that is no buffer object also fails with
    /// "... does not provide an AbstractVM model!".
    [[nodiscard]] static cAbstractVM& getArgVmm(const tHandle& argument,
                                                cAbstractKVSObject& object);
    /// The physical buffer of the object (behind a window: the one at the end of the window
    /// chain); else "Object "<name>" does not provide an VMMPhysical object!".
    [[nodiscard]] static cVMMPhysical& getSourcePhysicalVmm(cAbstractKVSObject& object);

    [[nodiscard]] tResult intResult(std::int64_t value) const;
    [[nodiscard]] tResult boolResult(bool value) const;
    [[nodiscard]] tResult stringResult(const kucs::cString& value) const;
};
