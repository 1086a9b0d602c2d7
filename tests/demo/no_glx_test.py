#!/usr/bin/env python3
"""Runs the real demo on an X server without GLX: a machine with no OpenGL at all.

No pixel format and no context can be made. The library must say so on standard error,
the first picture's texture cannot be created without OpenGL, and the demo must end
with exit code 1 (its scene could not be set up), not crash.

Wine binds a prefix to the first display its server saw, so this run gets its own
copy of the build's prefix, its own wineserver and its own Xvfb, all removed at the end.

usage: no_glx_test.py BUILD_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def start_xvfb_without_glx():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-extension", "GLX", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        fail("could not start Xvfb")
    return server, ":" + number


def run_demo(build, prefix, display):
    env = dict(os.environ, WINEPREFIX=prefix, DISPLAY=display, WINEDEBUG="-all",
               # A crash must end the run, not wait in Wine's debugger.
               WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml=;winedbg.exe=d")
    try:
        result = subprocess.run(["wine", "zk-demo.exe"], cwd=os.path.join(build, "bin"), env=env,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        fail("the demo did not end within two minutes")
    return result.returncode, result.stderr.decode("latin-1").replace("\r\n", "\n")


def check(code, errors):
    lines = errors.splitlines()
    print("exit code %d, standard error:\n%s" % (code, errors))
    if "Unhandled" in errors:
        fail("the demo crashed")
    if code != 1:
        fail("exit code %d, expected 1" % code)

    def has_line(start):
        return any(line.startswith(start) for line in lines)

    for start in ("Failed to find a suitable pixel format for device context: ",
                  "Failed to create an OpenGL context for this window: "):
        if not has_line(start):
            fail("no line beginning %r" % start)
    pixel_format = [i for i, line in enumerate(lines)
                    if line.startswith("Failed to find a suitable pixel format")]
    if any(i + 1 >= len(lines) or lines[i + 1] != "Cannot create OpenGL context" for i in pixel_format):
        fail("a pixel format failure is not followed by \"Cannot create OpenGL context\"")
    # Without OpenGL the maximum texture size reads as 0: the first picture cannot be made.
    expected_last = "Failed to create texture, its internal size is too high (256x256, maximum is 0x0)"
    if not lines or lines[-1] != expected_last:
        fail("the last line is not %r" % expected_last)


def main():
    build = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="zk-noglx-", dir=build)
    prefix = os.path.join(scratch, "wineprefix")
    server, display = start_xvfb_without_glx()
    env = dict(os.environ, WINEPREFIX=prefix)
    try:
        subprocess.run(["cp", "-a", os.path.join(build, "wineprefix"), prefix], check=True)
        code, errors = run_demo(build, prefix, display)
        check(code, errors)
    finally:
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, stderr=subprocess.DEVNULL)
        server.terminate()
        server.wait(timeout=10)
        shutil.rmtree(scratch, ignore_errors=True)
    print("PASS")


if __name__ == "__main__":
    main()
