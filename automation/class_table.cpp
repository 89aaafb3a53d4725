/*
 * Holds the automation interfaces as constant tables and answers lookups on them. Each member
 * table lists rows of name, DISPID, kind, value type and parameter text, and kClasses ties such a
 * table to a coclass through a span, so several classes can share one. The accessors hand out the
 * tables themselves, while the Find functions scan them in order and return a pointer into them or
 * null. ParseParams and ParseGuid turn the text kept in the rows into structured fields only when
 * a caller asks. Nothing here changes at run time, so no call depends on an earlier one.
 */
#include "automation/class_table.h"

#include <cstring>

namespace tv::automation {
namespace {

using K = MemberKind;

// The values are positional, in the order LibraryInfo declares them. The two GUIDs differ only in
// the last digit of their first group (51 for the library, 52 for the application id), so a swap
// is easy to miss. The closing 100 is also the first entry of kScriptOrder; change both together.
constexpr LibraryInfo kLibrary = {
    "WICKETLib", "F8E23151-18B0-11D1-9B0B-00A024B9DAF5", "Wicket 1.0 Type Library", 1, 0, 1033, "Tallyvorence",
    "F8E23152-18B0-11D1-9B0B-00A024B9DAF5", "Tallyvorence", "TALLYV.EXE", 100,
};

// A kGetPut row stands for two accessors under one DISPID, as COM has it for properties:
// DisplayQVDWarning is read and written through 12. A method has a null type, and a member without
// parameters has an empty string.
constexpr MemberInfo kApplication[] = {
    {"Charts", 1, K::kGet, "IDispatch*", ""},
    {"Init", 2, K::kMethod, nullptr, ""},
    {"OpenFile", 3, K::kMethod, nullptr, "BSTR FileName, BOOL ReadOnly"},
    {"Quit", 4, K::kMethod, nullptr, "long Prompt"},
    {"SetVisable", 5, K::kMethod, nullptr, "long b"},
    {"NewChart", 6, K::kMethod, nullptr, ""},
    {"IsAppReady", 7, K::kGet, "BOOL", ""},
    {"AddMenuItem", 8, K::kMethod, nullptr, "BSTR ParentMenu, BSTR MenuItem, BSTR MenuHint, long MenuItemIndex"},
    {"ReplaceMenuItem", 9, K::kMethod, nullptr, "BSTR ParentMenu, BSTR MenuItem, BSTR MenuHint"},
    {"RemoveMenuItem", 10, K::kMethod, nullptr, "BSTR ParentMenu, BSTR MenuItem, long MenuItemIndex"},
    {"SetDblClickDefault", 11, K::kMethod, nullptr, "BOOL Override"},
    {"DisplayQVDWarning", 12, K::kGetPut, "long", ""},
};

// Item is a property with an argument, so its index sits in params while its value type stays in
// type. Get is a method, so the object it yields is the out parameter at the end of its list. The
// numbers are this interface's own: Count is 5 here but 2 in kCollection.
constexpr MemberInfo kCharts[] = {
    {"Ping", 1, K::kMethod, nullptr, ""},
    {"Parent", 2, K::kGet, "IDispatch*", ""},
    {"Item", 3, K::kGet, "IDispatch*", "VARIANT index"},
    {"Get", 4, K::kMethod, nullptr, "IDispatch* pABCFlowObject, out IDispatch* pCChartObject"},
    {"Count", 5, K::kGet, "short", ""},
};

// The DISPIDs start at 5 and skip 23. Clients built against the type library call by number, so a
// new row needs an unused number and the existing ones must not be closed up. The type of the
// object properties says only IDispatch*; which class comes back shows in the name, which equals a
// coclass in kClasses, such as Entities or Options.
constexpr MemberInfo kChart[] = {
    {"Ping", 5, K::kMethod, nullptr, ""},
    {"Entities", 6, K::kGet, "IDispatch*", ""},
    {"Resources", 7, K::kGet, "IDispatch*", ""},
    {"Activities", 8, K::kGet, "IDispatch*", ""},
    {"ContinuousArrivals", 9, K::kGet, "IDispatch*", ""},
    {"PeriodicArrivals", 10, K::kGet, "IDispatch*", ""},
    {"AttachRoutings", 11, K::kGet, "IDispatch*", ""},
    {"ConditionalRoutings", 12, K::kGet, "IDispatch*", ""},
    {"CreateRoutings", 13, K::kGet, "IDispatch*", ""},
    {"DetachRoutings", 14, K::kGet, "IDispatch*", ""},
    {"ElseRoutings", 15, K::kGet, "IDispatch*", ""},
    {"OrderedRoutings", 16, K::kGet, "IDispatch*", ""},
    {"PercentageRoutings", 17, K::kGet, "IDispatch*", ""},
    {"GetAndFreeResourceConnections", 18, K::kGet, "IDispatch*", ""},
    {"Options", 19, K::kGet, "IDispatch*", ""},
    {"ChangeType", 20, K::kMethod, nullptr, "IDispatch* pShape, long NewType"},
    {"Name", 21, K::kGetPut, "BSTR", ""},
    {"Export", 22, K::kMethod, nullptr, "BSTR FileName, short FileType"},
    {"Import", 24, K::kMethod, nullptr, "BSTR FileName, short FileType"},
    {"Close", 25, K::kMethod, nullptr, ""},
    {"Save", 26, K::kMethod, nullptr, "BSTR FileName"},
    {"ItemTypeByID", 27, K::kGet, "long", "long id"},
};

// Shared by the collection classes that differ only in their ids and names, from Entities to
// PeriodicArrivals. An edit here changes the interface of each class that uses the table; a member
// for just one of them needs a table of its own, as kActivities shows.
constexpr MemberInfo kCollection[] = {
    {"Get", 1, K::kMethod, nullptr, "IDispatch* pABCFlowObject, out IDispatch* item"},
    {"Count", 2, K::kGet, "short", ""},
    {"Item", 3, K::kGet, "IDispatch*", "VARIANT index"},
    {"ItemByID", 4, K::kGet, "IDispatch*", "long id"},
};

// Separate from kCollection because Ping takes DISPID 1 and pushes the rest up by one: Get is 2
// instead of 1, and ItemByID is 5 instead of 4. Pointing Activities at the shared table would make
// number 2 mean Count.
constexpr MemberInfo kActivities[] = {
    {"Ping", 1, K::kMethod, nullptr, ""},
    {"Get", 2, K::kMethod, nullptr, "IDispatch* pABCFlowObject, out IDispatch* item"},
    {"Count", 3, K::kGet, "short", ""},
    {"Item", 4, K::kGet, "IDispatch*", "VARIANT index"},
    {"ItemByID", 5, K::kGet, "IDispatch*", "long id"},
};

// DISPID 5 is left out between WaitingCost and Ping. The costs are VARIANT rather than a numeric
// type, while the flag DoStatistics is a long.
constexpr MemberInfo kEntity[] = {
    {"Name", 1, K::kGetPut, "BSTR", ""},
    {"DoStatistics", 2, K::kGetPut, "long", ""},
    {"InitialCost", 3, K::kGetPut, "VARIANT", ""},
    {"WaitingCost", 4, K::kGetPut, "VARIANT", ""},
    {"Ping", 6, K::kMethod, nullptr, ""},
    {"id", 7, K::kGet, "long", ""},
};

// The numbering is not aligned with kEntity: Ping is 5 and id is 6 here, against 6 and 7 there. A
// DISPID therefore has a meaning only together with its interface.
constexpr MemberInfo kResource[] = {
    {"Name", 1, K::kGetPut, "BSTR", ""},
    {"Quantity", 2, K::kGetPut, "VARIANT", ""},
    {"HourlyCost", 3, K::kGetPut, "VARIANT", ""},
    {"CostPerUse", 4, K::kGetPut, "VARIANT", ""},
    {"Ping", 5, K::kMethod, nullptr, ""},
    {"id", 6, K::kGet, "long", ""},
};

// DISPID 12 is unused, so Ping and id are 13 and 14. HourlyCost is 9 here and 3 in kResource,
// although the name and type are the same.
constexpr MemberInfo kActivity[] = {
    {"Name", 1, K::kGetPut, "BSTR", ""},
    {"Capacity", 2, K::kGetPut, "VARIANT", ""},
    {"CapacityStats", 3, K::kGetPut, "long", ""},
    {"Time", 4, K::kGetPut, "BSTR", ""},
    {"InputQueueCapacity", 5, K::kGetPut, "VARIANT", ""},
    {"OutputQueueCapacity", 6, K::kGetPut, "VARIANT", ""},
    {"ActionLogic", 7, K::kGetPut, "BSTR", ""},
    {"ActivityCost", 8, K::kGetPut, "VARIANT", ""},
    {"HourlyCost", 9, K::kGetPut, "VARIANT", ""},
    {"SubchartFileName", 10, K::kGetPut, "BSTR", ""},
    {"SimulateSubchart", 11, K::kGetPut, "long", ""},
    {"Ping", 13, K::kMethod, nullptr, ""},
    {"id", 14, K::kGet, "long", ""},
};

// Rows 1 to 3, 6 and 7 agree with kCondRtg; only 4 and 5 differ. The tables still cannot be
// merged, because those two numbers stand for other members there.
constexpr MemberInfo kAttachRtg[] = {
    {"Name", 1, K::kGetPut, "BSTR", ""},
    {"ActionLogic", 2, K::kGetPut, "BSTR", ""},
    {"MoveTime", 3, K::kGetPut, "BSTR", ""},
    {"Quantity", 4, K::kGetPut, "VARIANT", ""},
    {"AttachMethod", 5, K::kGetPut, "BSTR", ""},
    {"CostPerMove", 6, K::kGetPut, "VARIANT", ""},
    {"id", 7, K::kGet, "long", ""},
};

// Condition and NewName take the places that Quantity and AttachMethod have in kAttachRtg. Both
// are BSTR, so they travel as plain text.
constexpr MemberInfo kCondRtg[] = {
    {"Name", 1, K::kGetPut, "BSTR", ""},
    {"ActionLogic", 2, K::kGetPut, "BSTR", ""},
    {"MoveTime", 3, K::kGetPut, "BSTR", ""},
    {"Condition", 4, K::kGetPut, "BSTR", ""},
    {"NewName", 5, K::kGetPut, "BSTR", ""},
    {"CostPerMove", 6, K::kGetPut, "VARIANT", ""},
    {"id", 7, K::kGet, "long", ""},
};

// DISPID 4 is skipped, and MoveTime comes near the end as 8, where the attach, conditional, else
// and ordered routings have it as 3.
constexpr MemberInfo kCreateRtg[] = {
    {"Name", 1, K::kGetPut, "BSTR", ""},
    {"ActionLogic", 2, K::kGetPut, "BSTR", ""},
    {"CreateBeforeActivity", 3, K::kGetPut, "long", ""},
    {"Quantity", 5, K::kGetPut, "VARIANT", ""},
    {"CreatedEntityName", 6, K::kGetPut, "BSTR", ""},
    {"CostPerMove", 7, K::kGetPut, "VARIANT", ""},
    {"MoveTime", 8, K::kGetPut, "BSTR", ""},
    {"id", 9, K::kGet, "long", ""},
};

// Detach routings and continuous arrivals have nothing beyond the common members.
constexpr MemberInfo kNameLogicId[] = {
    {"Name", 1, K::kGetPut, "BSTR", ""},
    {"ActionLogic", 2, K::kGetPut, "BSTR", ""},
    {"id", 3, K::kGet, "long", ""},
};

// Else and ordered routings.
constexpr MemberInfo kMoveRtg[] = {
    {"Name", 1, K::kGetPut, "BSTR", ""},
    {"ActionLogic", 2, K::kGetPut, "BSTR", ""},
    {"MoveTime", 3, K::kGetPut, "BSTR", ""},
    {"CostPerMove", 4, K::kGetPut, "VARIANT", ""},
    {"id", 5, K::kGet, "long", ""},
};

// This routing has no MoveTime, so 3 is NewName here. That keeps it from sharing kMoveRtg,
// although the remaining names overlap.
constexpr MemberInfo kPercentageRtg[] = {
    {"Name", 1, K::kGetPut, "BSTR", ""},
    {"ActionLogic", 2, K::kGetPut, "BSTR", ""},
    {"NewName", 3, K::kGetPut, "BSTR", ""},
    {"Percent", 4, K::kGetPut, "VARIANT", ""},
    {"CostPerMove", 5, K::kGetPut, "VARIANT", ""},
    {"id", 6, K::kGet, "long", ""},
};

// There is no Name row, so FindMember returns null for "Name" on this class; code that walks all
// the item classes must allow for that.
constexpr MemberInfo kGetFreeResConn[] = {
    {"Quantity", 1, K::kGetPut, "VARIANT", ""},
    {"id", 2, K::kGet, "long", ""},
};

// RepeatEvery and FirstTime are BSTR because a time is passed as text together with its unit,
// while QuantityPerArrival is a VARIANT.
constexpr MemberInfo kPeriodicArv[] = {
    {"Name", 1, K::kGetPut, "BSTR", ""},
    {"ActionLogic", 2, K::kGetPut, "BSTR", ""},
    {"QuantityPerArrival", 3, K::kGetPut, "VARIANT", ""},
    {"RepeatEvery", 4, K::kGetPut, "BSTR", ""},
    {"FirstTime", 5, K::kGetPut, "BSTR", ""},
    {"id", 6, K::kGet, "long", ""},
};

// Import and Export also exist in kChart, with other numbers and another second parameter: a BSTR
// Type here, a short FileType there. Look members up through their class, not by name alone.
constexpr MemberInfo kOptions[] = {
    {"RunLength", 1, K::kGetPut, "BSTR", ""},
    {"WarmupLength", 2, K::kGetPut, "BSTR", ""},
    {"Replications", 3, K::kGetPut, "long", ""},
    {"ReportTimeUnits", 4, K::kGetPut, "BSTR", ""},
    {"ShowAnimation", 5, K::kGetPut, "long", ""},
    {"ShowScoreboard", 6, K::kGetPut, "long", ""},
    {"ScoreboardTimeUnits", 7, K::kGetPut, "BSTR", ""},
    {"DisableSubprocesses", 8, K::kGetPut, "long", ""},
    {"AddIntegerAttribute", 9, K::kMethod, nullptr, "BSTR Name"},
    {"AddRealAttribute", 10, K::kMethod, nullptr, "BSTR Name"},
    {"AddIntegerVariable", 11, K::kMethod, nullptr, "BSTR Name, VARIANT InitialValue"},
    {"AddRealVariable", 12, K::kMethod, nullptr, "BSTR Name, VARIANT InitialValue"},
    {"Import", 13, K::kMethod, nullptr, "BSTR FileName, BSTR Type"},
    {"Export", 14, K::kMethod, nullptr, "BSTR FileName, BSTR Type"},
};

// Both members are kGet, so a client can read the event's data but has no accessor to alter it.
constexpr MemberInfo kZelEventInfo[] = {
    {"EventType", 1, K::kGet, "long", ""},
    {"EventDesc", 2, K::kGet, "BSTR", ""},
};

// An empty span rather than a null pointer, so FindMember can loop over a class that is only
// registered and simply finds nothing.
constexpr std::span<const MemberInfo> kNone;

// clang-format off
constexpr ClassInfo kClasses[] = {
    {"Application", "CApplication", "IApplication", "597E95EB-22E3-11D1-8272-000000000000", "F8E23161-18B0-11D1-9B0B-00A024B9DAF5", "Tallyvorence.Application", 211, true, true, true, kApplication},
    {"Charts", "CCharts", "ICharts", "597E95ED-22E3-11D1-8272-000000000000", "597E95EC-22E3-11D1-8272-000000000000", "Tallyvorence.Application.Charts", 204, true, false, false, kCharts},
    {"Chart", "CChart", "IChart", "EE9E8EEA-23B6-11D1-8273-000000000000", "EE9E8EE9-23B6-11D1-8273-000000000000", "Chart.Chart", 203, false, false, false, kChart},
    {"Entities", "CEntities", "IEntities", "EE9E8EFE-23B6-11D1-8273-000000000000", "EE9E8EFD-23B6-11D1-8273-000000000000", "Entities.Entities", 222, true, false, false, kCollection},
    {"Resources", "CResources", "IResources", "EE9E8F00-23B6-11D1-8273-000000000000", "EE9E8EFF-23B6-11D1-8273-000000000000", "Resources.Resources", 241, true, false, false, kCollection},
    {"Activities", "CActivities", "IActivities", "EE9E8F02-23B6-11D1-8273-000000000000", "EE9E8F01-23B6-11D1-8273-000000000000", "Activities.Activities", 239, true, false, false, kActivities},
    {"Entity", "CEntity", "IEntity", "EE9E8F04-23B6-11D1-8273-000000000000", "EE9E8F03-23B6-11D1-8273-000000000000", "Entity.Entity", 223, true, false, false, kEntity},
    {"Resource", "CResource", "IResource", "EE9E8F06-23B6-11D1-8273-000000000000", "EE9E8F05-23B6-11D1-8273-000000000000", "Resource.Resource", 234, false, false, false, kResource},
    {"Activity", "CActivity", "IActivity", "EE9E8F08-23B6-11D1-8273-000000000000", "EE9E8F07-23B6-11D1-8273-000000000000", "Activity.Activity", 205, true, false, false, kActivity},
    {"AttachRoutings", "CAttachRoutings", "IAttachRtgs", "EE9E8F0A-23B6-11D1-8273-000000000000", "EE9E8F09-23B6-11D1-8273-000000000000", "AttachRoutings.AttachRoutings", 208, true, false, false, kCollection},
    {"AttachRouting", "CAttachRouting", "IAttachRtg", "EE9E8F0C-23B6-11D1-8273-000000000000", "EE9E8F0B-23B6-11D1-8273-000000000000", "AttachRouting.AttachRouting", 207, false, false, false, kAttachRtg},
    {"ConditionalRoutings", "CConditionalRoutings", "ICondRtgs", "EE9E8F0E-23B6-11D1-8273-000000000000", "EE9E8F0D-23B6-11D1-8273-000000000000", "ConditionalRoutings.ConditionalRoutings", 213, true, false, false, kCollection},
    {"ConditionalRouting", "CConditionalRouting", "ICondRtg", "EE9E8F10-23B6-11D1-8273-000000000000", "EE9E8F0F-23B6-11D1-8273-000000000000", "ConditionalRouting.ConditionalRouting", 212, false, false, false, kCondRtg},
    {"CreateRoutings", "CCreateRoutings", "ICreateRtgs", "EE9E8F12-23B6-11D1-8273-000000000000", "EE9E8F11-23B6-11D1-8273-000000000000", "CreateRoutings.CreateRoutings", 217, true, false, false, kCollection},
    {"CreateRouting", "CCreateRouting", "ICreateRtg", "EE9E8F14-23B6-11D1-8273-000000000000", "EE9E8F13-23B6-11D1-8273-000000000000", "CreateRouting.CreateRouting", 216, false, false, false, kCreateRtg},
    {"DetachRoutings", "CDetachRoutings", "IDetachRtgs", "EE9E8F16-23B6-11D1-8273-000000000000", "EE9E8F15-23B6-11D1-8273-000000000000", "DetachRoutings.DetachRoutings", 219, true, false, false, kCollection},
    {"DetachRouting", "CDetachRouting", "IDetachRtg", "EE9E8F18-23B6-11D1-8273-000000000000", "EE9E8F17-23B6-11D1-8273-000000000000", "DetachRouting.DetachRouting", 218, false, false, false, kNameLogicId},
    {"ElseRoutings", "CElseRoutings", "IElseRtgs", "EE9E8F1A-23B6-11D1-8273-000000000000", "EE9E8F19-23B6-11D1-8273-000000000000", "ElseRoutings.ElseRoutings", 221, true, false, false, kCollection},
    {"ElseRouting", "CElseRouting", "IElseRtg", "EE9E8F1C-23B6-11D1-8273-000000000000", "EE9E8F1B-23B6-11D1-8273-000000000000", "ElseRouting.ElseRouting", 220, false, false, false, kMoveRtg},
    {"OrderedRoutings", "COrderedRoutings", "IOrderedRtgs", "EE9E8F1E-23B6-11D1-8273-000000000000", "EE9E8F1D-23B6-11D1-8273-000000000000", "OrderedRoutings.OrderedRoutings", 229, true, false, false, kCollection},
    {"OrderedRouting", "COrderedRouting", "IOrderedRtg", "EE9E8F20-23B6-11D1-8273-000000000000", "EE9E8F1F-23B6-11D1-8273-000000000000", "OrderedRouting.OrderedRouting", 228, false, false, false, kMoveRtg},
    {"PercentageRoutings", "CPercentageRoutings", "IPercentageRtgs", "EE9E8F22-23B6-11D1-8273-000000000000", "EE9E8F21-23B6-11D1-8273-000000000000", "PercentageRoutings.PercentageRoutings", 231, true, false, false, kCollection},
    {"PercentageRouting", "CPercentageRouting", "IPercentageRtg", "EE9E8F24-23B6-11D1-8273-000000000000", "EE9E8F23-23B6-11D1-8273-000000000000", "PercentageRouting.PercentageRouting", 230, false, false, false, kPercentageRtg},
    {"GetAndFreeResourceConnections", "CGetAndFreeResourceConnections", "IGetFreeResConns", "EE9E8F28-23B6-11D1-8273-000000000000", "EE9E8F27-23B6-11D1-8273-000000000000", "GetAndFreeResourceConnections.GetAndFreeResourceConnections", 225, true, false, false, kCollection},
    {"GetAndFreeResourceConnection", "CGetAndFreeResourceConnection", "IGetFreeResConn", "EE9E8F2A-23B6-11D1-8273-000000000000", "EE9E8F29-23B6-11D1-8273-000000000000", "GetAndFreeResourceConnection.GetAndFreeResourceConnection", 224, false, false, false, kGetFreeResConn},
    {"Options", "COptions", "IOptions", "810802B9-23D3-11D1-8274-000000000000", "810802B8-23D3-11D1-8274-000000000000", "Options.Options", 227, true, false, false, kOptions},
    {"ContinuousArrivals", "CContinuousArrivals", "IContArvs", "28FD3FBE-23E4-11D1-8274-000000000000", "28FD3FBD-23E4-11D1-8274-000000000000", "ContinuousArrivals.ContinuousArrivals", 215, true, false, false, kCollection},
    {"ContinuousArrival", "CContinuousArrival", "IContArv", "28FD3FC0-23E4-11D1-8274-000000000000", "28FD3FBF-23E4-11D1-8274-000000000000", "ContinuousArrival.ContinuousArrival", 214, false, false, false, kNameLogicId},
    {"PeriodicArrivals", "CPeriodicArrivals", "IPeriodicArvs", "28FD3FC2-23E4-11D1-8274-000000000000", "28FD3FC1-23E4-11D1-8274-000000000000", "PeriodicArrivals.PeriodicArrivals", 233, true, false, false, kCollection},
    {"PeriodicArrival", "CPeriodicArrival", "IPeriodicArv", "28FD3FC4-23E4-11D1-8274-000000000000", "28FD3FC3-23E4-11D1-8274-000000000000", "PeriodicArrival.PeriodicArrival", 232, false, false, false, kPeriodicArv},
    {"ZelEventInfo", "CZelEventInfo", "IZelEventInfo", "5AA414D5-621B-11D1-999B-00A024CDB708", "5AA414D4-621B-11D1-999B-00A024CDB708", "ZelEventInfo.ZelEventInfo", 168, true, true, false, kZelEventInfo},
    // Registered only: no type-library entry and no implementation.
    {"Run", nullptr, nullptr, "EE9E8EEC-23B6-11D1-8273-000000000000", nullptr, "Run.Run", 236, false, false, false, kNone},
    {"Attributes", nullptr, nullptr, "EE9E8EEE-23B6-11D1-8273-000000000000", nullptr, "Attributes.Attributes", 210, false, false, false, kNone},
    {"Variables", nullptr, nullptr, "EE9E8EF0-23B6-11D1-8273-000000000000", nullptr, "Variables.Variables", 238, false, false, false, kNone},
    {"Data", nullptr, nullptr, "EE9E8EF2-23B6-11D1-8273-000000000000", nullptr, "Data.Data", 240, false, false, false, kNone},
    {"Attribute", nullptr, nullptr, "EE9E8EF4-23B6-11D1-8273-000000000000", nullptr, "Attribute.Attribute", 209, false, false, false, kNone},
    {"Variable", nullptr, nullptr, "EE9E8EF6-23B6-11D1-8273-000000000000", nullptr, "Variable.Variable", 237, false, false, false, kNone},
    {"Nodes", nullptr, nullptr, "EE9E8EF8-23B6-11D1-8273-000000000000", nullptr, "Nodes.Nodes", 226, false, false, false, kNone},
    {"Arrivals", nullptr, nullptr, "EE9E8EFA-23B6-11D1-8273-000000000000", nullptr, "Arrivals.Arrivals", 206, false, false, false, kNone},
    {"Routings", nullptr, nullptr, "EE9E8EFC-23B6-11D1-8273-000000000000", nullptr, "Routings.Routings", 235, false, false, false, kNone},
    {"ResourceConnections", nullptr, nullptr, "EE9E8F26-23B6-11D1-8273-000000000000", nullptr, "ResourceConnections.ResourceConnections", 242, false, false, false, kNone},
};
// clang-format on

constexpr EventInterfaceInfo kEvents = {
    "IZelEvents", "736B6934-48A5-11D1-997D-00A024CDB708", "Tallyvorence Event interface",
    "DIZelEvents", "B8FAD424-763E-11D1-99A6-00A024CDB708", "Tallyvorence DIZelEvents Interface",
    {"ZelEventProc", 0x60020000, K::kMethod, nullptr, "long EventId, BSTR Desc, IDispatch* Chart, out BOOL Override"},
};

// The entries are the resource numbers from the script field of kClasses, led by the application
// id's 100. The order is written out by hand and is not that of kClasses: 236 (Run) comes fourth
// after 100 here but stands behind the type-library classes there. Adding a class to kClasses does
// not add its script here.
constexpr std::uint32_t kScriptOrder[] = {
    100,
    211, 204, 203, 236, 210, 238, 240, 209, 237,
    226, 206, 235, 222, 241, 239, 223, 234,
    205, 208, 207, 213, 212,
    217, 216, 219, 218, 221, 220,
    229, 228, 231, 230, 242, 225,
    224, 227, 215, 214, 233, 232,
};

// Strips spaces only; tabs and line breaks count as text. ParseParams relies on it both to clean
// its pieces and to decide when the input is used up.
std::string Trim(std::string text) {
    size_t first = text.find_first_not_of(' ');
    // Text that is empty or all spaces ends here; otherwise npos would go into the length
    // arithmetic below.
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(' ');
    // Both positions are inclusive, hence the + 1: for " BOOL " first is 1 and last is 4, which
    // gives a length of 4.
    return text.substr(first, last - first + 1);
}

// Takes both letter cases and returns 0 to 15. The result is an int so that -1 can mark a
// character that is no hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The reference is to a constant with static storage, so callers may keep it for the life of the
// program. The same holds for the spans and pointers returned below.
const LibraryInfo& Library() { return kLibrary; }
// The position in this span carries meaning: the classes with a type-library entry come first, and
// the ones with null implClass, interfaceName and iid follow. Test those pointers before using
// them as text.
std::span<const ClassInfo> Classes() { return kClasses; }
const EventInterfaceInfo& Events() { return kEvents; }
std::span<const std::uint32_t> ScriptOrder() { return kScriptOrder; }

// Exact, case-sensitive match on the coclass name, so "Chart" and "Charts" are told apart and
// "chart" finds nothing. The classes that are only registered can be found here too.
const ClassInfo* FindClass(std::string_view coclass) {
    for (const ClassInfo& info : kClasses) {
        if (coclass == info.coclass) return &info;
    }
    return nullptr;
}

const ClassInfo* FindClassByInterface(std::string_view interfaceName) {
    for (const ClassInfo& info : kClasses) {
        // The null test must come first: the registered-only rows have no interface name, and
        // comparing a string_view with a null char pointer is undefined behaviour.
        if (info.interfaceName && interfaceName == info.interfaceName) return &info;
    }
    return nullptr;
}

// Names are unique within a table, not across tables, so the class has to be given. The case must
// match as well: "id" is found, "ID" is not.
const MemberInfo* FindMember(const ClassInfo& info, std::string_view name) {
    for (const MemberInfo& member : info.members) {
        if (name == member.name) return &member;
    }
    return nullptr;
}

// Cuts the list at its commas and takes each piece apart from the right. For "IDispatch*
// pABCFlowObject, out IDispatch* item" the result is {IDispatch*, pABCFlowObject, in} and
// {IDispatch*, item, out}. The order of the text is kept.
std::vector<ParamInfo> ParseParams(const char* params) {
    std::vector<ParamInfo> result;
    // A null pointer is treated as an empty list, since building a std::string from null is
    // undefined.
    std::string rest = params ? params : "";
    // Testing the trimmed rest means that an empty string, spaces alone or a trailing comma add no
    // parameter.
    while (!Trim(rest).empty()) {
        size_t comma = rest.find(',');
        // With no comma left, comma is npos and substr takes everything to the end, so the last
        // piece needs no separate branch.
        std::string one = Trim(rest.substr(0, comma));
        // Dropping the comma along with the piece is what moves the loop on; after the last piece
        // the rest becomes empty and the loop ends.
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        ParamInfo param;
        // The trailing space in the pattern matters: without it a type that merely begins with
        // "out" would lose its first letters. Searching backwards from position 0 tests only the
        // start of the text.
        if (one.rfind("out ", 0) == 0) {
            param.out = true;
            one = Trim(one.substr(4));
        }
        // The last space separates type and name, so a type of several words stays whole:
        // "unsigned long x" would give "unsigned long" and "x".
        size_t space = one.rfind(' ');
        param.type = Trim(one.substr(0, space));
        // A piece without a space is taken as a type with an empty name; the npos test also stops
        // npos + 1 from wrapping to 0 and copying the type into the name.
        param.name = space == std::string::npos ? std::string() : Trim(one.substr(space + 1));
        result.push_back(param);
    }
    return result;
}

// Collects sixteen bytes in text order and then builds the fields from them. The guid is assigned
// only after the whole text has passed, so a false result leaves the caller's fields as they were.
bool ParseGuid(const char* text, GuidFields& guid) {
    // The fixed length keeps the indexes below within the text, and it also turns away the
    // 38-character form with braces.
    if (!text || std::strlen(text) != 36) return false;
    std::uint8_t bytes[16] = {};
    int n = 0;
    for (int i = 0; i < 36; ++i) {
        // These are the dash positions of the 8-4-4-4-12 layout. Each group has an even number of
        // digits, so a digit pair never straddles a dash and the last pair is at 34 and 35.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return false;
            continue;
        }
        int high = HexValue(text[i]);
        int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[n++] = static_cast<std::uint8_t>(high * 16 + low);
        // Together with the loop's own step this moves past both digits: the pair at 6 leaves i at
        // 7, and the next round looks at the dash at 8.
        ++i;
    }
    // The bytes are widened before shifting because a plain byte promotes to int, where 0xF8 << 24
    // would not fit. "F8E23151" gives 0xF8E23151 whatever the byte order of the machine.
    guid.data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
    guid.data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    guid.data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    // The last two groups are kept as single bytes in text order: "9B0B-00A024B9DAF5" becomes 9B
    // 0B 00 A0 24 B9 DA F5.
    for (int i = 0; i < 8; ++i) guid.data4[i] = bytes[8 + i];
    return true;
}

}  // namespace tv::automation
