#!/usr/bin/env python3
"""Builds the program of this folder as another project would use zk, three ways, and
runs each under Wine: it opens a render window, draws a sprite and a line of text (in the
examples' font) and checks their pixels.

  - against BUILD_DIR installed into BUILD_DIR/install (the static build), found with
    find_package, built in BUILD_DIR/consumer with the toolchain file of the package;
    FreeType, which a static zk leaves to the program's link, is found in
    FREETYPE_PREFIX;
  - against zk's sources through add_subdirectory, built in BUILD_DIR/consumer-subdir;
    its configuration fails if zk, not being the top-level project, adds its demo, tests
    or benchmarks;
  - against SHARED_BUILD_DIR (the DLL build) installed into SHARED_BUILD_DIR/install,
    built in SHARED_BUILD_DIR/consumer, the same way; its zk-graphics.dll holds FreeType,
    so the program is not given it.

Each install is made afresh, so that nothing of an earlier one is found. The programs
run in BUILD_DIR's Wine prefix, on its display (tools/dev consumer sets them up).

usage: consumer_test.py BUILD_DIR SHARED_BUILD_DIR TOOLCHAIN_FILE FREETYPE_PREFIX
"""
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FONT = os.path.join(ROOT, "examples", "resources", "DejaVuSans.ttf")


def say(text):
    print("zk: " + text, file=sys.stderr, flush=True)


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


def build_and_run(build, consumer, toolchain, *definitions):
    run("cmake", "-S", HERE, "-B", consumer, "-DCMAKE_TOOLCHAIN_FILE=" + toolchain, "-DCMAKE_BUILD_TYPE=Release",
        "-DZK_CONSUMER_FONT=" + FONT, *definitions)
    subprocess.run(["cmake", "--build", consumer, "--parallel", str(os.cpu_count() or 2), "--", "--no-print-directory",
                    "-s"], check=True)
    subprocess.run([os.path.join(ROOT, "tools", "wine-run"), build, os.path.join(consumer, "zk-consumer.exe")],
                   check=True)


def installed(tree, build, toolchain, also_searched=None):
    prefix = os.path.join(tree, "install")
    consumer = os.path.join(tree, "consumer")
    say("consumer test: %s installed into %s, built in %s" % (tree, prefix, consumer))
    shutil.rmtree(prefix, ignore_errors=True)
    run("cmake", "--install", tree, "--prefix", prefix)
    # With the toolchain file that came with the package.
    packaged_toolchain = os.path.join(prefix, "lib", "cmake", "zk", os.path.basename(toolchain))
    search = prefix + (";" + also_searched if also_searched else "")
    build_and_run(build, consumer, packaged_toolchain, "-DCMAKE_PREFIX_PATH=" + search)


def from_sources(build, toolchain, freetype):
    consumer = os.path.join(build, "consumer-subdir")
    say("consumer test: zk's sources through add_subdirectory, built in " + consumer)
    build_and_run(build, consumer, toolchain, "-DZK_SOURCE_DIR=" + ROOT, "-DCMAKE_PREFIX_PATH=" + freetype)


def main():
    build, shared, toolchain, freetype = (os.path.abspath(argument) for argument in sys.argv[1:5])
    try:
        installed(build, build, toolchain, freetype)
        from_sources(build, toolchain, freetype)
        installed(shared, build, toolchain)
    except subprocess.CalledProcessError as failure:
        say("consumer test FAILED: %s" % " ".join(failure.cmd))
        sys.exit(1)


if __name__ == "__main__":
    main()
