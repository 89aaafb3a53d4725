// Looks into a translated model by location name, for the routing, resource and subchart tests:
// the processes at a location, their routings and lines, in model order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/translate/tests/translation_run.h"

// True when the lines hold the expected lines one after another.
inline bool HasRun(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

class PlaceElements : public TranslationRun {
protected:
    using Strings = std::vector<std::string>;

    QV_LOCATION* Location(const char* name) const { return Named<QV_LOCATION>(QV_ELEMENT::LOCATION, name); }
    std::uint16_t Number(const char* name) const {
        QV_LOCATION* location = Location(name);
        return location ? location->index : 0;
    }
    std::uint16_t ExitRoute() const { return Number("_Exit_Route_"); }
    QV_ENTITY* FindEntity(const char* name) const {
        for (QV_ENTITY* entity : Elements<QV_ENTITY>(QV_ELEMENT::ENTITY)) {
            if (entity->GetName() == name) return entity;
        }
        return nullptr;
    }

    std::vector<QV_PROCESS*> At(const char* name) const {
        std::vector<QV_PROCESS*> found;
        const std::uint16_t number = Number(name);
        for (QV_PROCESS* process : Elements<QV_PROCESS>(QV_ELEMENT::PROCESS)) {
            if (process->location == number) found.push_back(process);
        }
        return found;
    }
    std::vector<QV_ROUTING*> RoutingsAt(const char* name) const {
        std::vector<QV_ROUTING*> found;
        for (QV_PROCESS* process : At(name)) {
            for (std::uint32_t i = 0; i < process->routings.GetCount(); ++i) found.push_back(process->routings.GetAt(i));
        }
        return found;
    }
    // Every line of the processes at the location.
    Strings ProcessLines(const char* name) const {
        Strings lines;
        for (QV_PROCESS* process : At(name)) {
            for (const std::string& line : Lines(process->logic)) lines.push_back(line);
        }
        return lines;
    }

    // The processes at the location as the model file gives them back, in model order: the
    // operation logic first among their logic texts, then their routings.
    std::vector<modreader::Element> FileProcessesAt(const char* name) const {
        std::vector<modreader::Element> found;
        const std::uint16_t number = Number(name);
        const std::vector<QV_PROCESS*> processes = Elements<QV_PROCESS>(QV_ELEMENT::PROCESS);
        for (const modreader::Section& section : file.sections) {
            if (section.typeId != QV_ELEMENT::PROCESS) continue;
            EXPECT_EQ(section.elements.size(), processes.size());
            for (std::size_t i = 0; i < processes.size() && i < section.elements.size(); ++i) {
                if (processes[i]->location == number) found.push_back(section.elements[i]);
            }
        }
        return found;
    }

    // The routings of the processes at the location as the model file gives them back, in
    // model order: destination, rule, block and move logic.
    std::vector<modreader::Routing> FileRoutingsAt(const char* name) const {
        std::vector<modreader::Routing> found;
        for (const modreader::Element& process : FileProcessesAt(name)) {
            for (const modreader::Routing& routing : process.routings) found.push_back(routing);
        }
        return found;
    }

    // The generation ends with a chart error of that text for that shape.
    void ExpectRefused(const SYMBOL* symbol, const std::string& message) {
        const xChartBase error = GenerateFails();
        EXPECT_EQ(error.symbolId, symbol->GetId());
        EXPECT_EQ(std::string(error.message.c_str()), message);
    }
};
