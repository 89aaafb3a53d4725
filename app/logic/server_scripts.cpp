/*
 * Keeps the server's classes as a table and turns a row into registry-script text on demand. A
 * caller picks a row by its place in the table or through FindServerScript and hands it to
 * RegistryScriptText, whose output depends on the row's form bits. Nothing here touches the
 * registry; the text still has to be applied by the registrar.
 */
#include "app/logic/server_scripts.h"

// A const at namespace scope is local to its file by default; the extern declaration in the header
// is what makes this one visible to others. The same holds for the table and its count.
const char* const kServerAppId = "{F8E23152-18B0-11D1-9B0B-00A024B9DAF5}";

// The position of a row counts: the first kOrderedScriptCount rows are the ordered list, so a
// class added to that list goes before the ScriptModuleOnly row and the constant and the test's
// number list grow with it. Row 100 has no class id or ProgID, and code that walks the table has
// to test ScriptAppId before it uses them.
const ServerScript kServerScripts[] = {
    {100, "Tallyvorence", nullptr, nullptr, ScriptAppId},
    {211, "Application", "{597E95EB-22E3-11D1-8272-000000000000}", "Tallyvorence.Application",
     ScriptOwnAppId | ScriptProgIdClsid},
    {204, "Charts", "{597E95ED-22E3-11D1-8272-000000000000}", "Tallyvorence.Application.Charts", 0},
    {203, "Chart", "{EE9E8EEA-23B6-11D1-8273-000000000000}", "Chart.Chart", 0},
    {236, "Run", "{EE9E8EEC-23B6-11D1-8273-000000000000}", "Run.Run", 0},
    {210, "Attributes", "{EE9E8EEE-23B6-11D1-8273-000000000000}", "Attributes.Attributes", 0},
    {238, "Variables", "{EE9E8EF0-23B6-11D1-8273-000000000000}", "Variables.Variables", 0},
    {240, "Data", "{EE9E8EF2-23B6-11D1-8273-000000000000}", "Data.Data", 0},
    {209, "Attribute", "{EE9E8EF4-23B6-11D1-8273-000000000000}", "Attribute.Attribute", 0},
    {237, "Variable", "{EE9E8EF6-23B6-11D1-8273-000000000000}", "Variable.Variable", 0},
    {226, "Nodes", "{EE9E8EF8-23B6-11D1-8273-000000000000}", "Nodes.Nodes", 0},
    {206, "Arrivals", "{EE9E8EFA-23B6-11D1-8273-000000000000}", "Arrivals.Arrivals", 0},
    {235, "Routings", "{EE9E8EFC-23B6-11D1-8273-000000000000}", "Routings.Routings", 0},
    {222, "Entities", "{EE9E8EFE-23B6-11D1-8273-000000000000}", "Entities.Entities", 0},
    {241, "Resources", "{EE9E8F00-23B6-11D1-8273-000000000000}", "Resources.Resources", 0},
    {239, "Activities", "{EE9E8F02-23B6-11D1-8273-000000000000}", "Activities.Activities", 0},
    {223, "Entity", "{EE9E8F04-23B6-11D1-8273-000000000000}", "Entity.Entity", 0},
    {234, "Resource", "{EE9E8F06-23B6-11D1-8273-000000000000}", "Resource.Resource", 0},
    {205, "Activity", "{EE9E8F08-23B6-11D1-8273-000000000000}", "Activity.Activity", 0},
    {208, "AttachRoutings", "{EE9E8F0A-23B6-11D1-8273-000000000000}", "AttachRoutings.AttachRoutings", 0},
    {207, "AttachRouting", "{EE9E8F0C-23B6-11D1-8273-000000000000}", "AttachRouting.AttachRouting", 0},
    {213, "ConditionalRoutings", "{EE9E8F0E-23B6-11D1-8273-000000000000}",
     "ConditionalRoutings.ConditionalRoutings", 0},
    {212, "ConditionalRouting", "{EE9E8F10-23B6-11D1-8273-000000000000}", "ConditionalRouting.ConditionalRouting",
     0},
    {217, "CreateRoutings", "{EE9E8F12-23B6-11D1-8273-000000000000}", "CreateRoutings.CreateRoutings", 0},
    {216, "CreateRouting", "{EE9E8F14-23B6-11D1-8273-000000000000}", "CreateRouting.CreateRouting", 0},
    {219, "DetachRoutings", "{EE9E8F16-23B6-11D1-8273-000000000000}", "DetachRoutings.DetachRoutings", 0},
    {218, "DetachRouting", "{EE9E8F18-23B6-11D1-8273-000000000000}", "DetachRouting.DetachRouting", 0},
    {221, "ElseRoutings", "{EE9E8F1A-23B6-11D1-8273-000000000000}", "ElseRoutings.ElseRoutings", 0},
    {220, "ElseRouting", "{EE9E8F1C-23B6-11D1-8273-000000000000}", "ElseRouting.ElseRouting", 0},
    {229, "OrderedRoutings", "{EE9E8F1E-23B6-11D1-8273-000000000000}", "OrderedRoutings.OrderedRoutings", 0},
    {228, "OrderedRouting", "{EE9E8F20-23B6-11D1-8273-000000000000}", "OrderedRouting.OrderedRouting", 0},
    {231, "PercentageRoutings", "{EE9E8F22-23B6-11D1-8273-000000000000}", "PercentageRoutings.PercentageRoutings",
     0},
    {230, "PercentageRouting", "{EE9E8F24-23B6-11D1-8273-000000000000}", "PercentageRouting.PercentageRouting", 0},
    {242, "ResourceConnections", "{EE9E8F26-23B6-11D1-8273-000000000000}",
     "ResourceConnections.ResourceConnections", 0},
    {225, "GetAndFreeResourceConnections", "{EE9E8F28-23B6-11D1-8273-000000000000}",
     "GetAndFreeResourceConnections.GetAndFreeResourceConnections", 0},
    {224, "GetAndFreeResourceConnection", "{EE9E8F2A-23B6-11D1-8273-000000000000}",
     "GetAndFreeResourceConnection.GetAndFreeResourceConnection", 0},
    {227, "Options", "{810802B9-23D3-11D1-8274-000000000000}", "Options.Options", 0},
    {215, "ContinuousArrivals", "{28FD3FBE-23E4-11D1-8274-000000000000}", "ContinuousArrivals.ContinuousArrivals",
     0},
    {214, "ContinuousArrival", "{28FD3FC0-23E4-11D1-8274-000000000000}", "ContinuousArrival.ContinuousArrival", 0},
    {233, "PeriodicArrivals", "{28FD3FC2-23E4-11D1-8274-000000000000}", "PeriodicArrivals.PeriodicArrivals", 0},
    {232, "PeriodicArrival", "{28FD3FC4-23E4-11D1-8274-000000000000}", "PeriodicArrival.PeriodicArrival", 0},
    {168, "ZelEventInfo", "{5AA414D5-621B-11D1-999B-00A024CDB708}", "ZelEventInfo.ZelEventInfo",
     ScriptProgIdClsid | ScriptModuleOnly},
};

// The header declares the table without a bound, so sizeof works only here, where the rows are
// known; other files need this count to walk it.
const std::size_t kServerScriptCount = sizeof kServerScripts / sizeof kServerScripts[0];

// The scan covers the module-only row too, so a found script isn't necessarily part of the ordered
// list. The pointer leads into the static table and stays valid; an unknown number gives null,
// which the caller has to test before use.
const ServerScript* FindServerScript(std::uint32_t number) {
    for (const ServerScript& s : kServerScripts)
        if (s.number == number) return &s;
    return nullptr;
}

namespace {

// Nothing is escaped, so a text with a single quote in it would end the quoted value early. The
// table's texts have none.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

std::string RegistryScriptText(const ServerScript& s) {
    const std::string appId = kServerAppId;
    // This form has to return before the code below, which makes strings from clsid and progId:
    // both are null in this row, and a std::string can't be made from null.
    if (s.form & ScriptAppId) {
        // The "AppID" key stays when the server is removed; the application's own keys go.
        return "HKCR\n{\n"
               "\tNoRemove AppID\n\t{\n"
               "\t\t" + appId + " = s " + Quoted(s.className) + "\n"
               "\t\t'TALLYV.EXE'\n\t\t{\n"
               "\t\t\tval AppID = s " + Quoted(appId) + "\n"
               "\t\t}\n"
               "\t}\n}\n";
    }
    const std::string value = Quoted(std::string(s.className) + " Class");
    const std::string clsid = s.clsid;
    const std::string progId = s.progId;
    // Two ProgIDs come from one: "Chart.Chart" also gives "Chart.Chart.1". The versioned key holds
    // the class id, and the plain key points to the versioned one through CurVer.
    const std::string versioned = progId + ".1";
    std::string text = "HKCR\n{\n";
    text += "\t" + Quoted(versioned) + " = s " + value + "\n\t{\n\t\tCLSID = s " + Quoted(clsid) + "\n\t}\n";
    text += "\t" + Quoted(progId) + " = s " + value + "\n\t{\n";
    // Set for rows 211 and 168 only; with it the plain ProgID leads to the class directly, without
    // the step through CurVer.
    if (s.form & ScriptProgIdClsid) text += "\t\tCLSID = s " + Quoted(clsid) + "\n";
    text += "\t\tCurVer = s " + Quoted(versioned) + "\n\t}\n";
    // CLSID is shared by the classes of the whole machine, so it is marked to stay when the server
    // is removed; only the class's own key below it goes.
    text += "\tNoRemove CLSID\n\t{\n";
    // The class id stands bare here as a key name, while as a value it is quoted.
    text += "\t\tForceRemove " + clsid + " = s " + value + "\n\t\t{\n";
    text += "\t\t\tProgID = s " + Quoted(versioned) + "\n";
    text += "\t\t\tVersionIndependentProgID = s " + Quoted(progId) + "\n";
    text += "\t\t\tForceRemove 'Programmable'\n";
    // The placeholder goes into the text as it is; the path has to be filled in when the script is
    // applied.
    text += "\t\t\tLocalServer32 = s '%MODULE%'\n";
    // Row 211 writes its own class id here; the other class rows write the shared application id,
    // which ties them to the entry that script 100 makes.
    text += "\t\t\tval AppID = s " + Quoted((s.form & ScriptOwnAppId) ? clsid : appId) + "\n";
    // Closes the class key, CLSID and HKCR, in that order; a key added above has to keep the
    // braces balanced.
    text += "\t\t}\n\t}\n}\n";
    return text;
}
