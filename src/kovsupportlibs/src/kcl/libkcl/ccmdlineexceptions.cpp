// Throw functions of the command-line parser: the messages of validation.
#include "kcl/libkcl/ccmdlineexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

void cCmdLineExceptions::throwNotSpecified(const kucs::cString& name) {
    kucs::cLIMessage m;
    m << "$KTR$Parameter \"--%s%\" is not specified but it is required!" << name;
    throw kstd::cRuntimeException(m, nullptr, 0);
}

void cCmdLineExceptions::throwTooFewArguments(const kucs::cString& name, unsigned int count,
                                              const kucs::cString& missing) {
    kucs::cLIMessage m;
    m << "$KTR$Too few arguments for parameter \"--%s%\"! %d% arguments (\"%Missing%\") "
         "required!"
      << name << count << missing;
    throw kstd::cRuntimeException(m, nullptr, 0);
}

void cCmdLineExceptions::throwMissingArgument(const kucs::cString& name,
                                              const kucs::cString& missing) {
    kucs::cLIMessage m;
    m << "$KTR$Too few arguments for parameter \"--%s%\"! The argument \"%Missing%\" is "
         "required!"
      << name << missing;
    throw kstd::cRuntimeException(m, nullptr, 0);
}

void cCmdLineExceptions::throwTooManyArguments(const kucs::cString& name, unsigned int allowed,
                                               unsigned int given) {
    kucs::cLIMessage m;
    m << "$KTR$Too many arguments for parameter \"--%s%\"! %d% arguments allowed but %x% given!"
      << name << allowed << given;
    throw kstd::cRuntimeException(m, nullptr, 0);
}
