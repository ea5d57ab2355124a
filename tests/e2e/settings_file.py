#!/usr/bin/env python3
"""Writes a settings log the way the app writes it, or reads one back, for end-to-end
tests.

Usage: settings_file.py PATH KEY=VALUE...  (VALUE: true, false, an integer, "text",
or bad:N for a record whose value type byte N the app does not know).
       settings_file.py --read PATH  prints one line per record, in file order:
KEY=VALUE in the same notation, KEY=null for a null value, KEY deleted for a deletion;
exits 1 on a record whose length or checksum is wrong."""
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


def records(data):
    at = 0
    while at < len(data):
        if len(data) - at < 4:
            raise ValueError(f"cut record at offset {at}")
        (length,) = struct.unpack_from("<I", data, at)
        chunk = data[at : at + length]
        if length < 10 or len(chunk) != length:
            raise ValueError(f"bad length {length} at offset {at}")
        if struct.unpack_from("<I", chunk, length - 4)[0] != zlib.crc32(chunk[:-4]):
            raise ValueError(f"bad checksum at offset {at}")
        body = chunk[4:-4]
        if body[0] == 0:
            key, rest = str(struct.unpack_from("<I", body, 1)[0]), body[5:]
        else:
            n = body[1]
            key, rest = body[2 : 2 + n].decode(), body[2 + n :]
        if not rest:
            yield f"{key} deleted"
        elif rest[0] == 0:
            yield f"{key}=null"
        elif rest[0] == 1:
            yield f"{key}={int(struct.unpack_from('<d', rest, 1)[0])}"
        elif rest[0] == 3:
            yield f"{key}={'true' if rest[1] else 'false'}"
        elif rest[0] == 4:
            (size,) = struct.unpack_from("<I", rest, 1)
            yield f'{key}="{rest[5 : 5 + size].decode()}"'
        else:
            yield f"{key}=bad:{rest[0]}"
        at += length


if sys.argv[1] == "--read":
    with open(sys.argv[2], "rb") as source:
        try:
            for line in records(source.read()):
                print(line)
        except ValueError as error:
            print(error, file=sys.stderr)
            sys.exit(1)
else:
    with open(sys.argv[1], "wb") as out:
        for pair in sys.argv[2:]:
            key, value = pair.split("=", 1)
            out.write(record(key, value))
