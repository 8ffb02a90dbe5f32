#!/usr/bin/env python3
"""Plays `voltmere sim` on a small disk of its own that fills up while the game runs, and
checks what the player meets and what the store keeps. The disk is a tmpfs this test mounts
(it needs root); without one it is skipped, with exit code 77.

1. A first run plays and leaves: a saved game.
2. A second run: the disk fills, the player buys turbines, the save fails. The message line
   says so and the warning mark shows; the store on the disk still holds the first run's game,
   whole; back, back does not leave but says why. The disk is freed: the game saves again by
   itself, the mark goes and the message line says so; back, back leaves.
3. A third run finds every turbine of the second. The disk fills before its first save; back,
   back is refused with the message, one more back leaves anyway.
4. A fourth run, on a freed disk, finds the second run's game, and no word of lost saves.

Usage: full_disk_test.py VOLTMERE
"""

import errno
import json
import os
import shutil
import sqlite3
import subprocess
import sys

from sim_player import Failure, Game, run_test, shown

SKIPPED = 77
DISK = "2m"


class Disk:
    def __init__(self, work):
        self.path = os.path.join(work, "disk")
        self.filler = os.path.join(self.path, "filler")
        os.makedirs(self.path)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={DISK}", "tmpfs", self.path],
                                 capture_output=True, text=True)
        self.mounted = mounted.returncode == 0
        self.why = mounted.stderr.strip()

    def fill(self):
        with open(self.filler, "ab", buffering=0) as f:
            try:
                while True:
                    f.write(b"\0" * 4096)
            except OSError as error:
                if error.errno != errno.ENOSPC:
                    raise

    def free(self):
        os.remove(self.filler)

    def unmount(self):
        if self.mounted:
            subprocess.run(["umount", self.path], check=False)


def stored_buildings(voltmere, data_dir, scratch):
    """The tiles of the saved record, read from a copy of the store; checks its integrity."""
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    for name in ("prefs.db", "prefs.db-wal"):
        if os.path.exists(os.path.join(data_dir, name)):
            shutil.copy(os.path.join(data_dir, name), scratch)
    db = sqlite3.connect(os.path.join(scratch, "prefs.db"))
    try:
        if db.execute("PRAGMA integrity_check").fetchall() != [("ok",)]:
            raise Failure("the store fails its integrity check")
        record = db.execute("SELECT value FROM prefs WHERE key = 'newData'").fetchone()
    finally:
        db.close()
    if not record:
        raise Failure("the store holds no layout record")
    path = os.path.join(scratch, "record.txt")
    with open(path, "w") as f:
        f.write(record[0])
    decoded = subprocess.run([voltmere, "save", "record", "decode", path], capture_output=True, text=True)
    if decoded.returncode != 0:
        raise Failure(f"the stored record does not decode: {decoded.stderr.strip()}")
    return {(b["x"], b["y"]) for b in json.loads(decoded.stdout)["buildingsSerializable"]}


def play(voltmere, disk, scratch):
    data = os.path.join(disk.path, "data")

    first = Game(voltmere, data)
    first.start()
    first.buy_turbines(2)
    first.ok({"cmd": "advance", "seconds": 6})
    first_game = first.tiles()
    first.ok({"cmd": "quit"})
    first.ended()
    print(f"full disk test: a first run saved {len(first_game)} turbines")

    second = Game(voltmere, data)
    second.start()
    if second.tiles() != first_game:
        raise Failure("the second run does not find the first run's turbines")
    disk.fill()
    bought = second.buy_turbines(3)
    second.advance_until("the warning mark after a failed save", second.marked, 8)
    if second.message() != shown("STRING_MESSAGES_SAVE_FAILED"):
        raise Failure(f"a failed save: the message line reads {second.message()!r}")
    if stored_buildings(voltmere, data, scratch) != first_game:
        raise Failure("while the disk is full the store no longer holds the last good save")
    print("full disk test: the save failed; the message line and the mark say so; the last save is whole")
    second.leave_refused_once()
    disk.free()
    second.advance_until("the mark gone once a save lands", lambda: not second.marked(), 12)
    if second.message() != shown("STRING_MESSAGES_SAVED_AGAIN"):
        raise Failure(f"saved again: the message line reads {second.message()!r}")
    if stored_buildings(voltmere, data, scratch) != first_game | bought:
        raise Failure("the save that landed after the disk was freed lacks turbines")
    print("full disk test: leaving was refused once; freed, the game saved again by itself")
    second_game = second.tiles()
    if second.back() or not second.back():
        raise Failure("back, back does not leave once saves land again")
    second.ended()

    third = Game(voltmere, data)
    third.start()
    if third.tiles() != second_game:
        raise Failure("the third run does not find the turbines bought while the disk was full")
    disk.fill()
    third.buy_turbines(1)
    third.advance_until("the warning mark", third.marked, 8)
    third.leave_refused_once()
    if not third.back():
        raise Failure("leaving once more while saves fail does not leave")
    third.ended()
    disk.free()
    print("full disk test: a third run found them; with the disk full again, the third back left")

    fourth = Game(voltmere, data)
    fourth.start()
    fourth.ok({"cmd": "advance", "seconds": 1.5})
    if fourth.tiles() != second_game:
        raise Failure("the fourth run does not find the last game that was saved")
    if fourth.message().startswith(shown("STRING_MESSAGES_SAVES_LOST").split("{0}")[0]):
        raise Failure(f"the fourth run speaks of lost saves: {fourth.message()!r}")
    fourth.ok({"cmd": "quit"})
    fourth.ended()
    print("full disk test: a fourth run found the last saved game")


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    voltmere = os.path.abspath(sys.argv[1])

    def body(work):
        disk = Disk(work)
        if not disk.mounted:
            print(f"full disk test: SKIPPED: cannot mount a tmpfs of {DISK} ({disk.why or 'mount failed'}); it needs root")
            return SKIPPED
        try:
            play(voltmere, disk, os.path.join(work, "copy"))
        finally:
            Game.end_all()
            disk.unmount()
        return None

    return run_test("full disk test", body)


if __name__ == "__main__":
    sys.exit(main())
