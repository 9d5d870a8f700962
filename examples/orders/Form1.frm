VERSION 2.00
Begin Form Form1 
   BackColor       =   &H00C0C0C0&
   Caption         =   "受注一覧"
   ClientHeight    =   4335
   ClientLeft      =   1095
   ClientTop       =   1485
   ClientWidth     =   7155
   FontBold        =   0   'False
   FontItalic      =   0   'False
   FontName        =   "ＭＳ ゴシック"
   FontSize        =   9.75
   FontStrikethru  =   0   'False
   FontUnderline   =   0   'False
   Height          =   4740
   Icon            =   0
   Left            =   1035
   LinkTopic       =   "Form1"
   ScaleHeight     =   4335
   ScaleWidth      =   7155
   Top             =   1140
   Width           =   7275
   Begin Timer Timer1 
      Interval        =   30000
      Left            =   6600
      Top             =   3840
   End
   Begin SSPanel Panel3D1 
      Alignment       =   1  'Left Justify - MIDDLE
      BevelOuter      =   1  'Inset
      Caption         =   ""
      Height          =   315
      Left            =   0
      TabIndex        =   4
      Top             =   4020
      Width           =   7155
   End
   Begin SSCommand Command3 
      Caption         =   "終了"
      Height          =   435
      Left            =   5880
      TabIndex        =   3
      Top             =   3480
      Width           =   1155
   End
   Begin SSCommand Command2 
      Caption         =   "修正"
      Height          =   435
      Left            =   1380
      TabIndex        =   2
      Top             =   3480
      Width           =   1155
   End
   Begin SSCommand Command1 
      Caption         =   "新規"
      Height          =   435
      Left            =   120
      TabIndex        =   1
      Top             =   3480
      Width           =   1155
   End
   Begin Grid Grid1 
      Cols            =   5
      FixedCols       =   0
      Height          =   3255
      Left            =   120
      Rows            =   2
      TabIndex        =   0
      Top             =   120
      Width           =   6915
   End
End
Option Explicit

' 受注一覧表の画面
' 新しい画面を増やすときも手続きは Sub Command○_Click () の形に揃える

Dim mSortCol As Integer

Sub Command1_Click ()
    ' 新規受注
    gEditMode = MODE_NEW
    Form2.Show 1
    RefreshGrid
End Sub

Sub Command2_Click ()
    ' 選択された行の受注を修正する
    If Grid1.Row < 1 Then
        MsgBox "受注を選択してください。", 48
        Exit Sub
    End If
    gEditMode = MODE_EDIT
    gCurrent = Grid1.Row
    Form2.Show 1
    RefreshGrid
End Sub

Sub Command3_Click ()
    Unload Me
End Sub

'Sub Command4_Click ()
'    ' 印刷は次の版で対応する
'    PrintOrders
'End Sub

Sub Form_Load ()
    ' 受注データを読み込む
    Screen.MousePointer = 11
    CenterForm Me
    InitGrid
    If Not LoadOrders(gDataFile) Then
        MsgBox "受注ファイルが開けません。" & Chr$(13) & gDataFile, 16
    End If
    RefreshGrid
    Timer1_Timer
    Screen.MousePointer = 0
End Sub

Sub Form_Unload (Cancel As Integer)
    If gDirty Then
        Select Case MsgBox("変更を保存しますか？", 35)
        Case 6
            SaveOrders gDataFile
        Case 2
            Cancel = True
        End Select
    End If
End Sub

Function GridText (ByVal r As Integer, ByVal c As Integer) As String
    Grid1.Row = r
    Grid1.Col = c
    GridText = Grid1.Text
End Function

Sub Grid1_DblClick ()
    Command2_Click
End Sub

Sub InitGrid ()
    Dim i As Integer
    Static sTitle(4) As String
    sTitle(0) = "番号": sTitle(1) = "受注日": sTitle(2) = "得意先"
    sTitle(3) = "品名": sTitle(4) = "金額"
    Grid1.Row = 0
    For i = 0 To 4
        Grid1.Col = i
        Grid1.Text = sTitle(i)
        Grid1.ColWidth(i) = TextWidth(String$(10, "0"))
    Next i
End Sub

Sub RefreshGrid ()
    ' 受注配列の内容で一覧を作り直す
    '   Sub Form_Load と Sub Command1_Click から呼ばれる
    Dim i As Integer
    Grid1.Rows = gOrderCount + 1
    For i = 1 To gOrderCount
        Grid1.Row = i
        Grid1.Col = 0: Grid1.Text = Format$(gOrders(i).No, "00000")
        Grid1.Col = 1: Grid1.Text = gOrders(i).OrderDate
        Grid1.Col = 2: Grid1.Text = RTrim$(gOrders(i).Customer)
        Grid1.Col = 3: Grid1.Text = RTrim$(gOrders(i).Item)
        Grid1.Col = 4: Grid1.Text = Format$(OrderAmount(i), "#,##0")
    Next i
    Panel3D1.Caption = " 受注件数 " & Format$(gOrderCount) & " 件"
End Sub

Static Sub Timer1_Timer ()
    Form1.Caption = "受注一覧  " & Format$(Now, "yyyy/mm/dd hh:nn")
End Sub
