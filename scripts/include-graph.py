#!/usr/bin/env python3
"""Prints which folders of src/ include which: one line a folder, each folder
it includes followed by the number of includes, e.g.

    board: bubble 10, leveldata 22, level 9, platform 22

The build keeps the folders one way (src/CMakeLists.txt); this shows the
shape, for a review or before moving code between folders.

    scripts/include-graph.py [SRC]     (default: src/ beside this script)
"""
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s*[<"]([^/">]+)/[^">]+[">]')


def graph(src: pathlib.Path):
    folders = {p.name for p in src.iterdir() if p.is_dir()}
    edges = collections.defaultdict(collections.Counter)
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".hpp", ".cpp", ".in") or not path.is_file():
            continue
        owner = path.relative_to(src).parts[0]
        for line in path.read_text(errors="replace").splitlines():
            match = INCLUDE.match(line)
            if match and match.group(1) in folders and match.group(1) != owner:
                edges[owner][match.group(1)] += 1
    return folders, edges


def main() -> int:
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src"
    if not src.is_dir():
        print(f"include-graph: {src} is not a folder", file=sys.stderr)
        return 2
    folders, edges = graph(src)
    for folder in sorted(folders):
        parts = ", ".join(f"{other} {count}" for other, count in sorted(edges[folder].items()))
        print(f"{folder}: {parts or '(nothing)'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
