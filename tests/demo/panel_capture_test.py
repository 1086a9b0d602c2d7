#!/usr/bin/env python3
"""Runs the real demo under Wine and looks at what its two panels show, from outside.

Wine draws the OpenGL output of a child window into an X window of its own
(demo_surfaces.py), sized like the panel: 300x400 here. The test reads both with
ImageMagick's import, twice, and checks what a person would see: one warm picture that
turns about its centre, one cool picture that slides, black around them. Then it
presses Quit and expects exit code 0 and nothing on standard error.

usage: panel_capture_test.py BUILD_DIR
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from demo_surfaces import CLIPPED, PANEL, DemoError, press_quit, read_ppm, start_demo  # noqa: E402
from demo_surfaces import use_build_display, wait_for_panels  # noqa: E402


def pixel(image, x, y):
    """The colour of panel pixel (x, y), counted from the panel's top-left corner."""
    width, _, data = image
    i = ((y - CLIPPED) * width + (x - CLIPPED)) * 3
    return tuple(data[i:i + 3])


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
    use_build_display(build)
    demo = start_demo(build)
    try:
        windows = wait_for_panels(demo)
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

        if not press_quit(build):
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
    except DemoError as error:
        fail(str(error))
    finally:
        if demo.poll() is None:
            demo.kill()


if __name__ == "__main__":
    main()
