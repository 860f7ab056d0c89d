#!/usr/bin/env bash
# Runs clang-tidy on the given sources, or on all of src/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset tidy >/dev/null
find "${@:-src}" -name '*.cpp' -print0 | xargs -0 -n 1 -P "${JOBS:-$(nproc)}" clang-tidy -p build-tidy --quiet 2>&1 |
    { grep -v ' warnings\? generated\.$' || true; }
