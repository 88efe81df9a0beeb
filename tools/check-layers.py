#!/usr/bin/env python3
"""Checks that the folders of src/ use one another only downwards.

Reads every `#include "..."` of the sources under the given src folder, resolves it (relative to the
including file, then to src/) and fails on an include from a folder into one it may not use, on a folder
that belongs to no layer, and on any circle between folders.

    tools/check-layers.py src            # the real tree
    tools/check-layers.py --self-test    # shows that a wrong include and a circle are caught
"""
import os
import re
import sys
import tempfile

# Each folder and the folders it may include from. Lowest first: the synthesizer's data, the store
# (banks, clipboards, settings file), the link to the synthesizer, the plug-in, the widgets (which know
# neither processor nor store), then the views. The modulation view and the librarian know the processor
# only through the interfaces they declare (ui::PartRows, LibrarianHost); the editor composes the other
# two views and hands them adapters over the processor.
ALLOWED = {
    "synth": set(),
    "store": {"synth"},
    "link": {"synth"},
    "plugin": {"synth", "store", "link"},
    "ui": {"synth"},
    "modview": {"synth", "ui"},
    "librarian": {"synth", "store", "link", "ui"},
    "editor": {"synth", "store", "link", "plugin", "ui", "modview", "librarian"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def folder_of(src, path):
    rel = os.path.relpath(path, src)
    parts = rel.split(os.sep)
    return parts[0] if len(parts) > 1 else ""


def collect_edges(src):
    """(from folder, to folder, including file, include text) for every include between folders."""
    edges, problems = [], []
    for dirpath, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            here = folder_of(src, path)
            if here not in ALLOWED:
                problems.append("%s: folder '%s' belongs to no layer" % (os.path.relpath(path, src), here))
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                target = os.path.normpath(os.path.join(dirpath, included))
                if not os.path.exists(target):
                    target = os.path.normpath(os.path.join(src, included))
                if not os.path.exists(target) or not os.path.abspath(target).startswith(os.path.abspath(src) + os.sep):
                    continue  # a system or JUCE header
                there = folder_of(src, target)
                if there != here:
                    edges.append((here, there, os.path.relpath(path, src), included))
    return edges, problems


def find_circle(graph):
    """A list of folders forming a circle, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        trail.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return trail[trail.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, trail)
                if found:
                    return found
        trail.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def check(src):
    edges, problems = collect_edges(src)
    graph = {}
    for here, there, path, included in edges:
        graph.setdefault(here, set()).add(there)
        if there not in ALLOWED.get(here, set()):
            problems.append('%s: "%s" reaches from %s/ into %s/' % (path, included, here, there))
    circle = find_circle(graph)
    if circle:
        problems.append("circle between folders: " + " -> ".join(circle))
    return problems


def self_test():
    """A tiny tree that is right, then one wrong include, then a circle: only the right one passes."""
    def tree(files):
        root = tempfile.mkdtemp(prefix="korvid-layers-")
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        return root

    good = {
        "synth/Program.h": "#pragma once\n#include <vector>\n",
        "store/Library.h": '#pragma once\n#include "../synth/Program.h"\n',
        "plugin/Processor.h": '#pragma once\n#include "../store/Library.h"\n#include "link/Sender.h"\n',
        "link/Sender.h": "#pragma once\n",
        "editor/Editor.cpp": '#include "../plugin/Processor.h"\n',
    }
    failures = []
    if check(tree(good)):
        failures.append("a right tree was refused: %s" % check(tree(good)))

    upward = dict(good)
    upward["store/Library.h"] += '#include "../editor/Editor.cpp"\n'
    found = check(tree(upward))
    if not any("reaches from store/ into editor/" in p for p in found):
        failures.append("an include from store/ into editor/ passed: %s" % found)

    circle = dict(good)
    circle["synth/Program.h"] += '#include "../store/Library.h"\n'
    found = check(tree(circle))
    if not any(p.startswith("circle between folders") for p in found):
        failures.append("a circle between synth/ and store/ passed: %s" % found)

    stray = dict(good)
    stray["misc/Helper.h"] = "#pragma once\n"
    if not any("belongs to no layer" in p for p in check(tree(stray))):
        failures.append("a folder outside every layer passed")

    for f in failures:
        print("FAIL: " + f)
    print("self-test: %s" % ("failed" if failures else "a wrong include, a circle and a stray folder are caught"))
    return 1 if failures else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    problems = check(os.path.abspath(argv[1]))
    for p in problems:
        print(p)
    if not problems:
        print("layers: every include of %s goes downwards" % argv[1])
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
