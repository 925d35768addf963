#!/usr/bin/env bash
# Installs puppeteer-core, which drives firefox-esr in the page's Firefox
# test (tests/web/firefox_test.py), at the version its lock file pins, into
# tests/web/firefox/node_modules with npm ci. An install of the same lock
# file is kept: then nothing is fetched, and the test runs offline.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/tests/web/firefox"
installed=node_modules/.installed-package-lock.json
cmp -s package-lock.json "$installed" 2>/dev/null && exit 0
# Debian's nodejs comes without npm, which is a package of its own there.
command -v npm >/dev/null || "$root/tools/ensure-packages.sh" npm
echo "Installing puppeteer-core for the page's Firefox test (npm ci in tests/web/firefox)"
npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json "$installed"
