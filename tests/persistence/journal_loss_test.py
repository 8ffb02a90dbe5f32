#!/usr/bin/env python3
"""A run of `voltmere sim` saves and is killed (SIGKILL); then its journal (prefs.db-wal) is
lost or cut before the next start, as a copy of the file alone, a cleaner or a damaged disk
leaves it. The next start must find the game the file holds (it is folded in after every
save), and say in the message line that the latest saves were lost and where the backups are.
A journal left whole is read and nothing is said.

Usage: journal_loss_test.py VOLTMERE
"""

import os
import shutil
import sqlite3
import sys
import time

from sim_player import Failure, Game, run_test, shown

# What happens to the journal (and its index, prefs.db-shm) before the next start.
CASES = [
    ("whole", lambda data: None, False),
    ("gone", lambda data: os.remove(os.path.join(data, "prefs.db-wal")), True),
    ("gone with its index", lambda data: [os.remove(os.path.join(data, f)) for f in ("prefs.db-wal", "prefs.db-shm")],
     True),
    ("cut", lambda data: os.truncate(os.path.join(data, "prefs.db-wal"), 100), True),
]


def file_alone_holds_record(data, scratch):
    """Whether a copy of prefs.db without its journal holds the layout record."""
    os.makedirs(scratch, exist_ok=True)
    alone = os.path.join(scratch, "alone.db")
    shutil.copy(os.path.join(data, "prefs.db"), alone)
    db = sqlite3.connect(alone)
    try:
        return db.execute("SELECT count(*) FROM prefs WHERE key = 'newData'").fetchone()[0] == 1
    except sqlite3.DatabaseError:
        return False
    finally:
        db.close()


def play(voltmere, work):
    lost = shown("STRING_MESSAGES_SAVES_LOST").format(shown("STRING_PANEL_MORE"), shown("STRING_PANEL_SETTINGS"))
    played = os.path.join(work, "played")
    run = Game(voltmere, played)
    run.start()
    run.buy_turbines(2)
    run.ok({"cmd": "advance", "seconds": 6})  # the first save lands
    tiles = run.tiles()
    for _ in range(500):
        if file_alone_holds_record(played, os.path.join(work, "scratch")):
            break
        time.sleep(0.02)
    else:
        raise Failure("ten seconds after the save, prefs.db alone still holds no game")
    run.kill()
    for name, damage, told in CASES:
        data = os.path.join(work, name.replace(" ", "-"))
        shutil.copytree(played, data)
        damage(data)
        again = Game(voltmere, data)
        again.start()
        again.ok({"cmd": "advance", "seconds": 1})
        if again.tiles() != tiles:
            raise Failure(f"journal {name}: the next start finds {sorted(again.tiles())}, not {sorted(tiles)}")
        said = again.message()
        if (said == lost) != told:
            raise Failure(f"journal {name}: the message line reads {said!r}")
        again.ok({"cmd": "quit"})
        again.ended()
        print(f"journal loss test: journal {name}: the game is back" + (", and the player is told" if told else ""))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    voltmere = os.path.abspath(sys.argv[1])
    return run_test("journal loss test", lambda work: play(voltmere, work))


if __name__ == "__main__":
    sys.exit(main())
