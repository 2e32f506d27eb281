#!/usr/bin/env python3
"""Runs the examples of docs/language.md in the real interpreter: each
```tolvane block, followed by an ```output block (the lines it prints; it
must end normally) or a ```report block (the reports it ends with, status 1).

usage: language_examples.py DOC --tolvane EXE --send EXE --res EXE --work DIR
"""
import argparse
import re
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "programs"))
import run_program  # noqa: E402


def examples(doc):
    """(line number, program, kind, expected lines) of each example."""
    blocks = [(doc.count("\n", 0, m.start()) + 1, m.group(1), m.group(2))
              for m in re.finditer(r"```(\w+)\n(.*?)```", doc, re.S)]
    out = []
    for i, (line, kind, text) in enumerate(blocks):
        if kind != "tolvane":
            continue
        if i + 1 >= len(blocks) or blocks[i + 1][1] not in ("output", "report"):
            raise SystemExit(f"line {line}: an example without its output or report")
        out.append((line, text, blocks[i + 1][1], blocks[i + 1][2].splitlines()))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("doc")
    ap.add_argument("--tolvane", required=True)
    ap.add_argument("--send", required=True)
    ap.add_argument("--res", required=True)
    ap.add_argument("--work", required=True)
    a = ap.parse_args()
    doc = Path(a.doc).read_text(encoding="utf-8")
    work = Path(a.work).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    opts = run_program.read_options(work / "none.options")
    failures = 0
    found = examples(doc)
    for n, (line, text, kind, expected) in enumerate(found, 1):
        case = work / f"example-{n}"
        case.mkdir()
        program = case / "example.bas"
        # The program ends where the example ends.
        program.write_text(text + "TERMINATE\n", encoding="utf-8")
        run = run_program.run_once(a, opts, case, "example", program, case)
        if run is None:
            failures += 1
            continue
        reports = run.stdout.decode("utf-8", errors="replace").splitlines()
        printed = [l.split("\t", 4)[4] for l in run_program.lines_of(case / "print.log")]
        want_status = 1 if kind == "report" else 0
        got = reports if kind == "report" else printed
        if run.returncode != want_status or got != expected or (kind == "output" and reports):
            failures += 1
            print(f"{a.doc}:{line}: expected {kind} {expected} (status {want_status}), "
                  f"got reports {reports}, printed {printed}, status {run.returncode}", file=sys.stderr)
    if not found:
        print(f"{a.doc}: no examples", file=sys.stderr)
        return 1
    print(f"{len(found)} examples, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
