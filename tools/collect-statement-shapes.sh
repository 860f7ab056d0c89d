#!/usr/bin/env bash
# Runs the program's tests and keeps the shape of every statement that they made it send, for the check that each
# has an Oracle form. The engine's, the tools' and the end-to-end tests send statements of their own and are left out.
# Run it from a built tree after changing what the program sends, and commit the file with the change.
set -euo pipefail
cd "$(dirname "$0")/.."

log=$(mktemp)
trap 'rm -f "$log"' EXIT
FAENA_STATEMENT_SHAPES=$log ctest --preset default --parallel "${JOBS:-6}" -LE '^(e2e|tools|platform)$' -E OracleForms \
    --output-on-failure 2>/dev/null | grep -E "tests passed, |\(Failed\)" || true
LC_ALL=C sort -u "$log" >tests/db/statement-shapes.txt
wc -l tests/db/statement-shapes.txt
