VERSION 2.00
Begin Form Form2 
   BackColor       =   &H00C0C0C0&
   BorderStyle     =   3  'Fixed Double
   Caption         =   "受注入力"
   ClientHeight    =   2700
   ClientLeft      =   2295
   ClientTop       =   2160
   ClientWidth     =   4815
   ControlBox      =   0   'False
   FontBold        =   0   'False
   FontItalic      =   0   'False
   FontName        =   "ＭＳ ゴシック"
   FontSize        =   9.75
   FontStrikethru  =   0   'False
   FontUnderline   =   0   'False
   Height          =   3105
   Left            =   2235
   LinkTopic       =   "Form2"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   2700
   ScaleWidth      =   4815
   Top             =   1815
   Width           =   4935
   Begin SSCommand Command2 
      Caption         =   "取消"
      Height          =   435
      Left            =   3600
      TabIndex        =   5
      Top             =   2160
      Width           =   1095
   End
   Begin SSCommand Command1 
      Caption         =   "登録"
      Height          =   435
      Left            =   2400
      TabIndex        =   4
      Top             =   2160
      Width           =   1095
   End
   Begin TextBox Text4 
      Alignment       =   1  'Right Justify
      Height          =   315
      Left            =   1320
      TabIndex        =   3
      Top             =   1560
      Width           =   1455
   End
   Begin TextBox Text3 
      Height          =   315
      Left            =   1320
      TabIndex        =   2
      Top             =   1080
      Width           =   3375
   End
   Begin TextBox Text2 
      Height          =   315
      Left            =   1320
      TabIndex        =   1
      Top             =   600
      Width           =   3375
   End
   Begin TextBox Text1 
      Height          =   315
      Left            =   1320
      MaxLength       =   10
      TabIndex        =   0
      Top             =   120
      Width           =   1455
   End
   Begin Label Label4 
      BackStyle       =   0  'Transparent
      Caption         =   "数量"
      Height          =   255
      Left            =   120
      TabIndex        =   9
      Top             =   1620
      Width           =   1095
   End
   Begin Label Label3 
      BackStyle       =   0  'Transparent
      Caption         =   "品名"
      Height          =   255
      Left            =   120
      TabIndex        =   8
      Top             =   1140
      Width           =   1095
   End
   Begin Label Label2 
      BackStyle       =   0  'Transparent
      Caption         =   "得意先"
      Height          =   255
      Left            =   120
      TabIndex        =   7
      Top             =   660
      Width           =   1095
   End
   Begin Label Label1 
      BackStyle       =   0  'Transparent
      Caption         =   "受注日"
      Height          =   255
      Left            =   120
      TabIndex        =   6
      Top             =   180
      Width           =   1095
   End
End
Option Explicit

Function CheckInput () As Integer
    ' 入力内容を確かめる。誤りがあればその欄に移る
    CheckInput = False
    If Not IsDate(Text1.Text) Then
        MsgBox "受注日が正しくありません。", 48
        Text1.SetFocus
        Exit Function
    End If
    If Trim$(Text2.Text) = "" Then
        MsgBox "得意先を入力してください。", 48
        Text2.SetFocus
        Exit Function
    End If
    If Val(Text4.Text) <= 0 Then
        MsgBox "数量は 1 以上です。", 48
        Text4.SetFocus
        Exit Function
    End If
    CheckInput = True
End Function

Sub Command1_Click ()
    Dim n As Integer
    If Not CheckInput() Then Exit Sub
    If gEditMode = MODE_NEW Then
        gOrderCount = gOrderCount + 1
        ReDim Preserve gOrders(1 To gOrderCount) As OrderRec
        n = gOrderCount
        gOrders(n).No = NextOrderNo()
    Else
        n = gCurrent
    End If
    gOrders(n).OrderDate = Format$(CVDate(Text1.Text), "yyyy/mm/dd")
    gOrders(n).Customer = Text2.Text
    gOrders(n).Item = Text3.Text
    gOrders(n).Quantity = Val(Text4.Text)
    gDirty = True
    Unload Me
End Sub

Sub Command2_Click ()
    ' 入力を捨てて一覧に戻る
    Unload Me
End Sub

Sub Form_Load ()
    CenterForm Me
    If gEditMode = MODE_EDIT Then
        ShowOrder gCurrent
    Else
        ClearTextBoxes Me
        Text1.Text = Format$(Now, "yyyy/mm/dd")
    End If
End Sub

Sub ShowOrder (ByVal n As Integer)
    Text1.Text = gOrders(n).OrderDate
    Text2.Text = RTrim$(gOrders(n).Customer)
    Text3.Text = RTrim$(gOrders(n).Item)
    Text4.Text = Format$(gOrders(n).Quantity)
End Sub

Sub Text4_KeyPress (KeyAscii As Integer)
    ' 数量欄には数字と BackSpace だけを通す
    If KeyAscii = 8 Then Exit Sub
    If KeyAscii < Asc("0") Or KeyAscii > Asc("9") Then
        Beep
        KeyAscii = 0
    End If
End Sub
