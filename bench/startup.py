#!/usr/bin/env python3
"""Start-up benchmark against floor programs, run in interleaved pairs: each figure is the median
of the pairs, beside the floor's, with the median of the pairs' ratios and their range, and the
goal. Run through scripts/bench.

(a) process start to the first frame that shows the whole welcome screen (no panel service
    reachable), the peak resident memory by then, and the resident memory after 5 s at rest;
    its floor shows a picture of that very screen (taken by the program, pixel for pixel);
(b) the same for the profile screen of a signed-in user (stored token, the local panel service
    running on the compiled address), against a picture of it;
(c) the program's first frame that draws anything, against the minimal Qt Quick program's;
(d) resident memory with the administration window open on the local panel service's page, for
    the program alone and with the web engine's helper processes it started.
A frame counts once it has pixels: the render loop's first line, "0ms, sync=0, render=0,
swap=0", is a frame of a window not yet exposed.
Then CPU at rest: the process's CPU time over 8 s, once the screen has settled, for the welcome
screen, the signed-in profile and every other screen, and for the welcome screen with its window
hidden, as a share of one core. Under Xvfb this is Mesa's software OpenGL. The two screens that
move at rest are measured MOVING_RUNS times (median, with the range): a single 8-s figure swings
by a few points with whatever else the machine does."""
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

FRAME = b"frame rendered in"
NO_PIXELS = b"in 0ms, sync=0, render=0, swap=0"
SHOWN = b"screen shown"
PANEL_PORT = 8787
REST_S = 5.0
SETTLE_S = 3.0
MOVING_RUNS = 3
CPU_S = 8.0
SCREENS = ["room", "progress", "psycho", "objections", "guide", "settings"]


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def environment(home):
    return dict(os.environ, QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true",
                XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=home)


def one_run(command, env, marker, rest=False):
    """Seconds to the marker line, peak RSS then (KiB), and RSS after REST_S at rest (KiB)."""
    start = time.monotonic()
    proc = subprocess.Popen(command, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
    try:
        for line in proc.stderr:
            if marker in line and NO_PIXELS not in line:
                elapsed = time.monotonic() - start
                peak = status_kib(proc.pid, "VmHWM")
                resting = 0
                if rest:
                    # Keep reading so the program never blocks on a full pipe.
                    os.set_blocking(proc.stderr.fileno(), False)
                    until = time.monotonic() + REST_S
                    while time.monotonic() < until:
                        proc.stderr.read()
                        time.sleep(0.1)
                    resting = status_kib(proc.pid, "VmRSS")
                return elapsed, peak, resting
        raise RuntimeError(f"{command} ended before {marker!r}")
    finally:
        proc.kill()
        proc.wait()


def children_kib(pid):
    """Resident memory of every process below pid (the web engine's helpers), in KiB."""
    total = 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        if parent == pid:
            total += status_kib(int(entry), "VmRSS") + children_kib(int(entry))
    return total


def admin_open(command, env):
    """RSS of the program (KiB) and of its helper processes, REST_S after the admin page loaded."""
    if os.geteuid() == 0:  # the web engine's sandbox will not start as root (CI)
        env = dict(env, QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox")
    proc = subprocess.Popen(command, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
    try:
        for line in proc.stderr:
            if b"admin shown" in line:
                break
        else:
            raise RuntimeError(f"{command} ended before the admin window was shown")
        os.set_blocking(proc.stderr.fileno(), False)
        until = time.monotonic() + REST_S
        while time.monotonic() < until:
            proc.stderr.read()
            time.sleep(0.1)
        return status_kib(proc.pid, "VmRSS"), children_kib(proc.pid)
    finally:
        proc.kill()
        proc.wait()


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def cpu_at_rest(command, env):
    """Share of one core the program uses over CPU_S once the screen has settled for SETTLE_S."""
    proc = subprocess.Popen(command, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
    try:
        for line in proc.stderr:
            if SHOWN in line:
                break
        else:
            raise RuntimeError(f"{command} ended before the screen was shown")
        os.set_blocking(proc.stderr.fileno(), False)

        def wait(seconds):
            until = time.monotonic() + seconds
            while time.monotonic() < until:
                proc.stderr.read()
                time.sleep(0.1)
        wait(SETTLE_S)
        before, start = cpu_ticks(proc.pid), time.monotonic()
        wait(CPU_S)
        used = (cpu_ticks(proc.pid) - before) / os.sysconf("SC_CLK_TCK")
        return 100 * used / (time.monotonic() - start)
    finally:
        proc.kill()
        proc.wait()


def in_pairs(runs, program, floor, prepare=None):
    """Runs the program and its floor in turn, each in a fresh home, RUNS times: their figures."""
    mine, theirs = [], []
    for _ in range(runs):
        for (command, marker, rest), out in ((program, mine), (floor, theirs)):
            with tempfile.TemporaryDirectory() as home:
                env = environment(home)
                if prepare and out is mine:
                    prepare(env)
                out.append(one_run(command, env, marker, rest))
    return mine, theirs


def picture_of(driver_command, env, path):
    """Has the program save the screen it shows as a PNG."""
    subprocess.run(driver_command, env=dict(env, KOVENA_BENCH_SHOT=path), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


def port_taken(port):
    with socket.socket() as s:
        return s.connect_ex(("127.0.0.1", port)) == 0


def start_panel(bindir, data):
    proc = subprocess.Popen([os.path.join(bindir, "panel-server"), "--port", str(PANEL_PORT), "--data", data,
                             "--quiet", "--fixed-code", "123456"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    line = proc.stdout.readline()
    if not line.startswith(b"listening on "):
        proc.kill()
        raise RuntimeError("the local panel service did not start")
    return proc


def beside(name, mine, theirs, index, unit, goal=None):
    scale = 1000 if unit == "ms" else 1 / 1024
    ratios = [a[index] / b[index] for a, b in zip(mine, theirs) if b[index] > 0]
    ratio = statistics.median(ratios)
    verdict = "" if goal is None else f"  (goal <= {goal:.2f}: {'met' if ratio <= goal else 'NOT MET'})"
    print(f"  {name:34s} {statistics.median(a[index] for a in mine) * scale:7.1f} {unit} against "
          f"{statistics.median(b[index] for b in theirs) * scale:7.1f} {unit}   x{ratio:.2f} "
          f"(x{min(ratios):.2f} to x{max(ratios):.2f}){verdict}")


def main():
    bindir = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    kovena = [os.path.join(bindir, "kovena")]
    driver = os.path.join(bindir, "kovena-bench-screens")
    minimal = [os.path.join(bindir, "kovena-bench-minimal")]
    if port_taken(PANEL_PORT):
        sys.exit(f"something listens on 127.0.0.1:{PANEL_PORT}; (a) needs no panel service there")

    picture = os.path.join(bindir, "kovena-bench-picture")
    shots = tempfile.mkdtemp()
    in_pairs(1, (kovena, FRAME, False), (minimal, FRAME, False))  # warm the file cache
    with tempfile.TemporaryDirectory() as home:
        picture_of([driver, "welcome"], environment(home), os.path.join(shots, "welcome.png"))
    welcome, welcome_floor = in_pairs(runs, ([driver, "welcome"], SHOWN, True),
                                      ([picture, os.path.join(shots, "welcome.png")], SHOWN, True))
    first, first_floor = in_pairs(runs, (kovena, FRAME, False), (minimal, FRAME, False))

    panel_data = tempfile.mkdtemp()
    panel = start_panel(bindir, panel_data)
    try:
        def sign_in(env):
            subprocess.run([driver, "signin", "700100200", "123456"], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with tempfile.TemporaryDirectory() as home:
            env = environment(home)
            sign_in(env)
            picture_of([driver, "profile"], env, os.path.join(shots, "profile.png"))
        profile, profile_floor = in_pairs(runs, ([driver, "profile"], SHOWN, True),
                                          ([picture, os.path.join(shots, "profile.png")], SHOWN, True), prepare=sign_in)
        with tempfile.TemporaryDirectory() as home:
            admin = [admin_open([driver, "admin"], environment(home)) for _ in range(min(runs, 3))]
        with tempfile.TemporaryDirectory() as home:
            env = environment(home)
            env["LIBGL_ALWAYS_SOFTWARE"] = "1"
            resting = {"welcome": [cpu_at_rest([driver, "welcome"], env) for _ in range(MOVING_RUNS)],
                       "welcome, window hidden": [cpu_at_rest([driver, "welcome", "hidden"], env)]}
            sign_in(env)
            resting["profile"] = [cpu_at_rest([driver, "profile"], env) for _ in range(MOVING_RUNS)]
            for tab in SCREENS:
                resting[tab] = [cpu_at_rest([driver, "profile", tab], env)]
    finally:
        panel.kill()
        panel.wait()
        shutil.rmtree(panel_data, ignore_errors=True)
        shutil.rmtree(shots, ignore_errors=True)

    print(f"{runs} interleaved pairs per figure (medians, the ratio's range in brackets)")
    print("(a) welcome screen, beside a picture of it:")
    beside("first frame with the whole screen", welcome, welcome_floor, 0, "ms", 1.3)
    beside("peak memory by then", welcome, welcome_floor, 1, "MiB")
    beside(f"memory after {REST_S:.0f} s at rest", welcome, welcome_floor, 2, "MiB", 1.15)
    print("(b) signed-in profile, beside a picture of it:")
    beside("first frame with the whole screen", profile, profile_floor, 0, "ms", 1.3)
    beside("peak memory by then", profile, profile_floor, 1, "MiB")
    beside(f"memory after {REST_S:.0f} s at rest", profile, profile_floor, 2, "MiB", 1.15)
    print("(c) the very first frame, beside the minimal Qt Quick program's:")
    beside("first frame that draws", first, first_floor, 0, "ms", 1.3)
    welcome_rest = statistics.median(w[2] for w in welcome)
    own = statistics.median(a[0] for a in admin)
    helpers = statistics.median(a[1] for a in admin)
    print(f"(d) admin window open : {own/1024:6.1f} MiB the program, {(own + helpers)/1024:6.1f} MiB with the web"
          f" engine's processes, after {REST_S:.0f} s (welcome alone: {welcome_rest/1024:.1f} MiB)")
    goals = {"welcome": 15, "profile": 50}
    print(f"CPU at rest over {CPU_S:.0f} s, software OpenGL, share of one core:")
    for name, shares in resting.items():
        goal = goals.get(name, 1 if name not in ("welcome, window hidden",) else 2)
        spread = f"  median of {len(shares)}, {min(shares):.1f} to {max(shares):.1f}" if len(shares) > 1 else ""
        print(f"  {name:24s} {statistics.median(shares):5.1f} %   (goal <= {goal} %){spread}")


if __name__ == "__main__":
    main()
