#!/usr/bin/env bash
# Installs puppeteer-core, through which the page's tests (tests/web) drive
# Chromium and firefox-esr, at the version its lock file pins, into
# tests/web/node_modules with npm ci. An install of the same lock file is
# kept: then nothing is fetched, and the tests run offline.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/tests/web"
installed=node_modules/.installed-package-lock.json
cmp -s package-lock.json "$installed" 2>/dev/null && exit 0
# Debian's nodejs comes without npm, which is a package of its own there.
command -v npm >/dev/null || "$root/tools/ensure-packages.sh" npm
echo "Installing puppeteer-core for the page's tests (npm ci in tests/web)"
npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json "$installed"
