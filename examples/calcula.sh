#!/usr/bin/env bash
# `make calcula`: calculates the steel hall example on a scratch copy (the
# repository's file is never touched) with the engine of the build, then says
# where the results are and the main verdicts.
#
#   examples/calcula.sh [carpeta de compilación] [ejemplo.kse] [carpeta de trabajo]
#
# The structure is one of examples/ by its name, or any file by its absolute path.
#
# Exit 3 (the chain reached a stage this version does not have yet) is the
# expected end of this version for some structures: the summary says where it
# stopped, and the shell is not failed for it. Any other non-zero status is.
set -u
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$raiz/$build" ;; esac
ejemplo=${2:-nave_acero.kse}
case "$ejemplo" in /*) fuente="$ejemplo"; ejemplo=$(basename "$ejemplo") ;; *) fuente="$raiz/examples/$ejemplo" ;; esac
trabajo=${3:-$build/ejemplo}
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
espacial=()
case "$ejemplo" in *3d*) espacial=(/3D) ;; esac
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
