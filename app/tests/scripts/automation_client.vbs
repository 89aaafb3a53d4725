' A script client of the automation server, run by Wine's cscript: it starts the program by its
' ProgID, opens a chart in the stand-in host (written by the test with a line of every kind),
' walks every collection, changes items and reads them back, exports and imports the chart's data,
' and tries the bad arguments. Wine's script host neither takes events nor reports runtime errors,
' so every step checks Err itself and the last line says how it went.
Option Explicit
On Error Resume Next

Const E_FAIL = &H80004005
Const E_NOTIMPL = &H80004001
Const E_INVALIDARG = &H80070057

Dim failures
failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAILED: " & what & " (error " & Hex(Err.Number) & ": " & Err.Description & ")"
        failures = failures + 1
    End If
    Err.Clear
End Sub

' The last call failed with that error; its text contains part.
Sub Refused(number, part, what)
    If Err.Number <> number Then
        WScript.Echo "FAILED: " & what & " gave error " & Hex(Err.Number) & ", not " & Hex(number)
        failures = failures + 1
    ElseIf InStr(Err.Description, part) = 0 Then
        WScript.Echo "FAILED: " & what & " said """ & Err.Description & """"
        failures = failures + 1
    End If
    Err.Clear
End Sub

Dim folder, app, host, charts, chart, x
folder = WScript.Arguments(0)

Set app = CreateObject("Tallyvorence.Application")
Check Err.Number = 0 And IsObject(app), "CreateObject by ProgID"
Check app.IsAppReady = 1, "the program is ready"
app.Init
Set charts = app.Charts
Check charts.Count = 0, "no chart open at the start"
Set x = charts.Get(Nothing)
Refused E_FAIL, "no chart is open", "Charts.Get without a chart"
Set x = charts.Item(1)
Refused E_FAIL, "0 charts are open", "Charts.Item(1) without a chart"
app.DisplayQVDWarning = 0
Check app.DisplayQVDWarning = 0, "DisplayQVDWarning put and get"

' The chart opened through the program; the test wrote it with its data file beside it.
Set host = GetObject("C:\ABCFlowStandin.TestControl")
Check Err.Number = 0, "the host's test control"
app.OpenFile folder & "auto-client.flo", False
Check Err.Number = 0, "OpenFile"
Check host.ChartCount = 1, "the host opened the chart"
Check charts.Count = 1, "the opened chart is open"
Const entity = 1, cut = 2, weld = 3, pack = 4, welder = 5, bin = 6, routing = 12

Set chart = charts.Item(1)
Check Err.Number = 0 And IsObject(chart), "Charts.Item(1)"

' Every collection, each item read back by its index and by its id.
Sub Walk(collection, name, expected)
    Dim count, i, item, again
    count = collection.Count
    Check count = expected, name & ".Count is " & count & ", not " & expected
    For i = 1 To count
        Set item = collection.Item(i)
        Set again = collection.ItemByID(item.id)
        Check item.id = again.id, name & ".ItemByID(" & item.id & ")"
    Next
    Set item = collection.Item(count + 1)
    Refused E_FAIL, name, name & ".Item(Count + 1)"
    Set item = collection.Item(65537)
    Refused E_FAIL, name, name & ".Item(65537)"
End Sub

Check chart.Name = folder & "auto-client", "the chart's name: " & chart.Name
Walk chart.Entities, "Entities", 1
Walk chart.Resources, "Resources", 1
Walk chart.Activities, "Activities", 3
Walk chart.ContinuousArrivals, "ContinuousArrivals", 1
Walk chart.PeriodicArrivals, "PeriodicArrivals", 1
Walk chart.AttachRoutings, "AttachRoutings", 1
Walk chart.ConditionalRoutings, "ConditionalRoutings", 1
Walk chart.CreateRoutings, "CreateRoutings", 1
Walk chart.DetachRoutings, "DetachRoutings", 1
Walk chart.ElseRoutings, "ElseRoutings", 1
Walk chart.OrderedRoutings, "OrderedRoutings", 1
Walk chart.PercentageRoutings, "PercentageRoutings", 1
Walk chart.GetAndFreeResourceConnections, "GetAndFreeResourceConnections", 1
Check chart.Activities.Item(2).id = weld, "Activities in the chart's order"
Check chart.ItemTypeByID(bin) = -1, "ItemTypeByID of a storage"
Check chart.Entities.Item(1).Name = "Parts", "the entity's name"

Check chart.ItemTypeByID(routing) = 10, "ItemTypeByID of the routing"
Check chart.ItemTypeByID(cut) = 1, "ItemTypeByID of an activity"
x = chart.ItemTypeByID(999999)
Refused E_FAIL, "no symbol 999999", "ItemTypeByID without a symbol"

' Changing items and reading them back.
Dim activity, percentage, resource, options
Set activity = chart.Activities.ItemByID(weld)
Check activity.Name = "Weld", "the activity's name"
Check activity.Name = "Weld", "the activity's name"
activity.Capacity = 5
Check activity.Capacity = "5", "Capacity put as a number reads back as text"
activity.Time = "2.5 hr"
Check activity.Time = "2.5*60", "Time in hours read in the model's minutes"
activity.Time = "7"
Check activity.Time = "2.5*60", "a Time without a unit changes nothing"
activity.ActionLogic = "INC Welds"
Check activity.ActionLogic = "INC Welds", "ActionLogic"
Set percentage = chart.PercentageRoutings.Item(1)
percentage.Percent = 40
Check percentage.Percent = "40", "Percent"
Dim attach, create
Set attach = chart.AttachRoutings.Item(1)
attach.AttachMethod = "creator"
Check attach.AttachMethod = "CREATOR", "AttachMethod"
attach.MoveTime = "30 SEC"
Check attach.MoveTime = "30/60", "MoveTime in seconds"
Set create = chart.CreateRoutings.Item(1)
create.CreateBeforeActivity = 1
Check create.CreateBeforeActivity = 1, "CreateBeforeActivity"
create.CreateBeforeActivity = 2
Refused E_INVALIDARG, "0 or 1", "CreateBeforeActivity 2"
Check chart.PeriodicArrivals.Item(1).RepeatEvery = "1", "RepeatEvery"
Set resource = chart.Resources.Item(1)
resource.Quantity = 2.5
Check resource.Quantity = "2.5", "Quantity in the invariant number format"
Set options = chart.Options
options.RunLength = "8 DAY"
Check options.RunLength = "8*24", "RunLength"
options.ReportTimeUnits = "hr"
Check options.ReportTimeUnits = "HR", "ReportTimeUnits"
options.AddRealVariable "Rate", 0.5
Check Err.Number = 0, "AddRealVariable"
options.Import "x.xls", "EXCEL"
Refused E_NOTIMPL, "Chart.Import", "Options.Import"

' The chart's data exported as either file type and imported back, through the driver the test
' set for the program (SQLite; the test reads the files afterwards).
Dim files
Set files = CreateObject("Scripting.FileSystemObject")
chart.Export folder & "auto-client.mdb", 1
Check Err.Number = 0, "Export as an Access database"
Check files.FileExists(folder & "auto-client.mdb"), "the exported database is there"
chart.Export folder & "auto-client.xls", 0
Check Err.Number = 0, "Export as a workbook"
Check files.FileExists(folder & "auto-client.xls"), "the exported workbook is there"
activity.Capacity = 8
percentage.Percent = 60
chart.Import folder & "auto-client.mdb", 1
Check Err.Number = 0, "Import"
Check activity.Capacity = "5", "the imported Capacity is " & activity.Capacity
Check percentage.Percent = "40", "the imported Percent is " & percentage.Percent

' Bad arguments: each an error with its reason, never a crash.
Set x = charts.Item("1")
Refused E_FAIL, "integer index", "Charts.Item with a text"
chart.Export folder & "auto-client.xls", 2
Refused E_INVALIDARG, "FileType 2", "Export with FileType 2"
activity.Capacity = app
Refused &H80020005, "Capacity", "Capacity put of an object"
x = activity.Colour
Check Err.Number <> 0, "a member the item does not have"
app.OpenFile
Check Err.Number <> 0, "OpenFile without its arguments"
Dim unbound
Set unbound = CreateObject("Entity.Entity.1")
Check Err.Number = 0, "an Entity made by its class factory"
x = unbound.Name
Refused E_FAIL, "belongs to no chart", "an unbound Entity's Name"

'' The shape goes while the script holds its item: the item answers with an error from then on.
Dim held
Set held = chart.Activities.ItemByID(pack)
Check held.Name = "Pack", "the item of the shape about to go"
host.ClearSelection
host.SelectObject pack, True
host.Delete
Check chart.Activities.Count = 2, "two activities left after the delete"
x = held.Name
Refused E_FAIL, "no longer in the chart", "the item of the deleted shape"
held.Capacity = 3
Refused E_FAIL, "no longer in the chart", "a put on the item of the deleted shape"

' Client menu items in the host's File menu.
app.AddMenuItem "&File", "Script Tool", "A tool of the script", 0
Check Err.Number = 0, "AddMenuItem"
Check InStr(host.MenuBar, "&File:Script Tool|") = 1, "the item is first in the File menu: " & host.MenuBar

' The chart closed: it is gone at once, and the objects the script still holds give errors.
chart.Close
Check Err.Number = 0, "Chart.Close"
Check charts.Count = 0, "the closed chart is let go"
x = activity.Name
Refused E_FAIL, "closed", "an item of the closed chart"
x = chart.Name
Refused E_FAIL, "closed", "the closed Chart object"

app.Quit 0
Check Err.Number = 0, "Quit"

If failures = 0 Then
    WScript.Echo "automation client script: passed"
Else
    WScript.Echo "automation client script: " & failures & " FAILED"
End If
