' Drives the tests' class from Wine's script host. Runtime errors are swallowed by Wine's cscript,
' so every step checks Err itself and the script ends with a line the test looks for.
Option Explicit
On Error Resume Next
Dim failures, probe, a, b, total
failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAILED: " & what & " (error " & Err.Number & " " & Err.Description & ")"
        failures = failures + 1
    End If
    Err.Clear
End Sub

Set probe = CreateObject("TvProbe.Probe")
Check Err.Number = 0 And IsObject(probe), "create by ProgID"

Check probe.Name = "probe", "default name"
probe.Name = "scripted"
Check probe.Name = "scripted", "name put and get"

' Variables arrive by reference.
a = 2
b = "3.5"
total = probe.Add(a, b)
Check total = 5.5, "add of variables: " & total
Check probe.Add(1, 2) = 3, "add of literals"

Err.Clear
probe.Fail
Check Err.Number <> 0 And InStr(Err.Description, "failed on purpose") > 0, "failure reaches the script"

Err.Clear
total = probe.Add("x", 1)
Check Err.Number <> 0, "text that is no number is refused"

Set probe = Nothing
If failures = 0 Then
    WScript.Echo "probe script: passed"
Else
    WScript.Echo "probe script: " & failures & " FAILED"
End If
