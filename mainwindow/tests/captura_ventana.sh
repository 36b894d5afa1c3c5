#!/usr/bin/env bash
# Starts the real main program on a structure under a virtual X server of the
# given size, waits for its window, and saves the screen as a PNG picture. It
# fails when the program ended before the picture or the screen shows nothing
# but one colour (no window on it).
#   captura_ventana.sh <lignova2008> <captura_pantalla> <estructura.kse> <salida.png> <ancho>x<alto> [escala]
# The picture is an artefact of the test run, to be looked at by a person.
set -eu
programa=$1; captura=$2; estructura=$3; salida=$4; pantalla=$5; escala=${6:-1}
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
export FERRISCA_REGISTRO="$trabajo/registro" HOME="$trabajo" XDG_CONFIG_HOME="$trabajo"
unset QT_QPA_PLATFORM
export QT_SCALE_FACTOR="$escala"
cp "$estructura" "$trabajo/"
xvfb-run -a -s "-screen 0 ${pantalla}x24" bash -c '
  "$1" "$2" & pid=$!
  # The window needs a moment to map and paint.
  for i in $(seq 1 30); do sleep 0.2; done
  # A program that already ended (it failed, or shows no window at all) is nothing to picture.
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; echo "captura_ventana: el programa terminó antes de la captura (código $?)" >&2
    exit 1
  fi
  "$3" "$4"; estado=$?
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  exit $estado
' captura "$programa" "$trabajo/$(basename "$estructura")" "$captura" "$salida"
test -s "$salida"
