#!/usr/bin/env python3
"""Writes a settings log the way the app writes it, for end-to-end tests.

Usage: settings_file.py PATH KEY=VALUE...  (VALUE: true, false, an integer, "text",
or bad:N for a record whose value type byte N the app does not know)."""
import struct
import sys
import zlib


def record(key, value):
    k = key.encode()
    body = b"\x01" + bytes([len(k)]) + k
    if value in ("true", "false"):
        body += b"\x03" + bytes([value == "true"])
    elif value.startswith("bad:"):
        body += bytes([int(value[4:])])
    elif value.startswith('"'):
        text = value.strip('"').encode()
        body += b"\x04" + struct.pack("<I", len(text)) + text
    else:
        body += b"\x01" + struct.pack("<d", float(int(value)))
    data = struct.pack("<I", 4 + len(body) + 4) + body
    return data + struct.pack("<I", zlib.crc32(data))


with open(sys.argv[1], "wb") as out:
    for pair in sys.argv[2:]:
        key, value = pair.split("=", 1)
        out.write(record(key, value))
