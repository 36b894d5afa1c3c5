#!/usr/bin/python3
"""Reads a schematic DXF file with ezdxf and checks what a CAD program sees.

compruebaDXF.py portico FILE    the reference portal (panels per load case)
compruebaDXF.py deformada FILE  the same portal drawn deformed
compruebaDXF.py bloques FILE    the portal without panels: bar blocks
Exit status 0 when every check holds; any failure (ezdxf missing included) is not 0.
"""
import collections
import sys

import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader


def falla(texto):
    print("FALLO:", texto)
    sys.exit(1)


def igual(que, obtenido, esperado):
    if obtenido != esperado:
        falla(f"{que}: {obtenido!r}, se esperaba {esperado!r}")


def capas_del_fichero(ruta):
    """The LAYER table as the file holds it (ezdxf adds layers of its own on loading)."""
    with open(ruta, encoding="cp1252") as f:
        etiquetas = list(ascii_tags_loader(f))
    capas, en_capa = [], False
    for e in etiquetas:
        if e.code == 0:
            en_capa = e.value == "LAYER"
        elif en_capa and e.code == 2:
            capas.append(e.value)
    return capas


def cuenta_modelo(doc):
    cuenta = collections.Counter()
    for e in doc.modelspace():
        nombre = e.dxftype() + (" " + e.dxf.name if e.dxftype() == "INSERT" else "")
        cuenta[f"{nombre} {e.dxf.layer}"] += 1
    return cuenta


def main():
    modo, ruta = sys.argv[1], sys.argv[2]
    doc = ezdxf.readfile(ruta)
    auditoria = doc.audit()
    if auditoria.has_errors:
        falla("audit: " + "; ".join(str(e.message) for e in auditoria.errors))
    igual("versión", doc.dxfversion, "AC1009")
    tipos = sorted(t.dxf.name.upper() for t in doc.linetypes if t.dxf.name.upper() not in ("BYBLOCK", "BYLAYER"))
    igual("tipos de línea", tipos, ["CONTINUOUS", "DOT"])
    igual("capas", capas_del_fichero(ruta), ["0", "DIBUJO", "RAYADO", "TEXTO", "PUNTOS", "SIMBOLOS", "1", "2"])
    bloques = {b.name: collections.Counter(e.dxftype() for e in b) for b in doc.blocks if not b.name.startswith("*")}
    modelo = cuenta_modelo(doc)

    if modo == "portico":
        igual("bloques", len(bloques), 17)
        for b in ("BARRA", "BARRA1", "BARRA2", "BARRA3"):
            igual(b, (bloques[b]["ATTDEF"], bloques[b]["CIRCLE"]), (9, 0))
        igual("COAC001", sum(bloques["COAC001"].values()), 0)
        for b, lineas, circulos in (("COAC010", 4, 4), ("COAC011", 4, 3), ("COAC100", 4, 4), ("COAC101", 4, 3),
                                    ("COAC110", 3, 1), ("COAC111", 4, 0)):
            igual(b, (bloques[b]["LINE"], bloques[b]["CIRCLE"]), (lineas, circulos))
        igual("CARGA1", (bloques["CARGA1"]["LINE"], bloques["CARGA1"]["ATTDEF"]), (4 + 3 * 81, 6))
        igual("CARGA2", (bloques["CARGA2"]["LINE"], bloques["CARGA2"]["ATTDEF"]), (3, 6))
        igual("espacio modelo", dict(modelo), {
            "LINE DIBUJO": 9, "INSERT NUDO SIMBOLOS": 4, "INSERT COAC111 0": 3, "INSERT COAC110 0": 3,
            "INSERT CARGA1 1": 1, "INSERT CARGA2 2": 1, "TEXT TEXTO": 10, "TEXT 1": 1, "TEXT 2": 1,
            "POINT PUNTOS": 4})
        textos = sorted((e.dxf.layer, e.dxf.text) for e in doc.modelspace().query("TEXT"))
        for t in (("1", "U2 tm/m"), ("2", "P1.5 tm"), ("TEXTO", "8"), ("TEXTO", "5"), ("TEXTO", "")):
            if t not in textos:
                falla(f"falta el texto {t}")
        carga2 = doc.modelspace().query('INSERT[name=="CARGA2"]').first
        igual("Barra de la carga en nudo", carga2.get_attrib_text("Barra"), "-9999")
    elif modo == "deformada":
        igual("líneas", modelo["LINE DIBUJO"], 123)
        if any(n.startswith("CARGA") for n in bloques) or any("CARGA" in k for k in modelo):
            falla("cargas dibujadas en la deformada")
    elif modo == "bloques":
        barras = list(doc.modelspace().query('INSERT[name=="BARRA"]'))
        igual("barras", len(barras), 3)
        igual("clases", sorted(b.get_attrib_text("CLASE") for b in barras), ["PILAR", "PILAR", "VIGA"])
    else:
        falla("modo desconocido " + modo)
    print("ezdxf", ezdxf.__version__, modo, "correcto")


main()
