#!/usr/bin/env python3
"""Writes a big hand history for measuring the readers: the fixture hands of one format joined
many times over, each copy's hand numbers made new so that no two hands share an id.

  tools/make-big-hand-histories.py pokerstars 135 /tmp/big.txt   # about 135 MB of PokerStars text
  tools/make-big-hand-histories.py phh 81 /tmp/big.phhs           # about 81 MB of PHH tables
"""
import pathlib
import re
import sys

FIXTURES = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "hand-histories"


def text_hands():
    blocks = []
    for path in sorted((FIXTURES / "pokerstars").glob("*.txt")):
        text = path.read_bytes()
        if text.startswith(b"\xef\xbb\xbf"):
            text = text[3:]
        blocks.append(text.replace(b"\r\n", b"\n").rstrip(b"\n") + b"\n\n\n")
    return blocks


def phh_tables():
    """Each hand of the PHH fixtures as the body of one table."""
    tables = []
    for path in sorted((FIXTURES / "phh").glob("*.phh*")):
        text = path.read_bytes().replace(b"\r\n", b"\n")
        if path.suffix == ".phhs":
            parts = re.split(rb"^\[\d+\]\s*$", text, flags=re.M)
            tables += [p.strip(b"\n") + b"\n" for p in parts[1:]]
        else:
            tables.append(text.strip(b"\n") + b"\n")
    return tables


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("pokerstars", "phh"):
        sys.exit(__doc__)
    kind, target, out = sys.argv[1], int(float(sys.argv[2]) * 1_000_000), sys.argv[3]
    written = 0
    number = 0
    with open(out, "wb") as f:
        if kind == "pokerstars":
            blocks = text_hands()
            next_id = 300_000_000_000

            def renumber(m):
                nonlocal next_id
                next_id += 1
                return m.group(1) + str(next_id).encode()

            while written < target:
                for block in blocks:
                    data = re.sub(rb"(Hand #)\d+", renumber, block)
                    f.write(data)
                    written += len(data)
        else:
            tables = phh_tables()
            while written < target:
                for body in tables:
                    number += 1
                    body = re.sub(rb"^hand = \d+$", b"hand = %d" % (900_000_000 + number), body, flags=re.M)
                    data = b"[%d]\n" % number + body + b"\n"
                    f.write(data)
                    written += len(data)
    print(f"{out}: {written} bytes")


if __name__ == "__main__":
    main()
