// kmva::cDVAbstractStdDMViewProperties: the base of view property sets, the properties of
// one kind of form element stored under that kind's type name.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tlist.h"

namespace kucs {
class cString;
}
namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa

namespace kmva {

class cDVIAbstractProperty;

/// Holds the property list: raw pointers to the set's own member properties, in the order
/// addProperties() added them; the list owns nothing. addProperties() is idempotent: a
/// property already listed is not added again and predefined values are set afresh, so
/// the list never holds a property twice. A copy never takes the source's list (it would
/// point at the source's members): a copy or an assignment of a listed set builds its own
/// list with its own addProperties() on first use of the list. Main work queue only.
class cDVAbstractStdDMViewProperties {
public:
    using tPropertyList = kstd::tList<cDVIAbstractProperty*>;

    /// An empty list.
    cDVAbstractStdDMViewProperties();
    /// The list is left empty; it is built on first use when other was listed.
    cDVAbstractStdDMViewProperties(const cDVAbstractStdDMViewProperties& other);
    /// Drops the own list; it is built again on first use when other was listed.
    cDVAbstractStdDMViewProperties& operator=(const cDVAbstractStdDMViewProperties& other);
    virtual ~cDVAbstractStdDMViewProperties();

    /// The element type name: the type name of the element's context in a form file.
    [[nodiscard]] virtual kstd::cAsciiString typeName() const = 0;
    /// Reads the properties from the element's current context; missing labels give
    /// defaults.
    virtual void load(ksa::cAbstractDeserializer& d) = 0;
    /// Calls store() of every listed property that is not at its default, in list order.
    /// Opens no context and writes no type name: the caller opened the element's context.
    virtual void store(ksa::cAbstractSerializer& s) const;
    /// Fills the list; nothing here.
    virtual void addProperties();

    /// Appends property (a member of this set) unless it is listed already; returns it.
    cDVIAbstractProperty& addProperty(cDVIAbstractProperty& property);
    /// The first listed property named name, or null.
    [[nodiscard]] cDVIAbstractProperty* tryFindProperty(const kstd::cAsciiString& name);
    [[nodiscard]] const cDVIAbstractProperty* tryFindProperty(const kstd::cAsciiString& name) const;
    /// Empties the list; the properties stay members.
    void clearProperties();
    [[nodiscard]] tPropertyList& properties();
    [[nodiscard]] const tPropertyList& properties() const;

protected:
    /// kstd::cRuntimeException "Unsupported UI version <version>!".
    [[noreturn]] static void throwUnsupportedVersion(unsigned int version);
    /// Writes one debug record, text and a line feed, begun with the source position file
    /// and line (file must be a literal), under the debug output's lock.
    static void writeDebugRecord(const char* file, unsigned int line,
                                 const kstd::cAsciiString& text);
    static void writeDebugRecord(const char* file, unsigned int line, const kucs::cString& text);
    static void writeDebugRecord(const char* file, unsigned int line, const char* text);

private:
    /// Builds the list of a copy on its first use (see the class comment).
    void ensureListed() const;

    mutable tPropertyList mProperties;
    /// Set on a copy of a listed set whose own list is not built yet.
    mutable bool mListPending = false;
};

} // namespace kmva
