#!/usr/bin/env bash
# The views name theme colours, controller properties and app objects through C++ types that the
# QML tools know: a misspelt name is a qmllint finding. Fails on any such finding in our views,
# and first proves that a planted misspelling is found.
set -euo pipefail
qmllint="$1" imports="$2" sources="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

printf 'import QtQuick\nimport Kovena.Ui\nRectangle { color: Theme.bgg }\n' > "$scratch/Typo.qml"
# qmllint exits non-zero whenever it warns; only its findings matter here.
planted="$("$qmllint" -I "$imports" "$scratch/Typo.qml" 2>&1 || true)"
if ! grep -q 'not found on type "kovena::ThemeProvider"' <<<"$planted"; then
  echo "qmllint did not report Theme.bgg: the check cannot see our types" >&2
  exit 1
fi

mapfile -t files < <(find "$sources"/ui "$sources"/frame "$sources"/panel "$sources"/progress "$sources"/knowledge \
                          "$sources"/room -name '*.qml' 2>/dev/null | sort)
report="$("$qmllint" -I "$imports" "${files[@]}" 2>&1 || true)"
findings="$(grep -B1 -A2 'not found on type "kovena::' <<<"$report" || true)"
if [ -n "$findings" ]; then
  echo "$findings" >&2
  exit 1
fi
echo "${#files[@]} views checked"
