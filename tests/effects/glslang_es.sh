#!/usr/bin/env bash
# Checks that a program's two shader files also build as GLSL ES 3.00, in the
# very form the web page compiles them in (made by glsl_es_form, from the
# page's own code), by compiling and linking the pair with glslang.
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
"$es_form" vertex "$3" > "$work/es.vert"
"$es_form" fragment "$4" > "$work/es.frag"
for form in "$work/es.vert" "$work/es.frag"; do
  if ! grep -q '^#version 300 es$' "$form"; then
    echo "$form: no \"#version 430 core\" line to change" >&2
    exit 1
  fi
done
"$validator" -l "$work/es.vert" "$work/es.frag"
