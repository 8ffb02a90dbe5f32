#!/usr/bin/env python3
"""Kills `voltmere sim` with SIGKILL at random moments of a prestige reset; the count must rise
exactly once per reset.

Usage: prestige_kill_test.py VOLTMERE [WORK_DIR]
  PRESTIGE_KILL_TEST_RESETS  number of resets, each killed somewhere (default 12)
  KILL_TEST_SEED             seed of the run (default: drawn and printed)

Each round the player researches every technology, saves (a trip to the background), opens the
prestige panel, confirms, and the game is killed at a random moment: before the sequence marks
the reset, between the mark and the restart, during the reset start, or after its first save.
The store must then hold either the game before the reset (count unchanged, the mark set or
not) or the reset game (count raised by one, mark cleared). The next start must settle it: the
count is the old one plus at most one, the mark is cleared, the multiplier is 4^count, and the
research is all there exactly when the count did not rise.
"""

import json
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kill_test import Failure, Game, read_store  # noqa: E402

TECHNOLOGIES = 42
# The sequence's five seconds, the restart and a second of the new game, in frames.
LATEST_KILL_FRAMES = 7 * 60
# Around the mark, the restart and the reset start's first save.
MARK_FRAMES = range(5 * 60 - 8, 5 * 60 + 8)


def prefs(game):
    return {k["key"]: k["value"] for k in game.ok({"cmd": "prefs"})["keys"]}


def close_offline_panel(game):
    if game.ok({"cmd": "state"}).get("chronoPanelOpen"):
        game.ok({"cmd": "press", "id": "StatsManager.AddChronoData"})
        game.ok({"cmd": "frames", "n": 30})


def start(voltmere, data_dir, rng):
    game = Game(voltmere, data_dir, rng.randrange(1000))
    game.ok({"cmd": "frames", "n": 60})
    close_offline_panel(game)
    return game


def ask_for_reset(game):
    for i in range(1, TECHNOLOGIES):
        game.ok({"cmd": "set", "field": "unlockedTech", "index": i, "value": 1})
    # A trip to the background saves the researched game.
    game.ok({"cmd": "pause"})
    game.ok({"cmd": "resume"})
    for control in ("GUI.MorePanel", "GUI.PrestigePanelShow", "PrestidgePanel.AskPrestidge"):
        game.ok({"cmd": "press", "id": control})
        game.ok({"cmd": "frames", "n": 30})


def confirm_and_kill(game, rng):
    """Confirms, lets a random number of frames run, then kills in the middle of a few more."""
    game.ok({"cmd": "press", "id": "PrestidgePanel.Prestidge"})
    frames = rng.choice(MARK_FRAMES) if rng.random() < 0.5 else rng.randrange(LATEST_KILL_FRAMES)
    if frames:
        game.ok({"cmd": "frames", "n": frames})
    game.post({"cmd": "frames", "n": 5})
    time.sleep(rng.uniform(0, 0.004))
    game.kill()
    return frames


def settle(voltmere, data_dir, rng, before):
    """The store after the kill, then what the next start makes of it; the count it settles on."""
    store = read_store(data_dir, os.path.join(os.path.dirname(data_dir), "copy"))
    stored = int(store.get("prestidge", ("int", 0))[1])
    marked = int(store.get("prestidge_load", ("int", 0))[1]) == 1
    if stored not in (before, before + 1):
        raise Failure(f"the store holds count {stored}, the reset started from {before}")
    if marked and stored != before:
        raise Failure(f"the store holds the raised count {stored} with the reset still marked")
    game = start(voltmere, data_dir, rng)
    try:
        keys = prefs(game)
        state = game.ok({"cmd": "state"})
        count = int(keys.get("prestidge", 0))
        expected = before + 1 if marked or stored > before else before
        if count != expected:
            raise Failure(f"count {count} after the start, expected {expected} (stored {stored}, marked {marked})")
        if int(keys.get("prestidge_load", 0)) != 0:
            raise Failure("the start did not clear the reset mark")
        if state["prestidgeMultiplier"] != 4.0 ** count:
            raise Failure(f"multiplier {state['prestidgeMultiplier']} at count {count}")
        researched = sum(state["unlockedTech"])
        if researched != (1 if count > before else TECHNOLOGIES):
            raise Failure(f"{researched} technologies researched at count {count} (from {before})")
        if count > before and state["buildings"]:
            raise Failure("buildings left after the reset")
        # The reset start's first save is taken at once: a kill now must not raise it again.
        game.kill()
        again = int(read_store(data_dir, os.path.join(os.path.dirname(data_dir), "copy"))
                    .get("prestidge", ("int", 0))[1])
        if again != count:
            raise Failure(f"the store holds {again} right after the start settled on {count}")
    except Failure:
        game.kill()
        raise
    return count, marked


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    voltmere = os.path.abspath(sys.argv[1])
    resets = int(os.environ.get("PRESTIGE_KILL_TEST_RESETS", "12"))
    seed = int(os.environ.get("KILL_TEST_SEED", str(random.SystemRandom().randrange(1 << 31))))
    print(f"prestige kill test: {resets} resets, seed {seed} (KILL_TEST_SEED={seed} repeats the run)", flush=True)
    rng = random.Random(seed)
    work = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="voltmere-prestige-kill-")
    data_dir = os.path.join(work, "data")
    shutil.rmtree(data_dir, ignore_errors=True)
    count, raised, pending = 0, 0, 0
    n, frames = 0, None
    try:
        for n in range(1, resets + 1):
            game = start(voltmere, data_dir, rng)
            ask_for_reset(game)
            frames = confirm_and_kill(game, rng)
            settled, marked = settle(voltmere, data_dir, rng, count)
            raised += settled > count
            pending += marked
            count = settled
    except Failure as failure:
        print(f"prestige kill test: FAILED at reset {n} (killed {frames} frames after confirming): {failure}")
        print(f"prestige kill test: repeat with KILL_TEST_SEED={seed}; store in {data_dir}")
        return 1
    print(f"prestige kill test: {resets} resets killed, {raised} took effect ({pending} finished by the next "
          f"start), count {count}")
    if len(sys.argv) <= 2:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
