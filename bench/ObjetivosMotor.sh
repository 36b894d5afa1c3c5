#!/usr/bin/env bash
# The engine's targets in one table, each figure beside its target and its
# verdict ("sí" met, "NO" missed):
#  - start: the engine runs as one process (no second start of itself), and
#    `lignova --help` takes at most 2 times /bin/true's time, pairwise
#    (bench_arranque: the two started in turn, the median of the ratios). On
#    machines whose page faults cost what ours do (virtual machines with shadow
#    page tables) each page touched adds some 0.007 to the ratio: the loader's
#    relocated pages and the code the start runs keep an engine of this size
#    near 1.8, where a machine with cheap faults gave 1.4;
#    a calculation of the bench hall makes no failing call but those that
#    ask what the engine cannot know (six, named where they are counted);
#  - instructions (callgrind, deterministic, only with valgrind), one figure
#    a bench model, the whole run: the base that every fast path's share is
#    divided by. The hall in the EA-95 mode (10 × 25, 40 load cases, EA-95
#    checks) at most 0.54 G, the bench hall (the same in the CTE mode) at most
#    0.725 G (each target and its margin beside the table below);
#  - the whole runs (the halls and the 20 × 100 frame in both modes, the
#    spatial building, the first-order bench), calculated N times in pairs with
#    CalculoPorticoBench.sh (one core, the build's engine), with the work-file
#    store and without it: the store at most as slow as direct writes (the
#    median of the pairs' user + system ratios); with it, the median run of each
#    (by wall time): wall and processor times (system at most half the user time
#    on the CTE frame), peak memory, bytes written against bytes
#    delivered (what the user gets beside the structure file: the results file,
#    the listings and the calculated model written over the structure file), at
#    most 1.2 on every engine model;
#  - the same engine models without listing chapters: bytes written against
#    bytes delivered, each within its ratio measured plus 0.05 (1.30 to 1.39);
#  - the bench hall's wall time in parts: off the processor, and the
#    delivery's wait for its flush (figures, no target);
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
# The C locale for every number from here on, and veredicto, cociente, resumen.
. "$raiz/bench/VeredictosBench.sh"
build=${1:-build}
case "$build" in /*) ;; *) build="$raiz/$build" ;; esac
veces=${2:-5}
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
export FERRISCA_REGISTRO="$trabajo/registro"
fallo=0
. "$raiz/bench/CarpetaPrograma.sh"

carga() { cut -d ' ' -f 1 /proc/loadavg; }
# One row; a missed target makes the script's exit status 1.
fila() {  # <trabajo> <cifra> <objetivo> <veredicto> [carga]
    [ "$4" = "NO" ] && fallo=1
    printf '%-66s %-30s %-14s %-4s %s\n' "$1" "$2" "$3" "$4" "${5:+carga $5}"
}

printf '%-66s %-30s %-14s %-4s %s\n' "objetivo" "cifra" "meta" "¿sí?" ""

# Start.
if command -v strace >/dev/null; then
    strace -f -qq -e trace=execve -o "$trabajo/execve.txt" "$build/bin/lignova" --help >/dev/null 2>&1
    procesos=$(grep -c 'execve(.*= 0$' "$trabajo/execve.txt")
    fila "arranque: procesos ejecutados por lignova --help" "$procesos" "1" "$(veredicto "$procesos" "==" 1)"
    # The calls that fail in a run of the bench hall (its second, once the
    # folders are made): probes for what is not there. Only those that ask
    # what the engine cannot know are kept: the loader's /etc/ld.so.preload,
    # whether the program folder is an installation (INSTALADOS.TXT), the
    # project title beside the user's file (TITULO), and the user's three
    # result files before they are replaced (their permissions are kept).
    # A terminal asked whether it is one (ioctl) is no probe.
    mkdir -p "$trabajo/sondeos"
    "$build/bin/genera_portico_bench" "$trabajo/sondeos/hall.kse" 10 25 >/dev/null
    (
        exec 9>"$build/bin/.calcula.lock"
        flock 9
        for vez in 1 2; do
            rm -f "$trabajo/sondeos/hall."{RFI,rtd,sim}
            "$build/bin/genera_portico_bench" "$trabajo/sondeos/hall.kse" 10 25 >/dev/null
            strace -f -qq -o "$trabajo/sondeos/st.txt" "$build/bin/lignova" /fichero "$trabajo/sondeos/hall.kse" >/dev/null 2>&1
        done
    )
    sondeos=$(grep -E '= -1 E' "$trabajo/sondeos/st.txt" | grep -vc 'ioctl(')
    fila "arranque: llamadas fallidas de un cálculo de la nave del banco" "$sondeos" "≤ 6" "$(veredicto "$sondeos" "<=" 6)"
else
    fila "arranque: procesos ejecutados por lignova --help" "(sin strace)" "1" "-"
fi
c=$(carga)
read -r ms msVerdadero razon < <("$build/bin/bench_arranque" 200 "$build/bin/lignova" --help)
fila "arranque: lignova --help / /bin/true, por pares" "$razon × ($ms ms / $msVerdadero ms)" "≤ 2 ×" "$(veredicto "$razon" "<=" 2)" "$c"

# Instructions: each bench model's whole run under callgrind, once. This is
# the model's base figure: the share that any fast path of the engine claims
# is its instructions saved divided by this figure. The two halls carry targets.
instrucciones() {  # <estructura>: Gi instructions of the whole run, or nothing
    local carpeta="$trabajo/cg_$1" programa
    # The engine in a program folder of its own, as installed, with settings
    # of its own (the settings name the program folder the last run used):
    # the build's bin/ holds every test program and what the tests left, and
    # the engine lists and clears its program folder (some 8 M instructions more there).
    prepara_programa "$build/bin" "$carpeta/programa"
    programa=("$carpeta/programa/lignova" /fichero "$carpeta/$1.kse")
    case "$1" in
      hall) "$build/bin/genera_portico_bench" "$carpeta/$1.kse" 10 25 ;;
      hall_ea95) "$build/bin/genera_portico_bench" "$carpeta/$1.kse" 10 25 ea95 ;;
      portico) "$build/bin/genera_portico_bench" "$carpeta/$1.kse" ;;
      portico_ea95) "$build/bin/genera_portico_bench" "$carpeta/$1.kse" 20 100 ea95 ;;
      edificio) "$build/bin/genera_edificio_bench" "$carpeta/$1.kse" && programa+=(/3D) ;;
      primero) programa=("$build/bin/bench_analisis_plano" "" primero filas) ;;
    esac >/dev/null || return
    (
        exec 9>"$build/bin/.calcula.lock"
        flock 9
        cd "$carpeta" && FERRISCA_REGISTRO="$carpeta/registro" QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$carpeta/callgrind.out" \
            "${programa[@]}" >salida.txt 2>errores.txt
    ) || return
    grep -a 'Collected' "$carpeta/errores.txt" | awk '{printf "%.3f", $NF / 1e9}'
}
# The targets, from the engine's runs as it stands, each with a margin of at
# least 2 % over the highest of its runs in the C and es_ES.UTF-8 locales, in
# this script's folder and in one 120 characters deeper: the locale moves a
# figure by 1.1 M at most, 120 characters of folder add some 7 M to the bench
# hall and 4.5 M to the EA-95 hall.
# Bench hall 699.3–700.3 M, 706.4 M deeper: 0.725 G (3.5 % over its run here,
# 2.6 % deeper). EA-95 hall 523.7–524.8 M, 528.2 M deeper: 0.54 G (2.9 %,
# 2.2 %). The counts are valgrind's on this machine's processor: the C library
# picks its string routines by processor, and another one gives other figures.
for o in "hall_ea95|nave 10 × 25 (EA-95, 40 hipótesis)|0.54" "hall|nave 10 × 25 (CTE)|0.725" \
         "portico|pórtico 20 × 100 (CTE)|-" "portico_ea95|pórtico 20 × 100 (EA-95, 40 hipótesis)|-" \
         "edificio|edificio espacial /3D (1.890 nudos)|-" "primero|banco de primer orden (20 × 100, 41 hipótesis)|-"; do
    IFS='|' read -r estructura titulo meta <<<"$o"
    [ "$meta" = "-" ] && meta_="(cifra base)" || meta_="≤ $meta G"
    if ! command -v valgrind >/dev/null; then
        fila "instrucciones: $titulo" "(sin valgrind)" "$meta_" "-"
        continue
    fi
    g=$(instrucciones "$estructura")
    if [ -z "$g" ]; then
        fila "instrucciones: $titulo" "(el cálculo falló)" "$meta_" "NO"
    elif [ "$meta" = "-" ]; then
        fila "instrucciones: $titulo" "$g G" "$meta_" "-"
    else
        fila "instrucciones: $titulo" "$g G" "$meta_" "$(veredicto "$g" "<=" "$meta")"
    fi
done

# Whole runs, each model calculated in N pairs with the work-file store and
# without it (LIGNOVA_ESCRITURA_DIRECTA=1), the two in turn and the first of
# each pair changing from pair to pair. With the store: the median run (by wall
# time) against the targets. Store against direct writes: the median of the
# pairs' processor times (user + system) with ÷ without, at most 1 (no model
# slower with the store), and each side's median run.
# structure | title | wall (s) | peak (MB) | written / delivered | system ≤ ½ user (s/n); "-": no target
# The hall's wall follows from its instructions at the frame's pace (0.70 G at
# the 20 × 100 frame's 3 G a second) and the 28 MB it delivers: 0.28 s. Its
# system time is mostly those 28 MB written and the last run's files removed,
# so against a user time the instruction targets cut, system ÷ user says
# nothing of the engine; the store's own kernel cost is its store ÷ direct row.
objetivos=(
  "hall|nave 10 × 25 (CTE)|0.28|40|1.2|-"
  "hall_ea95|nave 10 × 25 (EA-95, 40 hipótesis)|-|40|1.2|-"
  "portico|pórtico 20 × 100 (CTE)|1.5|150|1.2|s"
  "portico_ea95|pórtico 20 × 100 (EA-95, 40 hipótesis)|-|150|1.2|-"
  "edificio|edificio espacial /3D (1.890 nudos)|2.5|200|1.2|-"
  "primero|banco de primer orden (20 × 100, 41 hipótesis)|-|-|-|-"
)
# One whole run: "wall user system kB written delivered load", or nothing when it failed.
ejecucion() {  # <estructura> <0: con almacén, 1: sin él>
  local carpeta="$trabajo/$1" c
  c=$(carga)
  LIGNOVA_ESCRITURA_DIRECTA=$2 FERRISCA_REGISTRO= "$raiz/bench/CalculoPorticoBench.sh" "$build" "$carpeta" "$1" >"$trabajo/salida.txt" 2>&1
  if ! grep -q "salida 0," "$trabajo/salida.txt"; then
    tail -n 5 "$trabajo/salida.txt" >&2
    return
  fi
  local real usuario sistema kb escritos entregados
  read -r real usuario sistema kb < <(tail -n 1 "$carpeta/tiempo.txt")
  escritos=$(awk '{print $2}' "$carpeta/escritos.txt")
  entregados=$(du -cb "$carpeta/$1".{RFI,rtd,sim,kse} 2>/dev/null | tail -n 1 | cut -f 1)
  echo "$real $usuario $sistema $kb $escritos $entregados $c"
}
mediana() { sort -g -k1,1 | awk '{ f[NR] = $0 } END { if (NR) print f[int((NR + 1) / 2)] }'; }
for o in "${objetivos[@]}"; do
  IFS='|' read -r estructura titulo segundos megas razon sistemaMeta <<<"$o"
  con=() sin=() razones=()
  for ((k = 1; k <= veces; ++k)); do
    orden=(0 1)
    ((k % 2 == 0)) && orden=(1 0)
    for directa in "${orden[@]}"; do
      f=$(ejecucion "$estructura" "$directa")
      if [ -z "$f" ]; then
        echo "$titulo: el cálculo falló" >&2
        fallo=1
        continue 3
      fi
      if [ "$directa" = 0 ]; then con+=("$f"); else sin+=("$f"); fi
    done
    read -r _ u1 s1 _ <<<"${con[-1]}"
    read -r _ u2 s2 _ <<<"${sin[-1]}"
    razones+=("$(cociente "$(awk -v u="$u1" -v s="$s1" 'BEGIN { print u + s }')" "$(awk -v u="$u2" -v s="$s2" 'BEGIN { print u + s }')")")
  done
  r=$(printf '%s\n' "${razones[@]}" | mediana)
  fila "$titulo: almacén ÷ escritura directa, u+s" "$r × (mediana de $veces pares)" "≤ 1 ×" "$(veredicto "$r" "<=" 1)"
  medCon=$(printf '%s\n' "${con[@]}" | mediana)
  medSin=$(printf '%s\n' "${sin[@]}" | mediana)
  printf '    %-62s %s\n' "con almacén:" "$(resumen "$medCon")" "sin almacén (escritura directa):" "$(resumen "$medSin")"
  read -r real usuario sistema kb escritos entregados c <<<"$medCon"
  if [ "$segundos" != "-" ]; then
    fila "$titulo: tiempo real" "$real s ($usuario usuario, $sistema sistema)" "≤ $segundos s" "$(veredicto "$real" "<=" "$segundos")" "$c"
  fi
  [ "$sistemaMeta" = "s" ] &&
    fila "$titulo: sistema / usuario" "$(cociente "$sistema" "$usuario") ($sistema s / $usuario s)" "≤ 0.5" \
      "$(veredicto "$sistema" "<=" "$(awk -v u="$usuario" 'BEGIN { print u / 2 }')")" "$c"
  mb=$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')
  if [ "$megas" != "-" ]; then
    fila "$titulo: memoria máxima" "$mb MB" "≤ $megas MB" "$(veredicto "$mb" "<=" "$megas")"
  fi
  if [ "$razon" != "-" ]; then
    r=$(cociente "$escritos" "$entregados")
    fila "$titulo: escritos / entregados" "$r ($(awk -v e="$escritos" -v d="$entregados" 'BEGIN { printf "%.1f MB / %.1f MB", e / 1048576, d / 1048576 }'))" \
      "≤ $razon ×" "$(veredicto "$r" "<=" "$razon")"
  fi
done

# Bytes written against bytes delivered on the same engine models without
# listing chapters (ES4 all "N"): the results file is then nearly all that a
# run delivers, and what it writes besides (its work model, the frame's data
# and results in the project folder, the work folder's files) shows. One run
# of each with the store (its bytes are the same in every run); each target is
# the ratio measured when the row was set (1.25 to 1.34) plus 0.05.
sinListados=(
  "hall|nave 10 × 25 (CTE)|1.35"
  "hall_ea95|nave 10 × 25 (EA-95, 40 hipótesis)|1.30"
  "portico|pórtico 20 × 100 (CTE)|1.37"
  "portico_ea95|pórtico 20 × 100 (EA-95, 40 hipótesis)|1.30"
  "edificio|edificio espacial /3D (1.890 nudos)|1.39"
)
for o in "${sinListados[@]}"; do
  IFS='|' read -r estructura titulo razon <<<"$o"
  f=$(ejecucion "${estructura}_sinlistados" 0)
  if [ -z "$f" ]; then
    fila "$titulo, sin listados: escritos / entregados" "(el cálculo falló)" "≤ $razon ×" "NO"
    continue
  fi
  read -r _ _ _ _ escritos entregados _ <<<"$f"
  r=$(cociente "$escritos" "$entregados")
  fila "$titulo, sin listados: escritos / entregados" \
    "$r ($(awk -v e="$escritos" -v d="$entregados" 'BEGIN { printf "%.1f MB / %.1f MB", e / 1048576, d / 1048576 }'))" \
    "≤ $razon ×" "$(veredicto "$r" "<=" "$razon")"
done

# The bench hall's wall time in parts, N runs with the store, medians (spread
# in brackets): the time off the processor (wall − user − system: the waits
# for the disk, and the machine's other work), and within it the delivery's
# wait for its flush (the ENTREGA step's wall less its processor time: the
# delivered bytes and the user's folder reaching the disk). Figures of the
# machine's disk, without a target.
partes=()
for ((k = 1; k <= veces; ++k)); do
  f=$(ejecucion hall 0) || true
  [ -n "$f" ] || continue
  read -r real usuario sistema _ <<<"$f"
  partes+=("$(awk -v r="$real" -v u="$usuario" -v s="$sistema" '
      $1 == "tiempo" && $2 == "ENTREGA" { w += $3; p += $4 }
      END { printf "%.3f %.3f\n", r - u - s, w - p }' "$trabajo/hall/errores.txt")")
done
enMs() {  # <columna>: "median ms [min–max]" of the parts' column
  printf '%s\n' "${partes[@]}" | awk -v c="$1" '{ print $c }' | sort -g |
    awk '{ f[NR] = $1 * 1000 } END { if (NR) printf "%.0f ms [%.0f–%.0f]", f[int((NR + 1) / 2)], f[1], f[NR] }'
}
if [ "${#partes[@]}" -gt 0 ]; then
  fila "nave 10 × 25 (CTE): fuera del procesador (real − usuario − sistema)" "$(enMs 1)" "(cifra base)" "-" "$(carga)"
  fila "nave 10 × 25 (CTE): espera del volcado de la entrega" "$(enMs 2)" "(cifra base)" "-" "$(carga)"
fi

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
    fila "banco de segundo orden: sistema / usuario" "$(cociente "$sistema" "$usuario") ($sistema s / $usuario s)" "≤ 0.5" \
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
