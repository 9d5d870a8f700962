#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from
the example project and small fixtures of the tests. Run it again after
changing an example; the files it writes are committed."""
import hashlib
import pathlib
import shutil

ROOT = pathlib.Path(__file__).resolve().parent.parent
EXAMPLES = ROOT / "examples"
CORPUS = ROOT / "fuzz" / "corpus"

STAR = "★".encode("cp932")
SETTINGS = b"[QORVEX]\r\nSETTEI=0\r\n"


def example(path):
    return (EXAMPLES / path).read_bytes()


def write(target, seeds):
    out = CORPUS / target
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    for name, data in seeds:
        digest = hashlib.sha1(data).hexdigest()[:8]
        (out / f"{name}-{digest}").write_bytes(data)


# line_reader: a byte that sets the read size, then the file.
LINE_FILES = [
    ("form1", example("orders/Form1.frm")),
    ("util", example("orders/sub/util.bas")),
    ("project", example("orders/ORDERS.MAK")),
    ("listing", example("expected/ORDERS.TXT")),
    ("lone-cr-lf", b"a\rb\r\r\nc\nd\r"),
    ("sentinels", b"[/*reset]\r\n[/*eof]\r\n[/*error] 53\r\n[/*null]"),
    ("nul", b"a\x00b\r\n\x00\r\n"),
    ("no-end", b"Sub Main ()"),
    ("empty-lines", b"\r\n\r\n\n\n"),
    ("binary", b"\xfc\x05\x02\x00\x00\xff\r\n"),
]
# Past the reader's 256 KiB buffer, read whole: a CR LF split by the buffer's
# end, and one line longer than the buffer.
BUFFER = 256 * 1024
LONG_FILES = [
    ("crlf-across-buffer", b"a" * (BUFFER - 1) + b"\r\nSub x ()\r\n"),
    ("line-past-buffer", b"Sub " + b"x" * (BUFFER + 40000) + b"\r\n\r"),
]
write("line_reader",
      [(name, bytes([size]) + data) for name, data in LINE_FILES for size in (0, 1, 7)] +
      [(name, b"\x00" + data) for name, data in LONG_FILES])


# line_scan: the block size byte, the read size byte, the contained text's
# length (255: none) and the text, then the module.
def scan_seed(block, reads, contained, data):
    head = bytes([block, reads]) + (b"\xff" if contained is None else bytes([len(contained)]) + contained)
    return head + data


SCAN_SEEDS = [(name, scan_seed(0, 0, None, data)) for name, data in LINE_FILES] + [
    ("star", scan_seed(5, 3, STAR, example("orders/Form1.frm"))),
    ("empty-text", scan_seed(0, 1, b"", b"a\r\n\r\n\nb\r")),
    ("text-at-cr-lf", scan_seed(0, 0, b"x\r", b"ax\r\nx\r\r\n" + b"y" * 40 + b"x\r")),
    ("long-lines", scan_seed(0, 0, b"STAR", b"Sub " + b"x" * 100 + b"STAR\r\n" + b"y" * 33 + b"STAR" +
                             b"z" * 60 + b"\r\nSub \r\r\n")),
]
write("line_scan", SCAN_SEEDS)


# profile: the file (FuzzedDataProvider's random-length string: a backslash
# doubled, a backslash and another byte end it), then operation bytes.
def profile_seed(ini, ops):
    return ini.replace(b"\\", b"\\\\") + b"\\;" + ops


INI_FILES = [
    ("settings", SETTINGS),
    ("full", b"[QORVEX]\r\nEXTENSIONS=SUB\r\nAUTO_OPEN=999\r\nSTRING=" + STAR +
     b"\r\nSETTEI=0\r\n[option]\r\nEXTENSIONS1=LST\r\nauto_open1=  7 \r\nSTRING1=" + STAR + b"\r\n"),
    ("kept-comment", b"; kept\n[qorvex]\nstring=0\n"),
    ("win-ini", b"[Extensions]\ntxt=viewer ^.txt\r\nbas=notepad.exe ^.bas"),
    ("quotes-blanks", b"[ QORVEX ]\r\n  string =  \"  a b \"  \r\nsettei='0'\r\n"),
    ("long-value", b"[QORVEX]\r\nSTRING=" + b"x" * 79 + STAR + b"y" * 30 + b"\r\n"),
    ("duplicates", b"[qorvex]\r\nsettei=1\r\n[QORVEX]\r\nsettei=0\r\nSETTEI=2\r\n"),
    ("no-end", b"[QORVEX]"),
    ("lone-cr", b"[QORVEX]\rSTRING=a\r\rSETTEI=0"),
]
OPS = [b"", b"\x00\x01\x02\x03\x04\x05", b"STRING\x00value\\x\x03\x01",
       b"\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8"]
write("profile", [(f"{name}-{i}", profile_seed(ini, ops))
                  for name, ini in INI_FILES for i, ops in enumerate(OPS)])


# run: records split by 0x1E; the settings file first, then name LF bytes.
def run_seed(settings, files):
    records = [settings] + [name + b"\n" + data for name, data in files]
    return b"\x1e".join(records)


ORDERS = [
    (b"P.MAK", example("orders/ORDERS.MAK")),
    (b"Form1.frm", example("orders/Form1.frm")),
    (b"Form2.frm", example("orders/Form2.frm")),
    (b"sub/util.bas", example("orders/sub/util.bas")),
    (b"../common/Common.bas", example("common/Common.bas")),
]


def module(count, lines):
    return b"".join((lines.get(k, b"' line %d" % k)) + b"\r\n" for k in range(1, count + 1))


RUN_SEEDS = [
    ("orders", run_seed(SETTINGS, ORDERS)),
    ("orders-star", run_seed(SETTINGS + b"STRING=" + STAR + b"\r\n", ORDERS)),
    ("second-pass", run_seed(SETTINGS, [
        (b"P.MAK", b"FORM1.FRM\r\nProjWinShow=2\r\nC:\\SRC\\LONGNAME.BAS\r\n"),
        (b"FORM1.FRM", module(60, {40: b"Sub Form_Load ()", 52: b"Sub OkButton_Click ()"})),
        (b"C:\\SRC\\LONGNAME.BAS", module(15, {12: b"Sub Long ()"})),
    ])),
    ("missing-binary", run_seed(SETTINGS, [
        (b"P.MAK", b"GONE.BAS\r\nB253.BAS\r\nB252.BAS\r\nform1.Frm\r\n"),
        (b"B253.BAS", b"\xfd\x05\x02 binary\r\nSub Hidden ()\r\n"),
        (b"B252.BAS", b"\xfc\x05\x02\r\nSub Hidden ()\r\n"),
        (b"form1.Frm", b"\x88\x9f Sub? no\r\nSub Shown ()\r\n"),
    ])),
    ("sentinels", run_seed(SETTINGS, [
        (b"P.MAK", b"[/*reset]\r\nM.BAS\r\n[/*error] 53\r\nM.BAS\r\n[/*eof]\r\nN.BAS\r\n"),
        (b"M.BAS", b"[/*reset]\r\nSub After ()\r\n[/*eof]\r\nSub Never ()\r\n"),
        (b"N.BAS", b"Sub N ()\r\n"),
    ])),
    ("two-projects", run_seed(SETTINGS + b"EXTENSIONS=SUB\r\n", [
        (b"P.MAK", b"A.BAS\r\nB.FRM\r\n"),
        (b"Q.MAK", b"B.FRM\r\nA.BAS"),
        (b"A.BAS", b"Sub A ()\r\n\r\nSub B ()"),
        (b"B.FRM", b"Sub\r\nSUB X\r\n Sub Y\r\nSub Z ()\n"),
        (b"Q.SUB", "【Q.MAK】\r\nold\r\n".encode("cp932")),
        (b"P.SUB", b"foreign\r\n"),
    ])),
    ("clash", run_seed(SETTINGS + b"EXTENSIONS=BAS\r\n", [
        (b"P.MAK", b"P.BAS\r\nX.BAS\r\n"),
        (b"P.BAS", b"Sub Keep ()\r\n"),
        (b"X.BAS", b"Sub X ()\r\n"),
        (b"Q.MAK", b"q.bas\r\n"),
    ])),
    # With this extension the listing of P.MAK is the project P.Q.MAK.
    ("several-dots", run_seed(SETTINGS + b"EXTENSIONS=Q.MAK\r\n", [
        (b"P.MAK", b"M.BAS\r\n"),
        (b"P.Q.MAK", b"M.BAS\r\n"),
        (b"Q.MAK", b""),
        (b"M.BAS", b"Sub M ()\r\n"),
    ])),
    ("empty-string", run_seed(b"[QORVEX]\r\nSETTEI=0\r\nSTRING=\r\n", [
        (b"P.MAK", b"M.BAS\r\n"),
        (b"M.BAS", b"a\r\n\r\nb\r\n  c\r\n"),
    ])),
    ("no-settings", run_seed(b"", [(b"P.MAK", b"")])),
    # The listing P.BAS, named as a module of its own project after enough
    # selected lines to fill the writer's buffer.
    ("self-listing", run_seed(b"[QORVEX]\r\nSETTEI=0\r\nEXTENSIONS=BAS\r\nSTRING=\r\n", [
        (b"P.MAK", b"M.FRM\r\nP.BAS\r\n"),
        (b"M.FRM", b"a\n" * 5000),
    ])),
]
write("run", RUN_SEEDS)
