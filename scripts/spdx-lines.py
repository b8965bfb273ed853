#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the licence line "SPDX-License-Identifier: GPL-3.0-or-later" at the top of every source
file that lacks it, as the first comment in the file's own comment syntax (after a "#!" line or
an XML declaration, which must stay first). Running it again changes nothing.

    scripts/spdx-lines.py [--check] [ROOT]

--check only lists the files that lack the line and exits with 1 when there are any.
"""

import os
import sys

LICENCE = "SPDX-License-Identifier: GPL-3.0-or-later"

# Comment syntax by file name ending (longest match wins) or by whole file name.
SLASHES = ("// ", "")
HASH = ("# ", "")
MARKUP = ("<!-- ", " -->")
BLOCK = ("/* ", " */")
BY_ENDING = {
    ".c": SLASHES, ".cc": SLASHES, ".cpp": SLASHES, ".h": SLASHES, ".hpp": SLASHES,
    ".h.in": SLASHES, ".js": SLASHES, ".css": BLOCK,
    ".cmake": HASH, ".sh": HASH, ".py": HASH, ".supp": HASH, "desktop.in": HASH,
    ".desktop": HASH,
    ".xml": MARKUP, ".xml.in": MARKUP, ".html": MARKUP, ".svg": MARKUP,
}
BY_NAME = {"CMakeLists.txt": HASH}

# Fixtures are byte for byte what the tests expect, and fuzz seeds are inputs, not sources.
SKIPPED_FOLDERS = ("tests/data", "fuzz/corpus")
# ...but the generators among the fixtures are sources.
SOURCES_IN_SKIPPED = (".py",)


def syntax_of(relative):
    name = os.path.basename(relative)
    if name in BY_NAME:
        return BY_NAME[name]
    for ending in sorted(BY_ENDING, key=len, reverse=True):
        if name.endswith(ending):
            return BY_ENDING[ending]
    return None


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        relative_folder = os.path.relpath(folder, root)
        # Build trees and hidden folders (.git) are not sources.
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith(".") and not (relative_folder == "." and d.startswith("build")))
        for name in sorted(files):
            relative = os.path.normpath(os.path.join(relative_folder, name))
            skipped = any(relative.startswith(f + os.sep) for f in SKIPPED_FOLDERS)
            if skipped and not relative.endswith(SOURCES_IN_SKIPPED):
                continue
            syntax = syntax_of(relative)
            if syntax:
                yield relative, syntax


def comment_line(syntax):
    return (syntax[0] + LICENCE + syntax[1]).encode()


def has_line(data, syntax):
    wanted = comment_line(syntax)
    return any(line.lstrip(b"\xef\xbb\xbf").strip() == wanted for line in data.split(b"\n")[:3])


def with_line(data, syntax):
    line = comment_line(syntax)
    newline = b"\r\n" if b"\r\n" in data[:4096] else b"\n"
    lines = data.split(newline)
    first = lines[0].lstrip(b"\xef\xbb\xbf").lstrip()
    at = 1 if first.startswith(b"#!") or first.startswith(b"<?xml") else 0
    lines.insert(at, line)
    return newline.join(lines)


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    lacking = []
    for relative, syntax in source_files(root):
        path = os.path.join(root, relative)
        with open(path, "rb") as f:
            data = f.read()
        if has_line(data, syntax):
            continue
        lacking.append(relative)
        if not check:
            with open(path, "wb") as f:
                f.write(with_line(data, syntax))
    if check:
        for relative in lacking:
            print(f"no licence line: {relative}")
        return 1 if lacking else 0
    print(f"licence line added to {len(lacking)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
