// cQ4StdDialogs: the Qt side of the model/view architecture's standard dialogs, which are
// known by a number: it makes the dialog of an id.
#pragma once

namespace kio {
class cSearchPaths;
}
namespace kmva {
class cDVDataViewArgList;
class cDVFormBase;
} // namespace kmva
namespace kstd {
template <class T> class tAutoPtr;
}
namespace kucs {
class cLILocale;
}

/// Stateless.
class cQ4StdDialogs {
public:
    /// Id 10: the file dialog that opens an existing file; id 11: the one that asks for a
    /// file to save to (cKQ4StdFileDialog, with locale, args and paths, which may be null).
    /// The caller owns the dialog. Other ids throw kstd::cRuntimeException "Standard dialog
    /// of id <id> is not implemented!".
    [[nodiscard]] static kstd::tAutoPtr<kmva::cDVFormBase>
    createStdDialog(unsigned int id, kucs::cLILocale& locale, kmva::cDVDataViewArgList& args,
                    const kio::cSearchPaths* paths);
};
