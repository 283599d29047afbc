# SPDX-License-Identifier: GPL-3.0-or-later
"""The English and the Russian manual page: groff finds nothing to warn about in either, and both
have the same sections in the same order and name the same variables and values."""

import pathlib
import re
import subprocess

from harness.failures import run_main

# (English heading, Russian heading), in the order the pages give them.
SECTIONS = [
    ("NAME", "ИМЯ"),
    ("SYNOPSIS", "ОБЗОР"),
    ("DESCRIPTION", "ОПИСАНИЕ"),
    ("OPTIONS", "ПАРАМЕТРЫ"),
    ("ENVIRONMENT", "ОКРУЖЕНИЕ"),
    ("EXIT STATUS", "КОД ЗАВЕРШЕНИЯ"),
    ("FILES", "ФАЙЛЫ"),
    ("SEE ALSO", "СМОТРИТЕ ТАКЖЕ"),
]


def groff_complaints(page):
    args = ["groff", "-k", "-Tutf8", "-man", "-ww", "-z", str(page)]
    result = subprocess.run(args, capture_output=True, text=True, timeout=60)
    output = (result.stdout + result.stderr).strip()
    print(f"$ {' '.join(args)}\n{output or '(no output)'}\nexit {result.returncode}")
    return result.returncode != 0 or bool(output)


def headings(text):
    return [line[4:].strip().strip('"') for line in text.splitlines() if line.startswith(".SH ")]


def names(text):
    """The upper-case words of the text and every word set in bold: variables, values, exit
    statuses and other pages."""
    found = set()
    for line in text.splitlines():
        macro, _, rest = line.partition(" ") if line.startswith(".") else ("", "", line)
        if macro in (".B", ".BR"):
            found.update(re.findall(r"\w+", rest.split('"')[0]))
        elif macro:
            continue
        found.update(re.findall(r"\b[A-Z][A-Z0-9_]+\b", rest))
    return found


def main(english_page, russian_page):
    pages = [pathlib.Path(english_page), pathlib.Path(russian_page)]
    failures = [f"groff warns about {page}" for page in pages if groff_complaints(page)]
    english, russian = (page.read_text(encoding="utf-8") for page in pages)
    for got, wanted, page in ((headings(english), [e for e, _ in SECTIONS], pages[0]),
                              (headings(russian), [r for _, r in SECTIONS], pages[1])):
        if got != wanted:
            failures.append(f"{page} has the sections {got}, not {wanted}")
    if names(english) != names(russian):
        failures.append(f"only in English: {sorted(names(english) - names(russian))}, "
                        f"only in Russian: {sorted(names(russian) - names(english))}")
    return failures


if __name__ == "__main__":
    run_main(main)
