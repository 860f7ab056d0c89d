#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the sample plant, which it creates on first use.
# usage: ./run.sh [MODE]
set -euo pipefail
cd "$(dirname "$0")"

database=planta user=demo password=demo
export FAENA_HOME=${FAENA_HOME:-$PWD/build/home}

tools/install-packages.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target faena faena-db

mkdir -p "$FAENA_HOME"
if ! build/bin/faena-db sql "$database" <<<"SELECT 1" >/dev/null 2>&1; then
    build/bin/faena-db init "$database" "$user" <<<"$password"
    build/bin/faena-db sample "$database"
fi

exec build/bin/faena "@Server=embedded;@DbName=$database;@Usuario=$user;@Password=$password;@ParametroAdicional=${1:-};"
