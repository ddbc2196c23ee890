#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus: the kinds of presets the tests are built from, laid out as
Thorne 1 writes them (see tests/PresetBytes.h), plus damaged ones. Run it again after changing it; the
files it writes are kept in the repository."""

import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def preset(values, click_name=b"", count=None):
    data = b"PHXF" + struct.pack("<I", 1) + b"Thrn" + b"\0" * 8
    data += struct.pack("<i", len(values) if count is None else count)
    data += b"".join(struct.pack("<f", v) for v in values)
    data += struct.pack("<I", 0x54484E31) + b"\0" * 8 + struct.pack("<I", 0x434C4B31)
    return data + struct.pack("<I", len(click_name)) + click_name


def envelope_values(count=784):
    values = [0.25] * count
    if count > 770:
        values[770] = 6.0
    return values


def unusual_values():
    values = envelope_values()
    specials = [float("nan"), float("inf"), -float("inf"), -0.0, 1e-40, 0.5, -6.0, 1000.0]
    for i in range(0, len(values), 7):
        values[i] = specials[(i // 7) % len(specials)]
    return values


seeds = {
    "no-values": preset([]),
    "counts-256": preset(envelope_values(256)),
    "counts-257": preset(envelope_values(257)),
    "counts-258": preset(envelope_values(258)),
    "counts-298": preset(envelope_values(298)),
    "counts-771": preset(envelope_values(771)),
    "counts-800-found": preset(envelope_values(800), b"Kick.wav"),
    "unusual-values": preset(unusual_values(), b"Kick.wav"),
    "click-user": preset(envelope_values(), b"User/Mine.wav"),
    "click-substitute": preset(envelope_values(), b"Snare.wav"),
    "click-missing": preset(envelope_values(), b"Gone.wav"),
    "click-wildcard": preset([], b"*a?e.wav"),
    "click-climbs-out": preset([], b"../../Outside.wav"),
    "click-absolute": preset([], b"/etc/Outside.wav"),
    "click-markup": preset([], b'a"b&c<d>e\nf\x01.wav'),
    "click-not-utf8": preset([], b"Bad\xff\xfe Name.wav"),
    "click-nul-inside": preset([], b"Kick.wav\0tail"),
    "bad-magic": b"PHXG" + preset([1.0])[4:],
    "truncated": preset(envelope_values())[:100],
    "negative-count": preset([1.0], count=-1),
    "count-past-end": preset([1.0], count=1000),
    "name-past-end": preset([], b"Kick.wav")[:-3],
}

os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
