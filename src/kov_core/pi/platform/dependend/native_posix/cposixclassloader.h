// kpi::cPosixClassLoader: the class loader on Linux, one dlopen of a module library and its
// four entry points.
#pragma once

#include "kov_core/pi/cabstractclassloader.h"

namespace kpi {

/// One loading of one module library (dlopen with RTLD_NOW | RTLD_LOCAL); the destructor
/// unloads it. A constructed loader always holds its library. Not copied.
///
/// Only absolute paths reach the dynamic loader: a relative path (a bare name too) is taken
/// relative to the running program's folder, never to the working directory, and the
/// loader's own search path is never consulted.
class cPosixClassLoader : public cAbstractClassLoader {
public:
    /// Entry moduleInitComponent: stores the new component (or null) in *out.
    using tInitComponent = void (*)(kcs::cAbstractComponent** out, kcs::cModuleMgr& mgr,
                                    ksa::cReferenceFrame& frame);
    /// Entry moduleInitPlugIn: stores the new plug-in (or null) in *out.
    using tInitPlugIn = void (*)(kcs::cAbstractPlugIn** out, ksa::cReferenceFrame& frame);
    /// Entries moduleVersion and kovVersion: major into the first, minor into the second.
    using tVersion = void (*)(unsigned int& major, unsigned int& minor);

    /// Loads the library (loadLibrary). On failure nothing stays loaded: a framework
    /// exception is raised as kstd::cRuntimeException "Unable to component "<path>"" with
    /// the failure linked as its cause (a kcs::cModuleLoadException of kind 0 or 2); any
    /// other exception passes unchanged.
    explicit cPosixClassLoader(const kucs::cString& path);
    cPosixClassLoader(const cPosixClassLoader&) = delete;
    cPosixClassLoader& operator=(const cPosixClassLoader&) = delete;
    /// unloadLibrary().
    ~cPosixClassLoader() override;

    /// See cAbstractClassLoader: kind 1 "cClassLoader: No component!" without the entry,
    /// "cClassLoader: no instance!" when the entry made none.
    [[nodiscard]] kcs::cAbstractComponent* instance(ksa::cReferenceFrame& frame,
                                                    kcs::cModuleMgr& mgr) override;
    /// See cAbstractClassLoader: kind 1 "File <path> is not a plugin!" without the entry,
    /// "Plugin (<path>) does not provide functionality!" when the entry made none.
    [[nodiscard]] kcs::cAbstractPlugIn* instance(ksa::cReferenceFrame& frame) override;
    /// Calls moduleVersion; leaves both untouched when the entry is missing.
    void getModuleVersion(unsigned int& major, unsigned int& minor) const override;
    /// Calls kovVersion; leaves both untouched when the entry is missing.
    void getModuleKovVersion(unsigned int& major, unsigned int& minor) const override;

protected:
    /// Unloads a held library, then loads path and looks up the entries. Raises
    /// kcs::cModuleLoadException: kind 0 "Operating system returned error: <error>!" when
    /// the system refuses the file (<error>: "(<code>): "<dlerror text>"", the code being
    /// errno, or that of opening the file when the loader set none), kind 2 when
    /// neither creation entry, moduleVersion or kovVersion is exported. A path holding a 0
    /// code point raises kstd::cOSErrorException ("dlopen", EINVAL). A path with a name
    /// longer than NAME_MAX bytes, or of PATH_MAX bytes or more, is refused with kind 0 and
    /// ENAMETOOLONG before the system sees it.
    void loadLibrary(const kucs::cString& path);
    /// Frees a held library and clears the handle; the entry addresses stay as they are.
    void unloadLibrary() noexcept;

private:
    tInitPlugIn mpInitPlugIn = nullptr;
    tInitComponent mpInitComponent = nullptr;
    tVersion mpModuleVersion = nullptr;
    tVersion mpKovVersion = nullptr;
    void* mpHandle = nullptr;
};

} // namespace kpi
