#!/usr/bin/env bash
# The engine reaches work and project files through the store alone: every
# file access in engine/ outside engine/trabajo (and outside tests, fuzz and
# bench) must sit in a unit of the allow-list beside this script, and each
# row the list names must be a catalogue row that goes to the disk.
# Usage: AccesosDisco.sh <source root> [<allow-list>]
set -u
raiz=${1:?falta la carpeta de las fuentes}
lista=${2:-$(dirname "$0")/AccesosDisco.lista}
catalogo="$raiz/engine/trabajo/CatalogoTrabajo.cpp"
[[ -f $catalogo ]] || { echo "No existe $catalogo"; exit 2; }
[[ -f $lista ]] || { echo "No existe $lista"; exit 2; }

# Opening, removing, copying or renaming a file, written in C or C++ (comments
# left out): the C calls (a one-argument remove() is the file one, the
# algorithm takes a range), the streams, std::filesystem under any name a unit
# gives it, the whole-file routines of the units that face the disk, which
# reach the disk for whoever calls them, and the platform's descriptor and name routines.
alias=$(grep -rhoE 'namespace[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(::)?std::filesystem\b' \
            "$raiz/engine" --include='*.cpp' --include='*.h' 2>/dev/null |
        sed -E 's/namespace[[:space:]]+([A-Za-z_][A-Za-z0-9_]*).*/\1/' | sort -u | tr '\n' '|')
sistema="std::filesystem|${alias}fs"
# The C calls that open, create, link, cut or remove a file or a folder.
llamadas='fopen|freopen|open|openat|creat|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|truncate|rmdir'
# The std::filesystem routines that change what the disk holds.
cambios='remove|remove_all|copy|copy_file|copy_symlink|rename|resize_file|create_hard_link|create_symlink|create_directory_symlink|permissions'
acceso='(^|[^A-Za-z0-9_])('"$llamadas"')[[:space:]]*\(|(^|[^A-Za-z0-9_.>])remove[[:space:]]*\([^,()]*(\([^,()]*\))?[^,()]*\)|std::(i|o)?fstream\b|(^|[^A-Za-z0-9_:])('"$sistema"')::('"$cambios"')\b|(^|[^A-Za-z0-9_])((Graba|Lee)FicheroEntero[[:space:]]*\(|GrabaSeguro[[:space:]]*\(|(AbreDescriptor|BorraNombre|EnlazaNombre)[[:space:]]*\(|GrabacionFichero[[:space:]]+[A-Za-z_])'
# A unit that brings std::filesystem's names in (using namespace, or a using
# of one routine) calls them bare: there the routines count unqualified too,
# but for remove and copy, whose bare forms the algorithms share (the one-
# argument remove is caught above).
traidas='^[[:space:]]*using[[:space:]]+(namespace[[:space:]]+(::)?('"$sistema"')[[:space:]]*;|(::)?('"$sistema"')::)'
sueltas='(^|[^A-Za-z0-9_.>:])(remove_all|copy_file|copy_symlink|resize_file|create_hard_link|create_symlink|create_directory_symlink|permissions)[[:space:]]*\('

declare -A permitidas
fallos=0
while read -r unidad filas; do
    [[ -z $unidad || $unidad == \#* ]] && continue
    if [[ ! -f $raiz/$unidad ]]; then
        echo "$lista: $unidad no existe"
        fallos=1
        continue
    fi
    permitidas[$unidad]=1
    # Every row named must be a row of the catalogue that goes to the disk.
    entradas=$(tr '\n' ' ' <"$catalogo" | grep -o 'FichaFichero{[^}]*}')
    for fila in ${filas//,/ }; do
        if ! grep -qE "^FichaFichero\{$fila, .*, D\}$" <<<"$entradas"; then
            echo "$lista: $unidad: $fila no es una fila del catálogo que vaya al disco"
            fallos=1
        fi
    done
done <"$lista"

encontradas=()
while IFS= read -r linea; do
    fichero=${linea%%:*}
    resto=${linea#*:}
    numero=${resto%%:*}
    codigo=${resto#*:}
    codigo=${codigo%%//*}
    grep -qE "$acceso" <<<"$codigo" || { grep -qE "$traidas" "$fichero" && grep -qE "$sueltas" <<<"$codigo"; } || continue
    unidad=${fichero#"$raiz"/}
    encontradas+=("$unidad")
    if [[ -z ${permitidas[$unidad]:-} ]]; then
        echo "$unidad:$numero: acceso a fichero fuera del almacén y de la lista de accesos al disco:$codigo"
        fallos=1
    fi
done < <({ grep -rnE "$acceso" "$raiz/engine" --include='*.cpp' --include='*.h'
           grep -rlE "$traidas" "$raiz/engine" --include='*.cpp' --include='*.h' |
             while IFS= read -r f; do grep -nHE "$sueltas" "$f"; done; } | sort -t: -k1,1 -k2,2n -u |
         grep -vE "^$raiz/engine/trabajo/|/(tests|fuzz|bench)/|^$raiz/engine/kse/EXPORTA\.h:")

# A unit of the list that does not reach the disk must leave the list.
for unidad in "${!permitidas[@]}"; do
    if ! printf '%s\n' "${encontradas[@]}" | grep -qxF "$unidad"; then
        echo "$lista: $unidad ya no accede al disco: quítela de la lista"
        fallos=1
    fi
done

[[ $fallos == 0 ]] && echo "Accesos a ficheros: solo el almacén y las unidades de la lista."
exit $fallos
