"""Reads a DXF written by the CAD core with ezdxf and GDAL and prints what
they find, for the test to compare with its own dump.

ezdxf: the file opens, its audit reports no error; every model-space entity,
layer, linetype, view and block is printed. GDAL: ogrinfo lists the features
per layer. Exit 1 on any failure.
"""
import subprocess
import sys

import ezdxf

ruta = sys.argv[1]
doc = ezdxf.readfile(ruta)
auditoria = doc.audit()
if auditoria.errors:
    for e in auditoria.errors:
        print("ERROR", e.code, e.message)
    sys.exit(1)


def n(x):
    return "%.6f" % x


for e in doc.modelspace():
    t = e.dxftype()
    d = e.dxf
    if t == "LINE":
        print(t, d.layer, n(d.start.x), n(d.start.y), n(d.end.x), n(d.end.y))
    elif t in ("ARC", "CIRCLE"):
        extra = (n(d.start_angle), n(d.end_angle)) if t == "ARC" else ()
        print(t, d.layer, n(d.center.x), n(d.center.y), n(d.radius), *extra)
    elif t == "POINT":
        print(t, d.layer, n(d.location.x), n(d.location.y))
    elif t == "SOLID":
        print(t, d.layer, *(n(c) for v in (d.vtx0, d.vtx1, d.vtx2, d.vtx3) for c in (v.x, v.y)))
    elif t == "TEXT":
        print(t, d.layer, n(d.insert.x), n(d.insert.y), n(d.height), n(d.rotation), d.style, n(d.width), d.text)
    elif t == "POLYLINE":
        print(t, d.layer, "cerrada" if e.is_closed else "abierta",
              *("%s,%s,%s" % (n(v.dxf.location.x), n(v.dxf.location.y), n(v.dxf.bulge)) for v in e.vertices))
    elif t == "INSERT":
        print(t, d.layer, d.name, n(d.insert.x), n(d.insert.y), n(d.xscale), n(d.yscale), n(d.rotation))
    else:
        print(t)
for capa in doc.layers:
    print("LAYER", capa.dxf.name, capa.dxf.color, capa.dxf.linetype, "apagada" if capa.is_off() else "encendida")
for v in doc.views:
    print("VIEW", v.dxf.name, n(v.dxf.center.x), n(v.dxf.center.y), n(v.dxf.height), n(v.dxf.width))
for b in doc.blocks:
    if not b.name.startswith("*"):
        print("BLOCK", b.name, *(e.dxftype() for e in b))
print("LTYPES", len(doc.linetypes))

info = subprocess.run(["ogrinfo", "-ro", "-al", ruta], capture_output=True, text=True)
if info.returncode != 0:
    print("ogrinfo:", info.stderr)
    sys.exit(1)
for linea in info.stdout.splitlines():
    linea = linea.strip()
    if linea.startswith(("Layer (String)", "LINESTRING", "POINT", "POLYGON", "MULTILINESTRING", "Feature Count")):
        print("OGR", linea[:200])
