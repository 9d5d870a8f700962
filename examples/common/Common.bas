' COMMON.BAS  共通モジュール
' 受注管理と在庫管理の両方のプロジェクトから ..\COMMON\COMMON.BAS として読み込む
Option Explicit

Declare Sub MessageBeep Lib "User" (ByVal wType As Integer)
Declare Function GetPrivateProfileString Lib "Kernel" (ByVal lpAppName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, ByVal lpReturnedString As String, ByVal nSize As Integer, ByVal lpFileName As String) As Integer

Global Const MODE_NEW = 1
Global Const MODE_EDIT = 2

Type OrderRec
    No As Long
    OrderDate As String * 10
    Customer As String * 30
    Item As String * 30
    Quantity As Integer
    UnitPrice As Currency
End Type

Global gOrders() As OrderRec
Global gOrderCount As Integer
Global gCurrent As Integer
Global gEditMode As Integer
Global gDirty As Integer
Global gDataFile As String

Sub CenterForm (f As Form)
    ' 画面の中央に置く
    f.Move (Screen.Width - f.Width) \ 2, (Screen.Height - f.Height) \ 2
End Sub

Function IniString (ByVal sSection As String, ByVal sKey As String, ByVal sDefault As String) As String
    Dim sBuf As String, n As Integer
    sBuf = String$(128, 0)
    n = GetPrivateProfileString(sSection, sKey, sDefault, sBuf, Len(sBuf), "ORDERS.INI")
    IniString = Left$(sBuf, n)
End Function

Function LoadOrders (ByVal sFile As String) As Integer
    ' 受注データを読み込む
    ' 1 件 1 行、項目はタブ区切り
    Dim f As Integer, sLine As String
    On Error GoTo LoadOrders_Err
    gOrderCount = 0
    If Dir$(sFile) = "" Then
        LoadOrders = True
        Exit Function
    End If
    f = FreeFile
    Open sFile For Input As #f
    Do While Not EOF(f)
        Line Input #f, sLine
        If sLine <> "" Then
            gOrderCount = gOrderCount + 1
            ReDim Preserve gOrders(1 To gOrderCount) As OrderRec
            SplitOrder sLine, gOrders(gOrderCount)
        End If
    Loop
    Close #f
    gDirty = False
    LoadOrders = True
    Exit Function
LoadOrders_Err:
    LoadOrders = False
    Exit Function
End Function

Sub Main ()
    gDataFile = IniString("Orders", "DataFile", App.Path & "\ORDERS.DAT")
    Form1.Show
End Sub

Function NextOrderNo () As Long
    Dim i As Integer, nMax As Long
    For i = 1 To gOrderCount
        If gOrders(i).No > nMax Then nMax = gOrders(i).No
    Next i
    NextOrderNo = nMax + 1
End Function

Sub SaveOrders (ByVal sFile As String)
    ' 受注データを書き出す。前のファイルは .BAK として残す
    Dim f As Integer, i As Integer, T As String
    T = Chr$(9)
    If Dir$(sFile) <> "" Then
        If Dir$(BakName(sFile)) <> "" Then Kill BakName(sFile)
        Name sFile As BakName(sFile)
    End If
    f = FreeFile
    Open sFile For Output As #f
    For i = 1 To gOrderCount
        Print #f, gOrders(i).No; T; gOrders(i).OrderDate; T; RTrim$(gOrders(i).Customer); T; RTrim$(gOrders(i).Item); T; gOrders(i).Quantity; T; gOrders(i).UnitPrice
    Next i
    Close #f
    gDirty = False
End Sub

Sub SplitOrder (ByVal sLine As String, r As OrderRec)
    Dim p As Integer, k As Integer, sField(5) As String
    For k = 0 To 4
        p = InStr(sLine, Chr$(9))
        sField(k) = Left$(sLine, p - 1)
        sLine = Mid$(sLine, p + 1)
    Next k
    sField(5) = sLine
    r.No = Val(sField(0))
    r.OrderDate = sField(1)
    r.Customer = sField(2)
    r.Item = sField(3)
    r.Quantity = Val(sField(4))
    r.UnitPrice = CCur(Val(sField(5)))
End Sub
