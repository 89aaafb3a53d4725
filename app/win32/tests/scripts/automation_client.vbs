' A script client of the automation server, run by Wine's cscript: it starts the program by its
' ProgID, opens a chart in the stand-in host (written by the test with a line of every kind),
' walks every collection, changes items and reads them back, exports and imports the chart's data,
' and tries the bad arguments. Wine's script host neither takes events nor reports runtime errors,
' so every step checks Err itself and the last line says how it went.
'
' Under On Error Resume Next a statement whose argument raises is skipped whole, so no check takes
' a call to the server as its argument: each value is read into a variable first, and every check
' fails when Err is set, whatever its condition says. With the argument /probe the script checks
' these helpers themselves against a get and a put that raise.
Option Explicit
On Error Resume Next

Const E_FAIL = &H80004005
Const E_NOTIMPL = &H80004001
Const E_INVALIDARG = &H80070057

Dim failures
failures = 0

Sub Failed(text)
    WScript.Echo "FAILED: " & text
    failures = failures + 1
End Sub

' The calls since the last check raised nothing, and ok holds.
Sub Check(ok, what)
    If Err.Number <> 0 Then
        Failed what & " (error " & Hex(Err.Number) & ": " & Err.Description & ")"
    ElseIf Not ok Then
        Failed what
    End If
    Err.Clear
End Sub

' The value read by the last call is the one wanted.
Sub Expect(got, wanted, what)
    If Err.Number <> 0 Then
        Failed what & " (error " & Hex(Err.Number) & ": " & Err.Description & ")"
    ElseIf got <> wanted Then
        Failed what & ": got """ & got & """, not """ & wanted & """"
    End If
    Err.Clear
End Sub

' The last call failed with that error; its text contains part (or each part of an array).
Sub Refused(number, part, what)
    Dim parts, p, missing
    If IsArray(part) Then parts = part Else parts = Array(part)
    missing = False
    For Each p In parts
        If InStr(Err.Description, p) = 0 Then missing = True
    Next
    If Err.Number <> number Then
        Failed what & " gave error " & Hex(Err.Number) & ", not " & Hex(number)
    ElseIf missing Then
        Failed what & " said """ & Err.Description & """"
    End If
    Err.Clear
End Sub

' The last call failed, with any error.
Sub Raised(what)
    If Err.Number = 0 Then Failed what & " gave no error"
    Err.Clear
End Sub

' A property of an item or the options read or set by its name, for the tables below. Neither has
' an error handler of its own: a call that raises ends it, and the caller finds Err set.
Function GetByName(o, member)
    Select Case member
        Case "Capacity": GetByName = o.Capacity
        Case "Time": GetByName = o.Time
        Case "ActionLogic": GetByName = o.ActionLogic
        Case "Percent": GetByName = o.Percent
        Case "MoveTime": GetByName = o.MoveTime
        Case "CreateBeforeActivity": GetByName = o.CreateBeforeActivity
        Case "Quantity": GetByName = o.Quantity
        Case "RepeatEvery": GetByName = o.RepeatEvery
        Case "AttachMethod": GetByName = o.AttachMethod
        Case "RunLength": GetByName = o.RunLength
        Case "WarmupLength": GetByName = o.WarmupLength
        Case "ReportTimeUnits": GetByName = o.ReportTimeUnits
        Case "ScoreboardTimeUnits": GetByName = o.ScoreboardTimeUnits
        Case Else: Err.Raise 438, "GetByName", "no member " & member
    End Select
End Function

Sub PutByName(o, member, value)
    Select Case member
        Case "Capacity": o.Capacity = value
        Case "Time": o.Time = value
        Case "ActionLogic": o.ActionLogic = value
        Case "Percent": o.Percent = value
        Case "MoveTime": o.MoveTime = value
        Case "CreateBeforeActivity": o.CreateBeforeActivity = value
        Case "Quantity": o.Quantity = value
        Case "RepeatEvery": o.RepeatEvery = value
        Case "AttachMethod": o.AttachMethod = value
        Case "RunLength": o.RunLength = value
        Case "WarmupLength": o.WarmupLength = value
        Case "ReportTimeUnits": o.ReportTimeUnits = value
        Case "ScoreboardTimeUnits": o.ScoreboardTimeUnits = value
        Case Else: Err.Raise 438, "PutByName", "no member " & member
    End Select
End Sub

' Every collection, each item read back by its index and by its id.
Sub Walk(collection, name, expected)
    On Error Resume Next
    Dim count, i, item, again, id, againId
    count = collection.Count
    Expect count, expected, name & ".Count"
    For i = 1 To count
        Set item = collection.Item(i)
        id = item.id
        Set again = collection.ItemByID(id)
        againId = again.id
        Expect againId, id, name & ".ItemByID(" & id & ")"
    Next
    Set item = collection.Item(count + 1)
    Refused E_FAIL, name, name & ".Item(Count + 1)"
    Set item = collection.Item(65537)
    Refused E_FAIL, name, name & ".Item(65537)"
End Sub

' An object whose get and put raise, as a server's member that fails, and one that answers.
Class Raising
    Public Property Get Value
        Err.Raise 5, "probe", "the get raised"
    End Property
    Public Property Let Value(v)
        Err.Raise 5, "probe", "the put raised"
    End Property
    Public Property Get Answer
        Answer = 1
    End Property
End Class

' Each of the first three checks must fail; the last passes.
Sub Probe()
    On Error Resume Next
    Dim r, x
    Set r = New Raising
    x = "before"
    x = r.Value
    Expect x, "before", "probe: a get that raises"
    x = r.Value
    Check True, "probe: a check after a get that raises"
    r.Value = 1
    Check True, "probe: a put that raises"
    x = r.Answer
    Expect x, 1, "probe: a get that answers"
End Sub

Sub Drive(folder)
    On Error Resume Next
    Dim app, host, charts, chart, x, count, name

    Set app = CreateObject("Tallyvorence.Application")
    Check IsObject(app), "CreateObject by ProgID"
    x = app.IsAppReady
    Expect x, 1, "the program is ready"
    app.Init
    Check True, "Init"
    Set charts = app.Charts
    count = charts.Count
    Expect count, 0, "no chart open at the start"
    Set x = charts.Get(Nothing)
    Refused E_FAIL, "no chart is open", "Charts.Get without a chart"
    Set x = charts.Item(1)
    Refused E_FAIL, "0 charts are open", "Charts.Item(1) without a chart"
    app.DisplayQVDWarning = 0
    x = app.DisplayQVDWarning
    Expect x, 0, "DisplayQVDWarning put and get"

    ' The chart opened through the program; the test wrote it with its data file beside it.
    Set host = GetObject("C:\ABCFlowStandin.TestControl")
    Check IsObject(host), "the host's test control"
    app.OpenFile folder & "auto-client.flo", False
    Check True, "OpenFile"
    count = host.ChartCount
    Expect count, 1, "the host opened the chart"
    count = charts.Count
    Expect count, 1, "the opened chart is open"
    Const entity = 1, cut = 2, weld = 3, pack = 4, welder = 5, bin = 6, routing = 12

    Set chart = charts.Item(1)
    Check IsObject(chart), "Charts.Item(1)"

    name = chart.Name
    Expect name, folder & "auto-client", "the chart's name"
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
    x = chart.Activities.Item(2).id
    Expect x, weld, "Activities in the chart's order"
    x = chart.ItemTypeByID(bin)
    Expect x, -1, "ItemTypeByID of a storage"
    x = chart.Entities.Item(1).Name
    Expect x, "Parts", "the entity's name"

    x = chart.ItemTypeByID(routing)
    Expect x, 10, "ItemTypeByID of the routing"
    x = chart.ItemTypeByID(cut)
    Expect x, 1, "ItemTypeByID of an activity"
    x = chart.ItemTypeByID(999999)
    Refused E_FAIL, "no symbol 999999", "ItemTypeByID without a symbol"

    ' Changing items and reading them back.
    Dim activity, percentage, resource, options, periodic
    Set activity = chart.Activities.ItemByID(weld)
    x = activity.Name
    Expect x, "Weld", "the activity's name"
    Dim attach, create
    Set percentage = chart.PercentageRoutings.Item(1)
    Set attach = chart.AttachRoutings.Item(1)
    Set create = chart.CreateRoutings.Item(1)
    Set periodic = chart.PeriodicArrivals.Item(1)
    Set resource = chart.Resources.Item(1)
    Set options = chart.Options
    Check True, "the items to change"
    x = periodic.RepeatEvery
    Expect x, "1", "RepeatEvery"
    ' Each value put and read back: object, member, value, what the get gives.
    Dim stored, c
    stored = Array(Array(activity, "Capacity", 5, "5"), Array(activity, "Time", "2.5 hr", "2.5*60"), _
                   Array(activity, "ActionLogic", "INC Welds", "INC Welds"), Array(percentage, "Percent", 40, "40"), _
                   Array(attach, "AttachMethod", "creator", "CREATOR"), Array(attach, "MoveTime", "30 SEC", "30/60"), _
                   Array(create, "CreateBeforeActivity", 1, 1), Array(resource, "Quantity", 2.5, "2.5"), _
                   Array(options, "RunLength", "8 DAY", "8*24"), Array(options, "ReportTimeUnits", "hr", "HR"))
    For Each c In stored
        PutByName c(0), c(1), c(2)
        x = GetByName(c(0), c(1))
        Expect x, c(3), c(1) & " put " & c(2)
    Next
    create.CreateBeforeActivity = 2
    Refused E_INVALIDARG, "0 or 1", "CreateBeforeActivity 2"
    options.AddRealVariable "Rate", 0.5
    Check True, "AddRealVariable"
    options.Import "x.xls", "EXCEL"
    Refused E_NOTIMPL, "Chart.Import", "Options.Import"

    ' Values a put cannot store: each put fails naming the member and the value, and the member
    ' keeps what it had.
    Dim refusals, before, after, what
    refusals = Array(Array(activity, "Time", "7"), Array(activity, "Time", "7MIN"), Array(activity, "Time", ""), _
                     Array(activity, "Time", 5), Array(periodic, "RepeatEvery", "15 days"), _
                     Array(attach, "AttachMethod", "bogus"), Array(attach, "AttachMethod", 1), _
                     Array(options, "RunLength", "5"), Array(options, "RunLength", "5 sec"), _
                     Array(options, "WarmupLength", ""), Array(options, "ReportTimeUnits", "bogus"), _
                     Array(options, "ScoreboardTimeUnits", "SEC"))
    For Each c In refusals
        what = c(1) & " put """ & c(2) & """"
        before = GetByName(c(0), c(1))
        Check True, what & ": the value before"
        PutByName c(0), c(1), c(2)
        Refused E_INVALIDARG, Array(c(1) & " takes ", "not """ & c(2) & """"), what
        after = GetByName(c(0), c(1))
        Expect after, before, what & " keeps the value"
    Next

    ' The chart's data exported as either file type and imported back, through the driver the test
    ' set for the program (SQLite; the test reads the files afterwards).
    Dim files
    Set files = CreateObject("Scripting.FileSystemObject")
    ' A fractional quantity, which the import cuts to a whole number: the program nobody sees shows
    ' no box for it, and the import fails with the report's text.
    resource.Quantity = 2.5
    Check True, "a fractional quantity before the export"
    chart.Export folder & "auto-client.mdb", 1
    x = files.FileExists(folder & "auto-client.mdb")
    Check x, "Export as an Access database"
    chart.Export folder & "auto-client.xls", 0
    x = files.FileExists(folder & "auto-client.xls")
    Check x, "Export as a workbook"
    activity.Capacity = 8
    percentage.Percent = 60
    Check True, "the changes before the import"
    chart.Import folder & "auto-client.mdb", 1
    Refused E_FAIL, Array("did not carry everything over", "held ""2.5"", which", "the whole number 2"), "Import of the fraction"
    x = activity.Capacity
    Expect x, "5", "the imported Capacity"
    x = percentage.Percent
    Expect x, "40", "the imported Percent"

    ' Bad arguments: each an error with its reason, never a crash.
    Set x = charts.Item("1")
    Refused E_FAIL, "integer index", "Charts.Item with a text"
    Set x = chart.Activities.Item("1")
    Refused E_FAIL, "get_Item BSTR index not supported!", "Activities.Item with a text"
    chart.Export folder & "auto-client.xls", 2
    Refused E_INVALIDARG, "FileType 2", "Export with FileType 2"
    activity.Capacity = app
    Refused &H80020005, "Capacity", "Capacity put of an object"
    x = activity.Colour
    Raised "a member the item does not have"
    app.OpenFile
    Raised "OpenFile without its arguments"
    Dim unbound
    Set unbound = CreateObject("Entity.Entity.1")
    Check IsObject(unbound), "an Entity made by its class factory"
    x = unbound.Name
    Refused E_FAIL, "belongs to no chart", "an unbound Entity's Name"

    ' The shape goes while the script holds its item: the item answers with an error from then on.
    Dim held
    Set held = chart.Activities.ItemByID(pack)
    x = held.Name
    Expect x, "Pack", "the item of the shape about to go"
    host.ClearSelection
    host.SelectObject pack, True
    host.Delete
    count = chart.Activities.Count
    Expect count, 2, "two activities left after the delete"
    x = held.Name
    Refused E_FAIL, "no longer in the chart", "the item of the deleted shape"
    held.Capacity = 3
    Refused E_FAIL, "no longer in the chart", "a put on the item of the deleted shape"

    ' Client menu items in the host's File menu.
    app.AddMenuItem "&File", "Script Tool", "A tool of the script", 0
    Check True, "AddMenuItem"
    x = host.MenuBar
    Check InStr(x, "&File:Script Tool|") = 1, "the item is first in the File menu: " & x

    ' The chart closed: it is gone at once, and the objects the script still holds give errors.
    chart.Close
    Check True, "Chart.Close"
    count = charts.Count
    Expect count, 0, "the closed chart is let go"
    x = activity.Name
    Refused E_FAIL, "closed", "an item of the closed chart"
    x = chart.Name
    Refused E_FAIL, "closed", "the closed Chart object"

    app.Quit 0
    Check True, "Quit"
End Sub

If WScript.Arguments.Count = 0 Then
    Failed "the script takes the chart's folder, or /probe"
ElseIf WScript.Arguments(0) = "/probe" Then
    Probe
Else
    Drive WScript.Arguments(0)
End If

If failures = 0 Then
    WScript.Echo "automation client script: passed"
Else
    WScript.Echo "automation client script: " & failures & " FAILED"
End If
