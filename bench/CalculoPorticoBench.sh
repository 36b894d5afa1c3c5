#!/usr/bin/env bash
# The timed whole run on the bench frame: writes the frame's structure file
# with genera_portico_bench, calculates it with the engine of the build
# (`lignova /fichero`, one core) and prints the wall and processor time, the
# peak resident memory, the exit status and the time of each stage
# (LIGNOVA_TIEMPOS: "tiempo STAGE wall cpu", slowest first).
#
#   bench/CalculoPorticoBench.sh [carpeta de compilación] [carpeta de trabajo]
#
# Targets on the bench frame (40 load cases, 5 combinations), optimised build:
# the whole run through the last stage that exists in at most 2 s and 150 MB.
#
# The work files go through the engine's in-memory store; with
# LIGNOVA_ESCRITURA_DIRECTA=1 in the environment every file is written at once
# (the run without the store, for comparison), and LIGNOVA_ALMACEN_MB sets the
# store's bound. The last line gives the bytes the work and project folders
# hold at the end: what the store would hold with no bound.
set -u
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$raiz/$build" ;; esac
trabajo=${2:-$build/bench_portico}
export FERRISCA_REGISTRO="$trabajo/registro"
rm -rf "$trabajo"
mkdir -p "$trabajo"
"$build/bin/genera_portico_bench" "$trabajo/portico.kse" || exit 1
# One run at a time on the project folders beside the engine.
exec 9>"$build/bin/.calcula.lock"
flock 9
cd "$trabajo"
LIGNOVA_TIEMPOS=1 QT_QPA_PLATFORM=offscreen /usr/bin/time -f '%e %U %S %M' -o "$trabajo/tiempo.txt" \
  taskset -c 0 "$build/bin/lignova" /fichero "$trabajo/portico.kse" >"$trabajo/salida.txt" 2>"$trabajo/errores.txt"
estado=$?
read -r segundos usuario sistema kb < <(tail -n 1 "$trabajo/tiempo.txt")
grep -a '^tiempo ' "$trabajo/errores.txt" | sort -k3 -g -r
echo "lignova /fichero portico.kse: salida $estado, $segundos s ($usuario s usuario, $sistema s sistema)," \
  "$((kb / 1024)) MB de memoria residente máxima"
tail -n 3 "$trabajo/errores.txt"
du -cb "$build/bin/TEMP" "$build/bin/PROYEC20" 2>/dev/null | tail -n 1 |
  awk '{printf "carpetas de trabajo y de proyecto al final: %.1f MB\n", $1 / 1048576}'
