// Reads a simulator model file (".MOD") section by section, with the layout of every record,
// checking each count and length against the file and each fixed field against its value.
// A file that does not read whole is refused with a ReadError.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "standins/simulator/mod_cursor.h"

namespace modreader {

struct LogicText {
    std::string label;
    std::vector<std::string> lines;
};

// One routing of a process: where it goes, by which rule, and the routing block it belongs to
// (blocks are numbered from 1 in the order the new-block marks open them).
struct Routing {
    std::uint16_t destination = 0;
    std::uint16_t rule = 0;
    int block = 0;
    std::vector<std::string> lines;
};

struct Element {
    std::string name;  // the record's name, or a short description for records without one
    std::vector<LogicText> logic;
    std::vector<Routing> routings;  // a process's, in file order
};

struct Section {
    int typeId = 0;
    std::string title;
    std::vector<Element> elements;
};

struct General {
    std::string text;
    std::string runLength;
    std::string warmupName;
    std::string graphicsLibrary;
    std::string replications;
    std::uint16_t timeUnit = 0;
    std::uint16_t setting = 0;
    bool showAnimation = false;
    std::uint32_t windowColour = 0;
    std::vector<std::string> initLogic;
};

struct Model {
    std::uint32_t header = 0;
    std::size_t size = 0;
    General general;
    std::vector<Section> sections;  // type ids 1 to 22, in file order
};

// The header the simulator accepts: the file starts with "eMEA".
inline constexpr std::uint32_t kModelHeader = 0x41454D65;

Model ReadModel(const std::string& bytes);
// Reads the file at path (a path of the system the reader runs on).
Model ReadModelFile(const std::string& path);

// Sections with their elements by name, the general settings and every logic text.
std::string Summary(const Model& model);

}  // namespace modreader
