"""Writes the small DXF files of other programs that the reader's table test
opens, each with what it shows. Run with /usr/bin/python3 (ezdxf 0.18) from
this folder; the files are kept beside it. Files that need exact records are
written by hand; the others by ezdxf."""
import ezdxf


def crlf(nombre, pares):
    """A hand-written DXF: (code, value) pairs, CR LF line ends."""
    with open(nombre, "wb") as f:
        for c, v in pares:
            f.write(f"{c:>3}\r\n{v}\r\n".encode("utf-8"))


def seccion(nombre, registros):
    return [(0, "SECTION"), (2, nombre)] + registros + [(0, "ENDSEC")]


def fin():
    return [(0, "EOF")]


# Entity types the reader does not draw, beside one line it does.
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0))
for i in range(3):
    msp.add_mtext(f"Nota {i}", dxfattribs={"insert": (0, i)})
for i in range(2):
    h = msp.add_hatch(color=1)
    h.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)], is_closed=True)
msp.add_ellipse((0, 0), major_axis=(2, 0), ratio=0.5)
msp.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)])
doc.saveas("omitidos.dxf")

# A linear dimension: its block holds the drawing in world coordinates; the
# record's 42 is the measured value (5) and 50 the dimension line's angle.
crlf("cota.dxf",
     seccion("BLOCKS", [(0, "BLOCK"), (8, "0"), (2, "*D1"), (70, 1), (10, 0.0), (20, 0.0),
                        (0, "LINE"), (8, "0"), (10, 2.0), (20, 1.0), (11, 7.0), (21, 1.0),
                        (0, "TEXT"), (8, "0"), (10, 4.0), (20, 1.5), (40, 0.5), (1, "5.00"),
                        (0, "ENDBLK"), (8, "0")])
     + seccion("ENTITIES", [(0, "DIMENSION"), (8, "COTAS"), (2, "*D1"), (10, 7.0), (20, 1.0),
                            (11, 4.5), (21, 1.5), (70, 32), (42, 5.0), (13, 2.0), (23, 0.0),
                            (14, 7.0), (24, 0.0), (50, 30.0)])
     + fin())

# Object coordinate systems: seen from below, (0, 0, -1), and a tilted plane
# whose normal is the world X axis (object x = world Y, object y = world Z).
abajo = [(210, 0.0), (220, 0.0), (230, -1.0)]
de_lado = [(210, 1.0), (220, 0.0), (230, 0.0)]
crlf("extrusion.dxf",
     seccion("ENTITIES",
             [(0, "ARC"), (8, "0"), (10, 2.0), (20, 1.0), (30, 0.0), (40, 1.0), (50, 0.0), (51, 90.0)] + abajo
             + [(0, "CIRCLE"), (8, "0"), (10, 4.0), (20, 0.0), (30, 0.0), (40, 0.5)] + abajo
             + [(0, "TEXT"), (8, "0"), (10, 1.0), (20, 2.0), (30, 0.0), (40, 0.25), (1, "ABAJO"), (50, 0.0)] + abajo
             + [(0, "LWPOLYLINE"), (8, "0"), (90, 2), (70, 0), (10, 0.0), (20, 0.0), (42, 1.0), (10, 2.0), (20, 0.0)]
             + abajo
             + [(0, "CIRCLE"), (8, "0"), (10, 0.0), (20, 0.0), (30, 5.0), (40, 2.0)] + de_lado
             + [(0, "TEXT"), (8, "0"), (10, 1.0), (20, 2.0), (30, 3.0), (40, 0.25), (1, "LADO")] + de_lado)
     + fin())

# A polyface of two triangles (the edge 3-4 invisible) and a 2 x 3 mesh,
# away from the origin: their edges, never a line to (0, 0).
def vertice(x, y, z, bits, caras=()):
    r = [(0, "VERTEX"), (8, "0"), (10, x), (20, y), (30, z), (70, bits)]
    return r + [(71 + k, v) for k, v in enumerate(caras)]


caras = ([(0, "POLYLINE"), (8, "0"), (66, 1), (10, 0.0), (20, 0.0), (30, 0.0), (70, 64), (71, 4), (72, 2)]
         + vertice(10, 10, 0, 192) + vertice(11, 10, 0, 192) + vertice(11, 11, 0, 192) + vertice(10, 11, 1, 192)
         + vertice(0, 0, 0, 128, (1, 2, 3)) + vertice(0, 0, 0, 128, (1, -3, 4))
         + [(0, "SEQEND"), (8, "0")])
malla = ([(0, "POLYLINE"), (8, "0"), (66, 1), (10, 0.0), (20, 0.0), (30, 0.0), (70, 16), (71, 2), (72, 3)]
         + [r for m in range(2) for n in range(3) for r in vertice(20 + n, 20 + m, m, 64)]
         + [(0, "SEQEND"), (8, "0")])
crlf("caras.dxf", seccion("ENTITIES", caras + malla) + fin())

# Inserts with columns and rows: 3 x 2 at (1, 1) spaced 10 and 5; 2 x 1
# turned 90 degrees.
crlf("minsert.dxf",
     seccion("BLOCKS", [(0, "BLOCK"), (8, "0"), (2, "PILAR"), (70, 0), (10, 0.0), (20, 0.0),
                        (0, "LINE"), (8, "0"), (10, 0.0), (20, 0.0), (11, 1.0), (21, 0.0),
                        (0, "ENDBLK"), (8, "0")])
     + seccion("ENTITIES", [(0, "INSERT"), (8, "0"), (2, "PILAR"), (10, 1.0), (20, 1.0),
                            (70, 3), (71, 2), (44, 10.0), (45, 5.0),
                            (0, "INSERT"), (8, "0"), (2, "PILAR"), (10, 0.0), (20, 50.0), (50, 90.0),
                            (70, 2), (71, 1), (44, 10.0)])
     + fin())

# Attributes: a definition in a block and an invisible attribute show
# nothing; one visible attribute is text the drawing does not hold.
crlf("atributos.dxf",
     seccion("BLOCKS", [(0, "BLOCK"), (8, "0"), (2, "NUDO"), (70, 2), (10, 0.0), (20, 0.0),
                        (0, "CIRCLE"), (8, "0"), (10, 0.0), (20, 0.0), (40, 0.5),
                        (0, "ATTDEF"), (8, "0"), (10, 0.0), (20, 0.0), (40, 0.2), (1, "0"), (3, "Nudo"),
                        (2, "N"), (70, 0),
                        (0, "ENDBLK"), (8, "0")])
     + seccion("ENTITIES", [(0, "INSERT"), (8, "0"), (66, 1), (2, "NUDO"), (10, 3.0), (20, 4.0),
                            (0, "ATTRIB"), (8, "0"), (10, 3.5), (20, 4.0), (40, 0.2), (1, "7"), (2, "N"), (70, 0),
                            (0, "ATTRIB"), (8, "0"), (10, 3.5), (20, 4.5), (40, 0.2), (1, "x"), (2, "M"), (70, 1),
                            (0, "SEQEND"), (8, "0")])
     + fin())

# R2007: texts and names in UTF-8.
crlf("r2007.dxf",
     seccion("HEADER", [(9, "$ACADVER"), (1, "AC1021")])
     + seccion("ENTITIES", [(0, "TEXT"), (8, "Planta ñ"), (10, 0.0), (20, 0.0), (40, 1.0),
                            (1, "Pilar añadido €")])
     + fin())

# R2007 with characters code page 1252 lacks: a Greek letter, an
# approximation sign twice and a Chinese character, beside the ones it has.
crlf("r2007_fuera.dxf",
     seccion("HEADER", [(9, "$ACADVER"), (1, "AC1021")])
     + seccion("ENTITIES", [(0, "TEXT"), (8, "0"), (10, 0.0), (20, 0.0), (40, 1.0), (1, "Área ≈ 12 m² φ"),
                            (0, "TEXT"), (8, "0"), (10, 0.0), (20, 2.0), (40, 1.0), (1, "≈ 中")])
     + fin())

# The usual header of a drawing without extents.
crlf("sin_limites.dxf",
     seccion("HEADER", [(9, "$ACADVER"), (1, "AC1015"), (9, "$EXTMIN"), (10, 1e20), (20, 1e20), (30, 1e20),
                        (9, "$EXTMAX"), (10, -1e20), (20, -1e20), (30, -1e20)])
     + seccion("ENTITIES", [(0, "LINE"), (8, "0"), (10, 0.0), (20, 0.0), (11, 3.0), (21, 4.0)])
     + fin())

# A frame of 8 lines in 3-D: 4 vertical posts of 3 and the 4 beams on top.
esquinas = [(0, 0), (4, 0), (4, 5), (0, 5)]
lineas = []
for x, y in esquinas:
    lineas += [(0, "LINE"), (8, "0"), (10, x), (20, y), (30, 0.0), (11, x), (21, y), (31, 3.0)]
for (x, y), (u, v) in zip(esquinas, esquinas[1:] + esquinas[:1]):
    lineas += [(0, "LINE"), (8, "0"), (10, x), (20, y), (30, 3.0), (11, u), (21, v), (31, 3.0)]
crlf("marco3d.dxf", seccion("ENTITIES", lineas) + fin())

# Cut short after its first line: no ENDSEC, no EOF.
crlf("cortado.dxf", [(0, "SECTION"), (2, "ENTITIES"),
                     (0, "LINE"), (8, "0"), (10, 0.0), (20, 0.0), (11, 1.0), (21, 1.0)])

open("vacio.dxf", "wb").close()
with open("binario.dxf", "wb") as f:
    f.write(b"AutoCAD Binary DXF\r\n\x1a\x00" + bytes(range(64)))

# A floor plan as other programs write it (R2000): walls as polylines and
# lines, dimensions with their anonymous blocks (lines, arrows and MTEXT),
# room names in MTEXT, a hatched column and a title in TEXT.
doc = ezdxf.new("R2000", setup=True)
for capa, color in (("MUROS", 7), ("COTAS", 3), ("TEXTOS", 2), ("PILARES", 1)):
    doc.layers.add(capa, color=color)
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (12, 0), (12, 8), (0, 8)], close=True, dxfattribs={"layer": "MUROS"})
msp.add_lwpolyline([(0.25, 0.25), (11.75, 0.25), (11.75, 7.75), (0.25, 7.75)], close=True,
                   dxfattribs={"layer": "MUROS"})
msp.add_line((6, 0.25), (6, 5), dxfattribs={"layer": "MUROS"})
msp.add_line((6, 6), (6, 7.75), dxfattribs={"layer": "MUROS"})
msp.add_arc((6, 5), 1.0, 0, 90, dxfattribs={"layer": "MUROS"})  # a door's swing
for base, p1, p2, angulo in (((0, -1.5), (0, 0), (12, 0), 0), ((0, -0.8), (0, 0), (6, 0), 0),
                             ((-1.5, 0), (0, 0), (0, 8), 90), ((13.5, 0), (12, 0), (12, 8), 90)):
    msp.add_linear_dim(base=base, p1=p1, p2=p2, angle=angulo,
                       dxfattribs={"layer": "COTAS"}).render()
msp.add_aligned_dim(p1=(6, 6), p2=(6, 7.75), distance=0.8, dxfattribs={"layer": "COTAS"}).render()
for texto, donde in (("Salón", (3, 4)), ("Cocina", (9, 4))):
    msp.add_mtext(texto, dxfattribs={"layer": "TEXTOS", "char_height": 0.4, "insert": donde})
h = msp.add_hatch(color=1, dxfattribs={"layer": "PILARES"})
h.paths.add_polyline_path([(5.75, 7.5), (6.25, 7.5), (6.25, 7.75), (5.75, 7.75)], is_closed=True)
msp.add_text("PLANTA BAJA", dxfattribs={"layer": "TEXTOS", "height": 0.5, "insert": (0, 9)})
doc.saveas("planta.dxf")
