// A fixture that runs whole script texts through an interpreter, with a scratch folder for
// files that scripts include.
#pragma once

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/objects/cabstractobject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ksltest {

class cScriptTest : public testing::Test {
protected:
    cScriptTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kslXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        mFolder = pattern;
    }
    ~cScriptTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    /// Writes text to the file at relative path below the scratch folder; returns its
    /// directory's full path.
    std::string writeFile(const std::string& path, const std::string& text) {
        const std::filesystem::path full = mFolder / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full.parent_path().string();
    }
    /// The scratch folder joined with sub.
    [[nodiscard]] std::string folder(const std::string& sub = std::string()) const {
        return sub.empty() ? mFolder.string() : (mFolder / sub).string();
    }
    static kucs::cString ucs(const std::string& text) {
        kstd::cAsciiString ascii;
        ascii.append(text.data(), static_cast<unsigned int>(text.size()));
        return kucs::cString(ascii, '?');
    }

    /// Parses text and queues it.
    void load(const std::string& text) {
        mText = kstd::cAsciiString();
        mText.append(text.data(), static_cast<unsigned int>(text.size()));
        interpreter.reset(kstd::tConstArrayRef<char>(mText, 0, mText.length()));
    }
    /// Parses and runs text to its end.
    void run(const std::string& text) {
        load(text);
        interpreter.execute(0);
    }
    /// The code of the runtime or syntax error that running text raises; 0 for none.
    int errorOf(const std::string& text) {
        try {
            run(text);
        } catch (const ksl::cRuntimeErrorException& e) {
            return e.errorCode();
        } catch (const ksl::cSyntaxErrorException& e) {
            return e.errorCode();
        }
        return 0;
    }
    /// The text of a global object, "(none)" when there is none.
    std::string global(const char* name) {
        mName = kstd::cAsciiString(name);
        const kstd::tSharedObject<ksl::cAbstractObject> object =
            interpreter.globalScope().tryFindObject(
                kstd::tConstArrayRef<char>(mName, 0, mName.length()), ksl::cScope::SearchAll);
        if (!object)
            return "(none)";
        const kstd::cAsciiString text = object->toString();
        return std::string(text.c_str(), text.length());
    }

    ksl::cInterpreter interpreter;

private:
    std::filesystem::path mFolder;
    kstd::cAsciiString mText;
    kstd::cAsciiString mName;
};

} // namespace ksltest
