// cKSLModelExceptions: the throw functions of the script type Model, its data and its
// methods, so that a check costs one line at its call site.
#pragma once

namespace kstd {
class cAsciiString;
} // namespace kstd

/// Static throw functions; none returns. All raise kstd::cRuntimeException without a source
/// position unless said otherwise.
class cKSLModelExceptions {
public:
    cKSLModelExceptions() = delete;

    /// "$KTR$Model %name% does not exists!" with the path.
    [[noreturn]] static void throwModelMissing(const kstd::cAsciiString& path);
    /// "$KTR$Model is unable to create sub models without existing parent!"
    [[noreturn]] static void throwNoParent();
    /// "$KTR$Unable to create a cModel default object!"
    [[noreturn]] static void throwNoDefaultObject();
    /// "$KTR$The type ("%type%") of element "%name%" is not supported here. Sorry."
    [[noreturn]] static void throwUnsupportedNode(const kstd::cAsciiString& type,
                                                  const kstd::cAsciiString& name);
    /// "$KTR$Element "%view%" does not exists in "%model%"!"
    [[noreturn]] static void throwNoElement(const kstd::cAsciiString& name,
                                            const kstd::cAsciiString& model);
    /// "$KTR$Void models not need parameters for submitting! (%wrongNum% arguments given!)"
    [[noreturn]] static void throwVoidArguments(unsigned int n);
    /// "$KTR$Using models as a function is only allowed for cVoidModel!"
    [[noreturn]] static void throwNotVoid();
    /// kstd::cBugException "$KTR$Not an cKSLModelTypeObject object!"
    [[noreturn]] static void throwNotModelObject();
    /// "$KTR$Operand must be an array of string!"
    [[noreturn]] static void throwNotArray();
    /// "$KTR$Operand must be an array of type string. (Not of type %name%!"
    [[noreturn]] static void throwNotStringArray(const kstd::cAsciiString& type);
    /// "$KTR$Operand must be an array of type string. (string[] not string[][] or so!"
    [[noreturn]] static void throwNotOneDimension();
    /// "$KTR$Node "%name%" exists with another kind (%kind%)!": a find-or-add finds a node
    /// of that name whose kind differs.
    [[noreturn]] static void throwOtherKind(const kstd::cAsciiString& name,
                                            const kstd::cAsciiString& kind);
};
