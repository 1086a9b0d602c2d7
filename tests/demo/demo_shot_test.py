#!/usr/bin/env python3
"""tools/demo-shot gives a newcomer one picture of what the demo draws: the demo's
window with its panels as they show, where a plain screenshot shows them black. The
picture must hold the warm picture on the left half of the window and the cool one on
the right (the window's own frame, alike on both halves, cancels out).

usage: demo_shot_test.py BUILD_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import demo_surfaces  # noqa: E402

# Far more pixels than the frame of the window differs by between its halves: each
# picture is 200x150.
LEAST_DIFFERENCE = 5000


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def pixels(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    width, height = int(match.group(1)), int(match.group(2))
    return width, height, data[match.end():]


def counts(width, height, data, left):
    """(warm, cool) pixels of the left or the right half."""
    warm = cool = 0
    for y in range(height):
        row = y * width * 3
        for x in range(0, width // 2) if left else range(width - width // 2, width):
            r, _, b = data[row + x * 3], data[row + x * 3 + 1], data[row + x * 3 + 2]
            warm += r - b > 60
            cool += b - r > 60
    return warm, cool


def main():
    build = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "shot.png")
        tool = subprocess.run([os.path.join(demo_surfaces.ROOT, "tools", "demo-shot"), build, shot])
        if tool.returncode != 0 or not os.path.exists(shot):
            fail("tools/demo-shot made no picture")
        width, height, data = pixels(shot)
    left_warm, left_cool = counts(width, height, data, True)
    right_warm, right_cool = counts(width, height, data, False)
    if left_warm - right_warm < LEAST_DIFFERENCE:
        fail("no warm picture on the left panel (warm pixels: left %d, right %d)" % (left_warm, right_warm))
    if right_cool - left_cool < LEAST_DIFFERENCE:
        fail("no cool picture on the right panel (cool pixels: left %d, right %d)" % (left_cool, right_cool))
    print("demo shot: %dx%d, both panels' pictures in it" % (width, height))


if __name__ == "__main__":
    main()
