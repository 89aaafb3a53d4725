/*
 * Checks how shift files assigned to locations and resources become shift and file elements of a
 * model. Each test makes its assignments first and then calls AddShiftsToModel, which writes the
 * elements; the fixture reads them back as plain values. Assignments that agree in file and
 * setting end up in one shift, and those without a file go to a default for their kind. The last
 * test covers ownership after the hand-over.
 */
#include "modelgen/translate/shifts.h"

#include <gtest/gtest.h>

#include "modelgen/model/qv_ext_file.h"
#include "modelgen/translate/tests/model_under_test.h"

namespace {

// A shift reduced to values, so that expected shifts can be written as literals and compared as a
// list.
struct ShiftView {
    std::uint16_t file;
    std::vector<int> locations;
    std::vector<int> resources;
    std::vector<std::string> priorities;

    bool operator==(const ShiftView& other) const {
        return file == other.file && locations == other.locations && resources == other.resources &&
               priorities == other.priorities;
    }
};

// Lets a failed comparison print the shifts readably. The first priority is enough to tell the two
// sets apart (200 or 99), but the list must not be empty.
std::ostream& operator<<(std::ostream& out, const ShiftView& shift) {
    out << "file " << shift.file << " locations";
    for (int l : shift.locations) out << ' ' << l;
    out << " resources";
    for (int r : shift.resources) out << ' ' << r;
    return out << " priorities " << shift.priorities[0];
}

// The priorities of a shift whose setting is not zero; 7 gives the same as 1.
const std::vector<std::string> kInterrupting{"200", "100", "200", "100"};
// The priorities of a shift whose setting is 0.
const std::vector<std::string> kFinishing{"99", "100", "99", "100"};

class Shifts : public ::testing::Test {
protected:
    // Keeps the model's order of shifts, and within a shift the order of the assignments, so the
    // expectations check both.
    std::vector<ShiftView> ShiftsInModel() {
        std::vector<ShiftView> result;
        for (QV_SHIFT* shift : run.List<QV_SHIFT>(QV_ELEMENT::SHIFT)) {
            ShiftView view{shift->files.GetAt(0)->file, {}, {}, {}};
            EXPECT_EQ(shift->files.GetCount(), 1u);
            for (std::uint32_t i = 0; i < shift->locations.GetCount(); ++i) view.locations.push_back(shift->locations.GetAt(i)->location);
            for (std::uint32_t i = 0; i < shift->resources.GetCount(); ++i) view.resources.push_back(shift->resources.GetAt(i)->resource);
            for (const CString& text : shift->priorities) view.priorities.push_back(text.c_str());
            result.push_back(view);
        }
        return result;
    }

    std::vector<std::string> FilesInModel() {
        std::vector<std::string> result;
        for (QV_EXT_FILE* file : run.List<QV_EXT_FILE>(QV_ELEMENT::EXT_FILE)) {
            EXPECT_EQ(file->kind, 5);
            // The index after "#" is the number by which a shift refers to its file.
            result.push_back(std::string(file->name.c_str()) + "=" + file->fileName.c_str() + "#" + std::to_string(file->index));
        }
        return result;
    }

    ModelUnderTest run;
    // Declared after run, so it is built on a live model and destroyed before it.
    SHIFT_ASSG shifts{&run.model};
};

TEST_F(Shifts, SameFileAndSettingShareOneShiftOtherSettingGetsItsOwn) {
    shifts.AssignLocation("day.sft", 0, 3);
    shifts.AssignLocation("day.sft", 0, 5);
    shifts.AssignLocation("day.sft", 1, 7);
    shifts.AssignResource("day.sft", 1, 2);
    shifts.AddShiftsToModel();
    EXPECT_EQ(FilesInModel(), (std::vector<std::string>{"Shift_1=day.sft#1"}));
    // Both shifts refer to file 1. Location 7 and resource 2 share the second because locations
    // and resources are not kept apart when file and setting agree.
    EXPECT_EQ(ShiftsInModel(), (std::vector<ShiftView>{{1, {3, 5}, {}, kFinishing}, {1, {7}, {2}, kInterrupting}}));
}

TEST_F(Shifts, PathsDifferingInLetterCaseAreTwoFiles) {
    shifts.AssignLocation("Day.sft", 0, 1);
    shifts.AssignResource("day.sft", 0, 1);
    shifts.AssignLocation("night.sft", 0, 2);
    shifts.AddShiftsToModel();
    // Files are numbered by first appearance, whether a location or a resource brought them in.
    EXPECT_EQ(FilesInModel(), (std::vector<std::string>{"Shift_1=Day.sft#1", "Shift_2=day.sft#2", "Shift_3=night.sft#3"}));
    EXPECT_EQ(ShiftsInModel(),
              (std::vector<ShiftView>{{1, {1}, {}, kFinishing}, {2, {}, {1}, kFinishing}, {3, {2}, {}, kFinishing}}));
}

TEST_F(Shifts, NodesWithoutAFileJoinTheDefaultOfTheirKindWithTheDefaultsSetting) {
    shifts.SetDefaultShiftFiles("act.sft", 7, "res.sft", 0);
    shifts.AssignLocation("", 0, 4);  // own setting differs from the default's
    shifts.AssignResource("", 1, 6);
    shifts.AssignLocation("act.sft", 0, 9);  // named explicitly: its own shift over the same file
    shifts.AddShiftsToModel();
    // The activity default and the explicit assignment both name act.sft, yet it is listed once
    // and both shifts point to file 1.
    EXPECT_EQ(FilesInModel(), (std::vector<std::string>{"Shift_1=act.sft#1", "Shift_2=res.sft#2"}));
    // Explicit shifts first, then the activity default, then the resource default.
    EXPECT_EQ(ShiftsInModel(), (std::vector<ShiftView>{{1, {9}, {}, kFinishing}, {1, {4}, {}, kInterrupting},
                                                        {2, {}, {6}, kFinishing}}));
}

TEST_F(Shifts, UnusedDefaultGivesItsFileButNoShiftAndNoDefaultGivesNothing) {
    shifts.SetDefaultShiftFiles("act.sft", 0, "", 1);
    // The resource default is an empty name, so this resource ends up in no shift.
    shifts.AssignResource("", 0, 1);
    shifts.AddShiftsToModel();
    EXPECT_EQ(FilesInModel(), (std::vector<std::string>{"Shift_1=act.sft#1"}));
    EXPECT_TRUE(ShiftsInModel().empty());
}

// Shifts handed over belong to the model; the rest go with the assignment, whichever dies first.
TEST(ShiftsLifetime, AssignmentOutlivingItsModelTouchesNoShiftOfIt) {
    // Both objects are on the heap so that the test can choose which one dies first.
    auto* run = new ModelUnderTest;
    auto* shifts = new SHIFT_ASSG(&run->model);
    shifts->SetDefaultShiftFiles("act.sft", 0, "res.sft", 0);
    shifts->AssignLocation("a.sft", 0, 1);
    shifts->AddShiftsToModel();
    shifts->AddShiftsToModel();  // a second hand-over adds nothing twice
    // Only a.sft has a user; the two defaults have none and add no shift.
    EXPECT_EQ(run->model.GetCount(QV_ELEMENT::SHIFT), 1u);
    // The model goes first and takes the handed-over shift with it. Nothing is expected after
    // this: a second deletion of that shift would show up as a crash or a sanitizer report.
    delete run;
    delete shifts;
}

}  // namespace
