/*
 * Tests that a model keeps its elements in one list per type and writes them byte for byte as a
 * .MOD file. The fixture fixes the window colour, gives each test a folder of its own and records
 * message boxes. A test makes a MODEL, sets the general element, adds others and writes. The
 * result is compared with bytes composed by hand or with the records the elements write on their
 * own. A write without a general element fails, failures arrive as xModelWrite, and an earlier
 * file must survive them.
 */
#include "modelgen/model/model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/qv_general.h"
#include "modelgen/model/qv_graphic.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_macro.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_view.h"
#include "modelgen/model/tests/le_bytes.h"
#include "modelgen/model/window_colour.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"

namespace {

// SetUp puts this colour in force and GeneralRecord expects it, so the general record has the same
// bytes whatever the desktop's own window colour is.
constexpr std::uint32_t kColour = 0x00C0D0E0;

// An element of any type id, counting its deletion.
class StrayElement : public QV_ELEMENT {
public:
    // The cast lets ids outside the enumeration, such as -1 and 1000, reach the model.
    StrayElement(int typeId, int* deletions) : QV_ELEMENT(static_cast<ELEMENT_TYPE>(typeId)), deletions(deletions) {}
    ~StrayElement() override { ++*deletions; }

private:
    int* deletions;
};

// An element whose type has no list is deleted and refused, at either end; the lists stay as they were.
TEST(ModelLists, AnElementWithoutAListIsDeletedAndRefused) {
    MODEL model("C:\\charts\\plant", kModelFileHeader);
    int deletions = 0;
    int expected = 0;
    // The ids lie just below the range, just past it, at the id of parts that belong inside other
    // elements, and far outside. The braces turn the enumerators into int, since the list needs
    // one type.
    for (int typeId : {-1, int{QV_ELEMENT::kTypeCount}, int{QV_ELEMENT::SUB_ELEMENT}, 1000}) {
        for (bool first : {false, true}) {
            auto* stray = new StrayElement(typeId, &deletions);
            try {
                if (first) model.AddFirst(stray);
                else model.Add(stray);
                ADD_FAILURE() << "type " << typeId << " was taken";
            } catch (const xModelWrite& e) {
                EXPECT_NE(e.text.Find("has no list"), -1) << e.text.c_str();
                EXPECT_NE(e.text.Find(first ? "AddFirst" : "Add"), -1) << e.text.c_str();
            }
            // The count must rise by exactly one for each refusal, reaching 8 after four ids at
            // two ends.
            EXPECT_EQ(deletions, ++expected) << "type " << typeId;
        }
    }
    // One element with a valid id follows the refusals, so the loop below must find 1 under MACRO
    // and 0 elsewhere; a refused element left in a list would show up here.
    model.Add(new StrayElement(QV_ELEMENT::MACRO, &deletions));
    for (int typeId = 0; typeId < QV_ELEMENT::kTypeCount; ++typeId) {
        EXPECT_EQ(model.GetCount(typeId), typeId == QV_ELEMENT::MACRO ? 1u : 0u) << typeId;
    }
}

class ModelWrite : public ::testing::Test {
protected:
    void SetUp() override {
        colour.emplace(kColour);
        // The path has no extension: the model appends ".MOD", which is why the helpers below use
        // plant.MOD.
        chart = folder.Path("plant");
    }
    void TearDown() override {
        colour.reset();
    }

    // Makes a new element at each call, because the model that receives it takes it over. It is
    // static so that the captureless lambdas of the failure cases can call it.
    static QV_GENERAL* General() {
        auto* general = new QV_GENERAL("Opts", "8*60", "WarmupTime", "3", 1, 2, 1, "lib.glb", "C:\\charts\\");
        general->initLogic << "X = 1";
        return general;
    }

    // The general record above, field by field.
    static LeBytes GeneralRecord() {
        // The strings do not follow the constructor's order: "lib.glb" comes before "3", and the
        // folder given last is not in the record at all.
        return LeBytes()
            .str("Opts").u16(0).str("8*60").str("WarmupTime").zeros(8).str("lib.glb").str("3")
            .u16(0).u16(1).u16(4).u16(2).u8(0).u8(0).u8(0).zeros(4).u16(1).i32(kColour).u16(10).u16(0)
            .logic({"X = 1"}).logic({}).u16(1).u16(15).i32(0).i32(255).f64(0.01).f64(2.0).u8(0)
            .zeros(20).u8(0).u8(0).u8(0x80).u8(0x3F).u16(0).u16(0);
    }

    static LeBytes Header() { return LeBytes().u8(0x65).u8(0x4D).u8(0x45).u8(0x41).zeros(16); }

    void WriteOldModel() { folder.Write("plant.MOD", "old model"); }
    std::string Written() const { return folder.Read("plant.MOD"); }

    TempFolder folder;
    std::string chart;
    std::optional<FixedWindowColour> colour;
    RecordingServices services;
    // Declared after the services it installs, so it is destroyed before them.
    tv::ScopedSeam<AppServices> installed{services};
};

TEST_F(ModelWrite, GeneralOnlyModelIsHeaderGeneralAndTwentyTwoEmptySections) {
    MODEL model(chart.c_str(), kModelFileHeader);
    EXPECT_EQ(model.path, (chart + ".MOD").c_str());
    model.SetGeneral(General());
    model.Write();
    LeBytes expected = Header().append(GeneralRecord());
    // A section without elements is still written, as a 16-bit count of 0, so the 22 sections add
    // 44 bytes.
    for (int section = 1; section <= 22; ++section) expected.u16(0);
    EXPECT_EQ(Written(), expected.data);
    EXPECT_TRUE(services.boxes.empty());
}

TEST_F(ModelWrite, SectionsFollowTypeOrderAndElementsTheirAddingOrder) {
    MODEL model(chart.c_str(), kModelFileHeader);
    model.SetGeneral(General());
    // The elements go in against the order of their sections, 22, then 13, then 1, so the order in
    // the file can only come from the type ids. AddFirst puts M1 ahead of M2, which was added
    // earlier.
    model.Add(new QV_VIEW("V", 1, 2, 3, 4));
    model.Add(new QV_LOCATION("L", "1", 5, 6));
    model.Add(new QV_MACRO("M2", "", ""));
    model.AddFirst(new QV_MACRO("M1", "", ""));
    model.Write();

    LeBytes expected = Header().append(GeneralRecord());
    for (int section = 1; section <= 22; ++section) {
        if (section == 1) {
            expected.u16(2).str("M1").logic({""}).u16(0).str("M2").logic({""}).u16(0);  // an empty text is one empty line
        } else if (section == 13) {
            expected.u16(1).str("L").zeros(8).u16(0).u16(0).str("1").u16(0).u16(0).u16(1).u16(6).u16(1).u16(1).u16(5)
                .u16(1).u16(0);
        } else if (section == 22) {
            expected.u16(1).str("V").i32(1).i32(2).i32(3).i32(4);
        } else {
            expected.u16(0);
        }
    }
    EXPECT_EQ(Written(), expected.data);
}

// A failed write reaches the caller once, as an exception, and leaves the old model in place.
TEST_F(ModelWrite, FailuresAreThrownUnreportedAndKeepTheOldFile) {
    struct FailureCase {
        const char* what;
        // Fills the model before the write. A plain function pointer is enough because the lambdas
        // capture nothing.
        void (*build)(MODEL&);
        const char* textPart;
    };
    const FailureCase cases[] = {
        {"no general element", [](MODEL&) {}, "General Options are undefined!"},
        {"a second general element",
         [](MODEL& m) {
             m.SetGeneral(General());
             m.Add(General());
             m.Add(General());
         },
         "General information defined more than once"},
        {"a name too long for its field",
         [](MODEL& m) {
             m.SetGeneral(General());
             m.Add(new QV_LOCATION("Dock", "1", 0, 0));
             // The 70000 characters are the capacity, not the name, so the message can still quote
             // 'Gate'. It counts elements from 1, which makes Gate element 2.
             m.Add(new QV_LOCATION("Gate", CString(std::string(70000, '9')), 0, 0));
         },
         "Section: locations, element 2 'Gate'"},
        {"more elements than a section can count",
         [](MODEL& m) {
             m.SetGeneral(General());
             // The loop includes 0xFFFF and so adds 65536 views, one more than a 16-bit count can
             // hold. They can share the empty name because views are not refused as duplicates.
             for (int i = 0; i <= 0xFFFF; ++i) m.Add(new QV_VIEW("", 0, 0, 1, 1));
         },
         "65536 elements in one section: at most 65535 fit.\nSection: views"},
    };
    for (const auto& c : cases) {
        WriteOldModel();
        MODEL model(chart.c_str(), kModelFileHeader);
        // Runs outside the try block: the failure has to come from Write, not from adding the
        // elements.
        c.build(model);
        try {
            model.Write();
            ADD_FAILURE() << c.what << ": written";
        } catch (const xModelWrite& e) {
            EXPECT_NE(e.text.Find(c.textPart), -1) << c.what << ": " << e.text.c_str();
        }
        EXPECT_EQ(Written(), "old model") << c.what;
    }
    EXPECT_TRUE(services.boxes.empty()) << "the caller reports the failure, not the model";
}

TEST_F(ModelWrite, AFileThatCannotBeOpenedIsAWriteErrorNamingThePath) {
    const std::string missing = folder.Path("no-such-folder\\plant");
    MODEL model(missing.c_str(), kModelFileHeader);
    model.SetGeneral(General());
    try {
        model.Write();
        FAIL();
    } catch (const xModelWrite& e) {
        // The message must quote the full path with the extension the model appended.
        EXPECT_NE(e.text.Find((missing + ".MOD").c_str()), -1) << e.text.c_str();
    }
}

TEST_F(ModelWrite, SubElementsAndUnknownTypesHaveNoList) {
    MODEL model(chart.c_str(), kModelFileHeader);
    // The model deletes a part it refuses, as it does any element without a list, so nothing is
    // left to free here.
    EXPECT_THROW(model.Add(new QV_GRAPHIC(1, 2, 3)), xModelWrite);
    EXPECT_THROW(model.AddFirst(new QV_GRAPHIC(1, 2, 3)), xModelWrite);
    // The sections have ids 1 to 22, so 23 is the first id past them. A known type without
    // elements gives 0 instead of an exception, as the next line shows.
    EXPECT_THROW(model.GetCount(23), xModelWrite);
    EXPECT_EQ(model.GetCount(QV_ELEMENT::LOCATION), 0u);
    model.SetGeneral(General());
    model.SetGeneral(General());  // the first one is deleted
    EXPECT_EQ(model.GetGeneral()->text, "Opts");
}

// The write looks a few elements ahead of the one it writes: sections that end at every
// distance it looks, of elements with and without parts, heap and arena, still give each
// element's own record once, in order.
TEST_F(ModelWrite, SectionsOfEveryShortLengthWriteEachRecordOnce) {
    for (const bool inArena : {false, true}) {
        for (std::uint32_t length = 1; length <= 7; ++length) {
            std::optional<tv::RunArena> arena;
            // The arena is made before the model and declared ahead of it, so it outlives the
            // model and the elements in it.
            if (inArena) arena.emplace();
            MODEL model(chart.c_str(), kModelFileHeader);
            model.SetGeneral(General());
            for (std::uint32_t i = 0; i < length; ++i) {
                auto* location = new QV_LOCATION(("L" + std::to_string(i)).c_str(), "1", 1, 1);
                // Of the indexes 0 to 6, 0 and 6 get both graphics, 2 and 4 only the counter, 3
                // only the entity spot, and 1 and 5 none.
                if (i % 2 == 0) location->AddGraphic(new QV_COUNTER_LG(LPOINT(10 * i, 20)));
                if (i % 3 == 0) location->AddGraphic(new QV_ENTITY_SPOT_LG(LPOINT(5, 5 * i)));
                model.Add(location);
                auto* process = new QV_PROCESS(i % 2, static_cast<std::uint16_t>(i + 1));
                if (i % 2 == 1) process->logic << "WAIT " << static_cast<int>(i) << kLineMarker << "USE Clerk";
                // Gives 0, 1, 2, 3, 0, 1, 2 routings for indexes 0 to 6. Routing r has r bends,
                // and the one with r equal to 1 has no logic.
                for (std::uint32_t r = 0; r < i % 4; ++r) {
                    PLIST<LPOINT> bends;
                    for (std::uint32_t b = 0; b < r; ++b) bends.AddCopy(LPOINT(b, r));
                    auto* routing = new QV_ROUTING(static_cast<std::uint16_t>(r + 1), bends, 1);
                    if (r != 1) routing->GetLogic() << "MOVE FOR " << static_cast<int>(r);
                    process->AddRouting(routing);
                }
                model.Add(process);
            }
            std::string expected = Header().append(GeneralRecord()).data;
            for (int typeId = 1; typeId < QV_ELEMENT::kTypeCount; ++typeId) {
                const ELEM_LIST<QV_ELEMENT>& list = model.GetList(typeId);
                expected += LeBytes().u16(list.GetCount()).data;
                for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
                    // Each element is written alone into a file of its own, where it has no
                    // neighbours to look ahead to. These records, joined behind their section
                    // counts, are what the whole write must equal.
                    MODEL_FILE record;
                    list.GetAt(i)->Write(record);
                    expected += record.Bytes();
                }
            }
            MODEL_FILE file;
            model.WriteTo(file);
            EXPECT_EQ(file.Bytes(), expected) << length << (inArena ? " in an arena" : "");
        }
    }
}

}  // namespace
