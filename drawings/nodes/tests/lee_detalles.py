#!/usr/bin/python3
"""Reads a node detail drawing back with two independent readers.

lee_detalles.py FICHERO.DXF portico
lee_detalles.py FICHERO.DXF apoyos N [texto:TEXTO ...] [prefijo:TEXTO ...]

ezdxf: the file opens and audits clean; entities are counted by layer and
kind. Every drawing: the code page is stated and every layer used is in the
layer table; each edge is drawn once and none has no length; no text holds
the byte 0xED; every text reads at least 2 mm high on the A3 sheet the drawing
fits; a text of a table row ends inside its table; a bar's text crosses no
other bar's axis; the title stands above everything but the lines under it.
"portico": the counts of the reference portal (two supports, two knees), its
texts and the diameter sign. "apoyos N": a base detail (hatched pocket or U
piece) and a table under each of the N supports. "texto:" a text the drawing
must hold, "prefijo:" a text that must start one.
GDAL: ogrinfo opens it with its DXF driver and counts as many features.
Prints what differs and exits 1; exits 0 when all holds.
"""
import collections
import math
import re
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
msp = list(doc.modelspace())
cuenta = collections.Counter((e.dxf.layer, e.dxftype()) for e in msp)
textos = [e.dxf.text for e in msp if e.dxftype() == "TEXT"]
claros = [e.plain_text() for e in msp if e.dxftype() == "TEXT"]
crudo = open(ruta, "rb").read()

# The file's own statements: code page and layer table.
comprueba(b"  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_1252\r\n" in crudo, "sin $DWGCODEPAGE ANSI_1252")
tabla = set(m.decode("cp1252") for m in re.findall(rb"  0\r\nLAYER\r\n  2\r\n([^\r]*)\r\n", crudo))
for capa in set(c for c, _ in cuenta):
    comprueba(capa in tabla, "capa %r sin declarar (tabla %s)" % (capa, sorted(tabla)))
comprueba(b"\xed" not in crudo, "el byte 0xED en un texto")


def clave(e):
    a = (round(e.dxf.start.x, 5), round(e.dxf.start.y, 5))
    b = (round(e.dxf.end.x, 5), round(e.dxf.end.y, 5))
    return (e.dxf.layer,) + tuple(sorted([a, b]))


def igual(p, q):
    return abs(p[0] - q[0]) <= 1.1e-4 and abs(p[1] - q[1]) <= 1.1e-4


# Two lines are one when their ends are within a tenth of a millimetre,
# either way round; found through the millimetre cells of their ends.
lineas = [e for e in msp if e.dxftype() == "LINE"]
celdas = collections.defaultdict(list)
repetidas = []
for e in lineas:
    a, b = (e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)
    vista = False
    for p in (a, b):
        for i in (-1, 0, 1):
            for j in (-1, 0, 1):
                for (c, q, r) in celdas.get((round(p[0] * 1000) + i, round(p[1] * 1000) + j), []):
                    if c == e.dxf.layer and ((igual(q, a) and igual(r, b)) or (igual(q, b) and igual(r, a))):
                        vista = True
    if vista:
        repetidas.append(clave(e))
    celdas[(round(a[0] * 1000), round(a[1] * 1000))].append((e.dxf.layer, a, b))
comprueba(not repetidas, "%d líneas repetidas: %s" % (len(repetidas), repetidas[:3]))
nulas = [clave(e) for e in lineas if (e.dxf.end - e.dxf.start).magnitude < 1e-4]
comprueba(not nulas, "%d líneas sin longitud: %s" % (len(nulas), nulas[:3]))

# Every character taken as a square of the text height (wider than the
# plotters' fonts draw it): the text's baseline from its insertion.
def base(e):
    t = e.plain_text()
    h = e.dxf.height
    a = math.radians(e.dxf.rotation)
    if e.dxf.get("halign", 0) == 1:
        c = e.dxf.align_point
        x0 = c.x - len(t) * h / 2 * math.cos(a)
        y0 = c.y - len(t) * h / 2 * math.sin(a)
    else:
        x0, y0 = e.dxf.insert.x, e.dxf.insert.y
    return (x0, y0), (x0 + len(t) * h * math.cos(a), y0 + len(t) * h * math.sin(a))


def corta(p1, p2, q1, q2):
    """The open segments p and q cross (touching ends do not count)."""
    d = (p2[0] - p1[0]) * (q2[1] - q1[1]) - (p2[1] - p1[1]) * (q2[0] - q1[0])
    if abs(d) < 1e-12:
        return False
    t = ((q1[0] - p1[0]) * (q2[1] - q1[1]) - (q1[1] - p1[1]) * (q2[0] - q1[0])) / d
    u = ((q1[0] - p1[0]) * (p2[1] - p1[1]) - (q1[1] - p1[1]) * (p2[0] - p1[0])) / d
    return 1e-3 < t < 1 - 1e-3 and 1e-3 < u < 1 - 1e-3


from ezdxf import bbox  # noqa: E402

caja = bbox.extents(msp)
if caja.has_data:
    ancho, alto = caja.size.x, caja.size.y
    escala = max(ancho / 0.400, alto / 0.277)
    for e in msp:
        if e.dxftype() == "TEXT":
            comprueba(e.dxf.height / escala >= 0.0020 - 1e-9,
                      "texto %r de %.3f m: %.2f mm en un A3 a 1:%.0f" % (e.plain_text(), e.dxf.height,
                                                                       1000 * e.dxf.height / escala, escala))
            break

# The tables' layer: that of most texts.
capa_texto = collections.Counter(e.dxf.layer for e in msp if e.dxftype() == "TEXT").most_common(1)[0][0]
ejes = [((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)) for e in lineas if e.dxf.layer == "EJES"]
verticales = [e for e in lineas if e.dxf.layer == capa_texto and abs(e.dxf.start.x - e.dxf.end.x) < 1e-6]
# The title is the highest text; the lines under it stand at its left, 1.6 heights apart.
cabecera = [e for e in msp if e.dxftype() == "TEXT" and e.dxf.get("halign", 0) == 0 and e.dxf.rotation == 0]
bloque = sorted(cabecera, key=lambda e: -e.dxf.insert.y)
titulo = []
for e in bloque:
    if not titulo:
        titulo.append(e)
    elif e.dxf.insert.x == titulo[0].dxf.insert.x and \
            abs(titulo[-1].dxf.insert.y - e.dxf.insert.y - 1.6 * e.dxf.height) < 1e-3:
        titulo.append(e)
    elif e.dxf.insert.y < titulo[-1].dxf.insert.y - 1.6 * e.dxf.height:
        break
pie = min((e.dxf.insert.y for e in titulo), default=0)
for e in msp:
    if e in titulo:
        continue
    if e.dxftype() == "TEXT":
        p, q = base(e)
        alto_t = e.dxf.height
        comprueba(max(p[1], q[1]) + alto_t <= pie + 1e-6, "texto %r sobre el título o bajo él" % e.plain_text())
        if e.dxf.rotation == 0:
            for v in verticales:
                y0, y1 = sorted([v.dxf.start.y, v.dxf.end.y])
                if y0 < p[1] < y1 and p[0] < v.dxf.start.x - 1e-6 < q[0] and p[0] > v.dxf.start.x - 100 * alto_t:
                    comprueba(False, "texto %r sale de su casilla (x %.3f-%.3f, borde %.3f)" %
                              (e.plain_text(), p[0], q[0], v.dxf.start.x))
                    break
        for a, b in ejes:
            if corta(p, q, a, b):
                comprueba(False, "texto %r cruza el eje %s-%s" % (e.plain_text(), a, b))
                break
    elif e.dxftype() == "LINE":
        comprueba(max(e.dxf.start.y, e.dxf.end.y) < pie, "línea sobre el título")

if modo == "portico":
    esperado = {("DIBUJO", "LINE"): 139, ("DIBUJO", "ARC"): 18, ("DIBUJO", "CIRCLE"): 15,
                ("RAYADO", "LINE"): 23, ("EJES", "LINE"): 3, ("TEXTO", "TEXT"): 102, ("TEXTO", "LINE"): 42,
                ("PUNTOS", "POINT"): 4}
    for k, v in esperado.items():
        comprueba(cuenta.get(k, 0) == v, "%s: %d, se esperaban %d" % (k, cuenta.get(k, 0), v))
    for k in cuenta:
        comprueba(k in esperado, "entidades de más: %s × %d" % (k, cuenta[k]))
    for t in ("450x350x20", "2.000x1.600x0.600", "pilar : barra 0, nudo 0", "pilar : barra 2, nudo 3", "IPE 330"):
        comprueba(t in textos, "falta el texto %s" % t)
    comprueba("4\u00d820 600" in claros, "falta el anclaje 4Ø20 600 (%%c)")
    comprueba(b"\r\n  1\r\n4%%c20 600\r\n" in crudo, "el anclaje no lleva %%c")
    comprueba(crudo.startswith(b"  0\r\nSECTION\r\n  2\r\nHEADER\r\n"), "principio del fichero")
    comprueba(crudo.endswith(b" 0\r\nENDSEC\r\n 0\r\nEOF\r\n"), "final del fichero")
else:
    apoyos = int(sys.argv[3])
    tablas = [t for t in textos if t.startswith("pilar : ")]
    comprueba(len(tablas) == apoyos, "tablas %s, se esperaban %d" % (tablas, apoyos))
    rayado = sum(n for (capa, tipo), n in cuenta.items() if tipo == "LINE" and capa == "RAYADO")
    comprueba(rayado >= 11 * apoyos, "rayado de %d líneas para %d basas" % (rayado, apoyos))
    arcos = sum(n for (capa, tipo), n in cuenta.items() if tipo == "ARC")
    comprueba(arcos >= 8 * apoyos, "arcos %d" % arcos)
    for regla in sys.argv[4:]:
        que, t = regla.split(":", 1)
        if que == "texto":
            comprueba(t in claros, "falta el texto %r" % t)
        else:
            comprueba(any(c.startswith(t) for c in claros), "ningún texto empieza por %r" % t)

total = sum(cuenta.values())
info = subprocess.run(["ogrinfo", "-ro", "-al", "-so", ruta], capture_output=True, text=True)
comprueba(info.returncode == 0 and "DXF" in info.stdout, "ogrinfo: %s %s" % (info.stdout, info.stderr))
comprueba("Feature Count: %d" % total in info.stdout, "ogrinfo cuenta otra cosa que %d:\n%s" % (total, info.stdout))
# GDAL shows the diameter sign, not the code.
if b"%%c" in crudo:
    gdal = subprocess.run(["ogrinfo", "-ro", "-al", "-q", ruta], capture_output=True, text=True)
    comprueba(any(c in gdal.stdout for c in "\u00f8\u00d8\u2300"), "GDAL no muestra el signo de diámetro")

for f in fallos:
    print(f)
print("%d entidades" % total)
sys.exit(1 if fallos else 0)
