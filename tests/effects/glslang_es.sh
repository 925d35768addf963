#!/usr/bin/env bash
# Checks that a program's two shader files also build as GLSL ES 3.00, the
# form the web build compiles them in: each is changed as that build changes
# it at load time (the version line becomes "#version 300 es" with
# "precision highp float;", and the vertex outputs and fragment inputs lose
# their layout locations, which ES does not allow), then glslang compiles and
# links the pair.
#   glslang_es.sh GLSLANG_VALIDATOR VERTEX_FILE FRAGMENT_FILE
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: glslang_es.sh GLSLANG_VALIDATOR VERTEX_FILE FRAGMENT_FILE" >&2
  exit 2
fi
validator=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# to_es FILE DIRECTION OUT: DIRECTION is the interface qualifier ("out" for
# the vertex stage, "in" for the fragment stage) whose locations go.
to_es() {
  sed -E -e 's/^#version 430 core$/#version 300 es\nprecision highp float;/' \
         -e "s/^layout\(location = [0-9]+\) ((flat )?$2 )/\1/" "$1" > "$3"
  if ! grep -q '^#version 300 es$' "$3"; then
    echo "$1: no \"#version 430 core\" line to change" >&2
    exit 1
  fi
}
to_es "$2" out "$work/es.vert"
to_es "$3" in "$work/es.frag"
"$validator" -l "$work/es.vert" "$work/es.frag"
