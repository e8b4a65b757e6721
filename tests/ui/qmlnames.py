#!/usr/bin/env python3
"""The views reach theme colours, texts, app objects and controller properties through C++ types
that the QML tools know, so a misspelt or unimported name is a qmllint finding. Fails on such a
finding in any view: a missing member of one of our types, or a type name (capitalised) that does
not resolve. First proves, on planted mistakes, that both are found.
Usage: qmlnames.py QMLLINT IMPORT_DIR SOURCE_DIR"""
import pathlib
import re
import subprocess
import sys
import tempfile

# Qt 6.4's qmllint does not resolve these Qt names; they are no mistakes of ours.
QT_NAMES = {"StandardKey"}
FINDING = re.compile(r"^Warning: (.+?):(\d+):(\d+): (.*)$")


def findings(qmllint, imports, files):
    run = subprocess.run([qmllint, "-I", imports, *map(str, files)], stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    lines = run.stdout.splitlines()
    found = []
    for i, line in enumerate(lines):
        m = FINDING.match(line)
        if not m:
            continue
        where, column, what = f"{m[1]}:{m[2]}:{m[3]}", int(m[3]), m[4]
        if 'not found on type "kovena::' in what:
            found.append(f"{where}: {what}")
        elif what == "Unqualified access" and i + 1 < len(lines):
            name = re.match(r"[A-Za-z_]\w*", lines[i + 1][column - 1:])
            if name and name[0][0].isupper() and name[0] not in QT_NAMES:
                found.append(f"{where}: {name[0]} does not resolve")
    return sorted(set(found))


def main():
    qmllint, imports, sources = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    with tempfile.TemporaryDirectory() as scratch:
        planted = pathlib.Path(scratch, "Planted.qml")
        planted.write_text("import QtQuick\nimport Kovena.Ui\n"
                           "Item { property color c: Theme.bgg; property string t: KnowledgeTexts.copy }\n")
        caught = findings(qmllint, imports, [planted])
        if len(caught) != 2:
            sys.exit(f"the planted mistakes were not both found: {caught}")
    views = sorted(p for d in ("ui", "frame", "panel", "progress", "knowledge", "room")
                   for p in (sources / d).rglob("*.qml"))
    found = findings(qmllint, imports, views)
    if found:
        sys.exit("\n".join(found))
    print(f"{len(views)} views checked")


if __name__ == "__main__":
    main()
