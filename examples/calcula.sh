#!/usr/bin/env bash
# `make calcula`: calculates the steel hall example on a scratch copy (the
# repository's file is never touched) with the engine of the build, then says
# where the results are and the main verdicts.
#
#   examples/calcula.sh [carpeta de compilación] [ejemplo.kse] [carpeta de trabajo]
#
# The structure is any file by its path (a relative one from the folder the
# script is called from), or else one of examples/ by its name. A spatial
# structure (ESTRUCTURAESPACIAL 1 in its VARIABLE record) is calculated with /3D.
#
# Exit 3 (the chain reached a stage this version does not have yet) is the
# expected end of this version for some structures: the summary says where it
# stopped, and the shell is not failed for it. Any other non-zero status is.
set -u
raiz=$(cd "$(dirname "$0")/.." && pwd)
# Relative paths are the caller's, as for any command.
absoluta() { case "$1" in /*) printf '%s\n' "$1" ;; *) printf '%s\n' "$PWD/$1" ;; esac; }
build=$(absoluta "${1:-build}")
ejemplo=${2:-nave_acero.kse}
if [ -e "$ejemplo" ] || [ "$ejemplo" != "$(basename "$ejemplo")" ]; then
  fuente=$(absoluta "$ejemplo")
else
  fuente="$raiz/examples/$ejemplo"
fi
ejemplo=$(basename "$fuente")
if [ ! -f "$fuente" ]; then
  echo "No existe la estructura $fuente" >&2
  exit 1
fi
if [ ! -x "$build/bin/lignova" ]; then
  echo "No está el motor de cálculo $build/bin/lignova: compile antes (make programas)" >&2
  exit 1
fi
trabajo=$(absoluta "${3:-$build/ejemplo}")
# Settings of its own in the scratch folder, so that `make calcula` leaves the
# user's settings alone: every run is a first run, which stores the default
# layout (beside the engine, in the build) again.
export FERRISCA_REGISTRO="$trabajo/registro"
rm -rf "$trabajo"
mkdir -p "$trabajo"
cp "$fuente" "$trabajo/"
# Every run shares the project folders beside the engine: one run at a time
# (the lock is the kernel's and goes with this shell).
exec 9>"$build/bin/.calcula.lock"
flock 9
echo "Calculando $trabajo/$ejemplo"
# The file says whether it is spatial: ESTRUCTURAESPACIAL of its VARIABLE record.
espacial=()
if awk -F, '{ sub(/\r$/, ""); gsub(/^[ \t]+|[ \t]+$/, "", $1) }
            $1 == "VARIABLE" { dentro = 1; next } $1 == "FIN" { dentro = 0 }
            dentro && toupper($1) == "ESTRUCTURAESPACIAL" { v = $2; gsub(/[ \t]/, "", v); if (v + 0 == 1) e = 1 }
            END { exit !e }' "$trabajo/$ejemplo"; then
  espacial=(/3D)
fi
# The engine writes its start log to the current folder: the scratch one. Its
# progress and messages go to this terminal, not to windows.
# Its messages are kept for the summary as well.
(cd "$trabajo" && QT_QPA_PLATFORM=offscreen "$build/bin/lignova" /fichero "$trabajo/$ejemplo" "${espacial[@]}" \
   2> >(tee "$trabajo/mensajes.txt" >&2))
estado=$?
echo
"$build/examples/resumen_calculo" "$trabajo/$ejemplo" "$estado" "$trabajo/mensajes.txt"
if [ "$estado" -eq 0 ] || [ "$estado" -eq 3 ]; then exit 0; fi
exit "$estado"
