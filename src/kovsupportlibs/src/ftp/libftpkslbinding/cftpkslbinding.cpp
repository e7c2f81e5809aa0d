// The FTP script binding and its built-ins "ftpPut" and "ftpProgress".
#include "cftpkslbinding.h"

#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitint.h"

namespace ksl {

namespace {

using tHandle = kstd::tSharedObject<cAbstractObject>;

/// The string value of object.
kucs::cString stringOf(cTypeManager& typeMgr, const tHandle& object) {
    tHandle value = object;
    typeMgr.convertObject(value, typeMgr.stringType());
    return value->varData().mText;
}

} // namespace

/// "ftpPut(host, user, password, files)": files is an array of paths or one path.
class cFtpPut : public cAbstractFunction {
public:
    cFtpPut(cTypeManager& typeMgr, cFTPKSLBinding& binding)
        : cAbstractFunction(typeMgr, "ftpPut", "string, string, string, string", 4, 4),
          mpBinding(&binding) {}

    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tHandle&, unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override {
        std::vector<kucs::cString> files;
        const tHandle list = stack.at(0).mpOperand;
        if (list->type().typeId() == cTypeManager::Array) {
            for (const tHandle& element : list->builtInArrayType().objects())
                files.push_back(stringOf(typeMgr(), element));
        } else {
            files.push_back(stringOf(typeMgr(), list));
        }
        const kucs::cString password = stringOf(typeMgr(), stack.at(1).mpOperand);
        const kucs::cString user = stringOf(typeMgr(), stack.at(2).mpOperand);
        const kucs::cString host = stringOf(typeMgr(), stack.at(3).mpOperand);
        stack.pop(n);
        mpBinding->ftpPut(host, user, password, files);
        return kstd::tAutoPtr<cAbstractObject>();
    }

private:
    cFTPKSLBinding* mpBinding;
};

/// "ftpProgress()" or "ftpProgress(name)": the percent; name receives the file being sent.
class cFtpProgress : public cAbstractFunction {
public:
    cFtpProgress(cTypeManager& typeMgr, cFTPKSLBinding& binding)
        : cAbstractFunction(typeMgr, "ftpProgress", "[string fileName]", 0, 1),
          mpBinding(&binding) {}

    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tHandle&, unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override {
        kucs::cString name;
        tHandle variable;
        if (n == 1) {
            variable = stack.at(0).mpOperand;
            if (variable->type().typeId() == cTypeManager::String)
                name = variable->varData().mText;
        }
        stack.pop(n);
        const unsigned int percent = mpBinding->ftpProgress(name);
        // Only a string variable can take the name back.
        if (variable && variable->type().typeId() == cTypeManager::String)
            variable->varData().mText = name;
        return kstd::tAutoPtr<cAbstractObject>(new tIntObject(typeMgr(), percent));
    }

private:
    cFTPKSLBinding* mpBinding;
};

} // namespace ksl

cFTPKSLBinding::cFTPKSLBinding() = default;

cFTPKSLBinding::~cFTPKSLBinding() { unbind(); }

void cFTPKSLBinding::bind(ksl::cInterpreter& interpreter) {
    mpInterpreter = &interpreter;
    interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
        new ksl::cFtpPut(interpreter.typeMgr(), *this)));
    interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
        new ksl::cFtpProgress(interpreter.typeMgr(), *this)));
}

void cFTPKSLBinding::unbind() {
    mUploader.drop();
    mpInterpreter = nullptr;
}

void cFTPKSLBinding::ftpPut(const kucs::cString& host, const kucs::cString& user,
                            const kucs::cString& password,
                            const std::vector<kucs::cString>& files) {
    mUploader.put(host, user, password, files);
}

unsigned int cFTPKSLBinding::ftpProgress(kucs::cString& currentFile) {
    return mUploader.progress(&currentFile);
}
