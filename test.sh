#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, headless.
# usage: ./test.sh [PRESET [CTEST OPTION...]]
set -euo pipefail
cd "$(dirname "$0")"

preset=${1:-default}
tools/install-packages.sh tools/packages.txt tools/test-packages.txt
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)" "${@:2}"
