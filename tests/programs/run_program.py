#!/usr/bin/env python3
"""Runs one whole Tolvane program in the real interpreter and compares what it
did with the expected files beside it (see README.md in this folder).

usage: run_program.py --tolvane EXE --send EXE --res EXE --work DIR PROGRAM.bas
"""
import argparse
import difflib
import os
import select
import re
import shlex
import shutil
import struct
import subprocess
import sys
import threading
import time
import zlib
from pathlib import Path

DEFAULT_TIME_LIMIT_MS = 20000


def read_options(path):
    """The NAME.options file: 'key: value' lines, '#' comments."""
    opts = {"send": [], "args": [], "env": [], "answers": "", "status": 0, "standalone": False, "xvfb": False, "media": [], "pty": None,
            "time-limit": DEFAULT_TIME_LIMIT_MS, "library": [], "cases-from": 0, "office": False}
    if not path.exists():
        return opts
    for raw in path.read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        key, _, value = line.partition(":")
        key, value = key.strip(), value.strip()
        if key in ("standalone", "xvfb", "office"):
            opts[key] = True
        elif key in ("send", "args", "env", "media", "library"):
            opts[key] += shlex.split(value)
        elif key == "pty":
            port, _, reply = value.partition(" ")
            opts["pty"] = (port, reply)
        elif key == "answers":
            opts["answers"] = value
        elif key in ("status", "time-limit", "cases-from"):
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


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    data = path.read_bytes()
    pos, idat, width, height, kind = 8, b"", 0, 0, 2
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise ValueError(f"{path.name}: not an 8-bit RGB(A) PNG")
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    raw, bpp = zlib.decompress(idat), 3 if kind == 2 else 4
    stride, rows, prev = width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def check_pixels(expected_path, frames, failures):
    """NAME.pixels: 'FILE X Y R G B' lines; some pixel within one of (X, Y)
    must match each channel within 3 levels."""
    for line in lines_of(expected_path):
        if not line.strip() or line.startswith("#"):
            continue
        file, *nums = line.split()
        x, y, r, g, b = map(int, nums)
        path = frames / file
        if not path.exists():
            failures.append(f"no frame {file}")
            continue
        w, h, rows = read_png(path)
        near = [rows[j][i] for j in range(max(0, y - 1), min(h, y + 2)) for i in range(max(0, x - 1), min(w, x + 2))]
        if not any(all(abs(p[k] - v) <= 3 for k, v in enumerate((r, g, b))) for p in near):
            failures.append(f"{file} at {x},{y}: {rows[y][x] if y < h and x < w else None}, expected {(r, g, b)}")


def compare(what, expected, actual, failures):
    if expected != actual:
        diff = "\n".join(difflib.unified_diff(expected, actual, "expected", "actual", lineterm=""))
        failures.append(f"{what} differ:\n{diff}")


def ansi_crlf(text):
    """The source as the builder embeds it: Windows-1252, CR LF line ends."""
    lines = text.splitlines()
    return ("\r\n".join(lines) + ("\r\n" if lines else "")).encode("cp1252", errors="replace")


def run_once(a, opts, here, name, program, work):
    """Runs program once with work as its folder; None when it did not end."""
    for extra in here.glob(f"{name}.in-*"):
        shutil.copy(extra, work / extra.name[len(name) + 4:])
    for copy in opts["library"]:
        shutil.copy(Path(a.libs) / "libtvtest.so", work / copy)

    dialogs_log = work / "dialogs.log"
    print_log = work / "print.log"
    media_log = work / "media.log"
    runtime = work / "xdg"
    runtime.mkdir(mode=0o700)
    env = dict(os.environ)
    for var in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(var, None)
    frames = work / "frames"
    if opts["xvfb"]:
        # 3D frames: an X server of its own for GL, each frame written out.
        frames.mkdir()
        env["TOLVANE_SCENE_FRAMES"] = str(frames)
    env.update({
        "QT_QPA_PLATFORM": "offscreen",
        "TOLVANE_BUS_DIR": str(work / "bus"),
        "TOLVANE_DIALOGS": f"log:{dialogs_log}" + (f";answers={opts['answers']}" if opts["answers"] else ""),
        "TOLVANE_PRINT_LOG": str(print_log),
        "TOLVANE_MEDIA_LOG": str(media_log),
        "TOLVANE_DATE_FORMAT": "'DATE'",
        "TOLVANE_TIME_FORMAT": "'TIME'",
        "XDG_RUNTIME_DIR": str(runtime),
    })
    build = str(Path(a.tolvane).resolve().parents[2])
    env.update(kv.replace("{libs}", a.libs).replace("{build}", build).split("=", 1) for kv in opts["env"] if "=" in kv)
    peer = None
    if opts["pty"]:
        # A serial line: the program's port is the slave side of a pty, the
        # runner the device on the master side.
        port, reply = opts["pty"]
        master, slave = os.openpty()
        env[f"TOLVANE_{port.upper()}"] = os.ttyname(slave)
        peer = threading.Thread(target=serial_peer, args=(master, reply, work / "serial.log"), daemon=True)
        peer.start()
    limit_s = opts["time-limit"] / 1000.0

    if opts["standalone"]:
        # A stand-alone executable: the interpreter with the program embedded.
        exe = work / f"{name}-standalone"
        shutil.copy(a.tolvane, exe)
        source = work / "source.txt"
        source.write_bytes(ansi_crlf(program.read_text(encoding="utf-8")))
        subprocess.run([a.res, "add", str(exe), "RCDATA", "SOURCE_6BQ7A_TXT", str(source)], check=True)
        # Media files as an application build embeds them: NAME.media-FILE
        # under FILE upper-cased, typed by its extension.
        kinds = {".TXT": "RCDATA", ".BMP": "BITMAP", ".JPG": "JPEG"}
        for media in opts["media"]:
            kind = kinds[Path(media).suffix.upper()]
            subprocess.run([a.res, "add", str(exe), kind, media.upper(), str(here / f"{name}.media-{media}")],
                           check=True)
        cmd = [str(exe)] + opts["args"]
    else:
        send = [s.replace("{dir}", str(here)) for s in opts["send"]]
        cmd = [a.send, "-t", str(opts["time-limit"])] + send + [str(program), a.tolvane] + opts["args"]
    if opts["xvfb"]:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 640x480x24"] + cmd

    try:
        return subprocess.run(cmd, cwd=work, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=limit_s + 10)
    except subprocess.TimeoutExpired as e:
        print(f"{name}: did not end within {limit_s + 10:.0f} s", file=sys.stderr)
        if e.stderr:
            print("--- stderr:\n" + e.stderr.decode("utf-8", errors="replace").strip(), file=sys.stderr)
        return None
    finally:
        if peer:
            stop_peer.set()
            peer.join()
            os.close(slave)
            os.close(master)


stop_peer = threading.Event()


def serial_peer(master, reply, log):
    """The device on a pty's master side: writes every byte it receives to
    log (Latin-1) and, after the first ones, sends reply once."""
    stop_peer.clear()
    answered = False
    with open(log, "wb") as out:
        while True:
            ready, _, _ = select.select([master], [], [], 0.1)
            if not ready:
                if stop_peer.is_set():
                    break   # what came before the end is read
                continue
            try:
                data = os.read(master, 4096)
            except OSError:
                time.sleep(0.05)   # no slave open at this moment
                continue
            out.write(data)
            out.flush()
            if not answered:
                answered = True
                os.write(master, reply.encode("latin-1"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tolvane", required=True)
    ap.add_argument("--send", required=True)
    ap.add_argument("--res", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--libs", default="", help="folder of the test library libtvtest.so")
    ap.add_argument("program")
    a = ap.parse_args()

    # A program may be a link to another one (the same program run with other
    # options): its own name decides its expected files.
    program = Path(a.program).parent.resolve() / Path(a.program).name
    here = program.parent
    name = program.stem
    opts = read_options(here / f"{name}.options")

    work = Path(a.work).resolve() / name
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)

    failures = []
    if opts["cases-from"]:
        # One program per case line: the file with the other case lines
        # blanked, so that every report keeps its line number.
        lines = program.read_text(encoding="utf-8").splitlines()
        first = opts["cases-from"] - 1
        cases = [i for i in range(first, len(lines)) if lines[i].strip()]
        reports, dialogs, printed, media, stderr = [], [], [], [], []
        for n, case in enumerate(cases):
            text = [l if i < first or i == case else "" for i, l in enumerate(lines)]
            case_work = work / f"case-{n + 1}"
            case_work.mkdir()
            source = case_work / f"{name}.bas"
            source.write_text("\n".join(text) + "\n", encoding="utf-8")
            run = run_once(a, opts, here, name, source, case_work)
            if run is None:
                return 1
            if run.returncode != opts["status"]:
                failures.append(f"line {case + 1}: exit status {run.returncode}, expected {opts['status']}")
            reports += run.stdout.decode("utf-8", errors="replace").splitlines()
            dialogs += lines_of(case_work / "dialogs.log")
            printed += lines_of(case_work / "print.log")
            media += lines_of(case_work / "media.log")
            stderr.append(run.stderr.decode("utf-8", errors="replace").strip())
        err = "\n".join(e for e in stderr if e)
    else:
        run = run_once(a, opts, here, name, program, work)
        if run is None:
            return 1
        if run.returncode != opts["status"]:
            failures.append(f"exit status {run.returncode}, expected {opts['status']}")
        reports = run.stdout.decode("utf-8", errors="replace").splitlines()
        dialogs = lines_of(work / "dialogs.log")
        printed = lines_of(work / "print.log")
        media = lines_of(work / "media.log")
        err = run.stderr.decode("utf-8", errors="replace").strip()
        check_pixels(here / f"{name}.pixels", work / "frames", failures)

    compare("reports", lines_of(here / f"{name}.expected"), reports, failures)
    compare("message boxes", lines_of(here / f"{name}.dialogs"), dialogs, failures)
    compare("printed lines", lines_of(here / f"{name}.print"), printed, failures)
    compare("sound and MIDI", lines_of(here / f"{name}.sound"),
            [re.sub(r"^\d+ ", "MS ", line) for line in media], failures)
    for out in sorted(here.glob(f"{name}.out-*")):
        written = work / out.name[len(name) + 5:]
        if not written.exists():
            failures.append(f"the program wrote no {written.name}")
        else:
            compare(written.name, lines_of(out), lines_of(written), failures)

    # A sanitizer's report fails the test whatever the program did (a build
    # with -DTOLVANE_SANITIZE=ON); the interpreter's standard error is kept.
    if re.search(r"ERROR: AddressSanitizer|runtime error: |SUMMARY: UndefinedBehaviorSanitizer", err):
        failures.append("a sanitizer reported an error")
    if err:
        (work / "stderr.txt").write_text(err + "\n", encoding="utf-8")
    if failures:
        print(f"{name}: " + "\n".join(failures), file=sys.stderr)
        if err:
            print(f"--- stderr:\n{err}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
