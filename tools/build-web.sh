#!/usr/bin/env bash
# Builds the web page into DIR/site (default build-web): index.html,
# zidevev.js, zidevev.wasm and zidevev.data, to be served as static files.
# Needs the packages of tools/build-packages.txt and tools/web-packages.txt
# (web.sh installs them) and Dear ImGui's sources, which Debian ships only
# as the source package "imgui": fetched into DIR/imgui with apt-get source,
# which needs a deb-src entry (web.sh adds one when there is none).
# Builds of one DIR run one at a time: a second waits for the first, then
# finds the page built (the test command builds the page beside the
# desktop's build, and the suite's web.build case waits for it so).
#   tools/build-web.sh [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${1:-build-web}")
mkdir -p "$out"
exec 9>"$out/.build-lock"
flock 9
# Emscripten runs its compiler's JavaScript with Debian's own modules, which
# a node from elsewhere on the path does not look for.
export NODE_PATH=/usr/share/nodejs

# glm, stb and Assimp's header (the meshes' texture names are its strings):
# Emscripten takes no -I/usr/include, so they are copied to a folder of the
# build's own, with their times, so that an unchanged header rebuilds nothing.
headers=$out/headers
mkdir -p "$headers"
for folder in glm stb assimp; do
  rm -rf "$headers/$folder.new"
  cp -r --preserve=timestamps "/usr/include/$folder" "$headers/$folder.new"
  rm -rf "$headers/$folder"
  mv "$headers/$folder.new" "$headers/$folder"
done

# Dear ImGui of the version of the desktop's headers (libimgui-dev).
imgui_source=$(dpkg-query -W -f='${source:Version}' libimgui-dev)
imgui_version=$(dpkg-query -W -f='${source:Upstream-Version}' libimgui-dev)
imgui=$out/imgui/imgui-${imgui_version%+ds}
if [ ! -f "$imgui/imgui.cpp" ]; then
  rm -rf "$out/imgui"
  mkdir -p "$out/imgui"
  # As root, apt would try to download as its own user, which cannot write here.
  as_root=()
  [ "$(id -u)" -eq 0 ] && as_root=(-o APT::Sandbox::User=root)
  (cd "$out/imgui" && apt-get source "${as_root[@]}" --download-only -qq "imgui=$imgui_source" >/dev/null)
  tar -xf "$out"/imgui/imgui_*.orig.tar.* -C "$out/imgui"
fi

# The native tool that writes the models' meshes as the desktop imports them.
cmake -S tools/model_pack -B "$out/model_pack" >/dev/null
cmake --build "$out/model_pack" -j "$(nproc)" >/dev/null

emcmake cmake -S web -B "$out/page" -DCMAKE_BUILD_TYPE=Release \
  -DZIDEVEV_WEB_HEADERS="$headers" -DZIDEVEV_IMGUI_DIR="$imgui" \
  -DZIDEVEV_MODEL_PACK="$out/model_pack/model_pack" -DZIDEVEV_SITE_DIR="$out/site" >/dev/null
cmake --build "$out/page" -j "$(nproc)"
echo "The page is in $out/site"
