// Lexer reading speed: all tokens of a script text of n bytes in the expression context,
// and the same with a one-token look-ahead in the four other parsing contexts before every
// token (the parsers switch contexts this often). The BM_Tokenizer_* runs read the same
// text with the generic kstd::tTokenizer over the same specials, for comparison. Compare
// runs of the same build: bytes per second should stay flat as n grows (linear time).
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/ttokenizer.h"
#include "kov_sl/core/clexer.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <string>

namespace {

using tTokenizer = kstd::tTokenizer<kstd::tConstArrayRef<char>, kstd::cAsciiString>;
using tSpecials = ksl::cLexer::cContext::tSpecials;

/// About n bytes of statements with names, numbers, operators, calls and strings.
kstd::cAsciiString scriptOf(std::int64_t n) {
    const char* const lines[] = {
        "int value = compute(alpha, beta + 3) * 2.5;\n",
        "if (count <= limit && !done) { total += items[count]; }\n",
        "string text = \"a \\\"quoted\\\" word\";\n",
        "flags = (mask << 2) | 0x1F;\n",
    };
    std::mt19937 random(42);
    std::string text;
    while (static_cast<std::int64_t>(text.size()) < n)
        text += lines[random() % 4];
    kstd::cAsciiString out;
    out.append(text.data(), static_cast<unsigned int>(text.size()));
    return out;
}

void BM_Lexer_Expression(benchmark::State& state) {
    const kstd::cAsciiString text = scriptOf(state.range(0));
    ksl::cLexer lexer;
    lexer.setContext(lexer.mCtxExpression);
    for (auto _ : state) {
        lexer.set(ksl::cLexer::tText(text, 0, text.length()));
        ksl::cLexer::tText token;
        unsigned int id = 0;
        while (lexer.getNext(token, id))
            benchmark::DoNotOptimize(id);
    }
    state.SetBytesProcessed(state.iterations() * text.length());
}
BENCHMARK(BM_Lexer_Expression)->RangeMultiplier(8)->Range(1 << 10, 1 << 19);

void BM_Lexer_ContextSwitches(benchmark::State& state) {
    const kstd::cAsciiString text = scriptOf(state.range(0));
    ksl::cLexer lexer;
    const ksl::cLexer::cContext* const others[] = {&lexer.mCtxStatement, &lexer.mCtxBlock,
                                                   &lexer.mCtxLineEnd, &lexer.mCtxInclude};
    for (auto _ : state) {
        lexer.set(ksl::cLexer::tText(text, 0, text.length()));
        ksl::cLexer::tText token;
        unsigned int id = 0;
        for (;;) {
            for (const ksl::cLexer::cContext* other : others) {
                const unsigned int p = lexer.pos();
                lexer.setContext(*other);
                (void)lexer.getNext(token, id);
                lexer.setPos(p);
            }
            lexer.setContext(lexer.mCtxExpression);
            if (!lexer.getNext(token, id))
                break;
        }
    }
    state.SetBytesProcessed(state.iterations() * text.length());
}
BENCHMARK(BM_Lexer_ContextSwitches)->RangeMultiplier(8)->Range(1 << 10, 1 << 16);

void BM_Tokenizer_Expression(benchmark::State& state) {
    const kstd::cAsciiString text = scriptOf(state.range(0));
    ksl::cLexer lexer;
    tSpecials expression(lexer.mCtxExpression.specials());
    tTokenizer tokenizer;
    tokenizer.setContext(expression);
    for (auto _ : state) {
        tokenizer.set(kstd::tConstArrayRef<char>(text, 0, text.length()));
        kstd::tConstArrayRef<char> token;
        unsigned int id = 0;
        while (tokenizer.getNext(token, id))
            benchmark::DoNotOptimize(id);
    }
    state.SetBytesProcessed(state.iterations() * text.length());
}
BENCHMARK(BM_Tokenizer_Expression)->RangeMultiplier(8)->Range(1 << 10, 1 << 19);

void BM_Tokenizer_ContextSwitches(benchmark::State& state) {
    const kstd::cAsciiString text = scriptOf(state.range(0));
    ksl::cLexer lexer;
    tSpecials expression(lexer.mCtxExpression.specials());
    tSpecials others[] = {
        tSpecials(lexer.mCtxStatement.specials()), tSpecials(lexer.mCtxBlock.specials()),
        tSpecials(lexer.mCtxLineEnd.specials()), tSpecials(lexer.mCtxInclude.specials())};
    tTokenizer tokenizer;
    for (auto _ : state) {
        tokenizer.set(kstd::tConstArrayRef<char>(text, 0, text.length()));
        kstd::tConstArrayRef<char> token;
        unsigned int id = 0;
        for (;;) {
            for (tSpecials& other : others) {
                const unsigned int p = tokenizer.pos();
                tokenizer.setContext(other);
                (void)tokenizer.getNext(token, id);
                tokenizer.setPos(p);
            }
            tokenizer.setContext(expression);
            if (!tokenizer.getNext(token, id))
                break;
        }
    }
    state.SetBytesProcessed(state.iterations() * text.length());
}
BENCHMARK(BM_Tokenizer_ContextSwitches)->RangeMultiplier(8)->Range(1 << 10, 1 << 16);

} // namespace
