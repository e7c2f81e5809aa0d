// cQBrowserResources: what the string browser and the text browser load for their links and
// images: translated pages for topic links, the page itself for form links, image files
// found through the search paths, and the placeholder for images that fail.
#pragma once

#include <QString>
#include <QVariant>

class QPixmap;
class QUrl;

namespace kio {
class cSearchPaths;
}
namespace kucs {
class cLILocale;
}

/// Static helpers. Link texts come from node values and view properties (device and
/// document data): only a relative name without a ".." part, without a scheme or drive,
/// opens a form or loads an image.
class cQBrowserResources {
public:
    /// Whether url is a relative name without a scheme and without a ".." part (slashes and
    /// backslashes both separate parts).
    [[nodiscard]] static bool isSafeName(const QUrl& url);
    /// Whether the name of url has the extension (".dlg", ".xui"; compared without case).
    [[nodiscard]] static bool hasExtension(const QUrl& url, const char* extension);
    /// What a browser's loadResource answers for (type, url). HTML (type 1): for a ".dlg" or
    /// ".xui" name page (so that following a form link leaves the page as it is), for a
    /// name without extension the translation of its base name, else an empty string. Image
    /// (type 2): a safe name found through paths, read whole and decoded; the placeholder
    /// when it cannot be read or is no image; an empty string when it is not found or not
    /// safe. Style sheets and markdown (types 3 and 4): an empty value. Other types: an
    /// empty string.
    [[nodiscard]] static QVariant load(int type, const QUrl& url, const QString& page,
                                       kucs::cLILocale& locale, const kio::cSearchPaths& paths);
    /// The 16 × 16 placeholder of an image that failed.
    [[nodiscard]] static QPixmap placeholder();
};
