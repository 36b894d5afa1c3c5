#!/usr/bin/env bash
# `make run`: opens the steel hall example in the main window, on a scratch
# copy (the repository's file is never touched).
#
#   examples/abre.sh [carpeta de compilación] [ejemplo.kse]
set -u
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$raiz/$build" ;; esac
ejemplo=${2:-nave_acero.kse}
trabajo="$build/ejemplo_ventana"
mkdir -p "$trabajo"
cp "$raiz/examples/$ejemplo" "$trabajo/"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla: la ventana principal necesita DISPLAY o WAYLAND_DISPLAY." >&2
  echo "Para calcular el ejemplo sin ventana: make calcula" >&2
  exit 1
fi
echo "Abriendo $trabajo/$ejemplo"
exec "$build/bin/lignova2008" "$trabajo/$ejemplo"
