// Helpers of the serial-number file tests: reading text into a content and catching a failure's
// message.
#pragma once

#include "mod_serialnumberprovider/csvvrkserialnumber/csvserialfile.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cvrkserialnumbercontent.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace serialtest {

/// A fixture with a fresh folder and the serial file "serial.csv" in it.
class cSerialFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/serialfileXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        mDir = pattern;
        mFile = mDir + "/serial.csv";
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    void put(const std::string& text) const { std::ofstream(mFile, std::ios::binary) << text; }
    [[nodiscard]] std::string get() const {
        std::ifstream in(mFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    [[nodiscard]] kucs::cString name() const { return kucs::cString(mFile.c_str()); }

    std::string mDir;
    std::string mFile;
};

/// Adds the records of text to content.
inline void read(const std::string& text, cVrkSerialNumberContent& content) {
    kserial::addRows(kserial::splitRows(text.data(), text.size()), content,
                     kucs::cString("serial.csv"));
}

/// The untranslated message of the failure that reading text raises, or "" when none.
inline std::string failure(const std::string& text) {
    cVrkSerialNumberContent content;
    try {
        read(text, content);
    } catch (const kstd::cAbstractException& e) {
        kstd::cAsciiString out;
        if (e.liMessage() != nullptr)
            e.liMessage()->untranslated(out);
        return out.c_str();
    }
    return "";
}

/// The fields of a text as 8-bit strings.
inline std::string joined(const cCSVSerialDataRecord::tFields& fields) {
    std::string out;
    for (unsigned int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += '|';
        out += fields[i].ascii('?').c_str();
    }
    return out;
}

} // namespace serialtest
