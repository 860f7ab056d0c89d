#!/usr/bin/env bash
# Remakes tests/db/statement-shapes.txt, the shape of every statement that the program's tests make it send, for the
# check that each has an Oracle form. The ordinary test run fails a test that sends a shape missing from it, so run
# this from a built tree after changing what the program sends, or after a merge that touched the file, rather than
# merge its lines by hand, and commit the file with the change. It runs the whole suite once.
set -euo pipefail
cd "$(dirname "$0")/.."

list=tests/db/statement-shapes.txt
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Only the tests whose statements count record them (see faena_tests); while they do, they check nothing.
FAENA_STATEMENT_SHAPES=$log ctest --preset default --parallel "${JOBS:-6}" --output-on-failure 2>/dev/null |
    grep -E "tests passed, |\(Failed\)" || true
{
    grep '^#' "$list" || true
    LC_ALL=C sort -u "$log"
} >"$list.new"
mv "$list.new" "$list"
grep -vc '^#' "$list"
