#!/usr/bin/env bash
# Every output of two engines on the same structures, byte for byte: the
# delivered files beside the structure file, the listings and files of the
# program folder, the project folder and the work folder. For checking that a
# change to the engine's speed leaves what it writes as it was.
#
#   bench/ComparaSalidas.sh <programas de referencia> <programas a comparar> [carpeta de trabajo]
#
# Each folder of programs holds `lignova` with its libraries, the TABLAS folder
# and the bench generators (a copy of a build's `bin/` will do). Each engine
# runs in a program folder of its own under the scratch folder (hard links to
# its programs), on the four examples, the hall (10 × 25) and the bench frame
# (20 × 100) in both modes, and the spatial bench building. A file that the reference writes
# and the other does not is listed as no longer written (a work file that no
# later stage or program reads); any other difference fails (exit 1).
set -u
raiz=$(cd "$(dirname "$0")/.." && pwd)
referencia=$(cd "$1" && pwd)
candidata=$(cd "$2" && pwd)
trabajo=${3:-/tmp/compara_salidas}
rm -rf "$trabajo"
mkdir -p "$trabajo"

. "$raiz/bench/CarpetaPrograma.sh"

calcula() {  # <programas> <lado> <nombre> <fichero.kse> [/3D]
    local lado="$trabajo/$3/$2"
    prepara_programa "$1" "$lado/programa"
    mkdir -p "$lado/usuario"
    cp "$4" "$lado/usuario/"
    (cd "$lado" && FERRISCA_REGISTRO="$lado/registro" QT_QPA_PLATFORM=offscreen \
        "$lado/programa/lignova" /fichero "$lado/usuario/$(basename "$4")" "${@:5}" >salida.txt 2>errores.txt)
    echo $? >"$lado/estado"
}

fallos=0
# The programs and their tables, and the settings: not outputs of the run.
programa() {  # <fichero>
    case "$1" in ./programa/lignova | ./programa/*.so | ./programa/TABLAS/* | ./registro*) return 0 ;; esac
    return 1
}
compara() {  # <nombre>
    local a="$trabajo/$1/referencia" b="$trabajo/$1/candidata"
    if ! cmp -s "$a/estado" "$b/estado"; then
        echo "$1: estado de salida $(cat "$a/estado") frente a $(cat "$b/estado")"
        fallos=1
    fi
    local iguales=0
    while IFS= read -r f; do
        programa "$f" && continue
        if [ ! -e "$b/$f" ]; then
            echo "$1: ya no se escribe $f ($(stat -c %s "$a/$f") bytes)"
        elif cmp -s "$a/$f" "$b/$f"; then
            iguales=$((iguales + 1))
        else
            echo "$1: DISTINTO $f"
            fallos=1
        fi
    done < <(cd "$a" && find . -type f | sort)
    while IFS= read -r f; do
        programa "$f" && continue
        [ -e "$a/$f" ] || { echo "$1: NUEVO $f"; fallos=1; }
    done < <(cd "$b" && find . -type f | sort)
    echo "$1: $iguales ficheros iguales, estado $(cat "$a/estado")"
}

modelos="$trabajo/modelos"
mkdir -p "$modelos"
"$referencia/genera_portico_bench" "$modelos/hall.kse" 10 25 >/dev/null || exit 1
"$referencia/genera_portico_bench" "$modelos/hall_ea95.kse" 10 25 ea95 >/dev/null || exit 1
"$referencia/genera_portico_bench" "$modelos/portico.kse" >/dev/null || exit 1
"$referencia/genera_portico_bench" "$modelos/portico_ea95.kse" 20 100 ea95 >/dev/null || exit 1
"$referencia/genera_edificio_bench" "$modelos/edificio.kse" >/dev/null || exit 1
casos=(cercha_acero nave_acero portico_madera edificio_3d hall hall_ea95 portico portico_ea95 edificio)
for nombre in "${casos[@]}"; do
    fichero="$raiz/examples/$nombre.kse"
    [ -e "$fichero" ] || fichero="$modelos/$nombre.kse"
    espacial=()
    case "$nombre" in edificio*) espacial=(/3D) ;; esac
    calcula "$referencia" referencia "$nombre" "$fichero" "${espacial[@]}"
    calcula "$candidata" candidata "$nombre" "$fichero" "${espacial[@]}"
    compara "$nombre"
done
[ "$fallos" -eq 0 ] && echo "Salidas iguales." || echo "Hay diferencias."
exit "$fallos"
