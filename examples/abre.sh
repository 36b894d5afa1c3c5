#!/usr/bin/env bash
# `make run`: opens the steel hall example in the main window, on a scratch
# copy (the repository's file is never touched).
#
#   examples/abre.sh [carpeta de compilación] [ejemplo.kse]
#   examples/abre.sh --pantalla    only says whether there is a display (exit 1 when not)
#
# Like `make calcula`, the window runs on a scratch layout of its own under
# the build folder: its settings (a registry store of its own), its tables
# folder (a copy of the tables the build generated), its work and project
# folders. Nothing the window or the engine it starts stores reaches the
# build's program folder or the user's settings, and every `make run` starts
# as a first run.
set -u
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$raiz/$build" ;; esac
ejemplo=${2:-nave_acero.kse}
trabajo="$build/ejemplo_ventana"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla: la ventana principal necesita DISPLAY o WAYLAND_DISPLAY." >&2
  echo "Para calcular el ejemplo sin ventana: make calcula" >&2
  exit 1
fi
[ "${1:-}" = --pantalla ] && exit 0
export FERRISCA_REGISTRO="$trabajo/registro"
rm -rf "$trabajo"
mkdir -p "$trabajo"
cp -r "$build/data/TABLAS" "$trabajo/TABLAS" || exit 1
"$build/examples/disposicion_ejemplo" "$trabajo" || exit 1
cp "$raiz/examples/$ejemplo" "$trabajo/"
echo "Abriendo $trabajo/$ejemplo"
exec "$build/bin/lignova2008" "$trabajo/$ejemplo"
