#!/usr/bin/env python3
"""Writes a large synthetic VB3 text project for timing qorvex.

The project file BENCH.MAK names MODULES modules (every fifth a form, the rest
code modules) of exactly LINES lines each, mixed with custom-control and
option lines as real projects have them. Module text is CP932 with CR LF line
ends: form headers, procedures of varying length, indented statements, Japanese
comments, and lines that mention Sub without opening one (End Sub, Exit Sub,
Declare Sub, Static Sub, comments). About 3% of the lines begin with "Sub ".
The same seed always gives the same bytes.

    generate_project.py DIR [--modules N] [--lines M] [--seed S]

Prints the module file names, one a line, relative to DIR.
"""
import argparse
import os
import random
import sys

# Mean procedure length: one "Sub " line per ~33 lines gives the 3% mix.
BODY_MIN, BODY_MAX = 6, 50

COMMENTS = [
    "受注データを読み込む",
    "得意先マスタと突き合わせる",
    "金額は円未満を切り捨てる",
    "ここで画面を再表示する",
    "締め日を過ぎた伝票は修正できない",
    "エラー時は前の値に戻す",
    "一覧表の列幅を合わせる",
    "Sub の呼び出し順に注意",
    "在庫数が足りないときは警告を出す",
    "ファイルが無ければ新しく作る",
]

STATEMENTS = [
    "Dim i As Integer",
    "Dim sLine As String",
    "Dim cAmount As Currency",
    "i = i + 1",
    "If nCount > 0 Then",
    "End If",
    "For i = 1 To gOrderCount",
    "Next i",
    "Do While Not EOF(f)",
    "Loop",
    "Line Input #f, sLine",
    'sLine = Trim$(sLine) & ""',
    "Screen.MousePointer = 11",
    "Screen.MousePointer = 0",
    "Exit Sub",
    'MsgBox "入力内容を確認してください。", 48',
    "Call RefreshGrid",
    "Text1.SetFocus",
    "Grid1.Col = 2: Grid1.Text = RTrim$(gOrders(i).Customer)",
    "gDirty = True",
    "Select Case KeyAscii",
    "Case 13",
    "End Select",
    "On Error GoTo ErrHandler",
    'sMsg = "受注番号 " & Format$(gOrders(i).No, "00000") & " を削除しますか？"',
    "gOrders(n).Amount = Int(gOrders(n).Quantity * gOrders(n).UnitPrice * (1 + TAX_RATE))",
]

EVENTS = ["Click", "DblClick", "Change", "KeyPress (KeyAscii As Integer)", "GotFocus",
          "LostFocus", "Timer"]
CONTROLS = ["Command", "Text", "Combo", "List", "Check", "Option", "Timer", "Grid"]


def encode(text):
    return text.encode("cp932")


class ModuleWriter:
    def __init__(self, rnd, name, is_form):
        self.rnd = rnd
        self.name = name
        self.is_form = is_form
        self.lines = []

    def add(self, text):
        self.lines.append(encode(text))

    def header(self):
        if self.is_form:
            form = os.path.splitext(self.name)[0].capitalize()
            self.add("VERSION 2.00")
            self.add(f"Begin Form {form} ")
            self.add("   BackColor       =   &H00C0C0C0&")
            self.add(f'   Caption         =   "{form} 画面"')
            self.add('   FontName        =   "ＭＳ ゴシック"')
            self.add("   FontSize        =   9.75")
            for k in range(1, self.rnd.randint(3, 8)):
                kind = self.rnd.choice(["SSCommand", "TextBox", "Label", "Grid"])
                self.add(f"   Begin {kind} Ctl{k} ")
                self.add(f"      Height          =   {self.rnd.randint(255, 3000)}")
                self.add(f"      Left            =   {self.rnd.randint(0, 6000)}")
                self.add(f"      TabIndex        =   {k}")
                self.add("   End")
            self.add("End")
        else:
            self.add(f"' {self.name}  共通処理")
            self.add('Declare Sub MessageBeep Lib "User" (ByVal wType As Integer)')
            self.add("Global gOrderCount As Integer")
        self.add("Option Explicit")
        self.add("")

    def procedure(self, serial):
        rnd = self.rnd
        kind = rnd.random()
        name = f"{rnd.choice(CONTROLS)}{serial}_{rnd.choice(EVENTS)}"
        if kind < 0.92:
            opener, closer = f"Sub {name}", "End Sub"
            if "(" not in opener:
                opener += " ()"
        elif kind < 0.98:
            opener, closer = f"Function Calc{serial} (ByVal n As Integer) As Integer", "End Function"
        else:
            opener, closer = f"Static Sub Static{serial} ()", "End Sub"
        self.add(opener)
        for _ in range(rnd.randint(BODY_MIN, BODY_MAX)):
            r = rnd.random()
            indent = " " * (4 * rnd.randint(1, 3))
            if r < 0.15:
                self.add(f"{indent}' {rnd.choice(COMMENTS)}")
            elif r < 0.25:
                self.add(f"{indent}n{rnd.randint(0, 99)} = n{rnd.randint(0, 99)} * {rnd.randint(1, 9999)}")
            else:
                self.add(indent + rnd.choice(STATEMENTS))
        self.add(closer)
        self.add("")

    def build(self, total):
        self.header()
        serial = 1
        while len(self.lines) < total:
            self.procedure(serial)
            serial += 1
        del self.lines[total:]
        return b"".join(line + b"\r\n" for line in self.lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("dir")
    ap.add_argument("--modules", type=int, default=200)
    ap.add_argument("--lines", type=int, default=30000)
    ap.add_argument("--seed", type=int, default=1993)
    args = ap.parse_args()
    if args.modules < 1 or args.lines < 1:
        ap.error("--modules and --lines must be at least 1")

    os.makedirs(args.dir, exist_ok=True)
    rnd = random.Random(args.seed)
    # Short names keep every prefix (name, line number, three more bytes) within
    # the starting width of 20 up to six-digit line numbers, so the listing is
    # written in one pass and the timing is that of a single scan.
    digits = max(3, len(str(args.modules)))
    names = []
    for m in range(1, args.modules + 1):
        is_form = m % 5 == 1
        name = f"FRM{m:0{digits}d}.FRM" if is_form else f"MOD{m:0{digits}d}.BAS"
        data = ModuleWriter(rnd, name, is_form).build(args.lines)
        with open(os.path.join(args.dir, name), "wb") as f:
            f.write(data)
        names.append(name)

    mak = []
    for k, name in enumerate(names):
        mak.append(name)
        if k % 40 == 0:
            mak.append(r"C:\WINDOWS\SYSTEM\THREED.VBX")
    mak += ["ProjWinSize=152,402,248,215", "ProjWinShow=2", f'IconForm="{names[0][:-4].capitalize()}"',
            'Title="ベンチマーク"', 'ExeName="BENCH.EXE"']
    with open(os.path.join(args.dir, "BENCH.MAK"), "wb") as f:
        f.write(b"".join(encode(line) + b"\r\n" for line in mak))

    sys.stdout.write("".join(n + "\n" for n in names))


if __name__ == "__main__":
    main()
