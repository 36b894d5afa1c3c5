#!/usr/bin/env bash
# The engine's targets in one table: the hall (10 × 25), the spatial building
# (/3D) and the 20 × 100 frame, each calculated N times with
# CalculoPorticoBench.sh (one core, the build's engine), the median run of each
# (by wall time) with its processor times, peak memory, bytes written, bytes
# delivered (results file and listings) and their ratio, beside the target.
#
#   bench/ObjetivosMotor.sh [carpeta de compilación] [veces, 5]
#
# Meant for a quiet machine: on a loaded one only the memory and the bytes
# written are meaningful.
set -u
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$raiz/$build" ;; esac
veces=${2:-5}
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT

# structure | title | target wall (s) | target peak (MB) | target ratio written / delivered ("-": none)
objetivos=(
  "hall|nave 10 × 25 (286 nudos)|0.10|40|1.2"
  "edificio|edificio espacial /3D (1.890 nudos)|2.5|200|-"
  "portico|pórtico 20 × 100|1.5|150|-"
)

printf '%-38s %8s %8s %8s %8s %10s %10s %9s   %s\n' "trabajo" "real s" "usuario" "sistema" "pico MB" "escrito MB" "entreg. MB" "esc/ent" "objetivo"
fallo=0
for o in "${objetivos[@]}"; do
  IFS='|' read -r estructura titulo segundos megas razon <<<"$o"
  filas=()
  for ((k = 1; k <= veces; ++k)); do
    carpeta="$trabajo/$estructura"
    "$raiz/bench/CalculoPorticoBench.sh" "$build" "$carpeta" "$estructura" >"$trabajo/salida.txt" 2>&1
    if ! grep -q "salida 0," "$trabajo/salida.txt"; then
      echo "$titulo: el cálculo falló" >&2
      tail -n 5 "$trabajo/salida.txt" >&2
      fallo=1
      continue 2
    fi
    read -r real usuario sistema kb < <(tail -n 1 "$carpeta/tiempo.txt")
    escritos=$(awk '{print $2}' "$carpeta/escritos.txt")
    entregados=$(du -cb "$carpeta/$estructura.RFI" "$carpeta/$estructura.rtd" "$carpeta/$estructura.sim" 2>/dev/null | tail -n 1 | cut -f 1)
    filas+=("$real $usuario $sistema $kb $escritos $entregados")
  done
  mediana=$(printf '%s\n' "${filas[@]}" | sort -g -k1,1 | sed -n "$(((${#filas[@]} + 1) / 2))p")
  read -r real usuario sistema kb escritos entregados <<<"$mediana"
  objetivo="≤ $segundos s, ≤ $megas MB"
  [ "$razon" != "-" ] && objetivo="$objetivo, ≤ $razon ×"
  awk -v t="$titulo" -v r="$real" -v u="$usuario" -v s="$sistema" -v kb="$kb" -v e="$escritos" -v d="$entregados" -v o="$objetivo" \
    'BEGIN { printf "%-38s %8.2f %8.2f %8.2f %8.1f %10.1f %10.1f %9.2f   %s\n", t, r, u, s, kb / 1024, e / 1048576, d / 1048576, (d > 0 ? e / d : 0), o }'
done
echo "(mediana de $veces ejecuciones por real; un núcleo)"
exit $fallo
