#!/usr/bin/env python3
"""Kills `voltmere sim` with SIGKILL at random moments of play and checks the store each time.

Usage: kill_test.py VOLTMERE [WORK_DIR]
  KILL_TEST_KILLS  number of kills (default 40; the long run is 200)
  KILL_TEST_SEED   seed of the run (default: drawn and printed; give it to repeat a run)

A player buys wind turbines, plays in small steps, renews turbines, and leaves the game for a
while (pause, clock jump, resume: the offline credit). The last line sent before a kill is one
of these actions, and the kill comes a random few milliseconds after it, so it lands in the
middle of frames, of a save's commit or of a credit. After every kill the store must open and
pass SQLite's integrity check, its layout record must decode, and it must be one whole save:

- "DateString" and "LastSavedUptime" name the same moment of the device clock;
- the economy keys are all there with them;
- "achiv_researchedTech" (set by this test after every action to the play time, in tenths of
  a second, and never touched by the game) names the same moment as the uptime;
- the buildings in the record are exactly those bought before that moment;
- no save of this run: the store is byte for byte the one the run started from.

And at most the last 30 s of play are lost.
"""

import datetime
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

from sim_player import LEAVE_BUILD_MODE, Failure, Game

SAVE_PERIOD = 30.0
# A save's time marks are whole seconds and its steps span a few frames.
MARK_SLACK = 1.2
LOST_SLACK = 1.2
DT = 1 / 60
START_UPTIME = 3600.0
START_LOCAL = datetime.datetime(2026, 1, 1, 12, 0, 0)
MARKER = "achiv_researchedTech"
# What a new player can buy: the wind turbine and the small and medium generators.
KINDS = (0, 0, 13, 14)
TICKS_PER_SECOND = 10_000_000
DATE_TICK_BITS = (1 << 62) - 1


def local_text(uptime):
    return (START_LOCAL + datetime.timedelta(seconds=uptime - START_UPTIME)).strftime("%Y-%m-%dT%H:%M:%S")


def date_text_uptime(text):
    """The uptime that the date text names on this test's device clock (local = uptime + const)."""
    ticks = (int(text) & DATE_TICK_BITS) / TICKS_PER_SECOND
    start = (START_LOCAL - datetime.datetime(1, 1, 1)).total_seconds()
    return ticks - start + START_UPTIME


class Player:
    """Plays one run and keeps what it did: play time, device clock, purchases."""

    def __init__(self, game, rng, play, uptime, buildings):
        self.game, self.rng = game, rng
        self.play = play          # play seconds over all runs
        self.run_start_play = play
        self.uptime = uptime      # the device clock
        self.run_start_uptime = uptime
        self.jumps = []           # (uptime before, seconds) of this run's clock jumps
        self.buildings = buildings  # tile → (type, play time bought)
        self.paused = False
        self.time = 0.0           # the game's own clock of this run
        self.tiles = []

    def start(self):
        answer = self.game.ok({"cmd": "clock", "uptime": self.uptime, "local": local_text(self.uptime)})
        self.expect_device(answer)
        self.advance(1.0)  # the game loads; its first save comes seconds later
        self.close_offline_panel()
        self.mark()
        free = self.game.ok({"cmd": "map"})["free"]
        self.tiles = [tuple(t) for t in free]
        self.game.ok({"cmd": "set", "field": "money", "value": 1e9})

    def close_offline_panel(self):
        """Back after time away, the offline panel takes every touch until it is closed."""
        if self.game.ok({"cmd": "state"}).get("chronoPanelOpen"):
            self.game.ok({"cmd": "press", "id": "StatsManager.AddChronoData"})
            self.frames(30)

    def expect_device(self, answer):
        got = answer["device"]["uptime"]
        if abs(got - self.uptime) > 1e-6:
            raise Failure(f"device uptime {got}, the test counted {self.uptime}")

    def moved(self, answer):
        """Books the frames an answer reports."""
        step = answer["time"] - self.time
        self.time = answer["time"]
        self.play += step
        self.uptime += step

    def mark(self):
        self.game.ok({"cmd": "set", "field": MARKER, "value": round(self.play * 10)})

    def advance(self, seconds):
        self.moved(self.game.ok({"cmd": "advance", "seconds": seconds}))

    def frames(self, n):
        self.moved(self.game.ok({"cmd": "frames", "n": n}))

    # Actions: each is a list of lines; the driver sends all but possibly the last one.
    def act_play(self):
        return [{"cmd": "advance", "seconds": round(self.rng.uniform(0.2, 2.0), 2)}]

    def act_buy(self):
        free = [t for t in self.tiles if t not in self.buildings]
        if not free:
            return self.act_play()
        tile = self.rng.choice(free)
        self.kind = self.rng.choice(KINDS)
        return [{"cmd": "press", "id": "GUI.BuildMode"}, {"cmd": "frames", "n": 70},
                {"cmd": "press", "id": f"BuildGUI.ChooseBuilding.{self.kind}"}, {"cmd": "frames", "n": 10},
                {"cmd": "tap", "tile": list(tile)}, {"cmd": "press", "id": "BuildingSystem.PlaceBuilding"},
                {"cmd": "frames", "n": 40}]

    def act_renew(self):
        if not self.buildings:
            return self.act_play()
        return [{"cmd": "tap", "tile": list(self.rng.choice(sorted(self.buildings)))}]

    def act_leave(self):
        away = self.rng.choice([5, 45, 90, 600, 4000])
        return [{"cmd": "pause"}, {"cmd": "clock", "advance": away}, {"cmd": "resume"}]

    def next_action(self):
        pick = self.rng.random()
        if pick < 0.25:
            return self.act_buy()
        if pick < 0.35:
            return self.act_renew()
        if pick < 0.45:
            return self.act_leave()
        return self.act_play()

    def send(self, cmd):
        """Sends one line of an action and books its effect."""
        answer = self.game.send(cmd)
        kind = cmd["cmd"]
        if kind in ("advance", "frames"):
            self.moved(answer)
        elif kind == "tap":
            self.frames(0)
        elif kind == "clock":
            self.jumps.append((self.uptime, cmd["advance"]))
            self.uptime += cmd["advance"]
            self.expect_device(answer)
        elif kind in ("pause", "resume"):
            self.paused = kind == "pause"
            if kind == "resume":
                self.close_offline_panel()
        if kind == "press" and cmd["id"] == "BuildingSystem.PlaceBuilding" and answer.get("ok"):
            tile = self.last_tap
            self.buildings[tile] = (self.kind, self.play)
        if kind == "tap":
            self.last_tap = tuple(cmd["tile"])
        if not answer.get("ok") and kind == "press":
            # The menu did not open or the tile was taken: leave build mode as a player would.
            for control in LEAVE_BUILD_MODE:
                self.game.send({"cmd": "press", "id": control})
            self.frames(30)
            self.mark()
            return None
        if kind in ("advance", "frames", "tap", "resume"):
            self.mark()
        return answer

    def play_until_kill(self, actions):
        for _ in range(actions):
            for cmd in self.next_action():
                if self.send(cmd) is None:
                    break
        # The last action: some of its lines, then the kill a moment after one was posted.
        lines = self.next_action()
        cut = self.rng.randrange(len(lines))
        for cmd in lines[:cut]:
            if self.send(cmd) is None:
                break
        self.game.post(lines[cut])
        time.sleep(self.rng.uniform(0, 0.004))
        self.game.kill()
        return lines[cut]

    def play_time_at(self, uptime):
        """The play time of this run at a device uptime (jumps hold it still)."""
        span = uptime - self.run_start_uptime
        for at, away in self.jumps:
            span -= min(max(uptime - at, 0), away)
        return self.run_start_play + span


def read_store(data_dir, scratch):
    """The store's entries, read from a copy as the save tool does; checks its integrity."""
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    for name in ("prefs.db", "prefs.db-wal", "prefs.db-journal"):
        if os.path.exists(os.path.join(data_dir, name)):
            shutil.copy(os.path.join(data_dir, name), scratch)
    db = sqlite3.connect(os.path.join(scratch, "prefs.db"))
    try:
        check = db.execute("PRAGMA integrity_check").fetchall()
        if check != [("ok",)]:
            raise Failure(f"integrity check: {check}")
        rows = db.execute("SELECT key, type, value FROM prefs").fetchall()
    except sqlite3.DatabaseError as error:
        raise Failure(f"the store does not open: {error}")
    finally:
        db.close()
    return {key: (kind, value) for key, kind, value in rows}


def decode_record(voltmere, data_dir, entries, scratch):
    shown = subprocess.run([voltmere, "save", "show", "--data-dir", data_dir], capture_output=True, text=True)
    if shown.returncode != 0:
        raise Failure(f"save show failed: {shown.stderr.strip()}")
    path = os.path.join(scratch, "record.txt")
    with open(path, "w") as f:
        f.write(entries["newData"][1])
    decoded = subprocess.run([voltmere, "save", "record", "decode", path], capture_output=True, text=True)
    if decoded.returncode != 0:
        raise Failure(f"the record does not decode: {decoded.stderr.strip()}")
    return json.loads(decoded.stdout)


class Checker:
    def __init__(self, voltmere, data_dir, scratch):
        self.voltmere, self.data_dir, self.scratch = voltmere, data_dir, scratch
        self.run_start_entries = {}
        self.saved_keys = None  # every key of the first whole save
        self.saves_seen = 0
        self.worst_loss = 0.0

    def check(self, player):
        entries = read_store(self.data_dir, self.scratch)
        if not entries:
            if player.run_start_entries_nonempty:
                raise Failure("the store lost its save")
            return []
        for key in ("DateString", "LastSavedUptime", "newData", "Money", MARKER):
            if key not in entries:
                raise Failure(f"a save without \"{key}\": {sorted(entries)}")
        if self.saved_keys is None:
            self.saved_keys = set(entries)
        missing = self.saved_keys - set(entries)
        if missing:
            raise Failure(f"keys missing from the save: {sorted(missing)}")
        record = decode_record(self.voltmere, self.data_dir, entries, self.scratch)

        uptime = float(entries["LastSavedUptime"][1])
        dated = date_text_uptime(entries["DateString"][1])
        if not -MARK_SLACK <= dated - uptime <= MARK_SLACK:
            raise Failure(f"DateString names uptime {dated:.2f}, LastSavedUptime {uptime}: a mixture of saves")

        if uptime < player.run_start_uptime - MARK_SLACK:
            # No save of this run was committed: the store is the one the run found.
            if entries != self.run_start_entries:
                changed = sorted(k for k in set(entries) | set(self.run_start_entries)
                                 if entries.get(k) != self.run_start_entries.get(k))
                raise Failure(f"no save in this run, yet the store changed: {changed[:10]}")
            lost = player.play - player.run_start_play
            saved_play = None
        else:
            self.saves_seen += 1
            low, high = player.play_time_at(uptime), player.play_time_at(uptime + 1)
            marked = entries[MARKER][1] / 10
            # The marker is set after every action, so the save came at most one action later.
            if not (marked - MARK_SLACK <= high and low <= marked + 2.2 + MARK_SLACK):
                raise Failure(f"the economy was saved at play {marked}, the time marks at {low:.2f}–{high:.2f}")
            saved_play = max(low, marked)
            lost = player.play - min(high, marked + 2.2)
            self.check_buildings(record, player, low - MARK_SLACK, high + MARK_SLACK)
        self.worst_loss = max(self.worst_loss, lost)
        if lost > SAVE_PERIOD + LOST_SLACK:
            raise Failure(f"{lost:.1f} s of play lost (saved at {saved_play}, killed at {player.play:.1f})")
        self.run_start_entries = entries
        return record["buildingsSerializable"]

    @staticmethod
    def check_buildings(record, player, low, high):
        saved = {(b["x"], b["y"]): b["buildingType"] for b in record["buildingsSerializable"]}
        for tile, kind in saved.items():
            if tile not in player.buildings or player.buildings[tile][0] != kind:
                raise Failure(f"the record holds a building never bought at {tile}")
            if player.buildings[tile][1] > high:
                raise Failure(f"the record holds the building bought at {tile} after the save's time marks")
        for tile, (kind, bought) in player.buildings.items():
            if bought < low and tile not in saved:
                raise Failure(f"the building bought at {tile} (play {bought:.1f}) is missing from a later save")


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    voltmere = os.path.abspath(sys.argv[1])
    kills = int(os.environ.get("KILL_TEST_KILLS", "40"))
    seed = int(os.environ.get("KILL_TEST_SEED", str(random.SystemRandom().randrange(1 << 31))))
    print(f"kill test: {kills} kills, seed {seed} (KILL_TEST_SEED={seed} repeats the run)", flush=True)
    rng = random.Random(seed)
    work = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="voltmere-kill-")
    data_dir = os.path.join(work, "data")
    shutil.rmtree(data_dir, ignore_errors=True)
    checker = Checker(voltmere, data_dir, os.path.join(work, "copy"))

    play, uptime, buildings = 0.0, START_UPTIME, {}
    kill = 0
    last = None
    try:
        for kill in range(1, kills + 1):
            game = Game(voltmere, data_dir, rng.randrange(1000))
            player = Player(game, rng, play, uptime, buildings)
            player.run_start_entries_nonempty = bool(checker.run_start_entries)
            player.start()
            last = player.play_until_kill(rng.randrange(2, 60))
            saved = checker.check(player)
            # The next run finds what was saved; the device clock goes on, maybe after a while.
            bought = {t: v for t, v in player.buildings.items()}
            buildings = {(b["x"], b["y"]): bought[(b["x"], b["y"])] for b in saved}
            play = player.play
            uptime = player.uptime + 10 + rng.choice([0, 0, 30, 300])
    except Failure as failure:
        print(f"kill test: FAILED after kill {kill} (last line sent: {json.dumps(last)}): {failure}")
        print(f"kill test: repeat with KILL_TEST_SEED={seed} KILL_TEST_KILLS={kills}; store in {data_dir}")
        return 1
    print(f"kill test: {kills} kills, {checker.saves_seen} after a save of the run, "
          f"{len(buildings)} buildings kept, worst loss {checker.worst_loss:.1f} s of play")
    if len(sys.argv) <= 2:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
