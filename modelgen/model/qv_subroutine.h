// QV_SUBROUTINE: a subroutine of the model with its parameters and body; QV_PARAM is one
// parameter, written inside its subroutine's record.
#pragma once

#include <cstdint>

#include "modelgen/model/elem_list.h"
#include "modelgen/model/mlogic.h"
#include "modelgen/model/qv_element.h"

class QV_PARAM : public QV_ELEMENT {
public:
    QV_PARAM(const char* name, std::uint16_t dataType) : QV_ELEMENT(SUB_ELEMENT), name(name), dataType(dataType) {}

    void Write(MODEL_FILE& file) const override;

    CString name;  // not registered: parameters are local to their subroutine
    std::uint16_t dataType;
};

class QV_SUBROUTINE : public QV_ELEMENT {
public:
    // An empty name becomes Subroutine<n>.
    QV_SUBROUTINE(const char* name, std::uint16_t returnType);

    void Write(MODEL_FILE& file) const override;

    MLOGIC& GetLogic() { return logic; }
    void AddParam(QV_PARAM* param) { params.Add(param); }

    CString name;
    MLOGIC logic;
    ELEM_LIST<QV_PARAM> params;
    std::uint16_t returnType;
};
