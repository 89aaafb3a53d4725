// QV_SHIFT: a shift assignment of the model: the shift files, and the locations and resources
// that work by them.
#pragma once

#include <cstdint>

#include "modelgen/model/elem_list.h"
#include "modelgen/model/qv_element.h"

class QV_SHIFT_FILE : public QV_ELEMENT {
public:
    QV_SHIFT_FILE(std::uint16_t file, const char* text) : QV_ELEMENT(SUB_ELEMENT), file(file), text(text) {}
    void Write(MODEL_FILE& out) const override;

    std::uint16_t file;  // index number of a QV_EXT_FILE
    CString text;
};

class QV_SHIFT_LOCATION : public QV_ELEMENT {
public:
    explicit QV_SHIFT_LOCATION(std::uint16_t location) : QV_ELEMENT(SUB_ELEMENT), location(location) {}
    void Write(MODEL_FILE& out) const override;

    std::uint16_t location;
};

class QV_SHIFT_RESOURCE : public QV_ELEMENT {
public:
    QV_SHIFT_RESOURCE(std::uint16_t resource, const char* text) : QV_ELEMENT(SUB_ELEMENT), resource(resource), text(text) {}
    void Write(MODEL_FILE& out) const override;

    std::uint16_t resource;
    CString text;
};

class QV_SHIFT : public QV_ELEMENT {
public:
    QV_SHIFT() : QV_ELEMENT(SHIFT) {}

    void Write(MODEL_FILE& file) const override;

    void AddFile(std::uint16_t fileIndex, const char* text) { files.Add(new QV_SHIFT_FILE(fileIndex, text)); }
    void AddLocation(std::uint16_t location) { locations.Add(new QV_SHIFT_LOCATION(location)); }
    void AddResource(std::uint16_t resource, const char* text) { resources.Add(new QV_SHIFT_RESOURCE(resource, text)); }
    void SetPriorities(const char* first, const char* second, const char* third, const char* fourth);
    // At least one file, and at least one location or resource.
    bool IsUsed() const { return files.GetCount() > 0 && (locations.GetCount() > 0 || resources.GetCount() > 0); }

    ELEM_LIST<QV_SHIFT_FILE> files;
    ELEM_LIST<QV_SHIFT_LOCATION> locations;
    ELEM_LIST<QV_SHIFT_RESOURCE> resources;
    CString priorities[4];
};
