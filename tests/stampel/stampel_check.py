#!/usr/bin/env python3
"""The real stampel, from its command line, in a temporary folder.

Checks that stampel carries this build's interpreter, that the example of
examples/builder becomes an executable whose resources hold the expanded
source and the media of its folder, that the result runs by itself, and the
exit status and messages of refused and failed jobs. Runs without a
display: the builder writes its messages to standard error."""
import argparse
import os
import shutil
import struct
import subprocess
import sys
from pathlib import Path

failures = []


def check(what, expected, actual):
    if expected != actual:
        failures.append(f"{what}: expected {expected!r}, got {actual!r}")


def resources(path):
    """{(type, name): bytes} and the image size, read from the trailer as
    docs/resources.md describes it."""
    data = Path(path).read_bytes()
    if len(data) < 32 or data[-32:-24] != b"TVRES001":
        return {}, len(data)
    image_end, dir_off, dir_size = struct.unpack("<QQI", data[-24:-4])
    d = data[dir_off:dir_off + dir_size]
    count, = struct.unpack_from("<I", d, 0)
    pos, out = 4, {}
    for _ in range(count):
        n, = struct.unpack_from("<H", d, pos); t = d[pos + 2:pos + 2 + n].decode(); pos += 2 + n
        n, = struct.unpack_from("<H", d, pos); name = d[pos + 2:pos + 2 + n].decode(); pos += 2 + n
        _lang, off, size = struct.unpack_from("<HQQ", d, pos); pos += 18
        out[(t, name)] = data[off:off + size]
    return out, image_end


def keyword_reference(a, work, stampel, env):
    """The database inside stampel, taken out with tolvane-res, and the -L
    and -K jobs through the clipboard seam and on standard output."""
    db = work / "keywords.db"
    r = subprocess.run([a.res, "extract", "-l", "1036", a.stampel, "#10", "KEYWORDS", str(db)])
    check("extract KEYWORDS: status", 0, r.returncode)
    data = db.read_bytes() if db.exists() else b""
    check("database: no byte-order mark, CR LF at the end", (False, True),
          (data.startswith(b"\xef\xbb\xbf"), data.endswith(b"\r\n")))
    lines = data.decode("cp1252").split("\r\n")[:-1]
    first_f = lines.index("F") if "F" in lines else len(lines)
    names = [lines[i + 1] for i in range(first_f) if lines[i] == "0"]
    check("database trailer", ["F"] * 5 + [str(len(names))], lines[first_f:first_f + 6])
    check("database date line", True, len(lines) == first_f + 7 and lines[-1].count("/") == 2)
    check("database records", len(names) * 19, sum(1 for l in lines[:first_f] if len(l) == 1 and l in
                                                    "012BaC3D4E5G6H7I8J9"))

    clip = work / "clipboard.txt"
    seam = {"TOLVANE_CLIPBOARD": f"file:{clip}", "LANG": "en_US.UTF-8"}
    status, err = stampel(["-L"], work, seam)
    check("-L: status and messages", (0, []), (status, err))
    listed = clip.read_bytes().decode("utf-8") if clip.exists() else ""
    check("-L: one line per record, CR LF after each", (sorted(names), True),
          (sorted(listed.split("\r\n")[:-1]), listed.endswith("\r\n")))
    for option, language, heading in (("-K", "0", "SYNTAX : "), ("-k", "1", "SYNTAXE : ")):
        status, err = stampel([option, language, "ARCHIVER_ADD"], work, seam)
        check(f"{option} {language} ARCHIVER_ADD: status and messages", (0, []), (status, err))
        page = clip.read_bytes().decode("utf-8") if clip.exists() else ""
        check(f"{option} {language}: the page", (True, True, True, True),
              (page.startswith("<html>\r\n<head>\r\n"), "TOLVANE : ARCHIVER_ADD</font>" in page,
               heading in page, page.endswith("</body>\r\n</html>\r\n")))
    clip.write_text("before")
    for name in ("archiver_add", "ARCHIVER_ADD()", "F"):
        status, err = stampel(["-K", "0", name], work, seam)
        check(f"-K 0 {name}: status and message", (1, [f"Keyword not found : {name}"]), (status, err))
    check("the clipboard after failures", "before", clip.read_text())

    # Without a display and without the seam the list goes to standard output.
    r = subprocess.run([a.stampel, "-L"], cwd=work, env=dict(env, LANG="en_US.UTF-8"), capture_output=True,
                       timeout=60)
    check("-L on standard output", (0, listed), (r.returncode, r.stdout.decode("utf-8", "replace")))


def main():
    ap = argparse.ArgumentParser()
    for opt in ("stampel", "tolvane", "res", "objcopy", "examples", "work"):
        ap.add_argument("--" + opt, required=True)
    a = ap.parse_args()
    work = Path(a.work).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    runtime = work / "xdg"
    runtime.mkdir(mode=0o700)
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TOLVANE_DIALOGS")}
    env.update({"XDG_RUNTIME_DIR": str(runtime), "TOLVANE_BUS_DIR": str(work / "bus")})

    def stampel(args, cwd, extra=None):
        e = dict(env, **(extra or {}))
        r = subprocess.run([a.stampel] + args, cwd=cwd, env=e, capture_output=True, timeout=60)
        return r.returncode, r.stderr.decode("utf-8", "replace").splitlines()

    # The interpreter inside stampel is this build's, without debug sections.
    stripped = work / "tolvane-stripped"
    subprocess.run([a.objcopy, "--strip-debug", a.tolvane, str(stripped)], check=True)
    own, _ = resources(a.stampel)
    check("stampel's resources", [("#10", "KEYWORDS"), ("#10", "TOLVANE")], sorted(own))
    if own.get(("#10", "TOLVANE")) != stripped.read_bytes():
        failures.append("the TOLVANE resource of stampel is not this build's interpreter")
    listed = subprocess.run([a.res, "list", a.stampel], capture_output=True, text=True).stdout
    check("tolvane-res list stampel",
          f"#10\tTOLVANE\t0\t{stripped.stat().st_size}\n#10\tKEYWORDS\t1036\t{len(own.get(('#10', 'KEYWORDS'), b''))}\n",
          listed)
    keyword_reference(a, work, stampel, env)

    # The example, built as an application in its own folder.
    ex = work / "example"
    shutil.copytree(a.examples, ex)
    status, err = stampel(["-A", "greet.bas"], ex)
    check("-A greet.bas: status", 0, status)
    check("-A greet.bas: messages", [], err)
    target = ex / "greet.exe"
    got, image_end = resources(target)
    check("greet.exe resources", sorted([("BITMAP", "LOGO.BMP"), ("RCDATA", "NOTES.TXT"),
                                         ("RCDATA", "SOURCE_6BQ7A_TXT")]), sorted(got))
    listed = subprocess.run([a.res, "list", str(target)], capture_output=True, text=True).stdout.splitlines()
    check("tolvane-res list greet.exe", [f"{t}\t{n}\t0\t{len(got[(t, n)])}" for t, n in got], listed)
    if target.read_bytes()[:image_end] != stripped.read_bytes():
        failures.append("greet.exe does not begin with the interpreter")
    check("greet.exe mode", 0o755, target.stat().st_mode & 0o777)
    lines = []
    for line in (ex / "greet.bas").read_text(encoding="utf-8").splitlines():
        if line.strip().upper().startswith("#INCLUDE "):
            lines += (ex / "library/greetings.inc").read_text(encoding="utf-8").splitlines()
        else:
            lines.append(line)
    source = "".join(l + "\r\n" for l in lines).encode("cp1252")
    check("embedded source", source, got.get(("RCDATA", "SOURCE_6BQ7A_TXT")))
    check("embedded text", (ex / "notes.txt").read_bytes(), got.get(("RCDATA", "NOTES.TXT")))
    check("embedded picture header", b"BM", got.get(("BITMAP", "LOGO.BMP"), b"")[:2])
    check("files left in the folder", sorted(["greet.bas", "greet.exe", "library", "logo.bmp", "notes.txt"]),
          sorted(os.listdir(ex)))

    # The result runs by itself, from another folder, and its button ends it.
    elsewhere = work / "run"
    elsewhere.mkdir()
    shutil.copy(target, elsewhere / "greet.exe")
    print_log = elsewhere / "print.log"
    run = subprocess.run([str(elsewhere / "greet.exe")], cwd=elsewhere, capture_output=True, timeout=60,
                         env=dict(env, QT_QPA_PLATFORM="offscreen", TOLVANE_CLICKS="1000:1",
                                  TOLVANE_PRINT_LOG=str(print_log),
                                  TOLVANE_DIALOGS=f"log:{elsewhere / 'dialogs.log'}"))
    check("greet.exe: status", 0, run.returncode)
    printed = [l.split("\t")[-1] for l in print_log.read_text(encoding="utf-8").splitlines()] \
        if print_log.exists() else []
    check("greet.exe: printed", ["Hello, Tolvane, from a stand-alone program", "Line 1", "Line 2", "Line 3",
                                 "Goodbye"], printed)
    check("greet.exe: message boxes", False, (elsewhere / "dialogs.log").exists())

    # Refused command lines and failed jobs: status and messages.
    jobs = work / "jobs"
    jobs.mkdir()
    (jobs / "my prog.bas").write_text("PRINT 1\n")
    (jobs / "p.bas").write_text("PRINT 1\n")
    (jobs / "p.exe").mkdir()
    (jobs / "bad.bas").write_text('#INCLUDE "x.inc" \' a comment\n')
    cases = [
        (["-X"], 2, ["Bad option"]),
        (["-E", "x.txt"], 2, ["Bad parameters"]),
        (["-K", "7", "PRINT"], 2, ["Bad option"]),
        (["a", "b", "c", "d"], 2, []),
        (["-E", "missing.bas"], 1, ['Impossible d\'ouvrir le fichier "missing.bas"']),
        (["-e", "bad.BAS"], 1, ['#INCLUDE : Error in line : #INCLUDE "X.INC" \' A COMMENT', "#INCLUDE problem"]),
        (["-E", "p.bas"], 1, ["Impossible de créer p.exe : ce fichier est utilisé", "Impossible de créer p.exe"]),
        (["-E", " my prog.bas "], 0, []),
    ]
    for args, want_status, want_err in cases:
        status, err = stampel(args, jobs)
        check(f"{args}: status", want_status, status)
        check(f"{args}: messages", want_err, err)
    check("files left after the jobs", sorted(["bad.bas", "my prog.bas", "my prog.exe", "p.bas", "p.exe"]),
          sorted(os.listdir(jobs)))

    # An offscreen platform asked for shows nothing either: the messages go
    # to standard error. Without a display there is no window to open.
    status, err = stampel(["-X"], jobs, {"QT_QPA_PLATFORM": "offscreen"})
    check("offscreen: status and messages", (2, ["Bad option"]), (status, err))
    status, err = stampel([], jobs)
    check("no display, no arguments: status", 2, status)

    # With TOLVANE_DIALOGS the messages go to its log instead.
    log = work / "boxes.log"
    status, err = stampel(["-X"], jobs, {"TOLVANE_DIALOGS": f"log:{log}"})
    check("logged box: status and standard error", (2, []), (status, err))
    check("logged box", "Bad option\n", log.read_text() if log.exists() else "")

    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
