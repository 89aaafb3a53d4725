// One model generation of a chart built in code, kept for the checks: the model with its
// elements (the translator is gone, the model is not) and the model file read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "modelgen/model/mlogic.h"
#include "modelgen/model/model.h"
#include "modelgen/model/qv_element.h"
#include "modelgen/model/run_arena.h"
#include "modelgen/translate/tests/chart_builder.h"
#include "modelgen/translate/translator.h"
#include "chart/active_chart.h"
#include "modelgen/graphics/testing/recording_graphics.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"
#include "standins/simulator/mod_reader.h"
#include "modelgen/model/tests/mlogic_lines.h"

class TranslationRun : public ::testing::Test {
protected:
    TranslationRun() : chart((folder.Path("plant.flo")).c_str()), build(chart) {
        chart.options.glib.useCustom = 0;
        active.chart = &chart;
        installed.emplace(services);
    }

    // Translates a chart into a new model (the one before is deleted first: a model owns the
    // run's element counters).
    void Translate(CHART& target) {
        model.reset();
        model = std::make_unique<MODEL>(target.GetPath(), kModelFileHeader);
        CHART* before = active.chart;
        active.chart = &target;
        target.model = model.get();
        try {
            ROOT_TRANSLATOR translator(model.get());
            target.Accept(translator);
        } catch (...) {
            target.model = nullptr;
            active.chart = before;
            throw;
        }
        target.model = nullptr;
        active.chart = before;
    }

    // Translates the fixture's chart and reads the model file back.
    void Generate() {
        Translate(chart);
        file = modreader::ReadModel(folder.Read("plant.MOD"));
    }

    // A chart of its own for one case of a table.
    std::unique_ptr<CHART> NewChart() {
        auto made = std::make_unique<CHART>(folder.Path("plant.flo").c_str());
        made->options.glib.useCustom = 0;
        return made;
    }

    // The chart error the generation ends with; fails the test when it ends without one.
    xChartBase GenerateFails() {
        try {
            Generate();
        } catch (const xChartBase& error) {
            return error;
        }
        ADD_FAILURE() << "the generation ended without an error";
        return xChartBase(nullptr, "", "");
    }

    template <class T>
    std::vector<T*> Elements(int type) const {
        std::vector<T*> found;
        const ELEM_LIST<QV_ELEMENT>& list = model->GetList(type);
        for (std::uint32_t i = 0; i < list.GetCount(); ++i) found.push_back(static_cast<T*>(list.GetAt(i)));
        return found;
    }

    // The element of that type whose name the file gives it.
    template <class T>
    T* Named(int type, const std::string& name) const {
        for (T* element : Elements<T>(type)) {
            if (std::string(element->GetName().c_str()) == name) return element;
        }
        ADD_FAILURE() << "no element named " << name;
        return nullptr;
    }

    // The lines of the model's initialization logic that begin with prefix.
    std::vector<std::string> InitLines(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : file.general.initLogic) {
            if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
        }
        return found;
    }

    TempFolder folder;
    RecordingServices services;
    ScopedActiveChart active;
    RecordingGraphics graphics;
    CHART chart;
    ChartBuilder build;
    // Open for the test, as the program opens one for each generation: the translation objects
    // and the model's elements are made in it, and it closes after the model is gone, so the leak
    // check of the sanitizer builds sees whatever a run leaves outside it.
    tv::RunArena arena;
    std::unique_ptr<MODEL> model;
    modreader::Model file;
    std::optional<tv::ScopedSeam<AppServices>> installed;
};
