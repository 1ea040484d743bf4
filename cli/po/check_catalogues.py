#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the command line's compiled catalogues against its sources.

Usage: check_catalogues.py SOURCE_DIR[:SOURCE_DIR...] CATALOGUE_DIR LANGUAGE...

Collects every text marked with _() or N_() in the C++ files below each
SOURCE_DIR (their tests aside), as the build's template does, and fails when a catalogue lacks a
text or its translation, holds a text that the sources no longer have, or
translates a text with other places for its arguments ({0}, {1}, ...) than
it has, or with a brace that is no such place (fmt would refuse the text).
"""
import gettext
import pathlib
import re
import subprocess
import sys
import tempfile


def catalogue(mo_path):
    with open(mo_path, "rb") as mo:
        return {k: v for k, v in gettext.GNUTranslations(mo)._catalog.items() if k != ""}


def texts_in_sources(source_dirs, work):
    sources = []
    for root in map(pathlib.Path, source_dirs.split(":")):
        sources += sorted(str(p) for p in root.rglob("*")
                          if p.suffix in (".cpp", ".h") and p.relative_to(root).parts[0] != "tests")
    pot, mo = work / "all.pot", work / "all.mo"
    subprocess.run(["xgettext", "--language=C++", "--from-code=UTF-8", "--keyword=_",
                    "--keyword=N_", "--output=" + str(pot)] + sources, check=True)
    pot.write_text(pot.read_text().replace("charset=CHARSET", "charset=UTF-8"))
    english = subprocess.run(["msgen", str(pot)], check=True, capture_output=True).stdout
    subprocess.run(["msgfmt", "--output-file=" + str(mo), "-"], input=english, check=True)
    return set(catalogue(mo))


def placeholders(text):
    return sorted(re.findall(r"\{[0-9]+\}", text))


def stray_braces(text):
    """Braces that are neither a place nor doubled, as fmt reads them."""
    rest = re.sub(r"\{\{|\}\}|\{[0-9]+\}", "", text)
    return rest.count("{") + rest.count("}")


def main():
    source_dir, catalogue_dir, languages = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
    with tempfile.TemporaryDirectory() as work:
        wanted = texts_in_sources(source_dir, pathlib.Path(work))
    faults = []
    for language in languages:
        translated = catalogue(catalogue_dir / language / "LC_MESSAGES" / "morvane-table.mo")
        for text in sorted(wanted - translated.keys()):
            faults.append(f"{language}: no translation of {text!r}")
        for text in sorted(translated.keys() - wanted):
            faults.append(f"{language}: a text that the sources no longer have: {text!r}")
        for text in sorted(wanted & translated.keys()):
            if not translated[text]:
                faults.append(f"{language}: an empty translation of {text!r}")
            elif placeholders(translated[text]) != placeholders(text):
                faults.append(f"{language}: other places in the translation of {text!r}")
            elif stray_braces(translated[text]) or stray_braces(text):
                faults.append(f"{language}: a stray brace in {text!r} or its translation")
    print("\n".join(faults) if faults else f"{len(wanted)} texts, each translated")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
