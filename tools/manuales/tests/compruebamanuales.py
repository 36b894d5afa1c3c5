"""Checks the manuals the build set as PDF, through poppler's own reader:
the text reads back with its accents, every word lies inside the margins, and
the writer escapes what PDF strings reserve and breaks lines at blanks."""
import pathlib
import re
import subprocess
import sys
import tempfile

generador, carpeta = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
fallos = []


def texto(pdf):
    return subprocess.run(["pdftotext", "-enc", "UTF-8", str(pdf), "-"], check=True,
                          capture_output=True, text=True).stdout


def palabras(pdf):
    """(page width, word xMin, word xMax, word, line's yMin) for every word of the file."""
    html = subprocess.run(["pdftotext", "-bbox", str(pdf), "-"], check=True,
                          capture_output=True, text=True).stdout
    resultado, ancho = [], 0.0
    for linea in html.splitlines():
        if m := re.search(r'<page width="([\d.]+)"', linea):
            ancho = float(m.group(1))
        if m := re.search(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">(.*)</word>', linea):
            resultado.append((ancho, float(m.group(1)), float(m.group(3)), m.group(4), round(float(m.group(2)))))
    return resultado


def margenes(pdf):
    for ancho, x0, x1, p, _ in palabras(pdf):
        if x0 < 63 or x1 > ancho - 63:
            fallos.append(f"{pdf.name}: '{p}' fuera de los márgenes ({x0:.1f}..{x1:.1f} de {ancho:.1f})")


esperados = {
    "Manual_ Lignova 2D _1_2008.pdf": ["Manual de estructuras planas (2D)", "Cálculo › Calcular",
                                       "Modo definición barras", "Página 2 de"],
    "MANUAL_LIGNOVA 3D_2008.pdf": ["Manual de estructuras espaciales (3D)", "¿ Cambiar -y- por -z- ?",
                                   "111111: empotramiento.", "Página 2 de"],
}
for nombre, frases in esperados.items():
    pdf = carpeta / nombre
    if not pdf.is_file():
        fallos.append(f"falta {pdf}")
        continue
    t = " ".join(texto(pdf).split())
    for f in frases:
        if f not in t:
            fallos.append(f"{nombre}: no se lee «{f}»")
    margenes(pdf)

# A small text of our own: reserved characters, a numbered item, a word too long for a line.
with tempfile.TemporaryDirectory() as d:
    fuente, pdf = pathlib.Path(d) / "m.txt", pathlib.Path(d) / "m.pdf"
    # Longer than a line, shorter than the page.
    largo = "x" * 95
    fuente.write_text("# Prueba (1) \\ final\n\n1. Paso uno\n  sigue el paso\n\nUno (dos) tres\\cuatro ñú€ "
                      + " ".join(["palabra"] * 200) + " " + largo + "\n", encoding="utf-8")
    subprocess.run([str(generador), str(fuente), str(pdf)], check=True)
    t = " ".join(texto(pdf).split())
    for f in ["Prueba (1) \\ final", "1. Paso uno sigue el paso", "Uno (dos) tres\\cuatro ñú€", largo]:
        if f not in t:
            fallos.append(f"prueba: no se lee «{f}» en «{t[:200]}»")
    # Two hundred words take several lines, each within the margins; only the word
    # longer than a line may pass the right one.
    todas = palabras(pdf)
    conPalabra = {y for *_, p, y in todas if p == "palabra"}
    comienzos = {round(min(x0 for _, x0, _, _, y in todas if y == linea)) for linea in conPalabra}
    if len(conPalabra) < 4 or comienzos != {64}:
        fallos.append(f"prueba: {len(conPalabra)} líneas, que empiezan en {sorted(comienzos)}")
    for ancho, x0, x1, p, _ in todas:
        if p != largo and x1 > ancho - 63:
            fallos.append(f"prueba: '{p}' pasa el margen derecho ({x1:.1f})")
    # The same text gives the same bytes.
    antes = pdf.read_bytes()
    subprocess.run([str(generador), str(fuente), str(pdf)], check=True)
    if pdf.read_bytes() != antes:
        fallos.append("prueba: el mismo texto no da el mismo fichero")
    # A missing text is an error, and nothing is written.
    r = subprocess.run([str(generador), str(pathlib.Path(d) / "no.txt"), str(pathlib.Path(d) / "no.pdf")],
                       capture_output=True)
    if r.returncode == 0 or (pathlib.Path(d) / "no.pdf").exists():
        fallos.append("prueba: un texto que no existe no da error")

for f in fallos:
    print(f)
sys.exit(1 if fallos else 0)
