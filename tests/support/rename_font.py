#!/usr/bin/python3
"""Writes a copy of a font file whose family is another: rename_font.py IN OUT FAMILY;
or a collection of fonts: rename_font.py --collection OUT IN...

Tests use it to make a face that no installed family provides, or one that carries the name of
an installed family while its outlines are another's. Only the names change.
"""
import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection


def main():
    if sys.argv[1] == "--collection":
        collection = TTCollection()
        collection.fonts = [TTFont(path) for path in sys.argv[3:]]
        collection.save(sys.argv[2])
        return
    source, target, family = sys.argv[1:4]
    font = TTFont(source)
    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    names.setName(family, 1, 3, 1, 0x409)
    names.setName(style, 2, 3, 1, 0x409)
    names.setName(family + " " + style, 4, 3, 1, 0x409)
    names.setName(family.replace(" ", "") + "-" + style.replace(" ", ""), 6, 3, 1, 0x409)
    font.save(target)


if __name__ == "__main__":
    main()
