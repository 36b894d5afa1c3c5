#!/usr/bin/python3
"""Reads a drawing of the main window's commands back with two independent readers.

lee_dxf.py FICHERO.DXF [CAPA:TIPO=MINIMO ...] [texto:TEXTO ...]

ezdxf: the file opens and audits clean, each CAPA:TIPO has at least MINIMO
entities, each TEXTO is the text of a TEXT entity. GDAL: ogrinfo opens it
with its DXF driver and counts as many features as ezdxf.
Prints what differs and exits 1; exits 0 when all holds.
"""
import collections
import subprocess
import sys

import ezdxf

ruta = sys.argv[1]
fallos = []
doc = ezdxf.readfile(ruta)
auditor = doc.audit()
if auditor.has_errors:
    fallos.append("audit: %s" % [str(e) for e in auditor.errors])
cuenta = collections.Counter((e.dxf.layer, e.dxftype()) for e in doc.modelspace())
textos = [e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT"]
for regla in sys.argv[2:]:
    if regla.startswith("texto:"):
        if regla[6:] not in textos:
            fallos.append("falta el texto %r entre %s" % (regla[6:], textos[:20]))
        continue
    clave, minimo = regla.rsplit("=", 1)
    capa, tipo = clave.split(":")
    if cuenta.get((capa, tipo), 0) < int(minimo):
        fallos.append("%s: %d, se esperaban al menos %s" % (clave, cuenta.get((capa, tipo), 0), minimo))
total = sum(cuenta.values())
info = subprocess.run(["ogrinfo", "-ro", "-al", "-so", ruta], capture_output=True, text=True)
if info.returncode != 0 or "DXF" not in info.stdout:
    fallos.append("ogrinfo: %s %s" % (info.stdout, info.stderr))
elif "Feature Count: %d" % total not in info.stdout:
    fallos.append("ogrinfo cuenta otra cosa que %d:\n%s" % (total, info.stdout))
for f in fallos:
    print(f)
print("%d entidades: %s" % (total, dict(cuenta)))
sys.exit(1 if fallos else 0)
