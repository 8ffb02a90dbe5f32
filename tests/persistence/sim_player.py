"""A player of `voltmere sim` for the store's tests: one run of the sim on a data folder,
played through its line protocol in English, with the steps the tests share, and the frame
of a test run in a scratch folder."""

import json
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTS = json.load(open(os.path.join(HERE, "..", "..", "assets", "lang", "en.json"), encoding="utf-8"))
# Whichever of these is shown takes a player out of build mode.
LEAVE_BUILD_MODE = ("BuildingSystem.CancelBuilding", "GUI.exitBuildModeButton", "GUI.buildingsList_Panel.Close")


class Failure(Exception):
    pass


def shown(key):
    """A message as the game shows it: the English text, upper-cased."""
    return TEXTS[key].upper()


class Game:
    running = []  # every run started, so a test that fails midway can end them

    def __init__(self, voltmere, data_dir, seed=0):
        Game.running.append(self)
        self.proc = subprocess.Popen([voltmere, "sim", "--data-dir", data_dir, "--seed", str(seed), "--language", "en"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True, bufsize=1)

    def send(self, cmd):
        self.post(cmd)
        line = self.proc.stdout.readline()
        if not line:
            raise Failure(f"the game ended on {cmd}")
        return json.loads(line)

    def post(self, cmd):
        """A line sent without waiting for its answer."""
        self.proc.stdin.write(json.dumps(cmd) + "\n")
        self.proc.stdin.flush()

    def ok(self, cmd):
        answer = self.send(cmd)
        if not answer.get("ok"):
            raise Failure(f"{cmd} answered {answer}")
        return answer

    def state(self):
        return self.ok({"cmd": "state"})

    def message(self):
        return self.state()["message"]["text"]

    def marked(self):
        return self.ok({"cmd": "text", "id": "SaveWarning.warningText"})["visible"]

    def advance_until(self, what, test, seconds):
        for _ in range(int(seconds * 4)):
            self.ok({"cmd": "advance", "seconds": 0.25})
            if test():
                return
        raise Failure(f"{what}: not seen within {seconds} s")

    def start(self):
        self.ok({"cmd": "advance", "seconds": 1})
        if self.state().get("chronoPanelOpen"):
            self.ok({"cmd": "press", "id": "StatsManager.AddChronoData"})
            self.ok({"cmd": "frames", "n": 30})

    def buy_turbines(self, count):
        """Wind turbines on free tiles, bought as a player does; the tiles bought."""
        self.ok({"cmd": "set", "field": "money", "value": 1e9})
        before = {(b["x"], b["y"]) for b in self.state()["buildings"]}
        for tile in self.ok({"cmd": "map"})["free"]:
            if len({(b["x"], b["y"]) for b in self.state()["buildings"]} - before) == count:
                break
            for cmd in ({"cmd": "press", "id": "GUI.BuildMode"}, {"cmd": "frames", "n": 70},
                        {"cmd": "press", "id": "BuildGUI.ChooseBuilding.0"}, {"cmd": "frames", "n": 10},
                        {"cmd": "tap", "tile": tile}, {"cmd": "press", "id": "BuildingSystem.PlaceBuilding"},
                        {"cmd": "frames", "n": 40}):
                self.send(cmd)  # a tile off the screen is refused; the next one is tried
            for exit_id in LEAVE_BUILD_MODE:
                self.send({"cmd": "press", "id": exit_id})
        bought = {(b["x"], b["y"]) for b in self.state()["buildings"]} - before
        if len(bought) != count:
            raise Failure(f"bought {len(bought)} turbines, not {count}")
        return bought

    def back(self):
        return self.ok({"cmd": "key", "key": "back"})["quit"]

    def leave_refused_once(self):
        """Back twice does not leave while saves fail: the message line says why."""
        if self.back() or self.back():
            raise Failure("the game left while its saves failed, without a word")
        if self.message() != shown("STRING_MESSAGES_LEAVE_UNSAVED"):
            raise Failure(f"leaving while saves fail: the message line reads {self.message()!r}")

    def ended(self):
        self.proc.stdin.close()
        code = self.proc.wait(timeout=60)
        self.proc.stdout.close()
        if code != 0:
            raise Failure(f"the sim ended with exit code {code}")

    def kill(self):
        """SIGKILL, as a crash or a power cut ends a run: nothing is closed."""
        self.proc.kill()
        self.proc.wait()
        self.proc.stdin.close()
        self.proc.stdout.close()

    @classmethod
    def end_all(cls):
        """Ends the runs a failing test left going."""
        for game in cls.running:
            if game.proc.poll() is None:
                game.proc.kill()
                game.proc.wait()

    def tiles(self):
        return {(b["x"], b["y"]) for b in self.state()["buildings"]}


def run_test(title, body):
    """Runs body(work) in a scratch folder and says how it went; the exit code (body may give
    one of its own, as a skipped test does)."""
    work = tempfile.mkdtemp(prefix="voltmere-" + title.replace(" ", "-") + "-")
    try:
        code = body(work)
    except Failure as failure:
        print(f"{title}: FAILED: {failure}")
        return 1
    finally:
        Game.end_all()
        shutil.rmtree(work, ignore_errors=True)
    if code is None:
        print(f"{title}: passed")
    return code or 0
