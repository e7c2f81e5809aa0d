// The chip database generator: key paths from fixed tables chosen with a seeded generator.
#include "chipdbgenerator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string_view>

namespace chipdbgen {

namespace {

constexpr std::string_view cMakers[] = {"Acme", "Bolt", "Cirrus", "Dyna", "Ekko", "Fuse"};
constexpr std::string_view cFamilies[] = {"Flash", "Eeprom", "Mcu", "Pld"};
constexpr std::string_view cPackages[] = {"DIP8", "PLCC32", "SOIC8", "TSOP48", "QFN32"};
constexpr std::string_view cModules[] = {"DIL48", "DIL48+A1", "ADP7", "ADP12", "DIL48+B2"};
constexpr std::string_view cEvCodes[] = {"2,V4,V5X", "V4-V5F,V5X", "3,V5P",     "QN",
                                         "1,V3",     "4,V5M,V5D",  "2,-V5F,V5X"};

} // namespace

cTempDir::cTempDir() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "chipdb-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    mPath = pattern;
}

cTempDir::~cTempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

void touch(const std::string& root, const std::string& relative) {
    const std::filesystem::path file = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (f == nullptr)
        throw std::runtime_error("cannot create " + file.string());
    std::fputs("// generated definition file\n", f);
    std::fclose(f);
}

std::vector<std::string> generate(const std::string& root, unsigned int count, unsigned int seed) {
    std::mt19937 random(seed);
    const auto pick = [&random](auto& table) { return table[random() % std::size(table)]; };
    std::vector<std::string> files;
    files.reserve(count);
    std::filesystem::create_directories(root);
    std::string lastGroup;
    for (unsigned int i = 0; i < count; ++i) {
        // A device name comes in up to three packages; makers and families change slowly.
        const unsigned int name = i / 3;
        const std::string_view maker = cMakers[(name / 40) % std::size(cMakers)];
        const std::string_view family = cFamilies[(name / 10) % std::size(cFamilies)];
        std::string group = "mn" + std::string(maker) + ".fm" + std::string(family);
        if (group != lastGroup) {
            std::filesystem::create_directories(std::filesystem::path(root) / group);
            lastGroup = group;
        }
        const std::string device =
            "dn" + std::string(family.substr(0, 1)) + "X" + std::to_string(name) + ".pk" +
            std::string(cPackages[i % 3 + name % 3]) + ".md" + std::string(pick(cModules)) +
            (random() % 8 == 0 ? ".edOTHER" : ".edVORTA");
        std::string relative = group + "/" + device + "/ev" + std::string(pick(cEvCodes)) + ".cfg";
        touch(root, relative);
        files.push_back(std::move(relative));
    }
    return files;
}

} // namespace chipdbgen
