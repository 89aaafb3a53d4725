// Every template of the property pages and the mapping dialog, loaded as the program loads it:
// its controls' ids, classes, texts and styles against the controls the pages are made of.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "resources/arrival_pages_ids.h"
#include "resources/attr_var_sheet_ids.h"
#include "resources/options_sheet_ids.h"
#include "resources/page_ids.h"
#include "resources/resource_pages_ids.h"
#include "resources/routing_pages_ids.h"
#include "resources/scenario_sheet_ids.h"

namespace {

enum Flags : unsigned {
    kHidden = 1,
    kDisabled = 2,
    kDropList = 4,
    kDropDown = 8,
    kMultiLine = 16,
    kNotify = 32,
    kCheckBox = 64,
    kDefault = 128,
    kGroup = 256,
    kCentred = 512,
    kUpper = 1024,
    kRadio = 2048,
};

// One expected control. Rows are matched to the dialog's children by position and not by id, since
// many labels share the id -1; a row in the wrong place makes its neighbours fail too.
struct Control {
    int id;
    const char* cls;  // "Edit", "Button", "ComboBox", "ListBox", "Static"
    const char* text;  // null: not checked (edits, combos, lists)
    // Bits of Flags joined with |; kCheckBox | kHidden, for example, is 64 + 1 = 65. A row that
    // leaves this out gets 0, which still demands a visible and enabled control but asks nothing
    // about the other styles.
    unsigned flags = 0;
};

// One expected dialog. The id is the resource id passed to CreateDialogParamA, and controls must
// hold the full list, since the test requires equal counts before it compares a single row.
struct Template {
    int id;
    const char* caption;
    bool child;  // a page (child) or a dialog (popup)
    std::vector<Control> controls;
};

// Shared rows for the buttons that With appends. A template without an undo button lists kHelp on
// its own instead, as IDD_ARVCONT does.
const Control kUndo = {IDC_PAGE_UNDO, "Button", "&Undo"};
const Control kHelp = {IDC_PAGE_HELP, "Button", "&Help"};

// Takes the list by value, so the rows are extended in a copy and handed back. Passing false
// returns them unchanged, which is how IDD_LNKGEN states that it has neither button.
std::vector<Control> With(std::vector<Control> controls, bool undoAndHelp = true) {
    if (undoAndHelp) {
        // Undo goes in before help because the comparison is by position; swapping the two would
        // fail each template that gets them from here.
        controls.push_back(kUndo);
        controls.push_back(kHelp);
    }
    return controls;
}

// The controls of the get-and-free and get pages (withPriority) or the free page.
std::vector<Control> ResourceConnControls(bool withPriority) {
    // These four rows are common to both variants. With the priority rows the list has 4 + 5 = 9
    // entries, and With then brings a get page to 11 and the free page to 4 + 2 = 6.
    std::vector<Control> controls = {
        {-1, "Static", "&Type:"}, {IDC_RCONN_TYPE, "ComboBox", nullptr, kDropList},
        {-1, "Static", "&Quantity:"}, {IDC_RCONN_QUANTITY, "Edit", nullptr},
    };
    if (withPriority) {
        // Inserted at the end, so these rows sit between the quantity edit and the buttons that
        // With adds. IDC_RCONN_ALTERNATE must exist in the template but start out hidden.
        controls.insert(controls.end(), {
            {-1, "Static", "&Priority:"}, {IDC_RCONN_PRIORITY, "Edit", nullptr}, {-1, "Static", "( 0 - 99 )"},
            {IDC_RCONN_ALTERNATE, "Button", "&Use as alternate", kCheckBox | kHidden},
            {IDC_RCONN_RESPOND, "Button", "&Respond immediately", kCheckBox},
        });
    }
    return controls;
}

// A routing page: the kind and the move time, the page's own controls, then "&Undo" and "&Help".
std::vector<Control> Routing(std::vector<Control> own, unsigned typeFlags = 0) {
    // typeFlags is merged into the first combo only: IDD_RTGALTERNATE passes kDisabled, so that
    // combo is checked with 4 | 2 = 6, a drop-down list that is also disabled.
    std::vector<Control> controls = {
        {-1, "Static", "&Type:"}, {IDC_RTG_TYPE, "ComboBox", nullptr, kDropList | typeFlags},
        {-1, "Static", "&Move time:"}, {IDC_RTG_MOVE_TIME, "Edit", nullptr},
        {IDC_RTG_MOVE_UNIT, "ComboBox", nullptr, kDropList},
    };
    // An empty own list is fine: IDD_RTGORDERED passes {} and ends with the 5 fixed rows plus undo
    // and help, 7 in all. IDD_RTGPERCENT adds 6 of its own and reaches 13.
    controls.insert(controls.end(), own.begin(), own.end());
    return With(controls);
}

// A page of a definition sheet ends with its "&Close" (the default button) and "&Help".
std::vector<Control> WithClose(std::vector<Control> controls) {
    // These rows use IDOK and IDHELP, where kHelp uses IDC_PAGE_HELP, and there is no undo row.
    // IDD_OPT_GLIB, with 3 rows of its own, ends at 5.
    controls.push_back({IDOK, "Button", "&Close", kDefault});
    controls.push_back({IDHELP, "Button", "&Help"});
    return controls;
}

// The expected contents of each template, built once on the first call and then shared by
// reference. When a dialog changes, its entry here has to change with it: rows follow the order in
// which the template creates its controls, and texts must match to the character, ampersands and
// double spaces included.
const std::vector<Template>& Templates() {
    // Hidden controls are listed as well, since a hidden child window is still found and counted;
    // a row left out would shift all the rows after it.
    static const std::vector<Template> all = {
        {IDD_ACTGEN, "General", true, With({
             {-1, "Static", "&Name:"}, {IDC_OBJECT_NAME, "Edit", nullptr},
             {-1, "Static", "&Capacity:"}, {IDC_ACT_CAPACITY, "Edit", nullptr},
             {-1, "Static", "&Time:"}, {IDC_ACT_TIME, "Edit", nullptr},
             {IDC_ACT_TIME_UNIT, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Input Queue Cap.:"}, {IDC_ACT_INPUT_QUEUE, "Edit", nullptr},
             {-1, "Static", "Output &Queue Cap.:"}, {IDC_ACT_OUTPUT_QUEUE, "Edit", nullptr},
             {IDC_STATS_ON, "Button", "&Stats on", kCheckBox},
             {-1, "Static", "&Object type:"}, {IDC_OBJECT_TYPE, "ComboBox", nullptr, kDropList},
         })},
        {IDD_ACTBATCH, "Batching", true, With({
             {-1, "Button", "&Before Activity", kGroup}, {IDC_BATCH_BEFORE, "ComboBox", nullptr, kDropList},
             {IDC_BATCH_BEFORE_SIZE_LABEL, "Static", "Batch &Size:"}, {IDC_BATCH_BEFORE_SIZE, "Edit", nullptr},
             {IDC_BATCH_INPUT_NOTE, "Static", "(Requires an input queue)"},
             {-1, "Button", "&After Activity", kGroup}, {IDC_BATCH_AFTER, "ComboBox", nullptr, kDropList},
             {IDC_BATCH_AFTER_SIZE_LABEL, "Static", "Batch Si&ze:"}, {IDC_BATCH_AFTER_SIZE, "Edit", nullptr},
             {IDC_BATCH_OUTPUT_NOTE, "Static", "(Requires an output queue)"},
         })},
        {IDD_ACTCOST, "Cost", true, With({
             {-1, "Static", "&Activity cost:"}, {IDC_ACT_COST, "Edit", nullptr},
             {-1, "Static", "cost added to entity when done with this activity"},
             {-1, "Static", "&Hourly cost:"}, {IDC_ACT_HOURLY_COST, "Edit", nullptr},
             {-1, "Static", "cost added to entity per hour of activity time"},
         })},
        {IDD_ACTSHIFT, "Shift", true, With({
             {-1, "Static", "&Shift file:"}, {IDC_SHIFT_FILE, "Edit", nullptr},
             {IDC_BROWSE, "Button", "&Browse..."}, {IDC_SHIFT_CREATE, "Button", "&Create shift file..."},
             {IDC_SHIFT_INTERRUPT, "Button", "&Interrupt current activity to go off shift or on break", kCheckBox},
         })},
        {IDD_ACTLINK, "Submodel", true, With({
             {-1, "Static", "&Subchart:"}, {IDC_SUBCHART, "Edit", nullptr},
             {IDC_BROWSE, "Button", "&Browse..."},
             {IDC_SUBCHART_SIMULATE, "Button", "Si&mulate subchart", kCheckBox},
             {IDC_SUBCHART_ANIMATE, "Button", "&Animate subchart", kCheckBox | kHidden},
             {-1, "Static", "Map &Name:", kHidden}, {IDC_SUBCHART_MAP_NAME, "Edit", nullptr, kHidden},
             {IDC_SUBCHART_MAPPINGS, "Button", "Mappings...", kHidden},
         })},
        {IDD_MAPPING, "Mapping", false, {
             {-1, "Static", "Parent -> Child:"}, {IDC_MAP_LIST, "ListBox", nullptr, kNotify},
             {-1, "Static", "Child &Name:"}, {IDC_OBJECT_NAME, "Edit", nullptr},
             {IDC_MAP_USE, "Button", "&Use Mapping", kCheckBox | kDisabled},
             {IDOK, "Button", "&Close", kDefault}, kHelp,
         }},
        {IDD_ENTGEN, "General", true, With({
             {-1, "Static", "&Name:"}, {IDC_OBJECT_NAME, "Edit", nullptr},
             {-1, "Static", "&Statistics:"}, {IDC_ENT_STATISTICS, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Object type:"}, {IDC_OBJECT_TYPE, "ComboBox", nullptr, kDropList},
         })},
        {IDD_ENTCOST, "Cost", true, With({
             {-1, "Static", "&Initial cost:"}, {IDC_ENT_INITIAL_COST, "Edit", nullptr},
             {-1, "Static", "(cost for each newly created entity )"},
             {-1, "Static", "&Waiting cost:"}, {IDC_ENT_WAITING_COST, "Edit", nullptr},
             {-1, "Static", "(cost per hour for non-activity time)"},
         })},
        {IDD_STOGEN, "General", true, With({
             {-1, "Static", "&Name:"}, {IDC_OBJECT_NAME, "Edit", nullptr},
             {-1, "Static", "&Capacity:"}, {IDC_STO_CAPACITY, "Edit", nullptr},
             {-1, "Static", "&Queuing order:"}, {IDC_STO_QUEUE_ORDER, "ComboBox", nullptr, kDropList},
             {IDC_STATS_ON, "Button", "&Stats on", kCheckBox},
             {-1, "Static", "&Object type:"}, {IDC_OBJECT_TYPE, "ComboBox", nullptr, kDropList},
         })},
        {IDD_ACTION, "Action", true, With({
             {IDC_LOGIC, "Edit", nullptr, kMultiLine},
             {IDC_LOGIC_FILTER_LABEL, "Static", "&Filter:"}, {IDC_LOGIC_FILTER, "ComboBox", nullptr, kDropList},
             {IDC_LOGIC_ITEMS, "ListBox", nullptr, kNotify}, {IDC_LOGIC_PASTE, "Button", "<- &Paste"},
         })},
        {IDD_CONNLINK, "Name", true, With({
             {-1, "Static", "&Connection name:"}, {IDC_CONN_NAME, "Edit", nullptr},
             {-1, "Static", "(Identifier used when mapping to connections in other charts.  For hierarchical modeling only.)"},
             {-1, "Static", "&Parent connection name:", kHidden}, {IDC_CONN_PARENT_NAME, "Edit", nullptr, kHidden},
             {-1, "Static", "(name of the corresponding connection in the parent chart)", kHidden},
         })},
        {IDD_RTGCOST, "Cost", true, With({
             {-1, "Static", "&Cost per move:"}, {IDC_RTG_COST, "Edit", nullptr},
             {-1, "Static", "(cost added to each entity or batch that uses this routing)"},
         })},
        {IDD_SIGNAL, "General", true, With({
             {IDC_SIG_REORDER_LABEL, "Static", "&Reorder level:"}, {IDC_SIG_REORDER, "Edit", nullptr},
             {IDC_SIG_AT_START, "Button", "&Place order at start", kCheckBox},
             {IDC_SIG_QUANTITY_LABEL, "Static", "&Order quantity:"}, {IDC_SIG_QUANTITY, "Edit", nullptr},
             {IDC_SIG_ENTITY_LABEL, "Static", "&Entity to order (if different from current):", kHidden},
             {IDC_SIG_ENTITY, "ComboBox", nullptr, kDropDown | kHidden},
         })},
        {IDD_LNKGEN, "General", true, With({
             {-1, "Static", "&Object type:"}, {IDC_OBJECT_TYPE, "ComboBox", nullptr, kDropList},
         }, false)},
        {IDD_NOSELECT, "General", true, {{-1, "Static", "No selection.", kCentred}}},
        {IDD_UNKNOWN, "General", true, {
             {-1, "Static", "This connection has no type.  The type will be determined when the line is connected to another object on the chart."},
         }},
        {IDD_ARVCONT, "General", true, {
             {-1, "Static", "Type:"}, {IDC_ARV_TYPE, "ComboBox", nullptr, kDropList}, kHelp,
         }},
        {IDD_ARVDAILY, "General", true, {
             {-1, "Static", "&Type:"}, {IDC_ARV_TYPE, "ComboBox", nullptr, kDropList},
             {IDC_ARV_DEFINE_PATTERN, "Button", "&Define Pattern..."}, kHelp,
         }},
        {IDD_ARVORDERED, "General", true, With({
             {-1, "Static", "&Type:"}, {IDC_ARV_TYPE, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Lead time:"}, {IDC_ARV_LEAD_TIME, "Edit", nullptr},
             {IDC_ARV_LEAD_UNIT, "ComboBox", nullptr, kDropList},
         })},
        {IDD_ARVPERIODIC, "General", true, With({
             {-1, "Static", "&Type:"}, {IDC_ARV_TYPE, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Repeat every:"}, {IDC_ARV_REPEAT, "Edit", nullptr},
             {IDC_ARV_REPEAT_UNIT, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Quantity per arrival:"}, {IDC_ARV_QUANTITY, "Edit", nullptr},
             {-1, "Static", "&First time:"}, {IDC_ARV_FIRST_TIME, "Edit", nullptr},
             {IDC_ARV_FIRST_UNIT, "ComboBox", nullptr, kDropList},
         })},
        {IDD_ARVSCHED, "General", true, {
             {-1, "Static", "&Type:"}, {IDC_ARV_TYPE, "ComboBox", nullptr, kDropList},
             {IDC_ARV_DEFINE_SCHEDULE, "Button", "&Define Schedule..."}, kHelp,
         }},
        {IDD_RESGEN, "General", true, With({
             {-1, "Static", "&Name:"}, {IDC_OBJECT_NAME, "Edit", nullptr},
             {-1, "Static", "&Quantity:"}, {IDC_RES_QUANTITY, "Edit", nullptr},
             {-1, "Static", "&Object type:"}, {IDC_OBJECT_TYPE, "ComboBox", nullptr, kDropList},
         })},
        {IDD_RESAVAIL, "Availability", true, With({
             {IDC_RES_BY_PERCENT, "Button", "&Percent", kRadio}, {IDC_RES_BY_TIME, "Button", "&Time", kRadio},
             {IDC_RES_PERCENT, "Edit", nullptr}, {IDC_RES_PERCENT_SIGN, "Static", "%"},
             {IDC_RES_BETWEEN_LABEL, "Static", "Time &between interruptions:"}, {IDC_RES_BETWEEN, "Edit", nullptr},
             {IDC_RES_BETWEEN_UNIT, "ComboBox", nullptr, kDropList},
             {IDC_RES_INTERRUPTION_LABEL, "Static", "&Interruption time:"}, {IDC_RES_INTERRUPTION, "Edit", nullptr},
             {IDC_RES_INTERRUPTION_UNIT, "ComboBox", nullptr, kDropList},
         })},
        {IDD_RESCOST, "Cost", true, With({
             {-1, "Static", "&Hourly cost:"}, {IDC_RES_HOURLY_COST, "Edit", nullptr},
             {-1, "Static", "(cost per hour of usage)"},
             {-1, "Static", "&Cost per use:"}, {IDC_RES_COST_PER_USE, "Edit", nullptr},
             {-1, "Static", "(cost each time the resource is used)"},
         })},
        {IDD_RESSHIFT, "Shift", true, With({
             {-1, "Static", "&Shift file:"}, {IDC_SHIFT_FILE, "Edit", nullptr},
             {IDC_BROWSE, "Button", "&Browse..."}, {IDC_SHIFT_CREATE, "Button", "&Create shift file..."},
             {IDC_SHIFT_INTERRUPT, "Button", "&Interrupt current activity to go off shift or on break", kCheckBox},
         })},
        {IDD_GETFREE, "General", true, With(ResourceConnControls(true))},
        {IDD_GETKEEP, "General", true, With(ResourceConnControls(true))},
        {IDD_FREE, "General", true, With(ResourceConnControls(false))},
        {IDD_ALTRES, "General", true, With({
             {-1, "Static", "&Type:"}, {IDC_RCONN_TYPE, "ComboBox", nullptr, kDropList | kDisabled},
             {-1, "Static", "&Quantity:"}, {IDC_RCONN_QUANTITY, "Edit", nullptr},
         })},
        {IDD_RTGPERCENT, "General", true, Routing({
             {-1, "Static", "&Percent:"}, {IDC_RTG_PERCENT, "Edit", nullptr}, {-1, "Static", "%"},
             {-1, "Static", "&New name:"}, {IDC_RTG_NEW_NAME, "ComboBox", nullptr, kDropDown}, {-1, "Static", "(optional)"},
         })},
        {IDD_RTGCREATE, "General", true, Routing({
             {-1, "Static", "&Create:"}, {IDC_RTG_BEFORE_AFTER, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Quantity:"}, {IDC_RTG_QUANTITY, "Edit", nullptr},
             {-1, "Static", "Created entity &name:"}, {IDC_RTG_ENTITY_NAME, "ComboBox", nullptr, kDropDown},
             {IDC_RTG_REUNITE, "Button", "&Reunite later", kCheckBox | kHidden},
         })},
        {IDD_RTGATTACH, "General", true, Routing({
             {-1, "Static", "&Quantity:"}, {IDC_RTG_QUANTITY, "Edit", nullptr},
             {-1, "Static", "&Attach to:"}, {IDC_RTG_WHICH_ENTITY, "ComboBox", nullptr, kDropList},
         })},
        {IDD_RTGDETACH, "General", true, Routing({
             {-1, "Static", "&Detach:"}, {IDC_RTG_BEFORE_AFTER, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Condition (optional)"}, {IDC_RTG_CONDITION, "Edit", nullptr},
         })},
        {IDD_RTGMERGE, "General", true, Routing({
             {-1, "Static", "&Quantity:"}, {IDC_RTG_QUANTITY, "Edit", nullptr},
             {-1, "Static", "&Resultant entity:"}, {IDC_RTG_ENTITY_NAME, "ComboBox", nullptr, kDropDown},
         })},
        {IDD_RTGCOND, "General", true, Routing({
             {-1, "Static", "&Condition:"}, {IDC_RTG_CONDITION, "Edit", nullptr},
             {-1, "Static", "&New name:"}, {IDC_RTG_NEW_NAME, "ComboBox", nullptr, kDropDown}, {-1, "Static", "(optional)"},
         })},
        {IDD_RTGPICKUP, "General", true, Routing({
             {-1, "Static", "&Pickup:"}, {IDC_RTG_WHICH_ENTITY, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Quantity:", kHidden}, {IDC_RTG_QUANTITY, "Edit", nullptr, kHidden},
         })},
        {IDD_RTGORDERED, "General", true, Routing({})},
        {IDD_RTGALTERNATE, "General", true, Routing({{IDC_RTG_QUANTITY, "Edit", nullptr, kHidden | kDisabled}}, kDisabled)},
        {IDD_RTGRENEGE, "General", true, Routing({
             {-1, "Static", "&Renege after:"}, {IDC_RTG_RENEGE_AFTER, "Edit", nullptr},
             {IDC_RTG_RENEGE_UNIT, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&New name:"}, {IDC_RTG_NEW_NAME, "ComboBox", nullptr, kDropDown}, {-1, "Static", "(optional)"},
         })},
        {IDD_DAILY_PATTERN, "Daily Pattern", false, {
             {-1, "Static", "&Day:"}, {IDC_DAY_LIST, "ListBox", nullptr, kNotify},
             {-1, "Static", "Start - End, Quantity:"}, {IDC_INTERVAL_LIST, "ListBox", nullptr, kNotify},
             {IDC_COPY_DAY, "Button", "&Copy day"}, {IDC_PASTE_DAY, "Button", "&Paste day"},
             {IDC_NEW_INTERVAL, "Button", "&New"}, {IDC_DELETE_INTERVAL, "Button", "&Delete"},
             {-1, "Static", "&Start time:"}, {IDC_START_TIME, "Edit", nullptr}, {IDC_START_HALF, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&End time:"}, {IDC_END_TIME, "Edit", nullptr}, {IDC_END_HALF, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Quantity:"}, {IDC_INTERVAL_QUANTITY, "Edit", nullptr},
             {IDOK, "Button", "Close", kDefault}, kHelp,
         }},
        {IDD_SCHED_PATTERN, "Scheduled Arrivals", false, {
             {-1, "Static", "Arrivals [Time, Quantity]"}, {IDC_SCHED_LIST, "ListBox", nullptr, kNotify},
             {IDC_SCHED_NEW, "Button", "&New"}, {IDC_SCHED_DELETE, "Button", "&Delete"},
             {-1, "Static", "&Week:"}, {IDC_SCHED_WEEK, "Edit", nullptr},
             {-1, "Static", "Da&y:"}, {IDC_SCHED_DAY, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Time:"}, {IDC_SCHED_TIME, "Edit", nullptr}, {IDC_SCHED_HALF, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Quantity:"}, {IDC_SCHED_QUANTITY, "Edit", nullptr},
             {-1, "Button", "Action:", kGroup}, {IDC_SCHED_LOGIC, "Edit", nullptr, kMultiLine},
             {-1, "Static", "&Filter:"}, {IDC_SCHED_FILTER, "ComboBox", nullptr, kDropList},
             {IDC_SCHED_ITEMS, "ListBox", nullptr, kNotify}, {IDC_SCHED_PASTE, "Button", "<- &Paste"},
             {IDOK, "Button", "&Close", kDefault}, kHelp,
         }},
        // The definition sheets' pages: each with its own "&Close" and "&Help".
        {IDD_OPT_RUN, "Run", true, WithClose({
             {-1, "Static", "&Run length:"}, {IDC_OPT_RUN_LENGTH, "Edit", nullptr},
             {IDC_OPT_RUN_UNIT, "ComboBox", nullptr, kDropList},
             {-1, "Static", "&Warmup length:"}, {IDC_OPT_WARMUP_LENGTH, "Edit", nullptr},
             {IDC_OPT_WARMUP_UNIT, "ComboBox", nullptr, kDropList},
             {-1, "Static", "Re&plications:"}, {IDC_OPT_REPLICATIONS, "Edit", nullptr},
             {-1, "Static", "Report time &units:"}, {IDC_OPT_REPORT_UNIT, "ComboBox", nullptr, kDropList},
             {IDC_OPT_SHOW_ANIMATION, "Button", "Show &Animation", kCheckBox},
             {IDC_OPT_SHOW_SCOREBOARD, "Button", "Show &Scoreboard", kCheckBox},
             {-1, "Static", "Scoreboard &Time units:"}, {IDC_OPT_SCOREBOARD_UNIT, "ComboBox", nullptr, kDropList},
             {IDC_OPT_DISABLE_SUBPROCESSES, "Button", "&Disable subprocesses", kCheckBox},
         })},
        {IDD_OPT_FILES, "Files", true, WithClose({
             {-1, "Button", "&External Files (optional)", kGroup}, {IDC_OPT_EXT_FILES, "ListBox", nullptr, kNotify},
             {-1, "Static", "&File name:"}, {IDC_OPT_FILE_NAME, "Edit", nullptr},
             {IDC_OPT_BROWSE, "Button", "&Browse..."}, {IDC_OPT_CREATE_SHIFT, "Button", "Create &shift file..."},
             {IDC_OPT_INTERRUPT, "Button", "&Interrupt activity to go off shift or on break", kCheckBox},
         })},
        {IDD_OPT_GLIB, "Graphics", true, WithClose({
             {-1, "Button", "&Graphics Library", kGroup},
             {IDC_OPT_USE_CUSTOM_GLIB, "Button", "Use custom graphics library for simulation", kCheckBox},
             {-1, "Static", "The custom library is refreshed each time the chart is saved"},
         })},
        {IDD_VARTAB, "Variables", true, WithClose({
             {IDC_VAR_LIST, "ListBox", nullptr, kNotify},
             {IDC_VAR_NEW, "Button", "&New"}, {IDC_VAR_DELETE, "Button", "&Delete"},
             {IDC_VAR_MOVE_UP, "Button", "Move &Up"}, {IDC_VAR_MOVE_DOWN, "Button", "Move Do&wn"},
             {-1, "Static", "N&ame:"}, {IDC_VAR_NAME, "Edit", nullptr},
             {-1, "Static", "&Type:"}, {IDC_VAR_TYPE, "ComboBox", nullptr, kDropList},
             {IDC_VAR_VALUE_LABEL, "Static", "&Initial Value:"}, {IDC_VAR_VALUE, "Edit", nullptr, kUpper},
             {IDC_VAR_DESCRIPTORS_LABEL, "Static", "Descriptor &list (one per line)"},
             {IDC_VAR_DESCRIPTORS, "Edit", nullptr, kMultiLine | kUpper},
         })},
        {IDD_SCENPAGE, "Scenarios", true, WithClose({
             {IDC_SCEN_LIST, "ListBox", nullptr, kNotify},
             {IDC_SCEN_NEW, "Button", "&New"}, {IDC_SCEN_DELETE, "Button", "&Delete"},
             {-1, "Static", "N&ame:"}, {IDC_SCEN_NAME, "Edit", nullptr},
             {IDC_SCEN_DISABLED, "Button", "Disabled", kCheckBox},
             {-1, "Static", "Parameters:"}, {IDC_SCEN_VALUES, "ListBox", nullptr, kNotify},
             {IDC_SCEN_VALUE_LABEL, "Static", "&Value:"}, {IDC_SCEN_VALUE, "Edit", nullptr},
             {IDC_SCEN_SET_DEFAULT, "Button", "&Set to default"},
         })},
        {IDD_PARAMPAGE, "Scenario Parameters", true, WithClose({
             {IDC_PARAM_LIST, "ListBox", nullptr, kNotify},
             {IDC_PARAM_NEW, "Button", "&New"}, {IDC_PARAM_DELETE, "Button", "&Delete"},
             {IDC_PARAM_MOVE_UP, "Button", "Move &Up"}, {IDC_PARAM_MOVE_DOWN, "Button", "Move Do&wn"},
             {-1, "Static", "N&ame:"}, {IDC_PARAM_NAME, "Edit", nullptr},
             {IDC_PARAM_DEFAULT_LABEL, "Static", "Default &Value:"}, {IDC_PARAM_DEFAULT, "Edit", nullptr},
         })},
    };
    return all;
}

// Dialog procedure for the created dialogs. It returns TRUE only for WM_INITDIALOG, which lets the
// dialog manager set the initial focus, and FALSE for the rest, so messages get their default
// handling and no page code alters the controls before they are read.
INT_PTR CALLBACK Quiet(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// What one live child window reports about itself, copied out so that the comparison and the
// overlap pass can both use it without asking the window again. The rectangle is in screen
// coordinates, as GetWindowRect gives it.
struct Seen {
    int id;
    std::string cls, text;
    DWORD style;
    RECT rect;
};

// Lists the direct children of the dialog in Z order. The dialog manager creates controls in
// template order, each below the one before, so this walk yields the template's own order, on
// which the row-by-row comparison relies.
std::vector<Seen> Children(HWND dialog) {
    std::vector<Seen> seen;
    // GW_CHILD gives the topmost child, or null for a dialog with no controls, and then the result
    // is empty. Each GW_HWNDNEXT step goes one window down until none is left.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // GetWindowTextA cuts a longer text to fit, so a control's text must stay within 255
        // characters to be compared whole. The zeroed buffers leave an empty string when nothing
        // is copied.
        char cls[64] = {}, text[256] = {};
        ::GetClassNameA(child, cls, sizeof cls);
        ::GetWindowTextA(child, text, sizeof text);
        // A label's id of -1 may be kept as the 16-bit value 0xFFFF and read back as 65535; the
        // cast to short makes it -1 again, so that it equals the table's id. Ids up to 32767 pass
        // through unchanged.
        Seen s{static_cast<int>(static_cast<short>(::GetDlgCtrlID(child))), cls, text,
               static_cast<DWORD>(::GetWindowLongA(child, GWL_STYLE)), {}};
        ::GetWindowRect(child, &s.rect);
        seen.push_back(s);
    }
    return seen;
}

// True when the two rectangles share some area. The comparisons are strict, so controls may touch:
// a right edge at 100 beside a left edge at 100 gives 100 < 100, which is false, and the pair
// counts as separate.
bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Visibility and enabled state are checked both ways for each control, the other styles only where
// the row's flag asks for them. The low style bits mean different things for each window class, so
// a flag makes sense only on a row of its own class: kNotify on a list box, kUpper on an edit.
void CheckStyle(const Control& want, const Seen& got) {
    const DWORD style = got.style;
    // Reads the control's own WS_VISIBLE bit. IsWindowVisible would look at the parents as well,
    // and the owner is created without WS_VISIBLE, so on a child page it would report even the
    // shown controls as not visible.
    EXPECT_EQ((style & WS_VISIBLE) == 0, (want.flags & kHidden) != 0) << "visible";
    EXPECT_EQ((style & WS_DISABLED) != 0, (want.flags & kDisabled) != 0) << "disabled";
    if (want.flags & kDropList) {
        // The combo kind is a number in the low two bits, not a set of flags: simple is 1,
        // drop-down is 2 and drop-down list is 3. A plain bit test against 3 would accept all of
        // them, so the masked value is compared.
        EXPECT_EQ(style & 3, static_cast<DWORD>(CBS_DROPDOWNLIST));
    }
    if (want.flags & kDropDown) {
        // This is value 2, the kind whose text can also be typed, so a drop-down list (3) fails
        // here.
        EXPECT_EQ(style & 3, static_cast<DWORD>(CBS_DROPDOWN));
    }
    if (want.flags & kMultiLine) {
        // These three are separate bits, so each is tested alone. ES_WANTRETURN lets Enter start a
        // new line in the edit; without it the key would go to the dialog's default button.
        EXPECT_TRUE(style & ES_MULTILINE);
        EXPECT_TRUE(style & ES_WANTRETURN);
        EXPECT_TRUE(style & ES_AUTOVSCROLL);
    }
    if (want.flags & kNotify) {
        // Without this bit a list box sends its parent no selection or double-click notifications,
        // so a page could not react to it.
        EXPECT_TRUE(style & LBS_NOTIFY);
    }
    if (want.flags & kUpper) {
        EXPECT_TRUE(style & ES_UPPERCASE);
    }
    if (want.flags & kRadio) {
        // Button kinds are numbers in the low four bits: default push button 1, automatic check
        // box 3, group box 7, automatic radio button 9. They share bits, as 9 & 1 is nonzero too,
        // so the whole masked value has to match.
        EXPECT_EQ(style & 0xF, static_cast<DWORD>(BS_AUTORADIOBUTTON));
    }
    if (want.flags & kCheckBox) {
        // The automatic kind (3) toggles its own mark on a click. The plain check box (2) leaves
        // that to the program and fails here.
        EXPECT_EQ(style & 0xF, static_cast<DWORD>(BS_AUTOCHECKBOX));
    }
    if (want.flags & kDefault) {
        EXPECT_EQ(style & 0xF, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    }
    // kGroup has a second use in the test: it takes a control out of the overlap comparison.
    if (want.flags & kGroup) {
        EXPECT_EQ(style & 0xF, static_cast<DWORD>(BS_GROUPBOX));
    }
    if (want.flags & kCentred) {
        // SS_CENTER is 1, against 0 for left and 2 for right, and the mask of 3 keeps these
        // alignments apart.
        EXPECT_EQ(style & 3, static_cast<DWORD>(SS_CENTER));
    }
}

TEST(DialogTemplates, EachTemplateHoldsItsControlsWithTheirTextsAndStylesAndNothingElse) {
    // This window is never shown. It is needed because a template with the WS_CHILD style cannot
    // be created without a parent; for the popup dialogs the same handle serves as the owner.
    HWND owner = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    for (const Template& t : Templates()) {
        // The trace is added to each failure message in its scope, and the one in the control loop
        // joins it, so a mismatch names both the template id and the control's position.
        SCOPED_TRACE("template " + std::to_string(t.id));
        // The template is looked up by number in the running program's own module, so the
        // resources have to be linked into the test executable.
        HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(t.id), owner, Quiet, 0);
        // Null means that the template was not found or could not be created. The assertion ends
        // the whole test, so the templates after it in the table are not examined.
        ASSERT_NE(dialog, nullptr);
        char caption[128] = {};
        ::GetWindowTextA(dialog, caption, sizeof caption);
        // Both sides are C strings: STREQ compares their characters, where EXPECT_EQ would compare
        // the pointers.
        EXPECT_STREQ(caption, t.caption);
        const DWORD style = static_cast<DWORD>(::GetWindowLongA(dialog, GWL_STYLE));
        // A page needs WS_CHILD to sit inside another window, while the mapping, daily pattern and
        // scheduled arrivals dialogs must not have it.
        EXPECT_EQ((style & WS_CHILD) != 0, t.child);
        const std::vector<Seen> seen = Children(dialog);
        // This must come before the loops: they index t.controls with positions taken from seen,
        // so a shorter table would be read past its end. It is also what catches an extra control
        // in the template.
        ASSERT_EQ(seen.size(), t.controls.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            const Control& want = t.controls[i];
            const Seen& got = seen[i];
            SCOPED_TRACE("control " + std::to_string(i) + " id " + std::to_string(want.id));
            EXPECT_EQ(got.id, want.id);
            // got.cls is a std::string, so the characters are compared, and case counts:
            // "ComboBox" has to be spelt exactly so in the table.
            EXPECT_EQ(got.cls, want.cls);
            // The condition also keeps a null pointer out of the string comparison, which needs a
            // valid C string.
            if (want.text) {
                EXPECT_EQ(got.text, want.text);
            }
            CheckStyle(want, got);
        }
        // Nothing overlaps (a group box holds its controls) and everything lies inside.
        RECT client;
        ::GetClientRect(dialog, &client);
        ::MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
        // client now holds screen coordinates, since its two corner points were mapped with a null
        // target window, and can be compared with the child rectangles directly. Equality passes,
        // so a control may lie flush with an edge.
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_GE(seen[i].rect.left, client.left) << i;
            EXPECT_GE(seen[i].rect.top, client.top) << i;
            EXPECT_LE(seen[i].rect.right, client.right) << i;
            EXPECT_LE(seen[i].rect.bottom, client.bottom) << i;
            // Starting at i + 1 visits each pair once and never sets a control against itself; 4
            // controls give 3 + 2 + 1 = 6 pairs. Hidden controls take part too, so they need room
            // of their own in the template.
            for (size_t j = i + 1; j < seen.size(); ++j) {
                // One group box in the pair is enough to skip it: 256 for the box or-ed with 0 for
                // an edit still has the kGroup bit.
                if ((t.controls[i].flags | t.controls[j].flags) & kGroup) continue;
                EXPECT_FALSE(Overlap(seen[i].rect, seen[j].rect)) << i << " and " << j;
            }
        }
        ::DestroyWindow(dialog);
    }
    ::DestroyWindow(owner);
}

}  // namespace
