// QV_ROUTING: where an entity goes after its process, along which path and by which rule.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "foundation/plist.h"
#include "modelgen/model/elem_parts.h"
#include "modelgen/model/mlogic.h"
#include "modelgen/model/qv_element.h"

class QV_ROUTING : public QV_ELEMENT {
public:
    // Destination 0: the entity leaves the model. The points are copied.
    QV_ROUTING(std::uint16_t destination, const PLIST<LPOINT>& points, std::uint16_t rule);

    void Write(MODEL_FILE& file) const override;
    // Its logic and points.
    void PrefetchParts(int depth) const final;
    bool FreedWithArena() const final { return madeInArena; }

    void SetNewBlock() { newBlock = 1; }
    void SetMoveLogicFlag() { moveLogicFlag = 1; }
    void SetCondition(const char* text) { condition = text; }
    void SetProbability(double value) { probability = value; }
    MLOGIC& GetLogic() { return logic; }

    MLOGIC logic;
    std::uint16_t destination;
    ELEM_POINTS path;
    std::uint16_t rule;
    ELEM_TEXT quantity = "1";
    double probability = 0.0;
    std::uint8_t moveLogicFlag = 0;
    std::uint8_t newBlock = 0;
    ELEM_TEXT condition;
};
