#!/usr/bin/env python3
"""Runs a program and its floor in interleaved pairs and prints each figure beside the floor's,
with the ratio: the median of the pairs' ratios and their range. Both programs print one line
"figures name=value …"; what the program prints first is passed through once.

    pairs.py RUNS GOALS -- PROGRAM… -- FLOOR…

GOALS is "name:goal,…", the largest ratio each figure may have; figures without a goal are shown
for information. A FLOOR argument "{name}" is replaced by the program's figure of that name (the
room's list place, say), read from the first run."""
import statistics
import subprocess
import sys


def figures(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False)
    lines = done.stdout.splitlines()
    found = [line for line in lines if line.startswith("figures ")]
    if done.returncode != 0 or not found:
        sys.exit(f"{command[0]} failed ({done.returncode}):\n{done.stdout}")
    values = dict(field.split("=", 1) for field in found[-1].split()[1:])
    return values, [line for line in lines if not line.startswith("figures ")]


def main():
    runs = int(sys.argv[1])
    goals = {}
    for entry in filter(None, sys.argv[2].split(",")):
        name, goal = entry.split(":")
        goals[name] = float(goal)
    rest = sys.argv[3:]
    split = [i for i, word in enumerate(rest) if word == "--"]
    program, floor = rest[split[0] + 1:split[1]], rest[split[1] + 1:]

    pairs = []
    for run in range(runs):
        mine, said = figures(program)
        if run == 0:
            print("\n".join(said))
            floor = [word.format(**mine) for word in floor]
        theirs, _ = figures(floor)
        pairs.append((mine, theirs))

    print(f"  beside the floor ({floor[0].rsplit('/', 1)[-1]}), {runs} interleaved pairs, medians:")
    for name in pairs[0][0]:
        try:
            values = [(float(a[name]), float(b[name])) for a, b in pairs]
        except (KeyError, ValueError):
            continue
        ratios = [a / b for a, b in values if b > 0]
        if not ratios:
            continue
        goal = goals.get(name)
        verdict = ("" if goal is None else
                   f"  (goal <= {goal:.2f}: {'met' if statistics.median(ratios) <= goal else 'NOT MET'})")
        print(f"    {name:8s} {statistics.median(a for a, _ in values):9.1f} against {statistics.median(b for _, b in values):9.1f}"
              f"   x{statistics.median(ratios):.2f} (x{min(ratios):.2f} to x{max(ratios):.2f}){verdict}")


if __name__ == "__main__":
    main()
