#!/usr/bin/env bash
# Makes Debian's source package "imgui" reachable with apt-get source, which
# the web page's build needs (Debian ships Dear ImGui's sources in no binary
# package). When no source entry of the apt sources offers it, one of its
# own is added, in a file of its own, and the console says so.
set -euo pipefail
[ -n "$(apt-cache showsrc imgui 2>/dev/null)" ] && exit 0
file=/etc/apt/sources.list.d/zidevev-deb-src.sources
. /etc/os-release
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Adding Debian's source packages to apt's sources, in $file (the web page's build needs Dear ImGui's sources)"
printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: $VERSION_CODENAME" \
  "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
  "${sudo[@]}" tee "$file" >/dev/null
"${sudo[@]}" apt-get update -qq
