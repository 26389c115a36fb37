"""Reads the player's summaries with a scene dump (--dump-scene, --shot): the objects with their paths
and whether they show, a box by the end of its path, and where a tap lands on it."""
import json
import sys


def load(path):
    """The summary: the last line of the file."""
    return json.loads(open(path).read().strip().splitlines()[-1])


def nodes(summary, scene="Main"):
    """(path, node, shown) for every object of the scene; shown when it and all above it are active."""
    def walk(node, path, shown):
        path, shown = path + "/" + node["name"], shown and node["active"]
        yield path, node, shown
        for child in node["children"]:
            yield from walk(child, path, shown)
    for s in summary["scene"]:
        if s["scene"] == scene:
            for root in s["objects"]:
                yield from walk(root, scene, True)


def find(summary, suffix, scene="Main"):
    """The one shown object whose path ends in suffix."""
    found = [n for path, n, shown in nodes(summary, scene) if shown and path.endswith(suffix)]
    assert len(found) == 1, "%d shown objects end in %s" % (len(found), suffix)
    return found[0]


def tap(summary, suffix):
    """The middle of the shown object's box, as --input's "x y"."""
    left, bottom, right, top = find(summary, suffix)["box"]
    return "%.4f %.4f" % ((left + right) / 2, (bottom + top) / 2)


if __name__ == "__main__":
    # scene_dump.py SUMMARY SUFFIX: prints where a tap lands on that object.
    print(tap(load(sys.argv[1]), sys.argv[2]))
