// The database-root component: its parameter, the interface it offers and the library entry.
#include "dbroot/cdbrootcomponent.h"

#include "kov_core/kcs/moduleentries.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixplatforminfo.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/tarray.h"

namespace {

/// The "DBRoot" module parameter, or "db"; a relative folder lies below the program's folder.
kucs::cString rootParameter(ksa::cReferenceFrame& frame) {
    kucs::cString root("db");
    frame.restartReading();
    if (frame.canRead()) {
        using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
        const tBytes& parameters = frame.nextAs<const tBytes>();
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
        if (d.tryFindLabel("DBRoot"))
            d.load(root);
    }
    if (root.ascii('?').c_str()[0] == '/')
        return root;
    kucs::cString program;
    kpi::posix_getProgramDirectory(program);
    program.append('/');
    program.append(root);
    return program;
}

} // namespace

cDBRootComponent::cDBRootComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame),
      mDocMgr(*this, cDocMgrActionManagerInterface::desc(), &mActions,
              kcs::cInterfaceDep::saUseFirstBest) {
    moduleInfo().setName("DBRoot");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Tells the document manager the chip database root.");
    mActions.setDBRoot(rootParameter(frame));
    addInterface(mActions);
}

cDBRootComponent::~cDBRootComponent() = default;

KOV_MODULE_COMPONENT(cDBRootComponent)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
