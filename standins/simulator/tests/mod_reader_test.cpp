/*
 * Checks the model reader against bytes that the model writer has just produced, so that both
 * sides must agree on the format. One builder assembles a model in memory and returns its
 * serialized bytes; the tests parse those bytes, render them as a summary, or damage them first
 * and expect a read error. Each test that needs the bytes builds them anew, so no state passes
 * between tests. The expected names, counts and texts repeat values set in the builder, so a
 * change there usually needs a matching change in the assertions.
 */
#include "standins/simulator/mod_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/geometry.h"
#include "modelgen/model/model.h"
#include "modelgen/model/qv_array.h"
#include "modelgen/model/qv_arrival.h"
#include "modelgen/model/qv_arrival_cycles.h"
#include "modelgen/model/qv_attribute.h"
#include "modelgen/model/qv_background_graphic.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_ext_file.h"
#include "modelgen/model/qv_general.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_macro.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_resource.h"
#include "modelgen/model/qv_scenario.h"
#include "modelgen/model/qv_shift.h"
#include "modelgen/model/qv_subroutine.h"
#include "modelgen/model/qv_variable.h"
#include "modelgen/model/qv_view.h"
#include "modelgen/model/window_colour.h"

namespace {

// A model with every element kind and every graphic, written by the model writer.
std::string FullModelBytes() {
    // As a named local this lives until the function returns, so it is still in place when the
    // model is written at the end.
    FixedWindowColour white(0x00FFFFFFu);
    MODEL model("C:\\charts\\full", kModelFileHeader);
    auto* general = new QV_GENERAL("Options", "8*60", "WarmupTime", "2", 1, 0, 1, "lib.glb", "C:\\charts\\");
    general->initLogic << "Ent_Statistics[Order] = 1";
    model.SetGeneral(general);
    model.Add(new QV_MACRO("Speed", "10", "How fast?"));
    model.Add(new QV_ARRAY("Table", 4, 2));
    auto* sub = new QV_SUBROUTINE("Pick", 2);
    sub->GetLogic() << "Return a";
    sub->AddParam(new QV_PARAM("a", 2));
    model.Add(sub);
    model.Add(new QV_EXT_FILE(1, "Week", "week.sft", ""));
    // Two variables cover both forms: this one is given a display position and size, the next one
    // has none.
    auto* shown = new QV_VARIABLE("Total", 2, 1, "0");
    shown->SetDisplay(LPOINT(5, 5), 40, 20);
    model.Add(shown);
    model.Add(new QV_VARIABLE("Plain", 4, 0, "1.5"));
    model.Add(new QV_ATTRIBUTE("Age", 0, 4));
    auto* cycles = new QV_ARRIVAL_CYCLES("");
    cycles->AddEntry("8:00", "50");
    model.Add(cycles);
    auto* entity = new QV_ENTITY("Order", 2, 0);
    entity->AddGraphic(new QV_GRAPHIC(1, 50, 50));
    model.Add(entity);
    auto* dock = new QV_LOCATION("Dock", "INF", 1, 0);
    dock->AddGraphic(new QV_COUNTER_LG(LPOINT(0, 0)));
    dock->AddGraphic(new QV_ENTITY_SPOT_LG(LPOINT(10, 10)));
    auto* label = new QV_TEXT_LG(LPOINT(0, 30), "Dock", 40, 12, 1);
    label->frame.Set(0, 0xFFFFFF, 0, 1);
    dock->AddGraphic(label);
    model.Add(dock);
    model.Add(new QV_LOCATION("", "1", 0, 0));
    auto* arrival = new QV_ARRIVAL("Order", 1, 1, "E(5)", "INF", "1", "0");
    arrival->logic << "Age = 0";
    model.Add(arrival);
    auto* clerk = new QV_RESOURCE("Clerk", "2", LPOINT(1, 1));
    clerk->AddDowntime(new QV_CLOCKDT("8 hr", "Wait 30", "4 hr", "99"));
    clerk->AddGraphic(new QV_GRAPHIC(2, 30, 30));
    clerk->AddPoint(LPOINT(3, 3));
    model.Add(clerk);
    auto* process = new QV_PROCESS(1, 1);
    process->logic << "Wait N(5, 1)";
    // The first routing carries a path point and a logic line; the second has an empty path and no
    // logic, so the reader meets both shapes.
    PLIST<LPOINT> path;
    path.AddCopy(LPOINT(1, 2));
    auto* routing = new QV_ROUTING(2, path, 1);
    routing->GetLogic() << "Move For 1";
    process->AddRouting(routing);
    auto* second = new QV_ROUTING(0, PLIST<LPOINT>(), 8);
    // Opens a new block, which is why the test expects block 2 for this routing and block 1 for
    // the one before it.
    second->SetNewBlock();
    process->AddRouting(second);
    model.Add(process);
    model.Add(new QV_BG_STANDARD(3, 0, 1, 0, 1, 0xFFFFFF, 0, LPOINT(0, 0), LPOINT(9, 9)));
    // The count of 2 has to match the length of the array passed after it; the reader then names
    // the element "polyline of 2 points".
    model.Add(new QV_BG_POLY(8, 0, 1, 0, 0, 0, -2, 2, new LPOINT[2]{LPOINT(0, 0), LPOINT(5, 5)}));
    model.Add(new QV_BG_TEXT(tv::TextFont(), "Title", LRECT(0, 0, 50, 10), 0, 0));
    // Added last but placed first, so the bitmap is expected ahead of the rectangle, polyline and
    // text in section 18.
    model.AddFirst(new QV_BACKGROUND_GRAPHIC(13, "bg1.bmp", LRECT(0, 0, 20, 20)));
    auto* shift = new QV_SHIFT;
    shift->AddFile(1, "");
    shift->AddLocation(1);
    model.Add(shift);
    model.Add(new QV_SCENARIO("Busy", {"20"}, true, 1));
    model.Add(new QV_VIEW("All", 0, 0, 800, 600));
    MODEL_FILE file;
    model.WriteTo(file);
    return std::string(file.Bytes());
}

// Section numbers start at 1 and the vector at 0, so type 13 reads index 12. A type of 0 wraps to
// a huge index, and at() throws instead of reading out of bounds.
std::vector<std::string> Names(const modreader::Model& model, int typeId) {
    std::vector<std::string> names;
    for (const auto& element : model.sections.at(static_cast<std::size_t>(typeId - 1)).elements)
        names.push_back(element.name);
    return names;
}

TEST(ModReader, AModelOfEveryKindReadsBackWhole) {
    const modreader::Model model = modreader::ReadModel(FullModelBytes());
    EXPECT_EQ(model.header, modreader::kModelHeader);
    EXPECT_EQ(model.general.text, "Options");
    EXPECT_EQ(model.general.warmupName, "WarmupTime");
    EXPECT_TRUE(model.general.showAnimation);
    EXPECT_EQ(model.general.initLogic, std::vector<std::string>{"Ent_Statistics[Order] = 1"});
    // A fatal check, since the lookups below depend on the section count.
    ASSERT_EQ(model.sections.size(), 22u);

    using V = std::vector<std::string>;
    EXPECT_EQ(Names(model, 1), V{"Speed"});
    EXPECT_EQ(Names(model, 3), V{"Table"});
    EXPECT_EQ(Names(model, 4), V{"Pick"});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Names(model, 7), (V{"Total", "Plain"}));
    // The attribute was added as "Age", yet the expected name is a numbered one.
    EXPECT_EQ(Names(model, 10), V{"Attribute1"});
    EXPECT_EQ(Names(model, 12), V{"Order"});
    EXPECT_EQ(Names(model, 13), (V{"Dock", "Location1"}));
    EXPECT_EQ(Names(model, 16), V{"Clerk"});
    EXPECT_EQ(Names(model, 18), (V{"bitmap bg1.bmp", "rectangle", "polyline of 2 points", "text 'Title'"}));
    EXPECT_EQ(Names(model, 21), V{"Busy"});
    EXPECT_EQ(Names(model, 22), V{"All"});

    // Direct indexing is zero-based, so at(13) is section 14, and at(16) below is section 17.
    const auto& arrival = model.sections.at(13).elements.at(0);
    ASSERT_EQ(arrival.logic.size(), 1u);
    // The builder adds only "Age = 0"; the line with the entity's name is expected in front of it.
    EXPECT_EQ(arrival.logic[0].lines, (V{"Name = Order", "Age = 0"}));
    const auto& process = model.sections.at(16).elements.at(0);
    ASSERT_EQ(process.logic.size(), 3u);
    // The first routing's logic shows up twice: here among the process's logic blocks and again in
    // its own routing record below.
    EXPECT_EQ(process.logic[1].lines, V{"Move For 1"});
    // Each routing with its destination, rule and the block its mark opened.
    ASSERT_EQ(process.routings.size(), 2u);
    EXPECT_EQ(process.routings[0].destination, 2);
    EXPECT_EQ(process.routings[0].rule, 1);
    EXPECT_EQ(process.routings[0].block, 1);
    EXPECT_EQ(process.routings[0].lines, V{"Move For 1"});
    EXPECT_EQ(process.routings[1].destination, 0);
    EXPECT_EQ(process.routings[1].rule, 8);
    EXPECT_EQ(process.routings[1].block, 2);
}

TEST(ModReader, SummaryListsSectionsNamesAndLogic) {
    const std::string summary = modreader::Summary(modreader::ReadModel(FullModelBytes()));
    // Each fragment is searched for separately, so their order is not checked. The line break
    // after "Dock" and "Location1" makes the name end its line. "routing 1 to 2 in block 1:"
    // combines the routing's position, its destination and its block.
    for (const char* part : {"Section 13 locations: 2", "  Dock\n", "  Location1\n", "| Wait N(5, 1)", "| Name = Order",
                             "initialization logic:", "| Ent_Statistics[Order] = 1", "routing 1 to 2 in block 1:",
                             "Section 18 background graphics: 4"}) {
        EXPECT_NE(summary.find(part), std::string::npos) << part << "\n" << summary;
    }
}

// Every damage is refused with an error that says what and where, never read past the end.
TEST(ModReader, RefusesDamagedFilesWithAClearError) {
    const std::string whole = FullModelBytes();
    // Offset at which the general element starts. Its first two bytes are a text length, so
    // setting both to 0xFF claims 65535 bytes, whichever byte order is used.
    const std::size_t general = 20;
    struct DamageCase {
        const char* what;
        std::function<std::string()> damage;
        const char* messagePart;
    };
    // Each lambda builds a new string and leaves the intact bytes alone, so the cases do not
    // affect one another. The extra zero byte is made with a count because a "\0" literal would
    // append nothing.
    const std::vector<DamageCase> cases = {
        {"empty file", [] { return std::string(); }, "header"},
        {"wrong header", [&] { std::string b = whole; b[0] = 'X'; return b; }, "does not begin with the model header"},
        {"cut inside the general element", [&] { return whole.substr(0, general + 10); }, "general element"},
        {"cut in the last section", [&] { return whole.substr(0, whole.size() - 3); }, "section 22 (views)"},
        {"bytes after the last section", [&] { return whole + std::string(1, '\0'); }, "1 bytes follow the last section"},
        {"string longer than the file",
         [&] { std::string b = whole; b[general] = '\xFF'; b[general + 1] = '\xFF'; return b; }, "text says 65535"},
    };
    for (const auto& c : cases) {
        try {
            modreader::ReadModel(c.damage());
            // Reached only when the damaged bytes were accepted. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << c.what << ": read";
        } catch (const modreader::ReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.what << ": " << e.what();
        }
    }

    // Any cut anywhere is refused.
    for (std::size_t size = 0; size < whole.size(); size += 7) {
        EXPECT_THROW(modreader::ReadModel(whole.substr(0, size)), modreader::ReadError) << "cut at " << size;
    }
}

// A file that cannot be opened must raise the same error type as damaged content, so a caller can
// handle both with one catch.
TEST(ModReader, AMissingFileIsAReadError) {
    EXPECT_THROW(modreader::ReadModelFile(::testing::TempDir() + "no-such-model.MOD"), modreader::ReadError);
}

}  // namespace
