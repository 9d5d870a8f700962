VERSION 5.00
Begin VB.Form frmItem 
   BorderStyle     =   3  'å≈íË¿ﬁ≤±€∏ﬁ
   Caption         =   "ïiñ⁄ÇÃìoò^"
   ClientHeight    =   1560
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   4680
   ShowInTaskbar   =   0   'False
   Begin Inventory.ctlQty qtyCount 
      Height          =   360
      Left            =   1200
      TabIndex        =   1
      Top             =   600
      Width           =   1440
   End
   Begin VB.TextBox txtName 
      Height          =   330
      Left            =   1200
      TabIndex        =   0
      Top             =   120
      Width           =   3255
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   3360
      TabIndex        =   2
      Top             =   1080
      Width           =   1095
   End
End
Attribute VB_Name = "frmItem"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

' Sub Ç‚ Function Ç∆èëÇ¢ÇΩÉRÉÅÉìÉgÇÕéËë±Ç´Ç≈ÇÕÇ»Ç¢
Private Sub cmdOK_Click()
    Dim item As New clsItem
    item.Init txtName.Text, qtyCount.Value
    AddStock item
    Unload Me
End Sub

Private Sub Form_Unload(Cancel As Integer)
    Set frmItem = Nothing
End Sub

Static Sub CountOpens()
    Dim opens As Integer
    opens = opens + 1
End Sub

Friend Sub Preset(ByVal itemName As String)
    txtName.Text = itemName
End Sub
