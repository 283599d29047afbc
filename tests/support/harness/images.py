# SPDX-License-Identifier: GPL-3.0-or-later
"""RGB images, 8 bits a channel: screenshots and image files decoded by ImageMagick."""

import os
import re
import subprocess

from harness.failures import check


class Image:
    """An RGB image, 8 bits a channel, row after row."""

    _PPM_TOKEN = re.compile(rb"\s*(#[^\n]*\n|\S+)")

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    @classmethod
    def from_ppm(cls, blob):
        """An 8-bit binary PPM, as ImageMagick writes it."""
        tokens = []
        position = 0
        while len(tokens) < 4:
            match = cls._PPM_TOKEN.match(blob, position)
            position = match.end()
            if not match.group(1).startswith(b"#"):
                tokens.append(match.group(1))
        check(tokens[0] == b"P6" and tokens[3] == b"255", "the screenshot is not an 8-bit PPM")
        width, height = int(tokens[1]), int(tokens[2])
        pixels = blob[position + 1:position + 1 + width * height * 3]
        check(len(pixels) == width * height * 3, "the screenshot is cut short")
        return cls(width, height, pixels)

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.data[offset:offset + 3])

    def pixels(self, left, top, width, height):
        for y in range(top, top + height):
            for x in range(left, left + width):
                yield self.pixel(x, y)

    def colour_share(self, box, colour):
        """The fraction of the pixels of box (left, top, width, height) that have colour exactly."""
        values = list(self.pixels(*box))
        return sum(1 for value in values if value == colour) / len(values)

    def count_matching(self, box, predicate):
        return sum(1 for value in self.pixels(*box) if predicate(value))

    def crop(self, left, top, width, height):
        check(left >= 0 and top >= 0 and left + width <= self.width
              and top + height <= self.height, "the crop leaves the screenshot")
        rows = [self.data[((top + y) * self.width + left) * 3:
                          ((top + y) * self.width + left + width) * 3] for y in range(height)]
        return Image(width, height, b"".join(rows))

    def halved(self):
        """The image at half the size, each pixel the mean of a 2 x 2 block."""
        width, height = self.width // 2, self.height // 2
        out = bytearray(width * height * 3)
        stride = self.width * 3
        for y in range(height):
            top = 2 * y * stride
            bottom = top + stride
            for x in range(width):
                for c in range(3):
                    i = 6 * x + c
                    out[(y * width + x) * 3 + c] = (self.data[top + i] + self.data[top + i + 3]
                                                    + self.data[bottom + i]
                                                    + self.data[bottom + i + 3] + 2) // 4
        return Image(width, height, bytes(out))

    def mean_difference(self, other):
        """Mean absolute difference per channel, 0 to 255."""
        check((self.width, self.height) == (other.width, other.height), "sizes differ")
        total = sum(abs(a - b) for a, b in zip(self.data, other.data))
        return total / len(self.data)


def read_ppm(path):
    with open(path, "rb") as source:
        return Image.from_ppm(source.read())


def decode_image(path):
    """An image file decoded by ImageMagick."""
    convert = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
    result = subprocess.run([convert, path, "-depth", "8", "ppm:-"], capture_output=True,
                            timeout=60, check=True)
    return Image.from_ppm(result.stdout)
