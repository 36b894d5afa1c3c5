#!/usr/bin/env python3
"""Copy of the source tree whose C++ sources are code page 1252, for the fuzz
build's compiler (clang), which has no CP1252 execution charset: it keeps the
bytes of a narrow literal as they stand in the source, so a CP1252 source gives
the literals the product gets from g++ -fexec-charset=CP1252. A character
outside the code page can only stand in a comment (g++ refuses it in a
literal) and becomes '?'. Files are rewritten only when their bytes change,
so a build from the copy stays incremental; files gone from the tree go from
the copy. Usage: FuentesCP1252.py <source tree> <copy>
With --comprueba <source tree> it only lists the C++ sources that are not
UTF-8 (exit 1 if any): g++ reads them as UTF-8, and the copy cannot be made."""
import os
import sys

FUENTES = {".cpp", ".h", ".hpp", ".cc", ".c", ".inc"}
# Marks the copy for the root CMakeLists.txt.
MARCA = ".fuentes-cp1252"


def omitida(nombre):
    return nombre.startswith("build") or nombre.startswith(".git")


def main(origen, copia):
    origen, copia = os.path.abspath(origen), os.path.abspath(copia)
    vistos = set()
    for carpeta, subcarpetas, ficheros in os.walk(origen):
        relativa = os.path.relpath(carpeta, origen)
        if relativa == ".":
            subcarpetas[:] = [s for s in subcarpetas if not omitida(s)]
        destino = os.path.join(copia, relativa)
        os.makedirs(destino, exist_ok=True)
        for f in ficheros:
            with open(os.path.join(carpeta, f), "rb") as e:
                datos = e.read()
            if os.path.splitext(f)[1] in FUENTES:
                datos = datos.decode("utf-8").encode("cp1252", errors="replace")
            salida = os.path.join(destino, f)
            vistos.add(os.path.normpath(salida))
            try:
                with open(salida, "rb") as e:
                    if e.read() == datos:
                        continue
            except FileNotFoundError:
                pass
            temporal = salida + ".~copia"
            with open(temporal, "wb") as s:
                s.write(datos)
            os.replace(temporal, salida)
    marca = os.path.join(copia, MARCA)
    vistos.add(os.path.normpath(marca))
    with open(marca, "w") as s:
        s.write(origen + "\n")
    for carpeta, _, ficheros in os.walk(copia):
        for f in ficheros:
            p = os.path.normpath(os.path.join(carpeta, f))
            if p not in vistos:
                os.remove(p)


def comprueba(origen):
    malas = 0
    for carpeta, subcarpetas, ficheros in os.walk(origen):
        if os.path.relpath(carpeta, origen) == ".":
            subcarpetas[:] = [s for s in subcarpetas if not omitida(s)]
        for f in ficheros:
            if os.path.splitext(f)[1] not in FUENTES:
                continue
            ruta = os.path.join(carpeta, f)
            with open(ruta, "rb") as e:
                for n, linea in enumerate(e, 1):
                    try:
                        linea.decode("utf-8")
                    except UnicodeDecodeError:
                        print(f"{os.path.relpath(ruta, origen)}:{n}: no es UTF-8")
                        malas += 1
    return 1 if malas else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--comprueba":
        sys.exit(comprueba(sys.argv[2]))
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
