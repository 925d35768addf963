#!/usr/bin/env bash
# Checks that a program's two shader files build and link with glslang in
# both of their forms: as they are, GLSL 4.30 for the desktop, and as GLSL
# ES 3.00 in the very form the web page compiles them in (made by
# glsl_es_form, from the page's own code).
#   glslang_es.sh GLSLANG_VALIDATOR GLSL_ES_FORM VERTEX_FILE FRAGMENT_FILE
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: glslang_es.sh GLSLANG_VALIDATOR GLSL_ES_FORM VERTEX_FILE FRAGMENT_FILE" >&2
  exit 2
fi
validator=$1
es_form=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# glslang takes a file's stage from its name: bloom.vs is linked as bloom.vs.vert.
ln -s "$(realpath "$3")" "$work/$(basename "$3").vert"
ln -s "$(realpath "$4")" "$work/$(basename "$4").frag"
"$validator" -l "$work/$(basename "$3").vert" "$work/$(basename "$4").frag"
"$es_form" "$3" > "$work/es.vert"
"$es_form" "$4" > "$work/es.frag"
for form in "$work/es.vert" "$work/es.frag"; do
  if ! grep -q '^#version 300 es$' "$form"; then
    echo "$form: no \"#version 430 core\" directive to change" >&2
    exit 1
  fi
done
"$validator" -l "$work/es.vert" "$work/es.frag"
