#!/usr/bin/env bash
# The bench scripts' verdicts and figures on fixed inputs, in the C locale and
# in a user's (es_ES): the same text in both. The benches are not run.
set -u
fuentes=$(cd "$(dirname "$0")" && pwd)
fallos=0

# <entrada> <salida esperada>: "orden argumentos…" as the bench script calls it.
casos=(
  "veredicto 0.31 <= 0.5|sí"
  "veredicto 88.1 <= 200|sí"
  "veredicto 250.4 <= 200|NO"
  "veredicto 10 <= 9|NO"
  "veredicto 1.8 <= 2|sí"
  "veredicto 1 == 1|sí"
  "veredicto 1.0 == 1|sí"
  "veredicto 2 == 1|NO"
  "veredicto 0.60 <= 0.60|sí"
  "veredicto 0.601 <= 0.60|NO"
  "veredicto -nan <= 1|NO"
  "veredicto nan <= 1|NO"
  "veredicto inf <= 1|NO"
  "veredicto - <= 1.2|NO"
  "veredicto 0,31 <= 0.5|NO"
  "cociente 0.09 0.20|0.45"
  "cociente 32715571 27262976|1.20"
  "cociente 0.3 0|-"
  "cociente 0 0|-"
  "resumen 0.62 0.20 0.09 90214 32715571|0.62 s, 0.29 s u+s, 88.1 MB, 31.2 MB escr."
)

locales=(C)
if locale -a 2>/dev/null | grep -qix 'es_ES\.utf-\?8'; then
  locales+=(es_ES.UTF-8)
else
  echo "aviso: sin el locale es_ES.UTF-8 en esta máquina; solo el C"
fi
for loc in "${locales[@]}"; do
  for c in "${casos[@]}"; do
    entrada=${c%%|*}
    esperada=${c#*|}
    read -r orden argumentos <<<"$entrada"
    if [[ $orden == resumen ]]; then
      obtenida=$(LANG=$loc LC_ALL=$loc bash -c '. "$1"; resumen "$2"' _ "$fuentes/VeredictosBench.sh" "$argumentos")
    else
      # shellcheck disable=SC2086
      obtenida=$(LANG=$loc LC_ALL=$loc bash -c '. "$1"; shift; "$@"' _ "$fuentes/VeredictosBench.sh" $orden $argumentos)
    fi
    if [[ $obtenida != "$esperada" ]]; then
      echo "FALLA [$loc] $entrada: \"$obtenida\" (esperado \"$esperada\")"
      fallos=1
    fi
  done
  # The medians sort the runs' figures as numbers, and the figures a bench
  # program prints come in the script's locale.
  mediana=$(LANG=$loc LC_ALL=$loc bash -c '. "$1"; printf "%s\n" 1.5 0.9 1.2 | sort -g | head -n 1; printf "%.2f\n" 0.5' _ "$fuentes/VeredictosBench.sh" | tr '\n' ' ')
  if [[ $mediana != "0.9 0.50 " ]]; then
    echo "FALLA [$loc] orden y formato de números: \"$mediana\""
    fallos=1
  fi
  echo "[$loc] ${#casos[@]} casos revisados"
done
exit $fallos
