#!/usr/bin/python3
"""Reads a node detail drawing back with two independent readers.

lee_detalles.py FICHERO.DXF portico
lee_detalles.py FICHERO.DXF apoyos N

ezdxf: the file opens and audits clean; entities are counted by layer and
kind. "portico": the counts of the reference portal (two supports, two
knees), its texts and the diameter sign. "apoyos N": a base detail (hatched
pocket or U piece) and a table under each of the N supports.
GDAL: ogrinfo opens it with its DXF driver and counts as many features.
Prints what differs and exits 1; exits 0 when all holds.
"""
import collections
import subprocess
import sys

import ezdxf

ruta, modo = sys.argv[1:3]
fallos = []


def comprueba(cond, que):
    if not cond:
        fallos.append(que)


doc = ezdxf.readfile(ruta)
auditor = doc.audit()
comprueba(not auditor.has_errors, "audit: %s" % [str(e) for e in auditor.errors])
cuenta = collections.Counter((e.dxf.layer, e.dxftype()) for e in doc.modelspace())
textos = [e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT"]
crudo = open(ruta, "rb").read()

if modo == "portico":
    esperado = {("DIBUJO", "LINE"): 143, ("DIBUJO", "ARC"): 18, ("DIBUJO", "CIRCLE"): 21,
                ("RAYADO", "LINE"): 23, ("EJES", "LINE"): 3, ("TEXTO", "TEXT"): 102, ("TEXTO", "LINE"): 42,
                ("PUNTOS", "POINT"): 4}
    for k, v in esperado.items():
        comprueba(cuenta.get(k, 0) == v, "%s: %d, se esperaban %d" % (k, cuenta.get(k, 0), v))
    for k in cuenta:
        comprueba(k in esperado, "entidades de más: %s × %d" % (k, cuenta[k]))
    for t in ("450x350x20", "2.000x1.600x0.600", "pilar : barra 0, nudo 0", "pilar : barra 2, nudo 3", "IPE 330"):
        comprueba(t in textos, "falta el texto %s" % t)
    comprueba(b"\r\n  1\r\n4\xed20 600\r\n" in crudo, "falta el anclaje con el signo de diámetro 0xED")
    comprueba(crudo.startswith(b"  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"), "principio del fichero")
    comprueba(crudo.endswith(b" 0\r\nENDSEC\r\n 0\r\nEOF\r\n"), "final del fichero")
else:
    apoyos = int(sys.argv[3])
    tablas = [t for t in textos if t.startswith("pilar : ")]
    comprueba(len(tablas) == apoyos, "tablas %s, se esperaban %d" % (tablas, apoyos))
    rayado = sum(n for (capa, tipo), n in cuenta.items() if tipo == "LINE" and capa == "RAYADO")
    comprueba(rayado >= 11 * apoyos, "rayado de %d líneas para %d basas" % (rayado, apoyos))
    comprueba(cuenta.get(("DIBUJO", "ARC"), 0) >= 8 * apoyos, "arcos %d" % cuenta.get(("DIBUJO", "ARC"), 0))

total = sum(cuenta.values())
info = subprocess.run(["ogrinfo", "-ro", "-al", "-so", ruta], capture_output=True, text=True)
comprueba(info.returncode == 0 and "DXF" in info.stdout, "ogrinfo: %s %s" % (info.stdout, info.stderr))
comprueba("Feature Count: %d" % total in info.stdout, "ogrinfo cuenta otra cosa que %d:\n%s" % (total, info.stdout))

for f in fallos:
    print(f)
print("%d entidades" % total)
sys.exit(1 if fallos else 0)
