#!/usr/bin/env bash
# The timed whole run on a bench structure: writes its structure file with its
# generator, calculates it with the engine of the build (`lignova /fichero`,
# one core) and prints the wall and processor time, the peak resident memory,
# the bytes the run wrote, the exit status and the time of each stage
# (LIGNOVA_TIEMPOS: "tiempo STAGE wall cpu", slowest first).
#
#   bench/CalculoPorticoBench.sh [carpeta de compilación] [carpeta de trabajo] [portico|portico_ea95|edificio|hall|hall_ea95|primero]
#
# The structures and their targets, optimised build, median of 5 on a quiet machine:
#  - portico (genera_portico_bench, the default): the 20 × 100 plane frame,
#    40 load cases, 5 combinations: at most 1.5 s and 150 MB;
#  - edificio (genera_edificio_bench, with /3D): the spatial building of
#    1,890 nodes, first order to the member checks: at most 2.5 s and 200 MB;
#  - hall (genera_portico_bench 10 25): the 10 × 25 plane frame of 525 bars:
#    at most 0.25 s and 40 MB, and bytes written at most 1.2 times the
#    delivered results file, listings and calculated model (the ratio is the last line);
#  - hall_ea95 (genera_portico_bench 10 25 ea95): the same hall in the EA-95
#    mode, 40 load cases, members checked to the EA-95;
#  - portico_ea95 (genera_portico_bench 20 100 ea95): the 20 × 100 frame in the
#    EA-95 mode, 40 load cases;
#  - any of the engine's models with "_sinlistados" after its name (hall_sinlistados …):
#    the same model with no listing chapter asked for (ES4 all "N"), whose run
#    delivers little more than its results file;
#  - primero: not an engine run but the first-order bench (bench_analisis_plano,
#    first order of the 20 × 100 frame by rows; at the end its calculation
#    copies removed, as a run removes them, and the rest of its store written
#    out), timed as a whole process in the same way.
#
# The work files go through the engine's in-memory store (the calculation
# copies, and the files that stay while they are small); with
# LIGNOVA_ESCRITURA_DIRECTA=1 in the environment every file is written at once
# (the run without the store, for comparison), and LIGNOVA_ALMACEN_MB sets the
# store's bound. The last lines give the bytes the work and project folders
# hold at the end (the files that stay after the run), and the bytes written
# against those delivered.
set -u
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$raiz/$build" ;; esac
estructura=${3:-portico}
trabajo=${2:-$build/bench_$estructura}
export FERRISCA_REGISTRO="$trabajo/registro"
rm -rf "$trabajo"
mkdir -p "$trabajo"
espacial=()
modelo=${estructura%_sinlistados}
case "$modelo" in
  portico) "$build/bin/genera_portico_bench" "$trabajo/$estructura.kse" || exit 1 ;;
  hall) "$build/bin/genera_portico_bench" "$trabajo/$estructura.kse" 10 25 || exit 1 ;;
  hall_ea95) "$build/bin/genera_portico_bench" "$trabajo/$estructura.kse" 10 25 ea95 || exit 1 ;;
  portico_ea95) "$build/bin/genera_portico_bench" "$trabajo/$estructura.kse" 20 100 ea95 || exit 1 ;;
  edificio) "$build/bin/genera_edificio_bench" "$trabajo/$estructura.kse" || exit 1; espacial=(/3D) ;;
  primero) [ "$modelo" = "$estructura" ] || modelo= ;;
  *) modelo= ;;
esac
if [ -z "$modelo" ]; then
  echo "Estructura desconocida: $estructura (portico, portico_ea95, edificio, hall, hall_ea95 o primero; las del motor" \
    "también con _sinlistados)" >&2
  exit 1
fi
# No listing chapter: every letter of the options text ES4 "N".
if [ "$modelo" != "$estructura" ]; then
  sed -i 's/^\(   ES4,\)[SN]*/\1NNNNNNNNNNNNNNNNNN/' "$trabajo/$estructura.kse"
  grep -aq '^   ES4,NNNNNNNNNNNNNNNNNN' "$trabajo/$estructura.kse" || { echo "$estructura: sin línea ES4" >&2; exit 1; }
fi
programa=("$build/bin/lignova" /fichero "$trabajo/$estructura.kse" "${espacial[@]}")
orden="lignova /fichero $estructura.kse ${espacial[*]}"
if [ "$estructura" = primero ]; then
  programa=("$build/bin/bench_analisis_plano" "" primero filas)
  orden="bench_analisis_plano primero filas"
fi
# One run at a time on the project folders beside the engine.
exec 9>"$build/bin/.calcula.lock"
flock 9
cd "$trabajo"
# The bytes the engine passed to the system's writes: a waited child's count
# is added to its parent's, read by the shell that ran it.
LIGNOVA_TIEMPOS=1 QT_QPA_PLATFORM=offscreen /usr/bin/time -f '%e %U %S %M' -o "$trabajo/tiempo.txt" \
  sh -c 'taskset -c 0 "$@" >salida.txt 2>errores.txt; e=$?; grep "^wchar" /proc/$$/io >escritos.txt; exit $e' sh \
  "${programa[@]}"
estado=$?
read -r segundos usuario sistema kb < <(tail -n 1 "$trabajo/tiempo.txt")
grep -a '^tiempo ' "$trabajo/errores.txt" | sort -k3 -g -r
echo "$orden: salida $estado, $segundos s ($usuario s usuario, $sistema s sistema)," \
  "$((kb / 1024)) MB de memoria residente máxima"
awk '{printf "bytes escritos: %.1f MB\n", $2 / 1048576}' "$trabajo/escritos.txt"
tail -n 3 "$trabajo/errores.txt"
du -cb "$build/bin/TEMP" "$build/bin/PROYEC20" 2>/dev/null | tail -n 1 |
  awk '{printf "carpetas de trabajo y de proyecto al final: %.1f MB\n", $1 / 1048576}'
# What the run delivers beside the structure file: the results file, the
# listings and the calculated model, written over the structure file.
entregados=$(du -cb "$trabajo/$estructura".{RFI,rtd,sim,kse} 2>/dev/null | tail -n 1 | cut -f 1)
awk -v e="${entregados:-0}" '{printf "resultados, listados y modelo calculado: %.1f MB; escritos / entregados: %.2f\n", e / 1048576, (e > 0 ? $2 / e : 0)}' \
  "$trabajo/escritos.txt"
