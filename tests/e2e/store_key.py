#!/usr/bin/env python3
"""Prints the save files' stream key for an application identifier, as the game derives it: 32 bytes
drawn from MT19937 seeded with the identifier's CRC-32, each output shifted right by 5, in Base64."""
import base64
import sys
import zlib


def mt19937(seed):
    state = [seed & 0xFFFFFFFF]
    for i in range(1, 624):
        state.append((1812433253 * (state[-1] ^ (state[-1] >> 30)) + i) & 0xFFFFFFFF)
    index = 624
    while True:
        if index >= 624:
            for i in range(624):
                y = (state[i] & 0x80000000) | (state[(i + 1) % 624] & 0x7FFFFFFF)
                state[i] = state[(i + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            index = 0
        y = state[index]
        index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        yield y


def main():
    generator = mt19937(zlib.crc32(sys.argv[1].encode("ascii")))
    print(base64.b64encode(bytes((next(generator) >> 5) & 0xFF for _ in range(32))).decode())


main()
