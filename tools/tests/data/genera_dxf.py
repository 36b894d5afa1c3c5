#!/usr/bin/python3
"""Writes the DXF drawings that the import tests read, with ezdxf.

Run from this folder: /usr/bin/python3 genera_dxf.py
"""
import ezdxf


def nuevo():
    doc = ezdxf.new("R2000")
    return doc, doc.modelspace()


# A flat portal frame (all Z zero): columns 6 m, ridge at 8 m, span 20 m.
# The right column is drawn from top to bottom; the left rafter ends 0.0009
# short of the ridge (one node) and the right rafter starts 0.002 from the
# top of its column (two nodes). A polyline, an arc and a text are ignored.
doc, msp = nuevo()
msp.add_line((0, 0, 0), (0, 6, 0))
msp.add_line((20, 6, 0), (20, 0, 0))
msp.add_line((0, 6, 0), (9.9991, 8, 0))
msp.add_line((10, 8, 0), (20.002, 6, 0))
msp.add_lwpolyline([(0, 0), (5, 5), (10, 0)])
msp.add_arc((10, 4), 2, 0, 180)
msp.add_text("PORTICO")
doc.saveas("portico_plano.dxf")

# A frame drawn in the drawing's X-Z plane (all Y zero).
doc, msp = nuevo()
msp.add_line((0, 0, 0), (0, 0, 5))
msp.add_line((0, 0, 5), (6, 0, 5))
msp.add_line((6, 0, 5), (6, 0, 0))
doc.saveas("portico_xz.dxf")

# A spatial frame: a table of four 3 m legs and four beams, Z up.
doc, msp = nuevo()
esquinas = [(0, 0), (4, 0), (4, 5), (0, 5)]
for x, y in esquinas:
    msp.add_line((x, y, 0), (x, y, 3))
for i in range(4):
    (x1, y1), (x2, y2) = esquinas[i], esquinas[(i + 1) % 4]
    msp.add_line((x1, y1, 3), (x2, y2, 3))
doc.saveas("mesa_3d.dxf")
