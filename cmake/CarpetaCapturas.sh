#!/usr/bin/env bash
# Runs a test that leaves pictures (or drawings) for a person to look at in a
# fresh temporary folder of its own, its working folder, so that two runs at
# once never write one file. The folder goes when the test ends; with
# LIGNOVA_CAPTURAS naming a folder, what the test left is copied there first,
# as the test programs do with theirs (pruebas::RutaCaptura).
#   CarpetaCapturas.sh <orden> [argumentos …]
set -u
carpeta=$(mktemp -d "${TMPDIR:-/tmp}/lignova-capturas-XXXXXX")
trap 'rm -rf "$carpeta"' EXIT
(cd "$carpeta" && "$@")
estado=$?
if [ -n "${LIGNOVA_CAPTURAS:-}" ]; then
  mkdir -p "$LIGNOVA_CAPTURAS" && cp -r "$carpeta"/. "$LIGNOVA_CAPTURAS"/ || estado=1
fi
exit $estado
