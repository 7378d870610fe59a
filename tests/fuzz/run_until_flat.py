#!/usr/bin/env python3
"""Runs one libFuzzer program until its coverage has stopped growing.

    tests/fuzz/run_until_flat.py LOG -- BUILD_DIR/fuzz_scene -dict=... CORPUS...

The fuzzer's output goes to LOG, each line stamped with the seconds since the
start; the scenes' own hook errors ("ringshot: error in ...") are counted, not
kept. The run is interrupted (SIGINT, so libFuzzer prints its final stats)
once it has made --min-runs executions and its edge count ("cov") has not
grown for --flat seconds, or at --max-seconds. The last line of LOG, and of
this script's output, sums the run up.

A long run is stopped by hand the same way: kill -INT the fuzzer's pid.
"""

import argparse
import os
import re
import select
import signal
import subprocess
import sys
import time

STATUS = re.compile(rb"^#(\d+)\s+(\w+)\s+cov: (\d+) ft: (\d+)(?:.*?exec/s: (\d+))?")
HOOK_ERROR = b"ringshot: error in "


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("log")
    parser.add_argument("--flat", type=float, default=600.0, help="seconds without a new edge")
    parser.add_argument("--min-runs", type=int, default=1_000_000)
    parser.add_argument("--max-seconds", type=float, default=4 * 3600.0)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no fuzzer command after --")

    start = time.monotonic()
    fuzzer = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    runs = cov = ft = rate = 0
    cov_at = ft_at = 0.0  # when each last grew, in seconds since the start
    hook_errors = 0
    stopped_for = "the fuzzer ended"
    interrupted = False
    pending = b""
    with open(args.log, "wb") as log:

        def note(line):
            log.write(b"%9.1f " % (time.monotonic() - start) + line + b"\n")
            log.flush()

        note(b"run: " + " ".join(command).encode())
        while True:
            ready, _, _ = select.select([fuzzer.stderr], [], [], 5.0)
            now = time.monotonic() - start
            if ready:
                chunk = os.read(fuzzer.stderr.fileno(), 65536)
                if not chunk:
                    break
                pending += chunk
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    if line.startswith(HOOK_ERROR):
                        hook_errors += 1
                        continue
                    note(line)
                    m = STATUS.match(line)
                    if not m:
                        continue
                    runs = max(runs, int(m.group(1)))
                    if int(m.group(3)) > cov:
                        cov, cov_at = int(m.group(3)), now
                    if int(m.group(4)) > ft:
                        ft, ft_at = int(m.group(4)), now
                    if m.group(5):
                        rate = int(m.group(5))
            if interrupted:
                continue
            if runs >= args.min_runs and now - cov_at >= args.flat:
                stopped_for = "edges flat for %.0f s after %d runs" % (now - cov_at, runs)
            elif now >= args.max_seconds:
                stopped_for = "time limit"
            else:
                continue
            fuzzer.send_signal(signal.SIGINT)
            interrupted = True
        code = fuzzer.wait()
        end = time.monotonic() - start
        summary = (
            "summary: %s; exit %d; %.1f min; last status #%d at %d/s; cov %d (last new at %.1f min,"
            " flat %.1f min); ft %d (last new at %.1f min, flat %.1f min); hook errors %d"
            % (stopped_for, code, end / 60, runs, rate, cov, cov_at / 60, (end - cov_at) / 60,
               ft, ft_at / 60, (end - ft_at) / 60, hook_errors)
        )
        note(summary.encode())
    print(summary)
    return 0 if interrupted or code == 0 else code


if __name__ == "__main__":
    sys.exit(main())
