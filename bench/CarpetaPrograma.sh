# Sourced by the bench scripts: the engine in a program folder of its own, as
# installed (the engine, its libraries and the tables; hard links where the
# file system allows them).
#
#   prepara_programa <carpeta de programas> <carpeta nueva>
prepara_programa() {
    mkdir -p "$2"
    for f in lignova libferriscadll8.so libferriscadll8_ventanas.so libcomponentesabi.so; do
        [ -e "$1/$f" ] || continue
        ln "$1/$f" "$2/$f" 2>/dev/null || cp "$1/$f" "$2/$f"
    done
    cp -r "$1/TABLAS" "$2/TABLAS"
}
