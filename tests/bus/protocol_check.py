#!/usr/bin/env python3
"""Speaks the resource format and the window bus from their descriptions
alone (docs/resources.md, docs/window-bus.md), against tolvane-res and
tolvane-send.

    protocol_check.py TOLVANE_RES TOLVANE_SEND
    protocol_check.py --interpreter      (run by tolvane-send: a stand-in interpreter)
"""
import os
import socket
import struct
import subprocess
import sys
import tempfile
import zlib

REPORT_NAME = "Message pour erreur dans le source"


def fnv1a32(data):
    h = 2166136261
    for b in data:
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def registered_id(name):
    return 0xC000 + fnv1a32(name.encode("utf-8")) % 0x4000


def read_resources(path):
    """The resources of a file as {(type, name, language): bytes}."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 32 or data[-32:-24] != b"TVRES001":
        return {}
    image_end, dir_offset, dir_size, crc = struct.unpack("<QQII", data[-24:])
    directory = data[dir_offset:dir_offset + dir_size]
    assert dir_offset + dir_size == len(data) - 32
    assert zlib.crc32(directory) == crc, "CRC-32 of the directory"
    (count,), pos = struct.unpack_from("<I", directory), 4
    out = {}
    for _ in range(count):
        texts = []
        for _ in range(2):
            (n,) = struct.unpack_from("<H", directory, pos)
            texts.append(directory[pos + 2:pos + 2 + n].decode("utf-8"))
            pos += 2 + n
        lang, offset, size = struct.unpack_from("<HQQ", directory, pos)
        pos += 18
        assert image_end <= offset and offset + size <= dir_offset
        out[(texts[0], texts[1], lang)] = data[offset:offset + size]
    assert pos == len(directory)
    return out


def recv_exact(conn, n):
    buf = b""
    while len(buf) < n:
        chunk = conn.recv(n - len(buf))
        if not chunk:
            return None
        buf += chunk
    return buf


def read_request(conn):
    """One request (kind, msg, wparam, lparam, payload), or None at the end."""
    header = recv_exact(conn, 32)
    if header is None:
        return None
    magic, kind, msg, wparam, lparam, length = struct.unpack("<4sIIQqI", header)
    assert magic == b"TVB1"
    payload = recv_exact(conn, length) if length else b""
    return kind, msg, wparam, lparam, payload


def reply(conn, result=0):
    conn.sendall(struct.pack("<4sq", b"TVBR", result))


def find_window(bus, caption):
    for name in sorted(os.listdir(bus)):
        if not name.endswith(".win"):
            continue
        with open(os.path.join(bus, name), "rb") as f:
            if f.read() == caption.encode("utf-8"):
                return os.path.join(bus, name[:-4] + ".sock")
    return None


def send_report(bus, text):
    """Sends a report to the editor's window and waits for its reply."""
    path = find_window(bus, "TOLVANE EDITOR")
    assert path, "no editor window"
    payload = REPORT_NAME.encode("utf-8") + b"\0" + text.encode("utf-8")
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.connect(path)
        s.sendall(struct.pack("<4sIIQqI", b"TVB1", 2, registered_id(REPORT_NAME), 1, 0, len(payload)) + payload)
        magic, _ = struct.unpack("<4sq", recv_exact(s, 12))
        assert magic == b"TVBR"


def interpreter():
    """A stand-in interpreter: takes a source, reports it, reports a user
    event, ends with status 5."""
    bus = os.environ["TOLVANE_BUS_DIR"]
    window = os.path.join(bus, "%d-1" % os.getpid())
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(window + ".sock")
    server.listen(8)
    with open(window + ".tmp", "wb") as f:
        f.write("Tolvane".encode("utf-8"))
    os.rename(window + ".tmp", window + ".win")
    try:
        pending = ["copy", "post"]
        while pending:
            conn, _ = server.accept()
            with conn:
                request = read_request(conn)  # None: a client probing the window
                if request is None:
                    continue
                kind, msg, wparam, lparam, payload = request
                if kind == 1 and msg == 0x4A and lparam == 40 and "copy" in pending:
                    reply(conn)
                    pending.remove("copy")
                    send_report(bus, "7/received " + payload.decode("utf-8").strip())
                elif kind == 3 and msg == 4024 and "post" in pending:
                    try:
                        reply(conn)
                    except OSError:
                        pass  # the poster does not wait for the reply and may be gone
                    pending.remove("post")
                    send_report(bus, "user %d %d" % (wparam, lparam))
                else:
                    reply(conn)
    finally:
        os.unlink(window + ".win")
        os.unlink(window + ".sock")
    sys.exit(5)


def main(tool, client):
    with tempfile.TemporaryDirectory() as tmp:
        # Resources written by the tool, read back here.
        host = os.path.join(tmp, "host")
        with open(host, "wb") as f:
            f.write(b"\x7fELF" + bytes(range(256)) * 4)
        data = os.path.join(tmp, "data")
        with open(data, "wb") as f:
            f.write("PRINT \"été\"\r\n".encode("utf-8"))
        subprocess.run([tool, "add", host, "rcdata", "source_6bq7a_txt", data], check=True)
        subprocess.run([tool, "add", "-l", "1036", host, "#10", "Tolvane", data], check=True)
        res = read_resources(host)
        expected = open(data, "rb").read()
        assert res == {("RCDATA", "SOURCE_6BQ7A_TXT", 0): expected, ("#10", "TOLVANE", 1036): expected}, res

        # The client against an interpreter written from the description.
        bus = os.path.join(tmp, "bus")
        source = os.path.join(tmp, "prog.bas")
        with open(source, "wb") as f:
            f.write(b"PRINT 1\n")
        env = dict(os.environ, TOLVANE_BUS_DIR=bus)
        run = subprocess.run([client, "--post", "9,-2", "--post-delay", "100", "--time-limit", "20000",
                              source, sys.executable, os.path.abspath(__file__), "--interpreter"],
                             env=env, stdout=subprocess.PIPE, timeout=60)
        lines = run.stdout.decode("utf-8").splitlines()
        assert lines == ["7/received PRINT 1", "user 9 -2"], lines
        assert run.returncode == 5, run.returncode
        assert os.stat(bus).st_mode & 0o777 == 0o700
    print("protocol check passed")


if __name__ == "__main__":
    if sys.argv[1:] == ["--interpreter"]:
        interpreter()
    else:
        main(sys.argv[1], sys.argv[2])
