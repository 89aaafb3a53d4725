/*
 * Checks how a member name of an automation item leads to a field of its chart symbol, and how
 * that field is written, read and explained. A test finds an ItemKind, then an ItemField by member
 * name, passes a FieldValue to WriteField and compares the result with ReadField or with the
 * symbol's own member. Texts, numbers, times and attach methods travel in FieldValue::text, while
 * flags, ids and the create-before choice travel in FieldValue::number. A write that is not stored
 * must leave the symbol as it was, and RefusalText then says what the member takes.
 */
#include "automation/item_fields.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/class_table.h"
#include "chart/chart.h"
#include "chart/symbol_kinds.h"

namespace tv::automation {
namespace {

// The kinds a member's type in the class table allows.
bool FitsType(const std::string& type, FieldKind kind) {
    // Times and attach methods are strings to a caller as well, so three field kinds share this
    // type and the check cannot tell them apart.
    if (type == "BSTR") return kind == FieldKind::kText || kind == FieldKind::kTime || kind == FieldKind::kAttachMethod;
    if (type == "VARIANT") return kind == FieldKind::kNumber;
    if (type == "long") return kind == FieldKind::kFlag || kind == FieldKind::kCreateBefore || kind == FieldKind::kId;
    // A type not listed above fits no kind, so a property with a new type fails the test until it
    // gets a line here.
    return false;
}

// Walks from the class table to the fields, so a property added to a class without a field of a
// fitting kind is reported by name.
TEST(ItemFieldsTest, EveryItemPropertyOfTheClassTableHasAFieldOfItsType) {
    for (const ItemKind& kind : ItemKinds()) {
        const ClassInfo* info = FindClass(kind.coclass);
        // Has to stop the test on null, because the loop below reads the members through this
        // pointer.
        ASSERT_NE(info, nullptr) << kind.coclass;
        std::size_t properties = 0;
        for (const MemberInfo& m : info->members) {
            if (m.kind == MemberKind::kMethod) {
                // A method has no field, so it is skipped before the counter goes up. Ping is the
                // one method an item class may have, and its kind must then supply a ping text.
                EXPECT_STREQ(m.name, "Ping") << kind.coclass;
                EXPECT_NE(kind.pingText, nullptr) << kind.coclass;
                continue;
            }
            ++properties;
            const ItemField* field = FindField(kind, m.name);
            ASSERT_NE(field, nullptr) << kind.coclass << "." << m.name;
            EXPECT_TRUE(FitsType(m.type, field->kind)) << kind.coclass << "." << m.name;
            // Compares two conditions, so it fails both ways: for an id field behind a writable
            // property, and for a get-only property whose field is not the id.
            EXPECT_EQ(field->kind == FieldKind::kId, m.kind == MemberKind::kGet) << kind.coclass << "." << m.name;
        }
        // The loop has shown that the properties have fields. Equal counts then show that no field
        // is left over without a property, given that names do not repeat.
        EXPECT_EQ(kind.fields.size(), properties) << kind.coclass;
    }
    // Pins the number of kinds, since the loop above would also pass on an empty or shortened
    // list.
    EXPECT_EQ(ItemKinds().size(), 13u);
}

// Takes each field of each kind through one write and one read, with a value chosen by field kind.
TEST(ItemFieldsTest, EveryFieldWritesItsSymbolAndReadsBackWhatItStored) {
    for (const ItemKind& kind : ItemKinds()) {
        // The id 41 is what the id field has to give back further down.
        std::unique_ptr<SYMBOL> symbol = NewSymbolOfType(kind.type, 41);
        ASSERT_NE(symbol, nullptr) << kind.coclass;
        for (const ItemField& field : kind.fields) {
            // Serves as the failure label and also as the value put into text and number fields. A
            // kNumber field therefore has to accept text that is no number, such as a class name,
            // a dot and a member name.
            const std::string where = std::string(kind.coclass) + "." + field.member;
            FieldValue value;
            switch (field.kind) {
                case FieldKind::kText:
                case FieldKind::kNumber: value.text = CString(where.c_str()); break;
                case FieldKind::kTime: value.text = "7 SEC"; break;
                case FieldKind::kAttachMethod: value.text = "creator"; break;
                // A flag takes 7 as it is, while the create-before field below gets 1 because it
                // refuses values other than 0 and 1.
                case FieldKind::kFlag: value.number = 7; break;
                case FieldKind::kCreateBefore: value.number = 1; break;
                case FieldKind::kId:
                    // The id can be read but not written: the put is refused and the read still
                    // gives the 41 from the construction.
                    EXPECT_EQ(WriteField(*symbol, field, value), WriteResult::kRefused) << where;
                    EXPECT_EQ(ReadField(*symbol, field, 1).number, 41) << where;
                    // Goes on with the next field of the loop, so the checks for a stored value
                    // below are not run after this refusal.
                    continue;
            }
            ASSERT_EQ(WriteField(*symbol, field, value), WriteResult::kStored) << where;
            FieldValue back = ReadField(*symbol, field, GENERAL_OPTIONS::MODEL_MINUTES);
            switch (field.kind) {
                // Reading converts to the model's time unit by adding a factor to the text. With a
                // model in minutes "7 SEC" becomes "7/60", an expression and not a computed
                // number.
                case FieldKind::kTime: EXPECT_EQ(back.text, CString("7/60")) << where; break;
                // The method is matched without regard to case and read back in its fixed
                // spelling, so "creator" returns as "CREATOR".
                case FieldKind::kAttachMethod: EXPECT_EQ(back.text, CString("CREATOR")) << where; break;
                case FieldKind::kFlag:
                case FieldKind::kCreateBefore: EXPECT_EQ(back.number, value.number) << where; break;
                default: EXPECT_EQ(back.text, value.text) << where; break;
            }
        }
        // A symbol of another kind gives no field to any member but id.
        std::unique_ptr<SYMBOL> other(new STORAGE_NODE(42));
        for (const ItemField& field : kind.fields) {
            // The id is left out because its write is refused on a symbol of the right kind too,
            // which would prove nothing here.
            if (field.kind == FieldKind::kId) continue;
            FieldValue value;
            // This text is a readable time, so a time field can refuse it just because of the
            // symbol. An attach method could not read it, yet kRefused is expected there and not
            // kUnreadable: the symbol's kind is checked before the text.
            value.text = "1 MIN";
            EXPECT_EQ(WriteField(*other, field, value), WriteResult::kRefused) << kind.coclass << "." << field.member;
        }
    }
}

// Looks at the symbol's members directly, because a read through the same field would not notice a
// field tied to the wrong member.
TEST(ItemFieldsTest, FieldsReachTheSymbolsOwnMembers) {
    ACTIVITY_NODE activity(5);
    const ItemKind& kind = *FindItemKind("Activity");
    FieldValue five;
    five.text = "5";
    ASSERT_EQ(WriteField(activity, *FindField(kind, "Capacity"), five), WriteResult::kStored);
    EXPECT_EQ(activity.capacity, CString("5"));
    // The queue capacity still has its starting value, so the put reached capacity and not its
    // neighbour.
    EXPECT_EQ(activity.inputQueueCap, CString("999"));
    FieldValue hours;
    hours.text = "2.5 hr";
    ASSERT_EQ(WriteField(activity, *FindField(kind, "Time"), hours), WriteResult::kStored);
    EXPECT_EQ(activity.activityTime.value, CString("2.5"));
    EXPECT_EQ(activity.activityTime.unit, TIME_UNIT::HR);
    // The factors are appended and not worked out. Hours become minutes with "*60", and a model in
    // hours adds "/60" to that, so 2.5 hours read as "2.5*60/60", which still equals 2.5.
    EXPECT_EQ(ReadField(activity, *FindField(kind, "Time"), GENERAL_OPTIONS::MODEL_MINUTES).text, CString("2.5*60"));
    EXPECT_EQ(ReadField(activity, *FindField(kind, "Time"), GENERAL_OPTIONS::MODEL_HOURS).text, CString("2.5*60/60"));

    ENTITY_NODE entity(6);
    FieldValue seven;
    seven.number = 7;  // no range check
    ASSERT_EQ(WriteField(entity, *FindField(*FindItemKind("Entity"), "DoStatistics"), seven), WriteResult::kStored);
    EXPECT_EQ(entity.statistics, 7);

    CREATE_RTG create(7);
    // Shows that the name starts empty, so the "Copy" found below can come from the put alone.
    EXPECT_EQ(create.newName, CString(""));
    FieldValue name;
    name.text = "Copy";
    ASSERT_EQ(WriteField(create, *FindField(*FindItemKind("CreateRouting"), "CreatedEntityName"), name), WriteResult::kStored);
    EXPECT_EQ(create.newName, CString("Copy"));

    GET_FREE_RES conn(8);
    FieldValue three;
    three.text = "3";
    ASSERT_EQ(WriteField(conn, *FindField(*FindItemKind("GetAndFreeResourceConnection"), "Quantity"), three),
              WriteResult::kStored);
    EXPECT_EQ(conn.quantity, CString("3"));
}

// Stored and changed are separate answers: putting the value a field already has is kStored with
// changed false.
TEST(ItemFieldsTest, AWriteSaysWhetherItChangedTheStoredValue) {
    ACTIVITY_NODE activity(1);
    ATTACH_RTG attach(2);
    CREATE_RTG create(3);
    // A row fills text or number, whichever its field uses, and leaves the other one empty or 0.
    struct Case {
        SYMBOL* symbol;
        const char* coclass;
        const char* member;
        const char* text;
        std::int32_t number;
        WriteResult result;
        bool changed;
    };
    // The rows run in order on the same three symbols, so they must not be reordered. Capacity
    // starts at "1", the first "4" changes it and the second "4" does not. For CapacityStats the 0
    // in number counts: the first put clears a flag that was set, the second finds it clear.
    const Case cases[] = {
        {&activity, "Activity", "Capacity", "1", 0, WriteResult::kStored, false},  // the default
        {&activity, "Activity", "Capacity", "4", 0, WriteResult::kStored, true},
        {&activity, "Activity", "Capacity", "4", 0, WriteResult::kStored, false},
        {&activity, "Activity", "Time", "1 min", 0, WriteResult::kStored, false},
        {&activity, "Activity", "Time", "1 hr", 0, WriteResult::kStored, true},
        {&activity, "Activity", "Time", "2", 0, WriteResult::kUnreadable, false},
        {&activity, "Activity", "CapacityStats", "", 0, WriteResult::kStored, true},
        {&activity, "Activity", "CapacityStats", "", 0, WriteResult::kStored, false},
        {&attach, "AttachRouting", "AttachMethod", "ANY", 0, WriteResult::kStored, false},  // the default
        {&attach, "AttachRouting", "AttachMethod", "creator", 0, WriteResult::kStored, true},
        {&attach, "AttachRouting", "AttachMethod", "nobody", 0, WriteResult::kUnreadable, false},
        {&create, "CreateRouting", "CreateBeforeActivity", "", 1, WriteResult::kStored, true},
        {&create, "CreateRouting", "CreateBeforeActivity", "", 2, WriteResult::kRefused, false},
    };
    for (const Case& c : cases) {
        FieldValue value;
        value.text = c.text;
        value.number = c.number;
        // Starts as the opposite of what is expected, so a WriteField that leaves the flag unset
        // fails the row.
        bool changed = !c.changed;
        EXPECT_EQ(WriteField(*c.symbol, *FindField(*FindItemKind(c.coclass), c.member), value, &changed), c.result)
            << c.member << " " << c.text;
        EXPECT_EQ(changed, c.changed) << c.member << " " << c.text << " " << c.number;
    }
}

TEST(ItemFieldsTest, UnreadableTimesAndAttachMethodsKeepTheFieldAsItWas) {
    ATTACH_RTG attach(1);
    const ItemKind& kind = *FindItemKind("AttachRouting");
    FieldValue value;
    value.text = "any";
    ASSERT_EQ(WriteField(attach, *FindField(kind, "AttachMethod"), value), WriteResult::kStored);
    EXPECT_EQ(ReadField(attach, *FindField(kind, "AttachMethod"), 1).text, CString("ANY"));
    value.text = "nobody";
    // The text names no attach method, so the write reports kUnreadable and the "ANY" stored
    // before stays.
    EXPECT_EQ(WriteField(attach, *FindField(kind, "AttachMethod"), value), WriteResult::kUnreadable);
    EXPECT_EQ(ReadField(attach, *FindField(kind, "AttachMethod"), 1).text, CString("ANY"));

    value.text = "30";
    // A bare number is no time because the unit word is required, so the move time keeps its
    // starting value "1".
    EXPECT_EQ(WriteField(attach, *FindField(kind, "MoveTime"), value), WriteResult::kUnreadable);
    EXPECT_EQ(attach.moveTime.value, CString("1"));
    value.text = "30 SEC";
    ASSERT_EQ(WriteField(attach, *FindField(kind, "MoveTime"), value), WriteResult::kStored);
    EXPECT_EQ(ReadField(attach, *FindField(kind, "MoveTime"), GENERAL_OPTIONS::MODEL_MINUTES).text, CString("30/60"));
}

TEST(ItemFieldsTest, AValueAPutCannotStoreLeavesTheFieldAndIsRefusedWithWhatTheMemberTakes) {
    ACTIVITY_NODE activity(1);
    PERIODIC_ARV periodic(2);
    ATTACH_RTG attach(3);
    // Gives the fields known contents, so the checks after the loop can tell a kept value from a
    // replaced or reset one.
    activity.activityTime = TIME_UNIT(CString("2.5"), TIME_UNIT::HR);
    periodic.repeatEvery = TIME_UNIT(CString("15"), TIME_UNIT::MIN);
    attach.attachTo = 1;
    struct Case {
        SYMBOL* symbol;
        const char* coclass;
        const char* member;
        const char* text;
        const char* takes;
    };
    // The wording RefusalText uses for a time field, shared by the five time rows. The space
    // inside the quotes counts, which is why "7MIN" is refused.
    const char* const time = "a value followed by \" MIN\", \" SEC\" or \" HR\"";
    const Case cases[] = {
        {&activity, "Activity", "Time", "7", time},
        {&activity, "Activity", "Time", "7MIN", time},
        {&activity, "Activity", "Time", "", time},
        {&activity, "Activity", "Time", "5", time},  // a number arrives as its text
        {&periodic, "PeriodicArrival", "RepeatEvery", "15 days", time},
        {&attach, "AttachRouting", "AttachMethod", "bogus", "\"ANY\" or \"CREATOR\""},
        {&attach, "AttachRouting", "AttachMethod", "1", "\"ANY\" or \"CREATOR\""},
    };
    for (const Case& c : cases) {
        const ItemKind& kind = *FindItemKind(c.coclass);
        const ItemField& field = *FindField(kind, c.member);
        // Taken anew for each row and compared as converted text, for example "2.5*60" for the
        // activity's 2.5 hours.
        const CString before = ReadField(*c.symbol, field, GENERAL_OPTIONS::MODEL_MINUTES).text;
        FieldValue value;
        value.text = c.text;
        bool changed = true;
        // Accepts either way of not storing, because this test is about the kept value and the
        // message.
        EXPECT_NE(WriteField(*c.symbol, field, value, &changed), WriteResult::kStored) << c.member << " " << c.text;
        EXPECT_FALSE(changed) << c.member << " " << c.text;
        EXPECT_EQ(ReadField(*c.symbol, field, GENERAL_OPTIONS::MODEL_MINUTES).text, before) << c.member << " " << c.text;
        // The message is built from the field and the value alone. For the first row it reads:
        // Time takes a value followed by " MIN", " SEC" or " HR", not "7"; it keeps the value it
        // had.
        EXPECT_EQ(RefusalText(field, value), CString(c.member) + " takes " + c.takes + ", not \"" + c.text +
                                                 "\"; it keeps the value it had.");
    }
    // The loop compared converted text, so the stored value and unit are checked here on their
    // own.
    EXPECT_EQ(activity.activityTime.value, CString("2.5"));
    EXPECT_EQ(activity.activityTime.unit, TIME_UNIT::HR);
    EXPECT_EQ(periodic.repeatEvery.value, CString("15"));
    EXPECT_EQ(attach.attachTo, 1);

    FieldValue two;
    two.number = 2;
    // For a field that travels as a number the message quotes the number, 2, and not the empty
    // text.
    EXPECT_EQ(RefusalText(*FindField(*FindItemKind("CreateRouting"), "CreateBeforeActivity"), two),
              CString("CreateBeforeActivity takes 0 or 1, not \"2\"; it keeps the value it had."));
}

TEST(ItemFieldsTest, CreateBeforeActivityStoresZeroOrOneAndRefusesTheRest) {
    CREATE_RTG create(1);
    const ItemField& field = *FindField(*FindItemKind("CreateRouting"), "CreateBeforeActivity");
    FieldValue value;
    value.number = 1;
    ASSERT_EQ(WriteField(create, field, value), WriteResult::kStored);
    EXPECT_EQ(create.beforeAfter, 1);
    EXPECT_EQ(ReadField(create, field, 1).number, 1);
    value.number = 2;
    EXPECT_EQ(WriteField(create, field, value), WriteResult::kRefused);
    // The refused 2 was neither stored nor cut to the allowed range: the 1 from before is still
    // there.
    EXPECT_EQ(create.beforeAfter, 1);
    value.number = 0;
    ASSERT_EQ(WriteField(create, field, value), WriteResult::kStored);
    EXPECT_EQ(ReadField(create, field, 1).number, 0);
    create.beforeAfter = 5;  // what another writer may have left
    // Reading maps a stored 5 to 0, so a caller still gets one of the two values the member takes.
    EXPECT_EQ(ReadField(create, field, 1).number, 0);
}

// Storing a share is a plain write. The two routings start at 60 + 40 = 100 and end at 40 + 40 =
// 80, since WriteField does not rebalance the routings that share a source node, unlike a change
// of kind.
TEST(ItemFieldsTest, APercentPutLeavesTheOtherRoutingsOutOfTheNodeAlone) {
    DBChart chart("C:\\Charts\\plant.flo", 0);
    auto* node = new ACTIVITY_NODE(1);
    auto* first = new PERCENT_RTG(2);
    auto* second = new PERCENT_RTG(3);
    chart.AddSymbol(node);
    chart.AddSymbol(first);
    chart.AddSymbol(second);
    // The common source node 1 makes the two routings share one split, so a rebalancing write
    // would show up in the second.
    first->SetSource(1);
    second->SetSource(1);
    first->percentage = "60";
    second->percentage = "40";
    FieldValue value;
    value.text = "40";
    ASSERT_EQ(WriteField(*first, *FindField(*FindItemKind("PercentageRouting"), "Percent"), value), WriteResult::kStored);
    EXPECT_EQ(first->percentage, CString("40"));
    EXPECT_EQ(second->percentage, CString("40"));
}

}  // namespace
}  // namespace tv::automation
