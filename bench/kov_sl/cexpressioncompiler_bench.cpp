// The expression compiler, the declaration rewrite and the evaluation on expressions of n
// terms (10^3 and 10^4): compiling a mix of groups, calls, indexes and prefix operators,
// rewriting n declarators, and evaluating a left-to-right chain of int operations over
// names whose lookups the first run caches. Compare the two sizes of one run: items per
// second should stay about the same (cost linear in the terms). Every item of a sequence
// is a heap object, and an iteration frees them all; glibc would then hand the top of the
// heap back to the system and fault it in again in the next iteration, which above about
// 10^3 terms costs more than the work measured. The fixture therefore keeps freed memory
// in the process (mallopt), as a long-running interpreter's heap does.
#include "kov_core/io/csearchpaths.h"
#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitstring.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <string>

namespace {

using tSequence = ksl::cExpressionCompiler::tSequence;

struct cFixture {
    cFixture() {
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        typeMgr.notifyType(boolType);
        typeMgr.notifyType(intType);
        typeMgr.notifyType(doubleType);
        typeMgr.notifyType(stringType);
        for (const char* name : {"a", "b", "c"}) {
            kstd::tSharedObject<ksl::cAbstractObject> value(intType.createInt(typeMgr, 3));
            value->setName(std::string_view(name));
            global.addObject(value);
        }
    }

    /// Compiles the whole text as one expression.
    tSequence compile(const kstd::cAsciiString& text) {
        lexer.set(ksl::cLexer::tText(text, 0, text.length()));
        lexer.setContext(lexer.mCtxExpression);
        unsigned int parens = 0;
        unsigned int brackets = 0;
        tSequence sequence;
        ksl::cExpressionCompiler::compile(lexer, typeMgr, parens, brackets, sequence, true, false);
        return sequence;
    }

    ksl::cScope global{"global", nullptr, ksl::cScope::None};
    kio::cSearchPaths globalPaths;
    kio::cSearchPaths localPaths;
    ksl::cTypeManager typeMgr{global, globalPaths, localPaths};
    ksl::cBITBool boolType{typeMgr};
    ksl::cBITInt64 intType{typeMgr};
    ksl::cBITDouble doubleType{typeMgr};
    ksl::cBITString stringType{typeMgr};
    ksl::cLexer lexer;
};

/// n terms joined by "+"; term i is built from pattern i % the number of patterns.
kstd::cAsciiString terms(int n, std::initializer_list<const char*> patterns) {
    std::string text;
    const auto count = static_cast<int>(patterns.size());
    for (int i = 0; i < n; ++i) {
        if (i != 0)
            text += " + ";
        text += patterns.begin()[i % count];
    }
    return kstd::cAsciiString(text.c_str());
}

void BM_Compile_Terms(benchmark::State& state) {
    cFixture f;
    const int n = static_cast<int>(state.range(0));
    const kstd::cAsciiString text =
        terms(n, {"(a + 1) * b", "f(a, b - 2)", "arr[a + 1]", "-c", "x.y(z)", "\"s\""});
    for (auto _ : state) {
        tSequence sequence = f.compile(text);
        benchmark::DoNotOptimize(sequence.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * text.length());
}
BENCHMARK(BM_Compile_Terms)->Arg(1000)->Arg(10000);

void BM_FixupDeclaration_Declarators(benchmark::State& state) {
    cFixture f;
    const int n = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < n; ++i)
        text += (i % 2 == 0 ? "v" + std::to_string(i) + " = a * 2, "
                            : "w" + std::to_string(i) + "(b, 1), ");
    text += "last";
    const kstd::cAsciiString declarators(text.c_str());
    const tSequence compiled = f.compile(declarators);
    const kstd::cAsciiString typeName("int");
    const ksl::cTypeSpecification typeSpec(kstd::tConstArrayRef<char>(typeName, 0, 3));
    for (auto _ : state) {
        tSequence sequence = compiled;
        ksl::cExpressionCompiler::fixupDeclaration(0, f.lexer.string(), sequence, typeSpec,
                                                   f.typeMgr);
        benchmark::DoNotOptimize(sequence.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FixupDeclaration_Declarators)->Arg(1000)->Arg(10000);

void BM_Evaluate_Terms(benchmark::State& state) {
    cFixture f;
    const int n = static_cast<int>(state.range(0));
    // Left to right, so the calculation stack holds at most three items.
    const kstd::cAsciiString text = terms(n, {"a * 2", "b - c", "a % 2", "b << 1"});
    tSequence sequence = f.compile(text); // its names view text
    ksl::cExpressionCompiler::cExecData data;
    for (auto _ : state) {
        data.clear();
        const bool done =
            ksl::cExpressionCompiler::execute(sequence, data, f.typeMgr, f.global, {}, 0);
        benchmark::DoNotOptimize(done);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Evaluate_Terms)->Arg(1000)->Arg(10000);

} // namespace
