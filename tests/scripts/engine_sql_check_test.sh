#!/usr/bin/env bash
# The engine-SQL check over a small work tree: it passes while the engine's terms stay
# in src/data (and a C++ "#pragma once" is not taken for one), and fails naming each
# place outside it, whatever the letter case.
set -euo pipefail
check="$1/scripts/check-engine-sql"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
cd "$tree"
git init -q .
mkdir -p src/data src/store src/reports
printf '#pragma once\nQString order = storedOrder();\n' >src/store/a.h
printf 'SELECT * FROM t ORDER BY rowid;\nATTACH DATABASE ? AS r;\n' >src/data/engine.cpp
printf 'SELECT n FROM t ORDER BY STORED_ORDER\n' >src/reports/r.rpt
git add -A
"$check" "$tree" >/dev/null || { echo "FAIL: a clean tree was refused"; exit 1; }

printf 'q = "SELECT x FROM t ORDER BY RowId";\n' >src/store/b.cpp
printf 'attach database :f AS other\n' >src/reports/s.rpt
printf 'exec("pragma foreign_keys = ON");\n' >src/store/c.cpp
git add -A
if out="$("$check" "$tree" 2>&1)"; then
    echo "FAIL: engine SQL outside src/data passed"
    exit 1
fi
for place in src/store/b.cpp:1 src/reports/s.rpt:1 src/store/c.cpp:1; do
    grep -qF "$place" <<<"$out" || { echo "FAIL: $place not named in: $out"; exit 1; }
done
if grep -qE '^  (src/data/|src/store/a\.h)' <<<"$out"; then
    echo "FAIL: allowed places named in: $out"
    exit 1
fi
echo "engine SQL check: passes a clean tree, names each place outside src/data"
