#!/usr/bin/env bash
# Fails when a folder of src/ includes from its own floor or a higher one.
set -euo pipefail
cd "$(dirname "$0")/../src"

floors=(
    "platform/text" "platform/os" "platform/tsql" "platform/data" "platform/reports" "platform/forms"
    "db" "app" "lookup widgets" "startup"
    "slaughter weighing stock trace parties packing articles accounting"
    "lots"
)

status=0
allowed=
for floor in "${floors[@]}"; do
    for folder in $floor; do
        [[ -d $folder ]] || continue
        if grep -rn '^#include "' "$folder" | grep -vE "#include \"($allowed$folder)/"; then
            echo "$folder may include only from the floors below it" >&2
            status=1
        fi
    done
    allowed+="${floor// /|}|"
done
exit $status
