#!/usr/bin/env bash
# The access check itself, on a small tree: each case plants one fault and
# the check must fail naming it; the clean tree passes.
set -u
comprobacion=${1:?falta AccesosDisco.sh}
fuentes=${2:?falta la carpeta de las fuentes}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallos=0

# A tree with the real catalogue, one disk-facing unit and one unit that only uses the store.
prepara() {
    rm -rf "$tmp/raiz"
    mkdir -p "$tmp/raiz/engine/trabajo" "$tmp/raiz/engine/listings/tests" "$tmp/raiz/engine/shell"
    cp "$fuentes/engine/trabajo/CatalogoTrabajo.cpp" "$tmp/raiz/engine/trabajo/"
    printf '%s\n' '#include <cstdio>' 'void F() { std::FILE* f = std::fopen("RESULT20.SIM", "wb"); }' \
        >"$tmp/raiz/engine/listings/Listado.cpp"
    printf '%s\n' '// Through the store; never std::ofstream here.' 'void G() { AlmacenTrabajo::Borra(p); }' \
        >"$tmp/raiz/engine/shell/Etapa.cpp"
    # Tests reach files as they please.
    printf '%s\n' 'std::ofstream o("x");' >"$tmp/raiz/engine/listings/tests/ListadoTest.cpp"
    echo "engine/listings/Listado.cpp LISTADOMARCAS" >"$tmp/lista"
}

# <case> <expected exit: 0 or 1> <text the output must hold>
caso() {
    local salida rc
    salida=$("$comprobacion" "$tmp/raiz" "$tmp/lista" 2>&1)
    rc=$?
    if [[ $rc != "$2" ]] || ! grep -qF -- "$3" <<<"$salida"; then
        echo "FALLA $1: salida $rc (esperada $2), sin \"$3\":"
        echo "$salida"
        fallos=1
    else
        echo "bien  $1: $(head -1 <<<"$salida")"
    fi
}

prepara
caso "árbol limpio" 0 "solo el almacén"

prepara
printf '%s\n' '#include <fstream>' '' 'void H() { std::ofstream o(c.carpetaTrabajo + "DATOSNUD"); }' \
    >>"$tmp/raiz/engine/shell/Etapa.cpp"
caso "flujo en una unidad fuera de la lista" 1 "engine/shell/Etapa.cpp:5:"

prepara
printf '%s\n' 'void B() { fs::remove(ruta, ec); }' >"$tmp/raiz/engine/shell/Borra.cpp"
caso "borrado en disco" 1 "engine/shell/Borra.cpp:1:"

prepara
printf '%s\n' 'int A() { return ::open(r.c_str(), O_RDONLY); }' >"$tmp/raiz/engine/shell/Abre.h"
caso "open en una cabecera" 1 "engine/shell/Abre.h:1:"

# The other spellings of a removal, and a routine of a disk-facing unit.
for c in 'std::remove(ruta.c_str());' '::remove(r.c_str());' 'sf::remove_all(carpeta);' \
         'EXPORTA::GrabaFicheroEntero(ruta, texto, "X");' 'GrabacionFichero g(ruta, "X");' \
         'plataforma::AbreDescriptor(ruta, 0);' 'plataforma::BorraNombre(ruta);' \
         'plataforma::EnlazaNombre(a, b);'; do
    prepara
    printf '%s\n' 'namespace sf = std::filesystem;' "void B() { $c }" >"$tmp/raiz/engine/shell/Borra.cpp"
    caso "acceso escrito como $c" 1 "engine/shell/Borra.cpp:2:"
done

# The calls that change files or folders without a stream: linking, cutting,
# creating, removing, changing permissions, under each spelling.
for c in '::link(viejo.c_str(), nuevo.c_str());' '::truncate(r.c_str(), 0);' 'std::filesystem::resize_file(r, 0);' \
         'int f = ::openat(d, "X", O_RDWR);' 'int f = ::creat(r.c_str(), 0600);' '::unlinkat(d, "X", 0);' \
         '::rmdir(r.c_str());' 'sf::create_hard_link(a, b);' 'std::filesystem::permissions(r, p);' \
         'sf::copy_symlink(a, b);' 'symlink(a, b);' 'renameat(d, "a", d, "b");'; do
    prepara
    printf '%s\n' 'namespace sf = std::filesystem;' "void B() { $c }" >"$tmp/raiz/engine/shell/Borra.cpp"
    caso "acceso escrito como $c" 1 "engine/shell/Borra.cpp:2:"
done

# The routines called bare once a unit brings std::filesystem's names in.
for traida in 'using namespace std::filesystem;' 'using namespace sf;' 'using std::filesystem::remove_all;'; do
    for c in 'remove_all(carpeta);' 'create_hard_link(a, b);' 'permissions(r, p);' 'resize_file(r, 0);'; do
        prepara
        printf '%s\n' 'namespace sf = std::filesystem;' "$traida" "void B() { $c }" >"$tmp/raiz/engine/shell/Borra.cpp"
        caso "$c tras $traida" 1 "engine/shell/Borra.cpp:3:"
    done
done

# Without them, a routine of the unit's own of such a name is no file access,
# nor is a member's.
prepara
printf '%s\n' 'void B() { permissions(r); o.remove_all(x); }' >"$tmp/raiz/engine/shell/Borra.cpp"
caso "rutinas propias de esos nombres" 0 "solo el almacén"

# The algorithm std::remove takes a range: no file is touched.
prepara
printf '%s\n' 'void Q() { v.erase(std::remove(v.begin(), v.end(), 0), v.end()); }' >"$tmp/raiz/engine/shell/Quita.cpp"
caso "std::remove de un intervalo" 0 "solo el almacén"

prepara
echo "engine/listings/Listado.cpp DATOS1" >"$tmp/lista"
caso "fila que no va al disco" 1 "DATOS1 no es una fila del catálogo que vaya al disco"

prepara
echo "engine/shell/Etapa.cpp LISTADOTEXTO" >>"$tmp/lista"
caso "unidad de la lista sin acceso" 1 "engine/shell/Etapa.cpp ya no accede al disco"

exit $fallos
