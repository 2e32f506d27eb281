#!/usr/bin/env python3
"""Runs one whole Tolvane program in the real interpreter and compares what it
did with the expected files beside it (see README.md in this folder).

usage: run_program.py --tolvane EXE --send EXE --res EXE --work DIR PROGRAM.bas
"""
import argparse
import difflib
import os
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

DEFAULT_TIME_LIMIT_MS = 20000


def read_options(path):
    """The NAME.options file: 'key: value' lines, '#' comments."""
    opts = {"send": [], "args": [], "env": [], "answers": "", "status": 0, "standalone": False,
            "time-limit": DEFAULT_TIME_LIMIT_MS}
    if not path.exists():
        return opts
    for raw in path.read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        key, _, value = line.partition(":")
        key, value = key.strip(), value.strip()
        if key == "standalone":
            opts["standalone"] = True
        elif key in ("send", "args", "env"):
            opts[key] += shlex.split(value)
        elif key == "answers":
            opts["answers"] = value
        elif key in ("status", "time-limit"):
            opts[key] = int(value)
        else:
            raise SystemExit(f"{path}: unknown option '{key}'")
    return opts


def lines_of(path):
    """A text file's lines (LF, CR LF or CR ends); [] when it does not exist.
    UTF-8, or Windows-1252 (the ANSI code page of files the programs write)
    when it is not valid UTF-8."""
    if not path.exists():
        return []
    data = path.read_bytes()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("cp1252", errors="replace")
    return text.splitlines()


def compare(what, expected, actual, failures):
    if expected != actual:
        diff = "\n".join(difflib.unified_diff(expected, actual, "expected", "actual", lineterm=""))
        failures.append(f"{what} differ:\n{diff}")


def ansi_crlf(text):
    """The source as the builder embeds it: Windows-1252, CR LF line ends."""
    lines = text.splitlines()
    return ("\r\n".join(lines) + ("\r\n" if lines else "")).encode("cp1252", errors="replace")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tolvane", required=True)
    ap.add_argument("--send", required=True)
    ap.add_argument("--res", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("program")
    a = ap.parse_args()

    program = Path(a.program).resolve()
    here = program.parent
    name = program.stem
    opts = read_options(here / f"{name}.options")

    work = Path(a.work).resolve() / name
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    for extra in here.glob(f"{name}.in-*"):
        shutil.copy(extra, work / extra.name[len(name) + 4:])

    dialogs_log = work / "dialogs.log"
    print_log = work / "print.log"
    runtime = work / "xdg"
    runtime.mkdir(mode=0o700)
    env = dict(os.environ)
    for var in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(var, None)
    env.update({
        "QT_QPA_PLATFORM": "offscreen",
        "TOLVANE_BUS_DIR": str(work / "bus"),
        "TOLVANE_DIALOGS": f"log:{dialogs_log}" + (f";answers={opts['answers']}" if opts["answers"] else ""),
        "TOLVANE_PRINT_LOG": str(print_log),
        "TOLVANE_DATE_FORMAT": "'DATE'",
        "TOLVANE_TIME_FORMAT": "'TIME'",
        "XDG_RUNTIME_DIR": str(runtime),
    })
    env.update(kv.split("=", 1) for kv in opts["env"] if "=" in kv)
    limit_s = opts["time-limit"] / 1000.0

    if opts["standalone"]:
        # A stand-alone executable: the interpreter with the program embedded.
        exe = work / f"{name}-standalone"
        shutil.copy(a.tolvane, exe)
        source = work / "source.txt"
        source.write_bytes(ansi_crlf(program.read_text(encoding="utf-8")))
        subprocess.run([a.res, "add", str(exe), "RCDATA", "SOURCE_6BQ7A_TXT", str(source)], check=True)
        cmd = [str(exe)] + opts["args"]
    else:
        send = [s.replace("{dir}", str(here)) for s in opts["send"]]
        cmd = [a.send, "-t", str(opts["time-limit"])] + send + [str(program), a.tolvane] + opts["args"]

    try:
        run = subprocess.run(cmd, cwd=work, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             timeout=limit_s + 10)
    except subprocess.TimeoutExpired:
        print(f"{name}: did not end within {limit_s + 10:.0f} s", file=sys.stderr)
        return 1

    failures = []
    if run.returncode != opts["status"]:
        failures.append(f"exit status {run.returncode}, expected {opts['status']}")
    compare("reports", lines_of(here / f"{name}.expected"),
            run.stdout.decode("utf-8", errors="replace").splitlines(), failures)
    compare("message boxes", lines_of(here / f"{name}.dialogs"), lines_of(dialogs_log), failures)
    compare("printed lines", lines_of(here / f"{name}.print"), lines_of(print_log), failures)
    for out in sorted(here.glob(f"{name}.out-*")):
        written = work / out.name[len(name) + 5:]
        if not written.exists():
            failures.append(f"the program wrote no {written.name}")
        else:
            compare(written.name, lines_of(out), lines_of(written), failures)

    if failures:
        print(f"{name}: " + "\n".join(failures), file=sys.stderr)
        err = run.stderr.decode("utf-8", errors="replace").strip()
        if err:
            print(f"--- stderr:\n{err}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
