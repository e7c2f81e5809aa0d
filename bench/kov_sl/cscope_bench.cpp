// Scope lookups: the cost of finding a name among n objects of one scope, and along a chain
// of nested scopes, with names that share a long common prefix (the case that byte
// comparisons handle worst; hashes and lengths reject such names without reading them).
// Compare runs of the same build: items per second should stay flat in the name length
// and fall linearly with n.
#include "kov_core/io/csearchpaths.h"
#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cbitvoid.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string nameOf(int i) {
    return "a_rather_long_common_prefix_of_script_names_" + std::to_string(i);
}

struct cFixture {
    ksl::cScope global{"global", nullptr, ksl::cScope::None};
    kio::cSearchPaths globalPaths;
    kio::cSearchPaths localPaths;
    ksl::cTypeManager typeMgr{global, globalPaths, localPaths};

    kstd::tSharedObject<ksl::cAbstractObject> value(const std::string& name) {
        auto* object = new ksl::tGenericObject<ksl::cBITVoid, int>(typeMgr, 0);
        object->setName(std::string_view(name));
        return kstd::tSharedObject<ksl::cAbstractObject>(object);
    }
};

void BM_ScopeFindObject_LastOfN(benchmark::State& state) {
    cFixture f;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        f.global.addObject(f.value(nameOf(i)));
    const kstd::cAsciiString wanted(nameOf(n - 1).c_str());
    const ksl::cNameKey key(wanted);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.global.tryFindObject(key, 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScopeFindObject_LastOfN)->RangeMultiplier(4)->Range(4, 1024);

void BM_ScopeFindObject_ChainOfDepth(benchmark::State& state) {
    cFixture f;
    const int depth = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<ksl::cScope>> chain;
    ksl::cScope* parent = &f.global;
    f.global.addObject(f.value("target"));
    for (int i = 0; i < depth; ++i) {
        chain.push_back(std::make_unique<ksl::cScope>("Block", parent, ksl::cScope::None));
        for (int k = 0; k < 8; ++k)
            chain.back()->addObject(f.value(nameOf(i * 8 + k)));
        parent = chain.back().get();
    }
    const kstd::cAsciiString wanted("target");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            parent->tryFindObject(kstd::tConstArrayRef<char>(wanted, 0, wanted.length()), 7));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScopeFindObject_ChainOfDepth)->RangeMultiplier(4)->Range(1, 64);

} // namespace
