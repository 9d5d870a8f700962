Attribute VB_Name = "modStock"
Option Explicit

' 在庫データ
Public Type StockRec
    Name As String
    Count As Long
End Type

Public Declare Function GetTickCount Lib "kernel32" () As Long
Private Declare Sub Sleep Lib "kernel32" (ByVal dwMilliseconds As Long)

Public Stock() As StockRec
Public StockCount As Integer

Sub Main()
    ReDim Stock(1 To 10)
    frmMain.Show
End Sub

Public Sub AddStock(item As clsItem)
    StockCount = StockCount + 1
    If StockCount > UBound(Stock) Then ReDim Preserve Stock(1 To StockCount * 2)
    Stock(StockCount).Name = item.Name
    Stock(StockCount).Count = item.Count
End Sub

Public Function TotalCount() As Long
    Dim i As Integer
    For i = 1 To StockCount
        TotalCount = TotalCount + Stock(i).Count
    Next i
End Function

Private Static Function NextId() As Long
    Dim id As Long
    id = id + 1
    NextId = id
End Function

	Public Sub DumpStock()  ' ★ デバッグ用、字下げしたまま
    Debug.Print TotalCount()
	End Sub
