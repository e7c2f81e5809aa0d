// kcs::cKCSExceptions: the throw functions of the component system.
#pragma once

namespace kucs {
class cString;
}
namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

namespace krmi {
class cConnectable;
}

namespace kcs {

class cComponentAddr;
class cComponentLocation;

/// Static throw functions; none returns.
class cKCSExceptions {
public:
    /// kstd::cRuntimeException "Module ("<name>") does not provide core extension
    /// functionality." without source location.
    [[noreturn]] static void throwNoCoreExtension(const kucs::cString& name);
    /// kstd::cRuntimeException "No such interface ("<name>")!"; a copy of cause (when not
    /// null) is linked as its cause.
    [[noreturn]] static void throwNoSuchInterface(const kstd::cAsciiString& name,
                                                  const kstd::cAbstractException* cause);
    /// kstd::cRuntimeException "Component id (<id>) not unique!".
    [[noreturn]] static void throwComponentIdNotUnique(unsigned int id);
    /// kstd::cRuntimeException "Unable to deserialize interface description of "<name>"!".
    [[noreturn]] static void throwInterfaceLoadError(const kstd::cAsciiString& name);
    /// cNoSuchModuleException for the address.
    [[noreturn]] static void throwNoSuchModule(const cComponentAddr& address);
    /// cNoSuchModuleException for the location.
    [[noreturn]] static void throwNoSuchModule(const cComponentLocation& location);
    /// cNoSuchModuleException for a module context text.
    [[noreturn]] static void throwNoSuchModule(const kstd::cAsciiString& context);
    /// cNoPublicInterfaceException; object is not used.
    [[noreturn]] static void throwNoPublicInterface(const krmi::cConnectable& object);
    /// kstd::cRuntimeException "Expecting ":"!".
    [[noreturn]] static void throwExpectingColon();
    /// kstd::cRuntimeException "Malformed component address ("<text>")!" with cause linked.
    [[noreturn]] static void throwMalformedComponentAddress(const kstd::cAsciiString& text,
                                                            const kstd::cAbstractException& cause);
    /// cUnmatchedInterfaceException "Unmatched interface!".
    [[noreturn]] static void throwUnmatchedInterface();
    /// kstd::cBugException "No application object set!" (the module manager's).
    [[noreturn]] static void throwNoApplicationObject();
    /// kstd::cBugException "cModuleMgr::removeAllComponentsNow called while the component
    /// management runs!".
    [[noreturn]] static void throwRemoveAllDuringManagement();
};

} // namespace kcs
