' addport.vbs PORT: has the router forward that UDP port to this machine.
' It needs upnpc on the path, and does nothing without it.
Option Explicit
Dim port, digits

If WScript.Arguments.Count <> 1 Then WScript.Quit 2
port = WScript.Arguments(0)
Set digits = New RegExp
digits.Pattern = "[^0-9]"
If port = "" Or digits.Test(port) Then WScript.Quit 2

On Error Resume Next
CreateObject("WScript.Shell").Run "upnpc -e Corvaleth -r " & port & " udp", 0, True
