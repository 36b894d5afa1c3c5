#!/usr/bin/env python3
"""Every GoogleTest program of a build run once as a single process.

ctest runs each test in a process of its own; here each program runs all its
tests in one process, in the environment and folder that its ctest entries
give every test (the entries' ENVIRONMENT and ENVIRONMENT_MODIFICATION, their
working folder) and in a temporary folder of its own, shuffled and twice over
(`--gtest_shuffle --gtest_repeat=2`) with a seed drawn afresh for every run
and printed, so that runs try different orders over time. A test
that leaves state behind for the next one (a global table, a pending answer,
a stored setting, a fixed folder name) or needs another to run first fails
here although each test passes alone. The same seed repeats a failing order:

    .ci/un_proceso.py <carpeta de compilación> [procesos a la vez] [semilla]
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import random
import tempfile
import time

# One program may run for long (the end-to-end ones run the real engine).
LIMITE_SEGUNDOS = 1800


def entorno_de(propiedades, base):
    """The environment of one ctest entry, over `base`."""
    entorno = dict(base)
    for variable in propiedades.get("ENVIRONMENT", []):
        nombre, _, valor = variable.partition("=")
        entorno[nombre] = valor
    for cambio in propiedades.get("ENVIRONMENT_MODIFICATION", []):
        nombre, _, resto = cambio.partition("=")
        operacion, _, valor = resto.partition(":")
        if operacion in ("set",):
            entorno[nombre] = valor
        elif operacion in ("unset",):
            entorno.pop(nombre, None)
        elif operacion == "reset":
            if nombre in base:
                entorno[nombre] = base[nombre]
            else:
                entorno.pop(nombre, None)
        elif operacion == "string_append":
            entorno[nombre] = entorno.get(nombre, "") + valor
        elif operacion == "string_prepend":
            entorno[nombre] = valor + entorno.get(nombre, "")
        else:
            raise SystemExit(f"un_proceso: ENVIRONMENT_MODIFICATION «{cambio}» no está contemplada")
    return entorno


def programas(carpeta):
    """The GoogleTest programs of the build's ctest entries: path, environment, folder."""
    salida = subprocess.run(["ctest", "--show-only=json-v1"], cwd=carpeta, check=True,
                            capture_output=True, text=True).stdout
    vistos = {}
    for prueba in json.loads(salida).get("tests", []):
        orden = prueba.get("command") or []
        # The entries of gtest_discover_tests: the program, then the test's filter.
        if len(orden) < 2 or not orden[1].startswith("--gtest_filter="):
            continue
        propiedades = {p["name"]: p["value"] for p in prueba.get("properties", [])}
        if propiedades.get("DISABLED") or orden[0] in vistos:
            continue
        vistos[orden[0]] = (entorno_de(propiedades, os.environ),
                            propiedades.get("WORKING_DIRECTORY", carpeta))
    return vistos


def ejecuta(programa, entorno, carpeta, semilla):
    with tempfile.TemporaryDirectory(prefix="un_proceso_") as temporal:
        # Reachable by other users, as /tmp is: the tests that run a program as
        # an unprivileged user hand it a folder below this one.
        os.chmod(temporal, 0o711)
        entorno = dict(entorno, TMPDIR=temporal)
        inicio = time.monotonic()
        try:
            orden = [programa, "--gtest_brief=1", "--gtest_shuffle", "--gtest_repeat=2",
                     f"--gtest_random_seed={semilla}"]
            r = subprocess.run(orden, cwd=carpeta, env=entorno,
                               stdin=subprocess.DEVNULL, capture_output=True, text=True,
                               errors="replace", timeout=LIMITE_SEGUNDOS)
            estado, texto = r.returncode, r.stdout + r.stderr
        except subprocess.TimeoutExpired as x:
            estado = "tiempo agotado"
            texto = (x.stdout or b"").decode(errors="replace") if isinstance(x.stdout, bytes) else (x.stdout or "")
        return programa, estado, texto, time.monotonic() - inicio


def main():
    if len(sys.argv) not in (2, 3, 4):
        raise SystemExit(__doc__)
    carpeta = os.path.abspath(sys.argv[1])
    a_la_vez = int(sys.argv[2]) if len(sys.argv) >= 3 else 4
    # A new order on every run (GoogleTest takes seeds 1..99999); the printed
    # seed, given as the third argument, repeats a failing one.
    semilla = int(sys.argv[3]) if len(sys.argv) == 4 else random.SystemRandom().randint(1, 99999)
    print(f"Orden al azar con semilla {semilla} (repetir: .ci/un_proceso.py {sys.argv[1]} {a_la_vez} {semilla})", flush=True)
    lista = programas(carpeta)
    if not lista:
        raise SystemExit("un_proceso: ctest no tiene pruebas de GoogleTest en " + carpeta)
    fallidos = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a_la_vez) as grupo:
        trabajos = [grupo.submit(ejecuta, p, e, c, semilla) for p, (e, c) in sorted(lista.items())]
        for t in concurrent.futures.as_completed(trabajos):
            programa, estado, texto, segundos = t.result()
            nombre = os.path.basename(programa)
            if estado == 0:
                print(f"  bien  {nombre} ({segundos:.0f} s)", flush=True)
            else:
                fallidos.append(nombre)
                print(f"  MAL   {nombre} (estado {estado}, {segundos:.0f} s)", flush=True)
                print("\n".join(texto.splitlines()[-60:]), flush=True)
    print(f"Programas de pruebas en un solo proceso: {len(lista) - len(fallidos)} bien, {len(fallidos)} con fallos")
    if fallidos:
        print("Con fallos en un solo proceso: " + " ".join(sorted(fallidos)))
        sys.exit(1)


if __name__ == "__main__":
    main()
