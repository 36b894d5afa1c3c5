#!/usr/bin/python3
"""Reads DXF files the way a careful reader does and says what it had to mend.

recupera_dxf.py FICHERO.DXF...

For each file: ezdxf.recover reads it and its audit may fix nothing (the
program's own entity types PRESENTACION and IMAGEN, which other programs pass
over by design, are the only entities it may drop); every handle (group 5)
stands once and below $HANDSEED; GDAL's ogrinfo opens it. Prints one line per
fault and exits 1 when there is any.
"""
import subprocess
import sys

from ezdxf import recover
from ezdxf.audit import AuditError

PROPIAS = ("PRESENTACION(", "IMAGEN(")
fallos = []


def pares(ruta):
    with open(ruta, "rb") as f:
        lineas = f.read().decode("cp1252").splitlines()
    return [(lineas[i].strip(), lineas[i + 1]) for i in range(0, len(lineas) - 1, 2)]


for ruta in sys.argv[1:]:
    try:
        doc, auditoria = recover.readfile(ruta)
    except Exception as e:  # noqa: BLE001 - any refusal is the finding
        fallos.append("%s: ezdxf.recover no lo lee: %s" % (ruta, e))
        continue
    for f in auditoria.fixes:
        propia = f.code == AuditError.REMOVED_INVALID_GRAPHIC_ENTITY and any(p in f.message for p in PROPIAS)
        if not propia:
            fallos.append("%s: arreglo %s %s" % (ruta, f.code, f.message))
    for e in auditoria.errors:
        fallos.append("%s: error %s %s" % (ruta, e.code, e.message))

    vistos = {}
    semilla = None
    anterior = None
    for codigo, valor in pares(ruta):
        if codigo == "5":
            h = valor.strip()
            if anterior == "$HANDSEED":
                semilla = int(h, 16)
            elif h in vistos:
                fallos.append("%s: handle %s repetido (%s y %s)" % (ruta, h, vistos[h], anterior))
            else:
                vistos[h] = anterior
        if codigo in ("0", "9"):
            anterior = valor.strip()
    if vistos and (semilla is None or max(int(h, 16) for h in vistos) >= semilla):
        fallos.append("%s: $HANDSEED %s no pasa del mayor handle" % (ruta, semilla))

    info = subprocess.run(["ogrinfo", "-ro", "-so", "-al", ruta], capture_output=True, text=True)
    if info.returncode != 0:
        fallos.append("%s: ogrinfo: %s" % (ruta, info.stderr.strip()))

for f in fallos:
    print(f)
sys.exit(1 if fallos else 0)
