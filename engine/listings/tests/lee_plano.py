#!/usr/bin/python3
"""Reads a plan back with two independent readers and checks its contents.

lee_plano.py FICHERO.DXF cubierta|cimentacion CAPA_DIBUJO CAPA_TEXTO CAPA_COTAS

ezdxf: the file opens, audits clean, is release 12 with the line types and
blocks of the engine's preamble and every layer drawn on in its layer table;
entities are counted by layer and kind.
GDAL: ogrinfo opens it with its DXF driver and ogr2ogr lists every entity's layer.
Prints what differs and exits 1; exits 0 when all holds.
"""
import collections
import csv
import os
import subprocess
import sys
import tempfile

import ezdxf

ruta, clase, dibujo, texto, cotas = sys.argv[1:6]
fallos = []


def comprueba(cond, que):
    if not cond:
        fallos.append(que)


doc = ezdxf.readfile(ruta)
auditor = doc.audit()
comprueba(not auditor.has_errors, "audit: %s" % [str(e) for e in auditor.errors])
comprueba(doc.dxfversion == "AC1009", "versión %s" % doc.dxfversion)
for lt in ("CONTINUOUS", "dot"):
    comprueba(lt in doc.linetypes, "falta el tipo de línea " + lt)
for b in ("FLECHA", "CN", "NUDO", "BARRA", "BARRA1", "BARRA2", "BARRA3", "ARTI"):
    comprueba(b in doc.blocks, "falta el bloque " + b)
for b in ("BARRA", "BARRA1", "BARRA2", "BARRA3"):
    if b in doc.blocks:
        n = sum(1 for e in doc.blocks[b] if e.dxftype() == "ATTDEF")
        comprueba(n == 8, "%s con %d ATTDEF" % (b, n))

# Every layer an entity is drawn on stands in the layer table.
tabla = {capa.dxf.name for capa in doc.layers}
for capa in sorted({e.dxf.layer for e in doc.modelspace()} - tabla):
    fallos.append("la capa %s no está en la tabla de capas" % capa)

cuenta = collections.Counter((e.dxf.layer, e.dxftype()) for e in doc.modelspace())
textos = [e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT" and e.dxf.layer == texto]

# The frames by the names the dialog gave them: the structure file of each.
porticos = ["P\u00f3rtico 1 - hastial", "P\u00f3rtico 2 - tipo", "P\u00f3rtico 3 - tipo", "P\u00f3rtico 4 - hastial final"]
for n in porticos:
    comprueba(n in textos, "falta %s: %s" % (n, textos))
cotasTexto = sorted(e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT" and e.dxf.layer == cotas)
if clase == "cubierta":
    esperado = {(dibujo, "LINE"): 18 * 4 + 17 * 2 * 4, (texto, "TEXT"): 6, (cotas, "POINT"): 7, (cotas, "LINE"): 12,
                (cotas, "TEXT"): 5}
    comprueba("Planta de cubierta" in textos, "falta el rótulo: %s" % textos)
    comprueba("Nave de ensayo" in textos, "falta el título: %s" % textos)
    # Across: eaves, ridge, eaves; along: the four frames.
    comprueba(cotasTexto == [" 10.00", " 10.00", " 5.00", " 5.00", " 5.00"], "cotas %s" % cotasTexto)
    # The first purlin at the left eave: its long sides at x = ±0.05.
    xs = sorted({round(min(e.dxf.start.x, e.dxf.end.x), 4) for e in doc.modelspace()
                 if e.dxftype() == "LINE" and e.dxf.layer == dibujo})
    comprueba(xs[0] == -0.05, "primera correa en %s" % xs[:3])
else:
    esperado = {(dibujo, "POINT"): 8, (dibujo, "LINE"): 80, (cotas, "POINT"): 6, (cotas, "LINE"): 10,
                (cotas, "TEXT"): 4, (texto, "TEXT"): 6}
    comprueba("Planta de cimentacion" in textos, "falta el rótulo: %s" % textos)
    comprueba(cotasTexto == [" 20.00", " 5.00", " 5.00", " 5.00"], "cotas %s" % cotasTexto)
    # The footing of node 0 of the first frame: 2.0 × 1.6 around (0, 0).
    lineas = [(round(e.dxf.start.x, 4), round(e.dxf.start.y, 4), round(e.dxf.end.x, 4), round(e.dxf.end.y, 4))
              for e in doc.modelspace() if e.dxftype() == "LINE" and e.dxf.layer == dibujo]
    comprueba((-1.0, -0.8, 1.0, -0.8) in lineas, "falta el lado inferior de la zapata")
    comprueba((-0.225, -0.15, 0.225, -0.15) in lineas, "falta el lado inferior de la placa")
    # Tie beam 40 cm: edges at x = ±0.2 from the footing's far edge to the next footing.
    comprueba((-0.2, 0.8, -0.2, 4.2) in lineas or (-0.2, 4.2, -0.2, 0.8) in lineas, "falta la viga de atado")
# Readable when the whole plan is shown: every text at least 1/60 of the
# drawing's larger side (a text of 0.1 m on a 30 m plan is a dot).
puntos = [p for e in doc.modelspace() if e.dxftype() == "LINE" for p in (e.dxf.start, e.dxf.end)]
lado = max(max(p.x for p in puntos) - min(p.x for p in puntos), max(p.y for p in puntos) - min(p.y for p in puntos))
alturas = sorted({round(e.dxf.height, 4) for e in doc.modelspace() if e.dxftype() == "TEXT"})
comprueba(alturas and alturas[0] >= lado / 60, "textos de %s en un plano de %.1f" % (alturas, lado))
for k, v in esperado.items():
    comprueba(cuenta.get(k, 0) == v, "%s: %d, se esperaban %d" % (k, cuenta.get(k, 0), v))
for k in cuenta:
    comprueba(k in esperado, "entidades de más: %s × %d" % (k, cuenta[k]))

total = sum(cuenta.values())
info = subprocess.run(["ogrinfo", "-ro", "-al", "-so", ruta], capture_output=True, text=True)
comprueba(info.returncode == 0 and "DXF" in info.stdout, "ogrinfo: %s %s" % (info.stdout, info.stderr))
comprueba("Feature Count: %d" % total in info.stdout, "ogrinfo cuenta otra cosa:\n" + info.stdout)
with tempfile.TemporaryDirectory() as d:
    csvRuta = os.path.join(d, "plano.csv")
    conv = subprocess.run(["ogr2ogr", "-f", "CSV", csvRuta, ruta], capture_output=True, text=True)
    comprueba(conv.returncode == 0, "ogr2ogr: " + conv.stderr)
    if conv.returncode == 0:
        with open(csvRuta, newline="") as f:
            capas = collections.Counter(r["Layer"] for r in csv.DictReader(f))
        porCapa = collections.Counter()
        for (capa, _), n in cuenta.items():
            porCapa[capa] += n
        comprueba(capas == porCapa, "capas según GDAL %s, según ezdxf %s" % (dict(capas), dict(porCapa)))

for f in fallos:
    print(f)
sys.exit(1 if fallos else 0)
