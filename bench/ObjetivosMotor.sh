#!/usr/bin/env bash
# The engine's targets in one table, each figure beside its target and its
# verdict ("sí" met, "NO" missed):
#  - start: the engine runs as one process (no second start of itself), and
#    `lignova --help` takes at most 1.5 times /bin/true's time, pairwise
#    (bench_arranque: the two started in turn, the median of the ratios);
#  - instructions (callgrind, deterministic, only with valgrind): the hall in
#    the EA-95 mode (10 × 25, 40 load cases, EA-95 checks) at most 0.47 G, the
#    bench hall (the same in the CTE mode) at most 0.60 G;
#  - the whole runs, calculated N times with CalculoPorticoBench.sh (one core,
#    the build's engine), the median run of each (by wall time): wall and
#    processor times (system at most half the user time on the halls and the
#    20 × 100 frame), peak memory, bytes written against bytes delivered
#    (what the user gets beside the structure file: the results file, the
#    listings and the calculated model written over the structure file);
#  - the second-order bench (bench_analisis_plano, second order by rows, its
#    timed stages as it prints them, the median of N runs): system at most
#    half the user time;
#  - the viewer's mean frame (bench_visor, the slowest of its three paints) at
#    most 16 ms.
# Each wall-time row carries the machine's load (1-minute average) when it ran.
#
#   bench/ObjetivosMotor.sh [carpeta de compilación] [veces, 5]
#
# Meant for a quiet machine: on a loaded one the memory, the bytes, the
# instructions and the start's ratio are what stay meaningful.
set -u
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$raiz/$build" ;; esac
veces=${2:-5}
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
export FERRISCA_REGISTRO="$trabajo/registro"
fallo=0

carga() { cut -d ' ' -f 1 /proc/loadavg; }
# Prints "sí" when `valor op objetivo` holds (awk arithmetic), else "NO".
veredicto() {  # <valor> <op> <objetivo>
    if awk -v v="$1" -v o="$3" "BEGIN { exit !(v $2 o) }"; then echo "sí"; else echo "NO"; fi
}
# One row; a missed target makes the script's exit status 1.
fila() {  # <trabajo> <cifra> <objetivo> <veredicto> [carga]
    [ "$4" = "NO" ] && fallo=1
    printf '%-52s %-26s %-22s %-4s %s\n' "$1" "$2" "$3" "$4" "${5:+carga $5}"
}

printf '%-52s %-26s %-22s %-4s %s\n' "objetivo" "cifra" "meta" "¿sí?" ""

# Start.
if command -v strace >/dev/null; then
    strace -f -qq -e trace=execve -o "$trabajo/execve.txt" "$build/bin/lignova" --help >/dev/null 2>&1
    procesos=$(grep -c 'execve(.*= 0$' "$trabajo/execve.txt")
    fila "arranque: procesos ejecutados por lignova --help" "$procesos" "1" "$(veredicto "$procesos" "==" 1)"
else
    fila "arranque: procesos ejecutados por lignova --help" "(sin strace)" "1" "-"
fi
c=$(carga)
read -r ms msVerdadero razon < <("$build/bin/bench_arranque" 200 "$build/bin/lignova" --help)
fila "arranque: lignova --help / /bin/true, por pares" "$razon × ($ms ms / $msVerdadero ms)" "≤ 1.5 ×" "$(veredicto "$razon" "<=" 1.5)" "$c"

# Instructions.
instrucciones() {  # <estructura>: Gi instructions of the whole run, or nothing
    local carpeta="$trabajo/cg_$1"
    mkdir -p "$carpeta"
    case "$1" in
      hall) "$build/bin/genera_portico_bench" "$carpeta/$1.kse" 10 25 ;;
      hall_ea95) "$build/bin/genera_portico_bench" "$carpeta/$1.kse" 10 25 ea95 ;;
    esac >/dev/null || return
    (
        exec 9>"$build/bin/.calcula.lock"
        flock 9
        cd "$carpeta" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$carpeta/callgrind.out" \
            "$build/bin/lignova" /fichero "$carpeta/$1.kse" >salida.txt 2>errores.txt
    ) || return
    grep -a 'Collected' "$carpeta/errores.txt" | awk '{printf "%.3f", $NF / 1e9}'
}
for o in "hall_ea95|nave estilo EA-95 (10 × 25, 40 hipótesis)|0.47" "hall|nave de banco (10 × 25, CTE)|0.60"; do
    IFS='|' read -r estructura titulo meta <<<"$o"
    if command -v valgrind >/dev/null; then
        g=$(instrucciones "$estructura")
        if [ -n "$g" ]; then
            fila "instrucciones: $titulo" "$g G" "≤ $meta G" "$(veredicto "$g" "<=" "$meta")"
        else
            fila "instrucciones: $titulo" "(el cálculo falló)" "≤ $meta G" "NO"
        fi
    else
        fila "instrucciones: $titulo" "(sin valgrind)" "≤ $meta G" "-"
    fi
done

# Whole runs. structure | title | wall (s) | peak (MB) | written / delivered ("-": none) | system ≤ ½ user (s/n)
objetivos=(
  "hall|nave 10 × 25 (CTE)|0.10|40|1.2|s"
  "hall_ea95|nave 10 × 25 (EA-95)|-|40|-|-"
  "edificio|edificio espacial /3D (1.890 nudos)|2.5|200|1.2|-"
  "portico|pórtico 20 × 100|1.5|150|1.2|s"
)
for o in "${objetivos[@]}"; do
  IFS='|' read -r estructura titulo segundos megas razon sistemaMeta <<<"$o"
  filas=()
  for ((k = 1; k <= veces; ++k)); do
    carpeta="$trabajo/$estructura"
    c=$(carga)
    FERRISCA_REGISTRO= "$raiz/bench/CalculoPorticoBench.sh" "$build" "$carpeta" "$estructura" >"$trabajo/salida.txt" 2>&1
    if ! grep -q "salida 0," "$trabajo/salida.txt"; then
      echo "$titulo: el cálculo falló" >&2
      tail -n 5 "$trabajo/salida.txt" >&2
      fallo=1
      continue 2
    fi
    read -r real usuario sistema kb < <(tail -n 1 "$carpeta/tiempo.txt")
    escritos=$(awk '{print $2}' "$carpeta/escritos.txt")
    entregados=$(du -cb "$carpeta/$estructura".{RFI,rtd,sim,kse} 2>/dev/null | tail -n 1 | cut -f 1)
    filas+=("$real $usuario $sistema $kb $escritos $entregados $c")
  done
  mediana=$(printf '%s\n' "${filas[@]}" | sort -g -k1,1 | sed -n "$(((${#filas[@]} + 1) / 2))p")
  read -r real usuario sistema kb escritos entregados c <<<"$mediana"
  if [ "$segundos" != "-" ]; then
    fila "$titulo: tiempo real" "$real s ($usuario usuario, $sistema sistema)" "≤ $segundos s" "$(veredicto "$real" "<=" "$segundos")" "$c"
  fi
  [ "$sistemaMeta" = "s" ] &&
    fila "$titulo: sistema / usuario" "$(awk -v s="$sistema" -v u="$usuario" 'BEGIN { printf "%.2f", (u > 0 ? s / u : 0) }') ($sistema s / $usuario s)" "≤ 0.5" \
      "$(veredicto "$sistema" "<=" "$(awk -v u="$usuario" 'BEGIN { print u / 2 }')")" "$c"
  mb=$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')
  fila "$titulo: memoria máxima" "$mb MB" "≤ $megas MB" "$(veredicto "$mb" "<=" "$megas")"
  if [ "$razon" != "-" ]; then
    r=$(awk -v e="$escritos" -v d="$entregados" 'BEGIN { printf "%.2f", (d > 0 ? e / d : 0) }')
    fila "$titulo: escritos / entregados" "$r ($(awk -v e="$escritos" -v d="$entregados" 'BEGIN { printf "%.1f MB / %.1f MB", e / 1048576, d / 1048576 }'))" \
      "≤ $razon ×" "$(veredicto "$r" "<=" "$razon")"
  fi
done

# The second-order bench: the processor time of its timed stages, user + system,
# as it prints them; N runs, the median by system / user (its system time is
# the work files it writes, which swings with what the machine writes meanwhile).
if [ -x "$build/bin/bench_analisis_plano" ]; then
  c=$(carga)
  read -r usuario sistema < <(for ((k = 1; k <= veces; ++k)); do
      taskset -c 0 "$build/bin/bench_analisis_plano" "" segundo filas 2>/dev/null |
        sed -n 's/.*combinaciones): [0-9.]* (\([0-9.]*\) + \([0-9.]*\)).*/\1 \2/p' | head -n 1
    done | awk '$1 > 0 { print $2 / $1, $0 }' | sort -g | awk '{ f[NR] = $2 " " $3 } END { if (NR) print f[int((NR + 1) / 2)] }')
  if [ -n "${sistema:-}" ]; then
    fila "banco de segundo orden: sistema / usuario" "$(awk -v s="$sistema" -v u="$usuario" 'BEGIN { printf "%.2f", (u > 0 ? s / u : 0) }') ($sistema s / $usuario s)" "≤ 0.5" \
      "$(veredicto "$sistema" "<=" "$(awk -v u="$usuario" 'BEGIN { print u / 2 }')")" "$c"
  else
    fila "banco de segundo orden: sistema / usuario" "(el banco falló)" "≤ 0.5" "NO"
  fi
fi

# The viewer's frame.
if [ -x "$build/bin/bench_visor" ]; then
  c=$(carga)
  cuadro=$(cd "$trabajo" && QT_QPA_PLATFORM=offscreen "$build/bin/bench_visor" 2>/dev/null |
    awk '/ms por cuadro de media/ { for (i = 1; i <= NF; ++i) if ($(i + 1) == "ms") { if ($i > m) m = $i; break } } END { if (m != "") print m }')
  if [ -n "$cuadro" ]; then
    fila "visor: cuadro medio (el más lento de tres)" "$cuadro ms" "≤ 16 ms" "$(veredicto "$cuadro" "<=" 16)" "$c"
  else
    fila "visor: cuadro medio (el más lento de tres)" "(el banco falló)" "≤ 16 ms" "NO"
  fi
fi
echo "(ejecuciones completas: mediana de $veces por tiempo real, un núcleo; carga: media de 1 min del sistema)"
exit $fallo
