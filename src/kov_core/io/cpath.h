// kio::cPath: the parsed form of a file-system path (one normalized text plus a drive letter
// kept apart), and the static text rules by which paths are split into directory and name.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"

namespace kio {

class cFs;

/// A path: text with "/" as separator and, after parsing, a closing "/", with "." and ".."
/// components resolved as far as they go, plus a drive letter ('A'..'Z', or 0 for none)
/// kept apart from the text. Drive letters are parsed on every platform. A text is
/// absolute when it starts with "/" or with a drive letter ("X:"). Value type; owns its
/// text. Nothing here throws of its own; exists() and mkdir() pass the file system's
/// exceptions on.
///
/// Normalization drops "." components, removes a name before "..", collapses runs of "/";
/// ".." at the root of an absolute path stays at the root, and a ".." that climbs above
/// the start of a relative path is kept (an underrun, which clears the drive letter).
class cPath {
public:
    /// The current working directory of the system's file system, normalized.
    cPath();
    /// Parses text (see set).
    cPath(const kucs::cString& text, bool normalize);
    cPath(const cPath& other);
    /// Copy and swap.
    cPath& operator=(const cPath& other);
    ~cPath();
    void swap(cPath& other) noexcept;

    /// Parses text: an empty text becomes "."; backslashes become "/"; a closing "/" is
    /// added; a leading "X:" with a letter X becomes the drive letter (upper case); then,
    /// when normalize is true, the text is normalized and an underrun clears the drive
    /// letter.
    void set(const kucs::cString& text, bool normalize);

    /// The drive letter, ":" and the text when absolute with a drive letter; else the text.
    [[nodiscard]] kucs::cString path() const;
    /// path() with every "/" replaced by the platform's path delimiter.
    [[nodiscard]] kucs::cString osPath() const;
    /// The drive letter, 0 for none.
    [[nodiscard]] char driveLetter() const noexcept { return mDriveLetter; }
    /// The static rule applied to the text (without the drive letter).
    [[nodiscard]] bool isRelative() const { return isRelative(mText); }
    [[nodiscard]] bool isAbsolute() const { return isAbsolute(mText); }
    /// Relative when text is empty, or starts neither with "/" nor with "X:" (X a letter).
    [[nodiscard]] static bool isRelative(const kucs::cString& text);
    [[nodiscard]] static bool isAbsolute(const kucs::cString& text) { return !isRelative(text); }

    /// The prefix of path() up to and including its (n + 1)-th "/"; all of path() when it
    /// holds no "/"; empty when it holds fewer than n + 1.
    [[nodiscard]] kucs::cString getParts(unsigned int n) const;
    /// The text of path() between its (n + 1)-th and (n + 2)-th "/"; empty when there is
    /// no such pair; all of path() when it holds no "/".
    [[nodiscard]] kucs::cString getPart(unsigned int n) const;

    /// An absolute sub replaces this path (parsed with normalization). Otherwise a non-empty
    /// sub is appended, with a "/" when it ends with neither "/" nor a backslash; the text
    /// is not normalized (call fixup()).
    void cd(const kucs::cString& sub);
    /// cd with sub.path().
    void cd(const cPath& sub);
    /// Normalizes the text again; an underrun clears the drive letter.
    void fixup();
    /// Nothing when this path is absolute; otherwise the text becomes the normalization of
    /// base.path() followed by the text (a drive letter of base thus becomes part of the
    /// text; the drive-letter member keeps its value). An underrun clears the drive letter.
    cPath& makeAbsolute(const cPath& base);
    /// When both are absolute: the text becomes the way from base to this path ("../" per
    /// component of base left after the common leading components, then the rest of this
    /// path), "./" when they are the same. Components compare exactly; the drive letter is
    /// neither compared nor changed. Nothing happens otherwise.
    void makeRelative(const cPath& base);
    /// filePath resolved against this path: returned unchanged when its directory part is
    /// absolute; otherwise this path, cd into that directory, normalized and made absolute
    /// against the current directory when still relative, followed by the file name.
    [[nodiscard]] kucs::cString relativeTo(const kucs::cString& filePath) const;

    /// Equal drive letters and equal texts after normalizing each.
    [[nodiscard]] bool operator==(const cPath& other) const;
    [[nodiscard]] bool operator!=(const cPath& other) const { return !(*this == other); }

    /// Whether osPath() exists (following links) as a directory on fileSystem (the system's
    /// file system when null).
    [[nodiscard]] bool exists(cFs* fileSystem) const;
    /// Creates every missing directory of this path on fileSystem (the system's when null);
    /// see cFs::createPath.
    void mkdir(cFs* fileSystem) const;

    /// Length of the directory part of text: up to and including the last separator ("/",
    /// backslash, or the ":" of a leading drive letter); a text ending in a "." or ".."
    /// component counts whole. "a/b.txt" gives 2, "b.txt" 0, "a/.." 4.
    [[nodiscard]] static unsigned int pathComponentLength(const kucs::cString& text);
    /// out = the directory part of text closed with "/" (unless it ends in "/" or a
    /// backslash already), or "./" when the directory part is empty.
    static void storePathComponent(const kucs::cString& text, kucs::cString& out);
    /// Writes text as 16-bit units into buffer (cleared first): every run of "/" and
    /// backslashes becomes one backslash, other code points are cut to 16 bits, a 0 unit
    /// ends it. What is written (without the 0 unit) is also appended to out when out is
    /// not null. Returns buffer's units, valid until buffer changes.
    static const unsigned short* fastFixupWin32(const kucs::cString& text,
                                                kstd::tArray<unsigned short>& buffer,
                                                kucs::cString* out);

private:
    /// Normalizes text into out; returns whether a ".." climbed above a relative start.
    static bool normalizeText(const kucs::cString& text, kucs::cString& out);

    kucs::cString mText;
    char mDriveLetter = 0;
};

} // namespace kio
