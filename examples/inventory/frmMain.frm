VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Begin VB.Form frmMain 
   Caption         =   "ç›å…àÍóó"
   ClientHeight    =   4560
   ClientLeft      =   60
   ClientTop       =   450
   ClientWidth     =   7200
   LinkTopic       =   "Form1"
   ScaleHeight     =   4560
   ScaleWidth      =   7200
   StartUpPosition =   3  'Windows ÇÃä˘íËíl
   Begin VB.CommandButton cmdAdd 
      Caption         =   "í«â¡(&A)"
      Height          =   375
      Left            =   5760
      TabIndex        =   1
      Top             =   4080
      Width           =   1335
   End
   Begin MSComctlLib.ListView lvwItems 
      Height          =   3855
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   6975
      _ExtentX        =   12303
      _ExtentY        =   6800
      View            =   3
      _Version        =   393217
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

' ç›å…àÍóóÇï\é¶Ç∑ÇÈ
Private Sub Form_Load()
    InitList
    RefreshList
End Sub

Private Sub cmdAdd_Click()
    frmItem.Show vbModal, Me
    RefreshList
End Sub

Sub InitList()
    lvwItems.ColumnHeaders.Add , , "ïiñº"
    lvwItems.ColumnHeaders.Add , , "êîó "
End Sub

Public Sub RefreshList()
    Dim i As Integer
    lvwItems.ListItems.Clear
    For i = 1 To StockCount
        lvwItems.ListItems.Add , , Stock(i).Name
    Next i
End Sub

Private Function SelectedIndex() As Integer
    If lvwItems.SelectedItem Is Nothing Then Exit Function
    SelectedIndex = lvwItems.SelectedItem.Index
End Function
