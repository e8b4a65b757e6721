#!/usr/bin/env python3
"""Start-up benchmark: time from process start to the first frame the window swapped, and the
peak resident memory at that moment, for the client and for the minimal Qt Quick program.
Medians over several runs; prints the ratios. Run through scripts/bench."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

MARK = b"frame rendered in"


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(program, env):
    start = time.monotonic()
    proc = subprocess.Popen([program], stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
    try:
        for line in proc.stderr:
            if MARK in line:
                elapsed = time.monotonic() - start
                return elapsed, peak_rss_kib(proc.pid)
        raise RuntimeError(f"{program} ended before drawing a frame")
    finally:
        proc.kill()
        proc.wait()


def measure(program, runs):
    times, memories = [], []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as home:
            env = dict(os.environ, QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true",
                       XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=home)
            elapsed, rss = one_run(program, env)
        times.append(elapsed)
        memories.append(rss)
    return statistics.median(times), statistics.median(memories)


def main():
    bindir = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    measure(os.path.join(bindir, "kovena"), 1)  # warm the file cache
    ours = measure(os.path.join(bindir, "kovena"), runs)
    floor = measure(os.path.join(bindir, "kovena-bench-minimal"), runs)
    print(f"runs per program: {runs} (medians)")
    print(f"minimal Qt Quick: first frame {floor[0]*1000:7.1f} ms, peak RSS {floor[1]/1024:6.1f} MiB")
    print(f"kovena          : first frame {ours[0]*1000:7.1f} ms, peak RSS {ours[1]/1024:6.1f} MiB")
    print(f"ratio           : time x{ours[0]/floor[0]:.2f} (goal <= 1.30), memory x{ours[1]/floor[1]:.2f} (goal <= 1.20)")


if __name__ == "__main__":
    main()
