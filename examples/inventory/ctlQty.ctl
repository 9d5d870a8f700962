VERSION 5.00
Begin VB.UserControl ctlQty 
   ClientHeight    =   360
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   1440
   ScaleHeight     =   360
   ScaleWidth      =   1440
   Begin VB.TextBox txtQty 
      Alignment       =   1  'âEëµÇ¶
      Height          =   330
      Left            =   0
      TabIndex        =   0
      Text            =   "0"
      Top             =   0
      Width           =   1440
   End
End
Attribute VB_Name = "ctlQty"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = False
Option Explicit

' êîó ÇÃì¸óÕóì
Public Event Changed()

Public Property Get Value() As Long
    Value = Val(txtQty.Text)
End Property

Public Property Let Value(ByVal newValue As Long)
    txtQty.Text = CStr(newValue)
    PropertyChanged "Value"
End Property

private sub txtQty_Change()
    RaiseEvent Changed
end sub

Private Sub UserControl_Resize()
    txtQty.Move 0, 0, ScaleWidth, ScaleHeight
End Sub

Sub Clear()
    txtQty.Text = "0"
End Sub
