// A model of a test, with recording application services installed and typed views of its
// element lists.
#pragma once

#include <string>
#include <vector>

#include "modelgen/model/mlogic.h"
#include "modelgen/model/model.h"
#include "modelgen/model/model_file.h"
#include "platform/testing/recording_services.h"
#include "standins/simulator/mod_reader.h"
#include "modelgen/model/tests/mlogic_lines.h"

struct ModelUnderTest {
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    MODEL model{"C:\\charts\\test", kModelFileHeader};

    template <class T>
    std::vector<T*> List(int typeId) const {
        std::vector<T*> result;
        const ELEM_LIST<QV_ELEMENT>& list = model.GetList(typeId);
        for (std::uint32_t i = 0; i < list.GetCount(); ++i) result.push_back(static_cast<T*>(list.GetAt(i)));
        return result;
    }

    template <class T>
    std::vector<std::string> Names(int typeId) const {
        std::vector<std::string> result;
        for (T* element : List<T>(typeId)) result.push_back(element->name.c_str());
        return result;
    }

    // The model as the simulator reads it back; the general element must be set.
    modreader::Model ReadBack() const {
        MODEL_FILE file;
        model.WriteTo(file);
        return modreader::ReadModel(std::string(file.Bytes()));
    }
};

