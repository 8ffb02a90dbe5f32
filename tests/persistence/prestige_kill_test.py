#!/usr/bin/env python3
"""Kills `voltmere sim` with SIGKILL at random moments of a prestige reset, and closes it at each
frame from the mark to the first save; the count must rise exactly once per reset.

Usage: prestige_kill_test.py VOLTMERE [WORK_DIR]
  PRESTIGE_KILL_TEST_RESETS  number of resets, each killed somewhere (default 12)
  KILL_TEST_SEED             seed of the run (default: drawn and printed)

Each round the player researches every technology, saves (a trip to the background), opens the
prestige panel, confirms, and the game is killed at a random moment: before the sequence marks
the reset, between the mark and the restart, during the reset start, or after its first save.
Then, once for each frame from the mark to the reset start's first save, the game is closed
there as a player closes it (`quit`: it goes to the background and the store is written). The
store must then hold either the game before the reset (count unchanged, mark cleared), the
pending reset (the mark set, naming the old count as the one it raises from; the count old or
already raised by a closed start) or the reset game (count raised by one, mark cleared). The next
start must settle it: the count is the old one plus at most one, the mark is cleared, the
multiplier is 4^count, and the research is all there exactly when the count did not rise.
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
# Frames a close may come after the mark and still find the reset start unsaved (a bound).
LATEST_CLOSE_FRAMES = 30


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


def confirm_and_close(game, frames_after_mark):
    """Confirms, runs to the mark and `frames_after_mark` frames more, then closes the game as a
    player does; whether the reset start's first save had come by then."""
    game.ok({"cmd": "press", "id": "PrestidgePanel.Prestidge"})
    game.ok({"cmd": "frames", "n": MARK_FRAMES.start})
    for _ in MARK_FRAMES:
        if int(prefs(game).get("prestidge_load", 0)) == 1:
            break
        game.ok({"cmd": "frames", "n": 1})
    else:
        raise Failure("the sequence set no mark")
    if frames_after_mark:
        game.ok({"cmd": "frames", "n": frames_after_mark})
    saved = int(prefs(game).get("prestidge_load", 1)) == 0
    game.ok({"cmd": "quit"})
    game.proc.wait()
    game.proc.stdin.close()
    game.proc.stdout.close()
    return saved


def settle(voltmere, data_dir, rng, before):
    """The store after the kill, then what the next start makes of it; the count it settles on."""
    store = read_store(data_dir, os.path.join(os.path.dirname(data_dir), "copy"))
    stored = int(store.get("prestidge", ("int", 0))[1])
    marked = int(store.get("prestidge_load", ("int", 0))[1]) == 1
    if stored not in (before, before + 1):
        raise Failure(f"the store holds count {stored}, the reset started from {before}")
    if marked and int(store.get("prestidge_before", ("int", -1))[1]) != before:
        raise Failure(f"the reset's mark does not name the count {before} it raises from")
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
    n, frames, closes = 0, None, None
    try:
        for n in range(1, resets + 1):
            game = start(voltmere, data_dir, rng)
            ask_for_reset(game)
            frames = confirm_and_kill(game, rng)
            settled, marked = settle(voltmere, data_dir, rng, count)
            raised += settled > count
            pending += marked
            count = settled
        print(f"prestige kill test: {resets} resets killed, {raised} took effect ({pending} finished by the "
              f"next start), count {count}")
        saved, closes = False, 0
        while not saved:
            if closes > LATEST_CLOSE_FRAMES:
                raise Failure("no first save came after the reset")
            game = start(voltmere, data_dir, rng)
            ask_for_reset(game)
            saved = confirm_and_close(game, closes)
            settled, _ = settle(voltmere, data_dir, rng, count)
            if settled != count + 1:
                raise Failure(f"count {settled} after the reset from {count}")
            count = settled
            closes += 1
    except Failure as failure:
        where = (f"reset {n} (killed {frames} frames after confirming)" if closes is None
                 else f"the close {closes} frames after the mark")
        print(f"prestige kill test: FAILED at {where}: {failure}")
        print(f"prestige kill test: repeat with KILL_TEST_SEED={seed}; store in {data_dir}")
        return 1
    print(f"prestige kill test: closed at each of the {closes} frames from the mark to the first save, "
          f"each raised the count once, count {count}")
    if len(sys.argv) <= 2:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
