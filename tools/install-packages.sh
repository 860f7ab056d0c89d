#!/usr/bin/env bash
# Installs those packages of the lists that are missing.
# usage: tools/install-packages.sh LIST...
set -euo pipefail

missing=()
while read -r package; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done < <(cat "$@" | grep -v '^#')
((${#missing[@]})) || exit 0

as_root=(env DEBIAN_FRONTEND=noninteractive)
echo "Installing ${missing[*]}"
if ((EUID != 0)); then
    # An account that may not use sudo (a Debian installed with a root password gives its first user none) has root
    # install the packages, and then goes on as itself.
    if ! command -v sudo >/dev/null || ! sudo -v; then
        cat >&2 <<END

This account cannot install packages through sudo. Install them as root, with root's password, and then run this
again as this account:

    su -c 'apt-get update && apt-get install --no-install-recommends ${missing[*]}'
END
        exit 1
    fi
    as_root=(sudo "${as_root[@]}")
fi
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
