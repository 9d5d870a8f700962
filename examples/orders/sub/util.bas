' UTIL.BAS  金額計算と画面の小物
Option Explicit

Global Const TAX_RATE = .03

Function BakName (ByVal sFile As String) As String
    Dim p As Integer
    p = InStr(sFile, ".")
    If p = 0 Then p = Len(sFile) + 1
    BakName = Left$(sFile, p - 1) & ".BAK"
End Function

Sub ClearTextBoxes (f As Form)
    ' フォーム上のテキストボックスをすべて空にする
    Dim i As Integer
    For i = 0 To f.Controls.Count - 1
        If TypeOf f.Controls(i) Is TextBox Then f.Controls(i).Text = ""
    Next i
End Sub

Function OrderAmount (ByVal n As Integer) As Currency
    ' 税込み金額。円未満は切り捨てる
    ' ★ 消費税率を変えるときは TAX_RATE と一緒にここも見直す
    Dim cNet As Currency
    cNet = gOrders(n).Quantity * gOrders(n).UnitPrice
    OrderAmount = Int(cNet * (1 + TAX_RATE))
End Function

Sub PrintOrders ()
    ' 未使用。Form1 の Sub Command4_Click を戻すときに使う
    Dim i As Integer
    Printer.FontName = "ＭＳ 明朝"
    For i = 1 To gOrderCount
        Printer.Print gOrders(i).No; Tab(8); gOrders(i).OrderDate; Tab(20); RTrim$(gOrders(i).Customer)
    Next i
    Printer.EndDoc
End Sub
