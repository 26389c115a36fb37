#!/usr/bin/env python3
"""scripts/check-layers against planted trees and the real one.

Usage: check_layers_test.py SOURCE_DIR
"""
import pathlib
import subprocess
import sys
import tempfile

source = pathlib.Path(sys.argv[1])
script = source / "scripts" / "check-layers"

# (file, include, whether the edge is allowed)
CASES = [
    ("platform/engine/World.cpp", "framework/Runtime/Main.h", False),
    ("platform/engine/World.h", "app/Options.h", False),
    ("framework/Runtime/Main.cpp", "modules/Save/cSaveDataManager.h", False),
    ("framework/Helpers/Crc32.cpp", "game/ExecutionOrder.h", False),
    ("framework/Helpers/Base64.h", "haptics/Trembrel.h", False),
    ("modules/Save/cSaveDataComponent_Player.cpp", "game/Managers/cGameManager.h", False),
    ("haptics/Trembrel.cpp", "game/Managers/cGameManager.h", False),
    ("localisation/ScriptLocalization.h", "game/UI/cTapToPlay.h", False),
    ("game/Managers/cGameManager.cpp", "app/HeadlessRun.h", False),
    ("platform/engine/World.cpp", "platform/engine/Log.h", True),
    ("framework/Runtime/Main.cpp", "platform/engine/Ref.h", True),
    ("modules/Audio/cAudioManager.cpp", "framework/Runtime/Main.h", True),
    ("modules/Audio/cAudioManager.cpp", "haptics/Trembrel.h", True),
    ("localisation/ScriptLocalization.cpp", "modules/UI/cPage.h", True),
    ("game/Managers/cGameManager.cpp", "modules/Save/cSaveDataManager.h", True),
    ("app/main.cpp", "game/Scenes/GameScenes.h", True),
    ("tests/game/GameTest.cpp", "app/HeadlessRun.h", True),
    ("bench/dense_run_bench.cpp", "game/Managers/cGameManager.h", True),
    ("framework/Helpers/Base64.cpp", "nlohmann_like.h", True),
]

failures = []


def run(root):
    result = subprocess.run([sys.executable, str(script), str(root)], capture_output=True, text=True)
    return result.returncode, result.stdout


def plant(root, file, lines):
    path = root / file
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines) + "\n")


# Each edge alone, on line 3 behind an allowed include and a system one.
for file, include, allowed in CASES:
    with tempfile.TemporaryDirectory() as temp:
        root = pathlib.Path(temp)
        plant(root, file, ['#include "platform/engine/Log.h"', "#include <string>", f'#include "{include}"'])
        code, out = run(root)
        named = f"{file}:3:" in out and include in out
        if allowed and code != 0:
            failures.append(f"{file} -> {include}: refused an allowed edge: {out}")
        if not allowed and (code == 0 or not named):
            failures.append(f"{file} -> {include}: upward edge not reported with file and line: {out}")

# Commented-out includes and ones in other files' text are not edges; every upward one is listed.
with tempfile.TemporaryDirectory() as temp:
    root = pathlib.Path(temp)
    plant(root, "framework/Runtime/Main.h", ['// #include "game/Managers/cGameManager.h"', "#pragma once"])
    plant(root, "framework/Runtime/Notes.txt", ['#include "game/Managers/cGameManager.h"'])
    code, out = run(root)
    if code != 0:
        failures.append(f"a comment or a non-source file counted as an include: {out}")
    plant(root, "modules/A.cpp", ['#include "game/A.h"'])
    plant(root, "platform/B.h", ["#pragma once", ' #  include "modules/B.h"'])
    code, out = run(root)
    if code == 0 or "modules/A.cpp:1:" not in out or "platform/B.h:2:" not in out:
        failures.append(f"not every upward include was listed: {out}")

code, out = run(source)
if code != 0:
    failures.append(f"the real tree has upward includes:\n{out}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
