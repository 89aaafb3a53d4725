/*
 * Adds the scoreboard's variables to the model and, unless it is hidden, lays out borders, heads
 * and value cells as a grid. Build counts the entities that qualify, fixes the column limit and
 * the origins, and then has AddStatistic make one block of variables per statistic. BuildGraphics
 * follows with the frames and labels, using the same origins and column count, so heads and cells
 * line up. Numbers are taken from the model's variable count while adding, so the order of the Add
 * calls is part of the result.
 */
#include "modelgen/translate/scoreboard.h"

#include "modelgen/model/model.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_location_graphic.h"
#include "modelgen/model/qv_variable.h"

namespace {
// Cells and labels share this grid: four rows of 20 make the 80 units that the inner border
// encloses with its height of 90.
constexpr std::int32_t kCellWidth = 80;
constexpr std::int32_t kCellHeight = 20;
constexpr std::int32_t kGrey = 12632256;  // RGB 192, 192, 192
constexpr std::int32_t kWhite = 16777215;
constexpr std::int32_t kBlack = 0;

// A location of its own that carries one framed text.
void AddFramedText(MODEL* model, const CString& name, const LPOINT& position, const char* text, std::int32_t width,
                   std::int32_t height, std::uint16_t textStyle, std::int32_t colour, std::uint8_t frameByte) {
    QV_LOCATION* location = new QV_LOCATION(name, "1", 1, 1);
    model->Add(location);
    QV_TEXT_LG* graphic = new QV_TEXT_LG(position, text, static_cast<std::uint16_t>(width),
                                         static_cast<std::uint16_t>(height), textStyle);
    location->AddGraphic(graphic);
    graphic->frame.Set(colour, kBlack, frameByte, 1);
}
}  // namespace

// Keeps a reference to the entity list, which must outlive this object. The origins are
// placeholders until Build sets them.
SCOREBOARD::SCOREBOARD(MODEL* model, const RLIST<QV_ENTITY>& entities, const char* unitName)
    : model(model), entities(entities), origin(0, 0), cellOrigin(0, 0), unitName(unitName) {}

bool SCOREBOARD::IsScoreboardEntity(const QV_ENTITY& entity) { return entity.builtIn == 0 && entity.statistics > 1; }

// The members set here are read by AddStatistic and BuildGraphics, so they must be assigned before
// the first of those calls.
void SCOREBOARD::Build(const LPOINT& tableOrigin, int hide, unsigned int maximumColumns) {
    unsigned int count = 0;
    for (std::uint32_t i = 0; i < entities.GetCount(); ++i) {
        if (IsScoreboardEntity(*entities.GetAt(i))) ++count;
    }
    // Limits the drawn columns only; entities past the limit still get their variables.
    columns = count < maximumColumns ? count : maximumColumns;
    hidden = hide;
    origin = tableOrigin;
    // Leaves room for the row heads, which start at x + 5 and are 120 wide, so they end exactly at
    // x + 125. The column heads span y + 8 to y + 28, above the cells at y + 35.
    cellOrigin = LPOINT(origin.x + 125, origin.y + 35);

    // The last argument is the screen row and must match the order of kRowHeads in BuildGraphics.
    AddStatistic("Qty_Processed", 2, 0);
    AddStatistic("Avg_Cycle_Time", 4, 1);
    AddStatistic("Avg_VA_Time", 4, 2);
    AddStatistic("Avg_Cost", 4, 3);
    if (!hidden) BuildGraphics();

    // Letter case is ignored, and a unit other than hrs or days gives "0".
    const char* units = unitName.CompareNoCase("hrs") == 0 ? "1" : unitName.CompareNoCase("days") == 0 ? "2" : "0";
    model->Add(new QV_VARIABLE("_Scoreboard_Time_Units", 2, 1, units));
    for (std::uint32_t i = 0; i < entities.GetCount(); ++i) {
        const QV_ENTITY* entity = entities.GetAt(i);
        if (IsScoreboardEntity(*entity)) model->Add(new QV_VARIABLE("_EntStats_" + entity->name, 2, 1, "1"));
    }
}

// The header holds its own variable number, so the variable of entity n is that number + n.
void SCOREBOARD::AddStatistic(const char* name, std::uint16_t type, int row) {
    CString number;
    // The count is read before the header is added, hence the + 1.
    number.Format("%u", static_cast<unsigned int>(model->GetCount(QV_ELEMENT::VARIABLE) + 1));
    model->Add(new QV_VARIABLE(name, type, 1, number));
    unsigned int column = 0;
    for (std::uint32_t i = 0; i < entities.GetCount(); ++i) {
        const QV_ENTITY* entity = entities.GetAt(i);
        QV_VARIABLE* variable = new QV_VARIABLE(CString(name) + "_" + entity->name, type, 2, "");
        model->Add(variable);
        // The variable is made before this test on purpose of numbering: leaving out an entity
        // would shift the numbers of those after it. Skipped entities take no column.
        if (!IsScoreboardEntity(*entity)) continue;
        if (!hidden && column < columns) {
            variable->SetDisplay(LPOINT(cellOrigin.x + kCellWidth * static_cast<std::int32_t>(column),
                                        cellOrigin.y + kCellHeight * row),
                                 kCellWidth, kCellHeight);
        }
        ++column;
    }
}

void SCOREBOARD::BuildGraphics() {
    const std::int32_t wide = kCellWidth * static_cast<std::int32_t>(columns);
    AddFramedText(model, "_Outer_Border", origin, "", wide + 140, 130, 1, kGrey, 3);
    AddFramedText(model, "_Inner_Border", LPOINT(cellOrigin.x - 5, cellOrigin.y - 6), "", wide + 10, 90, 1, kWhite, 4);
    unsigned int heads = 0;
    // Walks the entities in the same order and by the same test as AddStatistic, so head k stands
    // over column k.
    for (std::uint32_t i = 0; i < entities.GetCount() && heads < columns; ++i) {
        const QV_ENTITY* entity = entities.GetAt(i);
        if (!IsScoreboardEntity(*entity)) continue;
        AddLabel(entity->name, LPOINT(cellOrigin.x + kCellWidth * static_cast<std::int32_t>(heads), origin.y + 8),
                 kCellWidth, 3);
        ++heads;
    }
    static const char* const kRowHeads[] = {"Qty Processed", "Cycle Time (%s)", "VA Time (%s)", "Cost per Unit"};
    for (int s = 0; s < 4; ++s) {
        CString text;
        // The unit is passed for every head; those without %s ignore the extra argument.
        text.Format(kRowHeads[s], unitName.c_str());
        AddLabel(text, LPOINT(origin.x + 5, cellOrigin.y + kCellHeight * s), 120, 1);
    }
}

void SCOREBOARD::AddLabel(const CString& text, const LPOINT& position, std::uint16_t width, std::uint16_t textStyle) {
    AddFramedText(model, text + "_Label", position, text, width, kCellHeight, textStyle, kGrey, 1);
}
