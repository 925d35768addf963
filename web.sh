#!/usr/bin/env bash
# Builds the demo's web page and serves it on this machine alone, at
# http://127.0.0.1:8080/ (or the port given). Installs the Debian packages the
# build needs first, through sudo when not root. The page's files, in
# build-web/site, can be copied to any static web host as they are.
#   ./web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")"
port=${1:-8080}
# shellcheck disable=SC2046
tools/ensure-packages.sh $(cat tools/web-packages.txt) python3
tools/ensure-imgui-source.sh
tools/build-web.sh build-web
echo "The demo: http://127.0.0.1:$port/ (Ctrl+C stops serving it)"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
