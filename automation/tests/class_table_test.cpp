/*
 * Pins the automation class table, and the texts generated from it, to fixed values. The
 * ClassTableTest cases check the rows themselves: unique identifiers, script order, member ids and
 * the presence of the collection classes. The TypeLibrarySourceTest cases check what is built from
 * the rows, namely the IDL and the registry and resource scripts, and the patching of type flags
 * into a library image. A deliberate change to a pinned id, name or script number has to be made
 * in the expected values here as well.
 */
#include "automation/class_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "automation/symbol_collections.h"
#include "automation/type_library_source.h"

namespace tv::automation {
namespace {

TEST(ClassTableTest, ThirtyOneClassesInTheTypeLibraryAndTenOnlyRegistered) {
    int typed = 0, registeredOnly = 0;
    // Inserting into a set gives false in second for a repeat, so one pass over the rows checks
    // both the form and the uniqueness of the identifiers.
    std::set<std::string> clsids, iids, progIds, names;
    std::set<std::uint32_t> scripts;
    for (const ClassInfo& c : Classes()) {
        GuidFields guid;
        EXPECT_TRUE(ParseGuid(c.clsid, guid)) << c.coclass;
        EXPECT_TRUE(clsids.insert(c.clsid).second) << c.coclass;
        EXPECT_TRUE(progIds.insert(c.progId).second) << c.coclass;
        EXPECT_TRUE(names.insert(c.coclass).second) << c.coclass;
        EXPECT_TRUE(scripts.insert(c.script).second) << c.coclass;
        // A null interfaceName marks a class that is registered only; such a row must have no
        // implementing class and no members, and must not be creatable.
        if (c.interfaceName) {
            ++typed;
            EXPECT_TRUE(ParseGuid(c.iid, guid)) << c.coclass;
            EXPECT_TRUE(iids.insert(c.iid).second) << c.coclass;
            EXPECT_FALSE(c.members.empty()) << c.coclass;
        } else {
            ++registeredOnly;
            EXPECT_EQ(c.implClass, nullptr);
            EXPECT_FALSE(c.creatable);
            EXPECT_TRUE(c.members.empty());
        }
        // Every ProgID is the class name twice joined by a point, but the two top classes'.
        const std::string name = c.coclass;
        if (name == "Application") EXPECT_STREQ(c.progId, "Tallyvorence.Application");
        else if (name == "Charts") EXPECT_STREQ(c.progId, "Tallyvorence.Application.Charts");
        else EXPECT_EQ(std::string(c.progId), name + "." + name);
    }
    EXPECT_EQ(typed, 31);
    EXPECT_EQ(registeredOnly, 10);
    // The event interface is described by Events() and not by a class row, so its two ids are
    // compared with the collected ones here.
    EXPECT_FALSE(iids.count(Events().dualIid) || iids.count(Events().dispIid));
}

TEST(ClassTableTest, TheScriptsAreAppliedOnceEachWithTheApplicationIdFirst) {
    // A copy, so that the order can be checked first and the copy sorted afterwards.
    std::vector<std::uint32_t> order(ScriptOrder().begin(), ScriptOrder().end());
    // The 31 typed and 10 registered-only classes have one script each; without script 168 and
    // with the application id's script added that makes 41 again.
    ASSERT_EQ(order.size(), 41u);
    EXPECT_EQ(order.front(), Library().appIdScript);
    EXPECT_EQ(order[1], 211u);
    EXPECT_EQ(order.back(), 232u);
    std::vector<std::uint32_t> expected{Library().appIdScript};
    for (const ClassInfo& c : Classes()) {
        if (c.script != 168) expected.push_back(c.script);  // ZelEventInfo's script comes only with the server
    }
    // Sorting both sides leaves a comparison of contents that still catches a missing or doubled
    // script; the first, second and last positions are checked above.
    std::sort(order.begin(), order.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(order, expected);
    // The resources hold every script, ZelEventInfo's too.
    std::vector<std::uint32_t> resources = ScriptResources();
    // The 41 applied scripts and script 168, which closes the list, make 42.
    EXPECT_EQ(resources.size(), 42u);
    EXPECT_EQ(resources.back(), 168u);
}

TEST(ClassTableTest, MembersHaveDistinctIdsAndParametersThatParse) {
    for (const ClassInfo& c : Classes()) {
        // Starts empty for each class, since ids need to differ only within one: 5 is SetVisable
        // in Application and ItemByID in Activities.
        std::set<std::int32_t> ids;
        for (const MemberInfo& m : c.members) {
            EXPECT_TRUE(ids.insert(m.memid).second) << c.coclass << "." << m.name;
            // Comparing two booleans tests both directions: a method has no type, and a member of
            // another kind must have one.
            EXPECT_EQ(m.type == nullptr, m.kind == MemberKind::kMethod) << c.coclass << "." << m.name;
            for (const ParamInfo& p : ParseParams(m.params)) {
                EXPECT_FALSE(p.type.empty() || p.name.empty()) << c.coclass << "." << m.name;
            }
        }
    }
    const ClassInfo* application = FindClass("Application");
    ASSERT_NE(application, nullptr);
    const MemberInfo* visible = FindMember(*application, "SetVisable");
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->memid, 5);
    const ClassInfo* chart = FindClassByInterface("IChart");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(FindMember(*chart, "Import")->memid, 24);
    EXPECT_EQ(FindMember(*FindClass("CreateRouting"), "Quantity")->memid, 5);  // no member 4
    EXPECT_EQ(FindMember(*FindClass("Activities"), "ItemByID")->memid, 5);    // Ping comes first
    // In decimal this is 1610743808, the id the IDL test expects for ZelEventProc.
    EXPECT_EQ(Events().method.memid, 0x60020000);
    std::vector<ParamInfo> params = ParseParams(Events().method.params);
    // Asserted, because params[3] would lie outside a shorter list.
    ASSERT_EQ(params.size(), 4u);
    EXPECT_TRUE(params[3].out);
    EXPECT_EQ(params[3].type, "BOOL");
}

TEST(ClassTableTest, EveryCollectionAndItemClassIsInTheTable) {
    // The two tables name classes by text independently of each other, so a misspelt name in a
    // collection row shows up here as a null lookup.
    for (const CollectionKind& kind : CollectionKinds()) {
        const ClassInfo* collection = FindClass(kind.coclass);
        const ClassInfo* item = FindClass(kind.itemCoclass);
        ASSERT_NE(collection, nullptr) << kind.coclass;
        ASSERT_NE(item, nullptr) << kind.itemCoclass;
        EXPECT_NE(FindMember(*collection, "ItemByID"), nullptr);
        EXPECT_NE(FindMember(*item, "id"), nullptr);
    }
}

TEST(ClassTableTest, GuidTextsAreReadFieldByField) {
    GuidFields guid;
    ASSERT_TRUE(ParseGuid("F8E23151-18B0-11D1-9B0B-00A024B9DAF5", guid));
    // The first three groups are read as whole numbers and the last two byte by byte, so 9B0B
    // starts at data4[0] and the closing F5 is data4[7].
    EXPECT_EQ(guid.data1, 0xF8E23151u);
    EXPECT_EQ(guid.data2, 0x18B0);
    EXPECT_EQ(guid.data3, 0x11D1);
    EXPECT_EQ(guid.data4[0], 0x9B);
    EXPECT_EQ(guid.data4[7], 0xF5);
    // Refused in turn: braces, a missing last digit, another character in place of a hyphen, a
    // digit that is not hexadecimal, and null.
    EXPECT_FALSE(ParseGuid("{F8E23151-18B0-11D1-9B0B-00A024B9DAF5}", guid));
    EXPECT_FALSE(ParseGuid("F8E23151-18B0-11D1-9B0B-00A024B9DAF", guid));
    EXPECT_FALSE(ParseGuid("F8E23151x18B0-11D1-9B0B-00A024B9DAF5", guid));
    EXPECT_FALSE(ParseGuid("G8E23151-18B0-11D1-9B0B-00A024B9DAF5", guid));
    EXPECT_FALSE(ParseGuid(nullptr, guid));
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(TypeLibrarySourceTest, TheIdlDeclaresEveryMemberWithItsIdAndTheLibraryAttributes) {
    const std::string idl = TypeLibraryIdl();
    EXPECT_TRUE(Contains(idl, "[uuid(F8E23151-18B0-11D1-9B0B-00A024B9DAF5), version(1.0), lcid(1033), "
                              "helpstring(\"Wicket 1.0 Type Library\")]\nlibrary WICKETLib"));
    EXPECT_TRUE(Contains(idl, "helpstring(\"Tallyvorence IApplication Interface\")"));
    EXPECT_TRUE(Contains(idl, "helpstring(\"Tallyvorence Application Class\"), appobject]\n    coclass Application"));
    EXPECT_TRUE(Contains(idl, "[id(5)] HRESULT SetVisable([in] long b);"));
    EXPECT_TRUE(Contains(idl, "[propget, id(3)] HRESULT Item([in] VARIANT index, [out, retval] IDispatch** pVal);"));
    EXPECT_TRUE(Contains(idl, "[id(4)] HRESULT Get([in] IDispatch* pABCFlowObject, [out, retval] IDispatch** pCChartObject);"));
    EXPECT_TRUE(Contains(idl, "[propput, id(12)] HRESULT DisplayQVDWarning([in] long newVal);"));
    EXPECT_TRUE(Contains(idl, "[propget, id(27)] HRESULT ItemTypeByID([in] long id, [out, retval] long* pVal);"));
    EXPECT_TRUE(Contains(idl, "[id(1610743808)] HRESULT ZelEventProc([in] long EventId, [in] BSTR Desc, "
                              "[in] IDispatch* Chart, [out, retval] BOOL* Override);"));
    EXPECT_TRUE(Contains(idl, "[default, source] dispinterface DIZelEvents;"));
    // Run has a class row and a registry script but stays out of the IDL. The search matches a
    // prefix, so a coclass whose name merely starts with Run would fail here too.
    EXPECT_FALSE(Contains(idl, "coclass Run"));
    for (const ClassInfo& c : Classes()) {
        if (!c.interfaceName) continue;
        EXPECT_TRUE(Contains(idl, std::string("interface ") + c.interfaceName + " : IDispatch")) << c.coclass;
        for (const MemberInfo& m : c.members) {
            // The searched text starts at the id and leaves out the opening bracket, so it fits
            // methods, "[id(5)]", as well as properties, "[propget, id(3)]".
            EXPECT_TRUE(Contains(idl, "id(" + std::to_string(m.memid) + ")] HRESULT " + m.name + "(")) << m.name;
        }
    }
}

TEST(TypeLibrarySourceTest, RegistryScriptsFollowEachClassRow) {
    // Compared whole, so tabs, line ends and the order of the entries count. The AppID is the one
    // AppIdScript registers.
    EXPECT_EQ(RegistryScript(*FindClass("Chart")),
              "HKCR\n{\n"
              "\tChart.Chart.1 = s 'Chart Class'\n\t{\n\t\tCLSID = s '{EE9E8EEA-23B6-11D1-8273-000000000000}'\n\t}\n"
              "\tChart.Chart = s 'Chart Class'\n\t{\n\t\tCurVer = s 'Chart.Chart.1'\n\t}\n"
              "\tNoRemove CLSID\n\t{\n"
              "\t\tForceRemove {EE9E8EEA-23B6-11D1-8273-000000000000} = s 'Chart Class'\n\t\t{\n"
              "\t\t\tProgID = s 'Chart.Chart.1'\n"
              "\t\t\tVersionIndependentProgID = s 'Chart.Chart'\n"
              "\t\t\tForceRemove 'Programmable'\n"
              "\t\t\tLocalServer32 = s '%MODULE%'\n"
              "\t\t\tval AppID = s '{F8E23152-18B0-11D1-9B0B-00A024B9DAF5}'\n"
              "\t\t}\n\t}\n}\n");
    // Application departs from the Chart layout twice: its unversioned ProgID has a CLSID line
    // before CurVer, and its AppID is its own class id.
    const std::string application = RegistryScript(*FindClass("Application"));
    EXPECT_TRUE(Contains(application, "\tTallyvorence.Application = s 'Application Class'\n\t{\n"
                                      "\t\tCLSID = s '{597E95EB-22E3-11D1-8272-000000000000}'\n"
                                      "\t\tCurVer = s 'Tallyvorence.Application.1'\n"));
    EXPECT_TRUE(Contains(application, "val AppID = s '{597E95EB-22E3-11D1-8272-000000000000}'"));
    EXPECT_TRUE(Contains(RegistryScript(*FindClass("ZelEventInfo")), "\t\tCLSID = s '{5AA414D5-621B-11D1-999B-00A024CDB708}'\n\t\tCurVer"));
    EXPECT_TRUE(Contains(RegistryScript(*FindClass("Run")), "Run.Run.1 = s 'Run Class'"));
    EXPECT_EQ(AppIdScript(),
              "HKCR\n{\n\tNoRemove AppID\n\t{\n"
              "\t\t{F8E23152-18B0-11D1-9B0B-00A024B9DAF5} = s 'Tallyvorence'\n"
              "\t\t'TALLYV.EXE'\n\t\t{\n\t\t\tval AppID = s '{F8E23152-18B0-11D1-9B0B-00A024B9DAF5}'\n\t\t}\n"
              "\t}\n}\n");
    EXPECT_EQ(ScriptOfResource(100), AppIdScript());
    // A number without a script gives an empty text.
    EXPECT_EQ(ScriptOfResource(999), "");
    const std::string rc = ResourceScript("wicket.tlb");
    // The type library is resource 1; the scripts follow from 100, the application id's, and 211,
    // which is also second in ScriptOrder.
    EXPECT_TRUE(Contains(rc, "1 TYPELIB \"wicket.tlb\"\n100 REGISTRY \"script100.rgs\"\n211 REGISTRY \"script211.rgs\"\n"));
}

TEST(TypeLibrarySourceTest, TypeFlagsArePatchedOnlyInAWellFormedImage) {
    GuidFields guid;
    ASSERT_TRUE(ParseGuid(FindClass("Application")->clsid, guid));
    std::string error;
    std::vector<std::uint8_t> empty;
    EXPECT_FALSE(AddTypeFlags(empty, guid, kPredeclaredFlag, error));
    EXPECT_EQ(error, "not a type library");
    // A header that claims more types than the image can hold.
    std::vector<std::uint8_t> image(0x54 + 4 + 15 * 16, 0);
    image[0] = 'M', image[1] = 'S', image[2] = 'F', image[3] = 'T';
    // Low byte first, the two bytes give a count of 65535.
    image[0x20] = 0xFF, image[0x21] = 0xFF;
    EXPECT_FALSE(AddTypeFlags(image, guid, kPredeclaredFlag, error));
    // One type whose record lies outside the image.
    image[0x20] = 1, image[0x21] = 0;
    const std::size_t directory = 0x54 + 4;
    // Read low byte first this is 0xFFF0, or 65520, far beyond the 328 bytes of the image. The
    // count is now 1, so the refusal comes from the record's position, as the error text confirms.
    image[directory] = 0xF0, image[directory + 1] = 0xFF;
    EXPECT_FALSE(AddTypeFlags(image, guid, kPredeclaredFlag, error));
    EXPECT_EQ(error, "type record cut short");
}

}  // namespace
}  // namespace tv::automation
