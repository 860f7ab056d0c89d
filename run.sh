#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the sample plant, which it creates on first use.
# usage: ./run.sh [MODE]
set -euo pipefail
cd "$(dirname "$0")"

database=planta user=demo password=demo
export FAENA_HOME=${FAENA_HOME:-$PWD/build/home}

tools/install-packages.sh tools/packages.txt
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target faena faena-db

if [[ ! -e $FAENA_HOME/$database.db ]]; then
    # Made under another name, so that an interrupted first use is not taken for the plant next time.
    draft=$database.incompleta
    rm -f "$FAENA_HOME/$draft".db* "$FAENA_HOME/$database".db-{wal,shm}
    build/bin/faena-db init "$draft" "$user" <<<"$password"
    build/bin/faena-db sample "$draft"
    mv "$FAENA_HOME/$draft.db" "$FAENA_HOME/$database.db"
fi

exec build/bin/faena "@Server=embedded;@DbName=$database;@Usuario=$user;@Password=$password;@ParametroAdicional=${1:-};"
