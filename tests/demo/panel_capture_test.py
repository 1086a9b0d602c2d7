#!/usr/bin/env python3
"""Runs the real demo under Wine and looks at what its two panels show, from outside.

Wine draws the OpenGL output of a child window into an X window of its own (a child of
a hidden 1x1 window), sized like the panel: 300x400 here. The test reads both with
ImageMagick's import, twice, and checks what a person would see: one warm picture that
turns about its centre, one cool picture that slides, black around them. Then it
presses Quit and expects exit code 0 and nothing on standard error.

usage: panel_capture_test.py BUILD_DIR
"""
import os
import re
import subprocess
import sys
import time

PANEL = (300, 400)


def read_ppm(window_id):
    data = subprocess.run(["import", "-window", window_id, "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width, height = int(match.group(1)), int(match.group(2))
    if int(match.group(3)) != 255:
        fail("capture is not 8 bits per channel")
    pixels = data[match.end():]
    return width, height, pixels


# NOTE: Wine keeps these surfaces inside a window at (-1, -1), and import clips what
# lies off the screen: a capture lacks the panel's first column and first row.
CLIPPED = 1


def pixel(image, x, y):
    """The colour of panel pixel (x, y), counted from the panel's top-left corner."""
    width, _, data = image
    i = ((y - CLIPPED) * width + (x - CLIPPED)) * 3
    return tuple(data[i:i + 3])


def panel_windows():
    tree = subprocess.run(["xwininfo", "-root", "-tree"], check=True, capture_output=True,
                          text=True).stdout
    size = "%dx%d+" % PANEL
    return [line.split()[0] for line in tree.splitlines() if size in line]


def is_black(rgb):
    return max(rgb) < 24


def lit_pixels(image):
    width, height, _ = image
    return [pixel(image, x, y) for y in range(CLIPPED, height, 4) for x in range(CLIPPED, width, 4)
            if not is_black(pixel(image, x, y))]


def warmth(image):
    lit = lit_pixels(image)
    return sum(r - b for r, _, b in lit) / max(len(lit), 1)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    build = os.path.abspath(sys.argv[1])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    if "DISPLAY" not in os.environ:
        with open(os.path.join(build, "xvfb.display")) as f:
            os.environ["DISPLAY"] = f.read().strip()
    runner = os.path.join(root, "tools", "wine-run")
    demo = subprocess.Popen([runner, build, "zk-demo.exe"], cwd=os.path.join(build, "bin"),
                            stderr=subprocess.PIPE)
    try:
        deadline = time.time() + 60
        windows = []
        while time.time() < deadline and len(windows) < 2 and demo.poll() is None:
            time.sleep(0.5)
            windows = panel_windows()
        if len(windows) != 2:
            fail("expected two 300x400 panel surfaces, found %d" % len(windows))
        time.sleep(1.0)  # let both panels present a few frames
        first = [read_ppm(w) for w in windows]
        time.sleep(0.7)
        second = [read_ppm(w) for w in windows]

        for image in first + second:
            if image[:2] != (PANEL[0] - CLIPPED, PANEL[1] - CLIPPED):
                fail("a panel surface is %dx%d" % image[:2])
        # image1 is warm (left, spinning), image2 cool (right, sliding).
        order = sorted(range(2), key=lambda i: -warmth(first[i]))
        left = [first[order[0]], second[order[0]]]
        right = [first[order[1]], second[order[1]]]
        if warmth(left[0]) <= 0 or warmth(right[0]) >= 0:
            fail("expected one warm and one cool picture")

        for image in left:
            # The sprite turns about its centre, which sits at (100, 75) and shows the
            # yellow band of image1 whatever the angle.
            r, g, b = pixel(image, 100, 75)
            if not (r > 180 and g > 160 and b < 140):
                fail("left panel centre is %s, not the yellow band" % ((r, g, b),))
            # Farther from the centre than any corner of a 200x150 picture can reach.
            if not is_black(pixel(image, 250, 350)) or not is_black(pixel(image, 20, 380)):
                fail("left panel is not black around the picture")
        for image in right:
            # The picture slides along the top: nothing below its 150 rows.
            if any(not is_black(pixel(image, x, y)) for x in range(1, 300, 10) for y in (170, 250, 399)):
                fail("right panel shows something below the picture")
            if not lit_pixels(image):
                fail("right panel shows nothing")
        if left[0][2] == left[1][2]:
            fail("left panel did not change: the picture does not turn")
        if right[0][2] == right[1][2]:
            fail("right panel did not change: the picture does not move")

        quit_press = subprocess.run([runner, build, "zk-press-quit.exe"], cwd=os.path.join(build, "bin"))
        if quit_press.returncode != 0:
            fail("the Quit button was not found")
        try:
            code = demo.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail("the demo did not end after Quit")
        errors = demo.stderr.read().decode(errors="replace")
        if code != 0:
            fail("exit code %d after Quit" % code)
        if errors:
            fail("the demo wrote to standard error: %r" % errors)
        print("panel capture: both pictures shown, turning and moving; Quit gave 0")
    finally:
        if demo.poll() is None:
            demo.kill()


if __name__ == "__main__":
    main()
