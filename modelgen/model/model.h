// MODEL: the simulator model of one generation: its general element and one list of elements
// per element type, written as the model file in type order.
#pragma once

#include <cstdint>

#include "modelgen/model/elem_list.h"
#include "modelgen/model/qv_element.h"
#include "platform/cstring.h"

class QV_GENERAL;

class MODEL {
public:
    // The file is chartPath + ".MOD". Starts the type counters and empties the register of used
    // names, so a generation sees only its own names.
    MODEL(const char* chartPath, std::int32_t header);
    MODEL(const MODEL&) = delete;
    MODEL& operator=(const MODEL&) = delete;
    virtual ~MODEL();

    // The model takes the element over and appends it to its type's list. An element whose type
    // has no list (a sub-element) is deleted and refused with xModelWrite. Inline: the call was
    // a fair part of adding an element.
    void Add(QV_ELEMENT* element) {
        if (element) ListFor(element, "Add").Add(element);
    }
    // The same, but the element goes to the front of its list.
    void AddFirst(QV_ELEMENT* element);

    // True when an element of that type's list has the name, letter case aside.
    bool NameExists(const char* name, int typeId) const;

    // Deletes the general element held before and holds this one.
    void SetGeneral(QV_GENERAL* element);
    // The general element; xModelWrite "General Options are undefined!" when none is set.
    QV_GENERAL* GetGeneral() const;

    std::uint32_t GetCount(int typeId) const;
    const ELEM_LIST<QV_ELEMENT>& GetList(int typeId) const;

    // Writes the model file; the file on disk is replaced only when the whole model is written.
    // Failures are thrown (xModelWrite, or the xMODEL met on the way) and not reported here.
    void Write() const;
    // The file's bytes, gathered in file.
    void WriteTo(MODEL_FILE& file) const;

    CString path;
    std::int32_t header;
    QV_GENERAL* general = nullptr;
    ELEM_LIST<QV_ELEMENT> lists[QV_ELEMENT::kTypeCount];

private:
    // Inline: the model takes its elements by the ten thousand.
    ELEM_LIST<QV_ELEMENT>& ListFor(QV_ELEMENT* element, const char* operation) {
        const auto typeId = static_cast<std::uint32_t>(element->type);
        if (typeId >= QV_ELEMENT::kTypeCount) RefuseElement(element, operation);
        return lists[typeId];
    }
    // Deletes an element whose type has no list and refuses it with xModelWrite.
    [[noreturn]] static void RefuseElement(QV_ELEMENT* element, const char* operation);
};

// The header value of the simulator's model files: the file begins with "eMEA".
inline constexpr std::int32_t kModelFileHeader = 0x41454D65;
