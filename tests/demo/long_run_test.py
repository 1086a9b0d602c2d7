#!/usr/bin/env python3
"""The long run of the demo: zk-long-run.exe (LongRunDriver.cpp) feeds the running demo
input for MINUTES and judges what Windows reports of it; this script runs the driver and
watches the demo's Linux process meanwhile, which reports what Wine does not (private
memory, open files).

Wine answers another process's private bytes and GDI and USER objects with 0, so every
10 seconds the demo's anonymous resident memory (RssAnon, its private memory) and its
open file descriptors are sampled here. From the driver's reference sample on (10 s
after it, to be safe) they must stay flat, with the driver's tolerances: anonymous
memory within 2 MiB, file descriptors within 2. The run passes when the driver passes
and these do.

usage: long_run_test.py BUILD_DIR [MINUTES]   (tools/dev longrun sets up the display)
"""
import os
import re
import subprocess
import sys
import threading
import time

ANONYMOUS_GROWTH_KIB = 2048
DESCRIPTOR_GROWTH = 2
SAMPLE_SECONDS = 10
# The reference sample is taken at a batch boundary; the first sample here that counts
# comes this long after it.
REFERENCE_MARGIN_SECONDS = 10


def say(text):
    print("zk: " + text, file=sys.stderr, flush=True)


def demo_process(prefix):
    """The Linux process of this prefix's running zk-demo.exe, or None."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                if b"zk-demo.exe" not in f.read():
                    continue
            with open("/proc/%s/environ" % entry, "rb") as f:
                if ("WINEPREFIX=" + prefix).encode() in f.read().split(b"\0"):
                    return entry
        except OSError:
            continue
    return None


def sample(pid):
    """(anonymous resident KiB, open file descriptors), or None once the process is gone."""
    try:
        with open("/proc/%s/status" % pid) as f:
            anonymous = int(re.search(r"^RssAnon:\s+(\d+)", f.read(), re.M).group(1))
        return anonymous, len(os.listdir("/proc/%s/fd" % pid))
    except (OSError, AttributeError):
        return None


class Sampler(threading.Thread):
    """Samples the demo's process every SAMPLE_SECONDS, from the moment it appears."""

    def __init__(self, prefix):
        super().__init__(daemon=True)
        self.prefix = prefix
        self.samples = []  # (seconds since the demo appeared, KiB, descriptors)

    def run(self):
        pid = None
        for _ in range(300):
            pid = demo_process(self.prefix)
            if pid:
                break
            time.sleep(0.1)
        if not pid:
            return
        start = time.monotonic()
        while True:
            figures = sample(pid)
            if figures is None:
                return
            self.samples.append((time.monotonic() - start,) + figures)
            time.sleep(SAMPLE_SECONDS)


def reference_seconds(driver_output):
    """When the driver took its reference sample, in seconds of its own clock."""
    for line in driver_output.splitlines():
        if "the reference" in line:
            return float(line.split()[0])
    return None


def linux_side_flat(samples, reference):
    after = [s for s in samples if s[0] >= reference + REFERENCE_MARGIN_SECONDS]
    if not after:
        say("no Linux-side sample after the reference")
        return False
    (t0, anonymous0, descriptors0), (t1, anonymous1, descriptors1) = after[0], after[-1]
    say("Linux side from %d s to %d s: anonymous memory %d -> %d KiB, file descriptors %d -> %d"
        % (t0, t1, anonymous0, anonymous1, descriptors0, descriptors1))
    if anonymous1 - anonymous0 > ANONYMOUS_GROWTH_KIB or descriptors1 - descriptors0 > DESCRIPTOR_GROWTH:
        say("the Linux-side figures GROW")
        return False
    return True


def main():
    build = os.path.abspath(sys.argv[1])
    minutes = sys.argv[2] if len(sys.argv) > 2 else "10"
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    prefix = os.environ.get("WINEPREFIX", os.path.join(build, "wineprefix"))

    sampler = Sampler(prefix)
    sampler.start()
    driver = subprocess.Popen([os.path.join(root, "tools", "wine-run"), build, "zk-long-run.exe", minutes],
                              cwd=os.path.join(build, "bin"), stdout=subprocess.PIPE, text=True)
    output = []
    with open(os.path.join(build, "longrun.log"), "w") as log:
        for line in driver.stdout:
            sys.stdout.write(line)
            sys.stdout.flush()
            log.write(line)
            output.append(line)
    driver.wait()
    sampler.join()

    say("Linux-side samples (seconds, anonymous resident KiB, file descriptors):")
    for seconds, anonymous, descriptors in sampler.samples:
        say("  %d %d %d" % (seconds, anonymous, descriptors))
    text = "".join(output)
    reference = reference_seconds(text)
    passed = driver.returncode == 0 and "long run passed" in text.splitlines()
    passed = reference is not None and linux_side_flat(sampler.samples, reference) and passed
    say("long run passed" if passed else "long run FAILED")
    sys.exit(0 if passed else 1)


if __name__ == "__main__":
    main()
