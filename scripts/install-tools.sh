#!/usr/bin/env bash
# Installs from Debian the package of each command missing here:
#   scripts/install-tools.sh COMMAND:PACKAGE...
set -euo pipefail
need=()
for tool in "$@"; do
    command -v "${tool%%:*}" >/dev/null || need+=("${tool#*:}")
done
[ ${#need[@]} -eq 0 ] && exit 0
echo "install-tools: installing ${need[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}" >&2
