/*
 * Checks ExportFilter, the settings object that holds one on/off flag per exchange section part
 * together with path, file type, import and update. A table of member function pointers ties each
 * flag to its getter, its setter and the two tests of its section, and the tests loop over that
 * table instead of naming every method. Filters are built fully set or fully clear and then
 * changed in one place, so a wrongly wired method shows up as a second difference. File type
 * refusals arrive as thrown TSInfoException pointers, which a helper turns into text.
 */
#include "exchange/export_filter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "exchange/sinfo_exception.h"

namespace {

using Getter = int (ExportFilter::*)() const;
using Setter = void (ExportFilter::*)(int);

// Binds a flag to the methods that should act on it. The index in flag is used with the generic
// Get, the pointers with the named methods, so the two ways of access can be compared.
struct FlagAccess {
    ExportFilter::Flag flag;
    Getter get;
    Setter set;
    Getter allSetOfSection;
    Getter anySetOfSection;
};

// One row for each flag, grouped by section. A new flag needs a row here, since the loops below
// cover just what the table lists; the last two pointers must name the section the flag counts in.
const FlagAccess kFlags[] = {
    {ExportFilter::ActivityGeneral, &ExportFilter::GetActivityGeneral, &ExportFilter::SetActivityGeneral, &ExportFilter::AllSetActivity, &ExportFilter::AnySetActivity},
    {ExportFilter::ActivityBatching, &ExportFilter::GetActivityBatching, &ExportFilter::SetActivityBatching, &ExportFilter::AllSetActivity, &ExportFilter::AnySetActivity},
    {ExportFilter::ActivityActionLogic, &ExportFilter::GetActivityActionLogic, &ExportFilter::SetActivityActionLogic, &ExportFilter::AllSetActivity, &ExportFilter::AnySetActivity},
    {ExportFilter::ActivityCost, &ExportFilter::GetActivityCost, &ExportFilter::SetActivityCost, &ExportFilter::AllSetActivity, &ExportFilter::AnySetActivity},
    {ExportFilter::ActivityShift, &ExportFilter::GetActivityShift, &ExportFilter::SetActivityShift, &ExportFilter::AllSetActivity, &ExportFilter::AnySetActivity},
    {ExportFilter::ActivitySubmodel, &ExportFilter::GetActivitySubmodel, &ExportFilter::SetActivitySubmodel, &ExportFilter::AllSetActivity, &ExportFilter::AnySetActivity},
    {ExportFilter::EntityGeneral, &ExportFilter::GetEntityGeneral, &ExportFilter::SetEntityGeneral, &ExportFilter::AllSetEntity, &ExportFilter::AnySetEntity},
    {ExportFilter::EntityCost, &ExportFilter::GetEntityCost, &ExportFilter::SetEntityCost, &ExportFilter::AllSetEntity, &ExportFilter::AnySetEntity},
    {ExportFilter::ResourceGeneral, &ExportFilter::GetResourceGeneral, &ExportFilter::SetResourceGeneral, &ExportFilter::AllSetResource, &ExportFilter::AnySetResource},
    {ExportFilter::ResourceAvailability, &ExportFilter::GetResourceAvailability, &ExportFilter::SetResourceAvailability, &ExportFilter::AllSetResource, &ExportFilter::AnySetResource},
    {ExportFilter::ResourceCost, &ExportFilter::GetResourceCost, &ExportFilter::SetResourceCost, &ExportFilter::AllSetResource, &ExportFilter::AnySetResource},
    {ExportFilter::ResourceShift, &ExportFilter::GetResourceShift, &ExportFilter::SetResourceShift, &ExportFilter::AllSetResource, &ExportFilter::AnySetResource},
    {ExportFilter::StorageGeneral, &ExportFilter::GetStorageGeneral, &ExportFilter::SetStorageGeneral, &ExportFilter::AllSetStorage, &ExportFilter::AnySetStorage},
    {ExportFilter::StorageActionLogic, &ExportFilter::GetStorageActionLogic, &ExportFilter::SetStorageActionLogic, &ExportFilter::AllSetStorage, &ExportFilter::AnySetStorage},
    {ExportFilter::ArrivalGeneral, &ExportFilter::GetArrivalGeneral, &ExportFilter::SetArrivalGeneral, &ExportFilter::AllSetArrival, &ExportFilter::AnySetArrival},
    {ExportFilter::ArrivalActionLogic, &ExportFilter::GetArrivalActionLogic, &ExportFilter::SetArrivalActionLogic, &ExportFilter::AllSetArrival, &ExportFilter::AnySetArrival},
    {ExportFilter::ArrivalName, &ExportFilter::GetArrivalName, &ExportFilter::SetArrivalName, &ExportFilter::AllSetArrival, &ExportFilter::AnySetArrival},
    {ExportFilter::RoutingGeneral, &ExportFilter::GetRoutingGeneral, &ExportFilter::SetRoutingGeneral, &ExportFilter::AllSetRouting, &ExportFilter::AnySetRouting},
    {ExportFilter::RoutingCost, &ExportFilter::GetRoutingCost, &ExportFilter::SetRoutingCost, &ExportFilter::AllSetRouting, &ExportFilter::AnySetRouting},
    {ExportFilter::RoutingActionLogic, &ExportFilter::GetRoutingActionLogic, &ExportFilter::SetRoutingActionLogic, &ExportFilter::AllSetRouting, &ExportFilter::AnySetRouting},
    {ExportFilter::RoutingName, &ExportFilter::GetRoutingName, &ExportFilter::SetRoutingName, &ExportFilter::AllSetRouting, &ExportFilter::AnySetRouting},
};

TEST(ExportFilter, StartsWithTheConstructorsValues) {
    ExportFilter filter(1);
    EXPECT_TRUE(filter.AllSet());
    EXPECT_EQ(filter.GetImport(), 0);
    EXPECT_EQ(filter.GetUpdate(), 1);
    EXPECT_STREQ(filter.GetPath(), "");
    EXPECT_EQ(filter.GetFileType(), 0);
    // ASSERT ends the test if the table has another size, because entries 0 and 1 are read right
    // after.
    ASSERT_EQ(filter.GetFileTypeCount(), 2);
    EXPECT_STREQ(filter.GetFileTypeEntry(0).name, "MS Excel 5.0");
    EXPECT_STREQ(filter.GetFileTypeEntry(0).extension, "xls");
    EXPECT_STREQ(filter.GetFileTypeEntry(0).filter, "Excel Files (*.xls)|*.xls|");
    EXPECT_STREQ(filter.GetFileTypeEntry(1).name, "MS Access");
    EXPECT_STREQ(filter.GetFileTypeEntry(1).extension, "mdb");
    EXPECT_STREQ(filter.GetFileTypeEntry(1).filter, "Access Files (*.mdb)|*.mdb|");

    ExportFilter cleared(0);
    EXPECT_FALSE(cleared.AllSet());
    // AllSet() being false would already hold with one flag clear, so each section is also asked
    // whether any flag of it is set.
    for (const FlagAccess& f : kFlags) EXPECT_FALSE((cleared.*f.anySetOfSection)()) << f.flag;
}

// Each getter and setter reaches its own flag, and the section tests see exactly their flags.
TEST(ExportFilter, EveryFlagIsItsOwnAndCountsInItsSection) {
    for (const FlagAccess& f : kFlags) {
        // A new filter for each flag keeps exactly one flag clear; a reused one would gather
        // cleared flags from earlier rounds.
        ExportFilter filter(1);
        (filter.*f.set)(0);
        for (const FlagAccess& other : kFlags) {
            // Reads back all flags after clearing one. A setter wired to a neighbour fails twice,
            // once for the flag that stayed 1 and once for the neighbour that became 0.
            EXPECT_EQ(filter.Get(other.flag), other.flag == f.flag ? 0 : 1) << "cleared " << f.flag << ", read " << other.flag;
            EXPECT_EQ((filter.*other.get)(), filter.Get(other.flag));
        }
        EXPECT_FALSE((filter.*f.allSetOfSection)()) << f.flag;
        EXPECT_FALSE(filter.AllSet()) << f.flag;

        // The opposite case: one flag set in an otherwise clear filter, which is enough for its
        // section's "any" test.
        ExportFilter single(0);
        (single.*f.set)(1);
        EXPECT_TRUE((single.*f.anySetOfSection)()) << f.flag;
        int sections = 0;
        // Adds up the answers of the six section tests. The sum is 1 only if a single section
        // reacts, and this relies on the tests returning 1 rather than some other nonzero value
        // for true.
        for (Getter any : {&ExportFilter::AnySetActivity, &ExportFilter::AnySetEntity, &ExportFilter::AnySetResource,
                           &ExportFilter::AnySetStorage, &ExportFilter::AnySetArrival, &ExportFilter::AnySetRouting}) {
            sections += (single.*any)();
        }
        EXPECT_EQ(sections, 1) << f.flag;
    }
}

TEST(ExportFilter, SectionWideSetters) {
    ExportFilter filter(1);
    filter.SetActivityCost(0);
    EXPECT_FALSE(filter.AllSetActivity());
    EXPECT_TRUE(filter.AnySetActivity());
    EXPECT_FALSE(filter.AllSet());
    // Cost was the only flag cleared, so setting its section again makes the whole filter full.
    filter.SetAllActivity(1);
    EXPECT_TRUE(filter.AllSet());

    // Clearing one section must leave the other five full, which the combined check below
    // confirms.
    filter.SetAllRouting(0);
    EXPECT_FALSE(filter.AnySetRouting());
    EXPECT_TRUE(filter.AllSetActivity() && filter.AllSetEntity() && filter.AllSetResource() && filter.AllSetStorage() &&
                filter.AllSetArrival());
    filter.SetAll(0);
    for (const FlagAccess& f : kFlags) EXPECT_EQ(filter.Get(f.flag), 0);
    // Starts from a clear filter, so a setter that reached beyond the entity section would show in
    // the resource flags.
    filter.SetAllEntity(1);
    EXPECT_TRUE(filter.AllSetEntity());
    EXPECT_FALSE(filter.AnySetResource());
}

// Runs the call and gives back the text of its refusal, or an empty string if nothing was thrown.
// The caller passes the filter in and keeps it, so its state after the refusal can still be
// checked.
std::string RefusalOf(const std::function<void(ExportFilter&)>& call, ExportFilter& filter) {
    try {
        call(filter);
    } catch (TSInfoException* refused) {
        // The exception is thrown as a pointer, so the catcher has to delete it; the text is
        // copied into the returned string before the owner goes out of scope.
        std::unique_ptr<TSInfoException> owned(refused);
        return refused->GetText().str();
    }
    return "";
}

// Automation hands the file type in unchecked: an index naming no file type is refused with a
// text that says so, and the type stays.
TEST(ExportFilter, AFileTypeOutsideTheTableIsRefused) {
    ExportFilter filter(1);
    filter.SetFileType(1);
    EXPECT_EQ(filter.GetFileType(), 1);
    // The valid indexes are 0 and 1, so -1 and 2 are the values just outside on either side.
    for (int bad : {-1, 2, 3, 4, 1000}) {
        // Puts a known valid type back first, so the later check for 1 proves that this refused
        // call changed nothing.
        filter.SetFileType(1);
        const std::string text = RefusalOf([bad](ExportFilter& f) { f.SetFileType(bad); }, filter);
        EXPECT_EQ(text, "File type " + std::to_string(bad) + " is not an exchange file type (0 MS Excel 5.0, 1 MS Access).");
        EXPECT_EQ(filter.GetFileType(), 1);
        // Reading a table entry is refused for the same indexes; only the presence of a text is
        // checked here, not its wording.
        EXPECT_FALSE(RefusalOf([bad](ExportFilter& f) { f.GetFileTypeEntry(bad); }, filter).empty());
    }
    // Index 0 is accepted after the refusals, so a refused call does not leave the filter stuck.
    filter.SetFileType(0);
    EXPECT_EQ(filter.GetFileType(), 0);
}

TEST(ExportFilter, KeepsPathImportAndUpdate) {
    ExportFilter filter(1);
    filter.SetPath("C:\\Data\\plant.xls");
    // Both values are the opposite of what the constructor gives (import 0, update 1), so a setter
    // without effect would be noticed.
    filter.SetImport(1);
    filter.SetUpdate(0);
    EXPECT_STREQ(filter.GetPath(), "C:\\Data\\plant.xls");
    EXPECT_EQ(filter.GetImport(), 1);
    EXPECT_EQ(filter.GetUpdate(), 0);
}

}  // namespace
