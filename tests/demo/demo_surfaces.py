"""The running demo as the X server that Wine draws it on sees it: what looks at the
demo from outside (panel_capture_test.py, demo_shot_test.py, tools/demo-shot) shares it.

NOTE: Wine draws the OpenGL output of a child window into an X window of its own, a
child of a hidden 1x1 window at (-1, -1), sized like the child's client area (300x400
for the demo's panels). A capture of the screen shows those panels black; a capture of
that X window holds what the panel shows, but lacks the first column and the first row,
which lie off the screen.
"""
import os
import re
import subprocess
import tempfile
import time

PANEL = (300, 400)
# The columns and rows that a capture of a panel's surface lacks.
CLIPPED = 1
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class DemoError(Exception):
    pass


def use_build_display(build):
    """The build's own X server (tools/dev starts it), unless DISPLAY is set."""
    if "DISPLAY" not in os.environ:
        with open(os.path.join(build, "xvfb.display")) as f:
            os.environ["DISPLAY"] = f.read().strip()


def run_windows_program(build, program, **options):
    """Runs one of the build's Windows programs under Wine, in the build's bin folder."""
    return subprocess.run([os.path.join(ROOT, "tools", "wine-run"), build, program],
                          cwd=os.path.join(build, "bin"), **options)


def start_demo(build, stderr=subprocess.PIPE):
    return subprocess.Popen([os.path.join(ROOT, "tools", "wine-run"), build, "zk-demo.exe"],
                            cwd=os.path.join(build, "bin"), stderr=stderr)


def panel_surfaces():
    """The X windows of the panels' OpenGL surfaces, in the order Wine made them: the left
    panel's context is made first, and X hands out window ids in increasing order."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], check=True, capture_output=True, text=True).stdout
    size = "%dx%d+" % PANEL
    return sorted((line.split()[0] for line in tree.splitlines() if size in line), key=lambda id: int(id, 16))


def wait_for_panels(demo, seconds=60):
    """Both panels' surfaces, once the demo has made them."""
    deadline = time.time() + seconds
    surfaces = []
    while time.time() < deadline and len(surfaces) < 2 and demo.poll() is None:
        time.sleep(0.5)
        surfaces = panel_surfaces()
    if len(surfaces) != 2:
        raise DemoError("expected two %dx%d panel surfaces, found %d" % (PANEL + (len(surfaces),)))
    return surfaces


def read_ppm(window_id):
    """(width, height, RGB bytes) of what an X window shows."""
    data = subprocess.run(["import", "-window", window_id, "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    if int(match.group(3)) != 255:
        raise DemoError("capture is not 8 bits per channel")
    return int(match.group(1)), int(match.group(2)), data[match.end():]


def press_quit(build):
    """Clicks the demo's Quit button; false when there is none."""
    return run_windows_program(build, "zk-press-quit.exe").returncode == 0


def places(build):
    """Where the demo's window and its panels are on the screen: ((x, y, width, height)
    of the window, [the same of each panel's client area, left to right])."""
    answer = run_windows_program(build, "zk-demo-panel-places.exe", capture_output=True, text=True)
    if answer.returncode != 0:
        raise DemoError("the demo's window and panels were not found")
    rectangles = {"host": [], "panel": []}
    for line in answer.stdout.splitlines():
        what, *numbers = line.split()
        rectangles[what].append(tuple(int(n) for n in numbers))
    return rectangles["host"][0], rectangles["panel"]


def shoot(build, surfaces, path):
    """Writes to `path` a picture of the demo's window with what its panels show laid in
    where they are."""
    (host_x, host_y, width, height), panels = places(build)
    with tempfile.TemporaryDirectory() as folder:
        screen = os.path.join(folder, "screen.png")
        subprocess.run(["import", "-window", "root", screen], check=True)
        command = ["convert", screen, "-crop", "%dx%d+%d+%d" % (width, height, host_x, host_y), "+repage"]
        for (x, y, _, _), surface in zip(panels, surfaces):
            picture = os.path.join(folder, surface + ".png")
            subprocess.run(["import", "-window", surface, picture], check=True)
            command += [picture, "-geometry", "+%d+%d" % (x - host_x + CLIPPED, y - host_y + CLIPPED), "-composite"]
        subprocess.run(command + [path], check=True)
