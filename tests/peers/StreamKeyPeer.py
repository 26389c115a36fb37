#!/usr/bin/env python3
"""Prints the Base64 stream key of a bundle identifier, computed independently of the game's code:
CRC-32 from zlib, the Mersenne Twister outputs from CPython's own generator (given the reference
MT19937 seeding of the CRC), key byte i = (output i >> 5) & 0xFF."""
import base64
import random
import sys
import zlib


def reference_state(seed):
    mt = [seed & 0xFFFFFFFF]
    for i in range(1, 624):
        mt.append((1812433253 * (mt[-1] ^ (mt[-1] >> 30)) + i) & 0xFFFFFFFF)
    return mt


def stream_key(bundle_identifier):
    seed = zlib.crc32(bundle_identifier.encode("ascii"))
    generator = random.Random()
    generator.setstate((3, tuple(reference_state(seed) + [624]), None))
    return bytes((generator.getrandbits(32) >> 5) & 0xFF for _ in range(32))


if __name__ == "__main__":
    print(base64.b64encode(stream_key(sys.argv[1])).decode("ascii"))
