#!/usr/bin/env python3
"""The include check finds planted faults, and passes the tree as it is.

    include_rules_test.py ROOT
"""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import include_rules  # noqa: E402


def plant(root, files):
    for rel, text in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        plant(root, {
            "engine/core/world.h": '#include "engine/physics/physics_world.h"\n',
            "engine/scene/content.cpp": '#include "game/field/ball.h"\n',
            "platform/ads/ad.cpp": '#include <SDL2/SDL.h>\n',
            "tools/solver/run.cpp": '#include "render/window.h"\n',
            "game/README.md": "Floors: vocabulary -> field -> levels\n",
            "game/field/ball.cpp": '#include "game/levels/game_manager.h"\n'
                                   '#include "game/vocabulary/names.h"\n',
            "engine/physics/ok.cpp": '#include "engine/core/world.h"\n#include <box2d/box2d.h>\n',
        })
        faults = include_rules.check(root)
        expected = ["engine/core/world.h:1", "engine/scene/content.cpp:1",
                    "platform/ads/ad.cpp:1", "tools/solver/run.cpp:1", "game/field/ball.cpp:1"]
        for where in expected:
            if not any(f.startswith(where + ":") for f in faults):
                failures.append(f"planted fault at {where} was not found")
        if len(faults) != len(expected):
            failures.append("unexpected findings: " + "; ".join(faults))
    tree = include_rules.check(pathlib.Path(sys.argv[1]))
    failures += ["the tree: " + f for f in tree]
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
