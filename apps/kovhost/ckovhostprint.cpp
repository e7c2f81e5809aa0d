// The hosts' printing: UTF-8 output, exception chains and progress lines.
#include "kovhost/ckovhostprint.h"

#include "kov_app/ckovapploader.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/ctextparseexception.h"
#include "kov_core/ucs/systembytes.h"

const char* kovHostPhaseOf(const cKovAppLoader& loader) {
    switch (loader.state()) {
    case cKovAppLoader::LoadingModules:
        return "loading";
    case cKovAppLoader::ConfiguringApplication:
    case cKovAppLoader::ConfiguringModules:
        return "configuring";
    case cKovAppLoader::ApplyingSettings:
        return "applying";
    case cKovAppLoader::Finished:
        break;
    }
    return "started";
}

void kovHostPrint(std::FILE* out, const kucs::cString& text) {
    const std::string bytes = kucs::systemBytes(text, '?');
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fflush(out);
}

void kovHostPrintPlace(std::FILE* out, const kstd::cAbstractException& e, const char* program) {
    const kstd::cTextParseException* place = nullptr;
    for (const kstd::cAbstractException* x = &e; x != nullptr; x = x->history())
        if (const auto* parse = dynamic_cast<const kstd::cTextParseException*>(x))
            if (parse->row() != 0)
                place = parse;
    if (place == nullptr)
        return;
    kucs::cString line(program);
    line.appendC(": in ");
    if (!place->fileName().empty()) {
        line.append(place->fileName());
        line.appendC(", ");
    }
    char row[32];
    std::snprintf(row, sizeof row, "line %u\n", place->row());
    line.appendC(row);
    kovHostPrint(out, line);
}

void kovHostPrintError(std::FILE* out, const kstd::cAbstractException& e, const char* program) {
    kucs::cString text(program);
    text.appendC(": error: ");
    kucs::cString message;
    e.createMessage(message, kucs::cString("\n    because: "), 1, nullptr);
    text.append(message);
    text.append('\n');
    kovHostPrint(out, text);
    kovHostPrintPlace(out, e, program);
}

kucs::cString kovHostStepName(const cKovAppLoader& loader) {
    kucs::cString step(kovHostPhaseOf(loader));
    if (loader.state() != cKovAppLoader::Finished) {
        step.append(' ');
        step.append(loader.currentModuleName());
    }
    return step;
}

void kovHostPrintSkipped(std::FILE* out, const kucs::cString& step,
                         const kstd::cAbstractException& e, const char* program) {
    kucs::cString line(program);
    line.appendC(": ");
    line.append(step);
    line.appendC(" failed: ");
    kucs::cString reason;
    e.createMessage(reason, kucs::cString(" because: "), 1, nullptr);
    line.append(reason);
    line.appendC("; the step was skipped\n");
    kovHostPrint(out, line);
}

kucs::cString kovHostProgressLine(const cKovAppLoader& loader) {
    if (loader.isError())
        return {};
    char percent[16];
    std::snprintf(percent, sizeof percent, "[%3u%%] ", loader.progress());
    kucs::cString line(percent);
    line.append(kovHostStepName(loader));
    line.append('\n');
    return line;
}
