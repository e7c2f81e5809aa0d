// kce::cNetAbstractIPCapInfo: the base the network extension may give its description of
// the host's IP capabilities; the framework itself neither creates nor asks one.
#pragma once

namespace kce {

/// Holds nothing; only a polymorphic base for the extension's own type.
class cNetAbstractIPCapInfo {
public:
    cNetAbstractIPCapInfo(const cNetAbstractIPCapInfo&) = delete;
    cNetAbstractIPCapInfo& operator=(const cNetAbstractIPCapInfo&) = delete;
    virtual ~cNetAbstractIPCapInfo();

protected:
    cNetAbstractIPCapInfo() = default;
};

} // namespace kce
