#!/usr/bin/env python3
"""Fuzzes image or font loading with zk-NAME-fuzzer (ImageFuzzer.cpp, FontFuzzer.cpp,
libFuzzer) and fails when it finds an input that breaks the loader.

It starts from the committed corpus (bin/NAME-corpus, from tests/graphics/NAME-corpus)
and keeps what it finds new in BUILD/NAME-fuzz-corpus, which starts empty on every run:
inputs found earlier, some slow to decode, would otherwise all be replayed first and
each run would take longer than the last. An input that breaks the loader is kept in
BUILD/fuzz-artifacts/ (named NAME-...), the report in BUILD/NAME-fuzz.log. The largest
images the loader accepts take up to half a minute to decode under the sanitizers
(under a second without them), so only two minutes per input count as a hang.

With RUNS, a fixed seed and at most RUNS inputs, so that the test command does a bounded
amount of work (SECONDS still bounds it). The seed does not make two runs alike:
libFuzzer also builds inputs from values the code compared, addresses among them, so a
run can find what the runs before it missed. Without RUNS, a fresh seed each time.

usage: fuzz_test.py BUILD_DIR image|font SECONDS [RUNS]
"""
import os
import shutil
import subprocess
import sys


def say(text):
    print("zk: " + text, file=sys.stderr, flush=True)


def main():
    build = os.path.abspath(sys.argv[1])
    name, seconds = sys.argv[2], sys.argv[3]
    runs = sys.argv[4] if len(sys.argv) > 4 else None
    found = os.path.join(build, name + "-fuzz-corpus")
    artifacts = os.path.join(build, "fuzz-artifacts")
    log_path = os.path.join(build, name + "-fuzz.log")
    shutil.rmtree(found, ignore_errors=True)
    os.makedirs(found)
    os.makedirs(artifacts, exist_ok=True)

    limits = ["-seed=1", "-runs=" + runs] if runs else []
    say("fuzzing %s loading for %s seconds%s" % (name, seconds, " or %s inputs" % runs if runs else ""))
    with open(log_path, "w") as log:
        status = subprocess.call(
            [os.path.join(build, "bin", "zk-%s-fuzzer" % name), found, os.path.join(build, "bin", name + "-corpus")]
            + limits + ["-max_total_time=" + seconds, "-timeout=120", "-rss_limit_mb=2048",
                        "-print_final_stats=1", "-artifact_prefix=%s/%s-" % (artifacts, name)],
            stdout=log, stderr=subprocess.STDOUT)
    with open(log_path, errors="replace") as log:
        lines = log.read().splitlines()
    if status != 0:
        print("\n".join(lines[-40:]), file=sys.stderr)
        say("the %s fuzzer found a fault (input in %s/, log in %s)" % (name, artifacts, log_path))
        sys.exit(1)
    for line in lines:
        if line.startswith("stat::number_of_executed_units"):
            say(line)


if __name__ == "__main__":
    main()
