#!/usr/bin/env python3
"""Writes the table of OemA1252 (Propiedades.cpp): each byte 0x80-0xFF of code
page 850 as the code page 1252 byte of the same letter. Letters that 1252 lacks
(box drawing, shades) become the nearest plain sign: '|' '-' '+' '#'; '?' else."""
import unicodedata


def byte1252(b):
    ch = bytes([b]).decode('cp850')
    try:
        return ch.encode('cp1252')[0]
    except UnicodeEncodeError:
        name = unicodedata.name(ch, '')
        if name.startswith('BOX DRAWINGS'):
            v, h = 'VERTICAL' in name, 'HORIZONTAL' in name
            return ord('|' if v and not h else '-' if h and not v else '+')
        if 'SHADE' in name or 'BLOCK' in name:
            return ord('#')
        return ord('?')


fila = []
for b in range(0x80, 0x100):
    fila.append('0x%02X' % byte1252(b))
for i in range(0, 128, 8):
    print('    ' + ', '.join(fila[i:i + 8]) + ',')
