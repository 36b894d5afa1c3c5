#!/usr/bin/python3
"""Reads a SAT file with ezdxf's ACIS loader and prints what it found:
'cuerpos N' then, per body, 'vertices V caras F'. Exit 3 without ezdxf."""
import sys

try:
    from ezdxf.acis import api
except ImportError:
    sys.exit(3)

with open(sys.argv[1], encoding="cp1252", newline="") as f:
    texto = f.read()
cuerpos = api.load(texto)
print("cuerpos", len(cuerpos))
for cuerpo in cuerpos:
    for malla in api.mesh_from_body(cuerpo):
        print("vertices", len(malla.vertices), "caras", len(malla.faces))
