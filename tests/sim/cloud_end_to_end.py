#!/usr/bin/env python3
"""Two devices share one game through a real `voltmere server` on loopback.

Each device is a `voltmere sim` with a data folder of its own, both running at once. A links,
plays, and B takes A's game exactly; B plays and A takes it; both play while the server is
down (A shows the back-off mark, then syncs once it is back), and the conflict keeps both games
(the one not chosen is a backup); a device unlinked elsewhere is told so and stops; unlinking
ends the device's token on the server.

    cloud_end_to_end.py VOLTMERE [--postgres]

--postgres: the server runs on the PostgreSQL in $VOLTMERE_TEST_POSTGRES (tests/server/with_postgres.sh).
"""
import base64
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request


class Server:
    def __init__(self, binary, db, port=0):
        self.proc = subprocess.Popen([binary, "server", "--listen", f"127.0.0.1:{port}", "--db", db],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        first = self.proc.stdout.readline().strip()
        if not first.startswith("listening on http://"):
            raise SystemExit(f"the server did not start: {first!r}")
        self.url = first[len("listening on "):]
        self.port = int(self.url.rsplit(":", 1)[1])

    def stop(self):
        self.proc.kill()
        self.proc.wait()

    def call(self, method, path, token):
        request = urllib.request.Request(self.url + path, method=method, headers={"Authorization": "Bearer " + token})
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return answer.status
        except urllib.error.HTTPError as e:
            return e.code


class Device:
    def __init__(self, binary, name, folder):
        self.name = name
        self.folder = folder
        self.log = open(folder / "sim.log", "w")
        self.proc = subprocess.Popen([binary, "sim", "--data-dir", str(folder)], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=self.log, text=True)
        self.ok({"cmd": "advance", "seconds": 1})

    def send(self, command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        return json.loads(self.proc.stdout.readline())

    def ok(self, command):
        answer = self.send(command)
        if not answer.get("ok"):
            raise AssertionError(f"{self.name}: {command} -> {answer}")
        return answer

    def cloud(self, **fields):
        return self.ok({"cmd": "cloud", **fields})

    def state(self):
        return self.ok({"cmd": "state"})

    def settled_cloud(self):
        """The cloud group once the request that time passing started has been answered."""
        for _ in range(2000):
            cloud = self.state()["cloud"]
            if not cloud["busy"]:
                return cloud
            time.sleep(0.005)
            self.ok({"cmd": "frames", "n": 1})
        raise AssertionError(f"{self.name}: a cloud request never ended")

    def play(self, money):
        """Plays until the next full save, with `money` in the purse."""
        self.ok({"cmd": "set", "field": "money", "value": money})
        self.ok({"cmd": "advance", "seconds": 31})

    def game(self):
        """The store without the device's own link: what a copy of this game holds."""
        keys = self.ok({"cmd": "prefs"})["keys"]
        return [k for k in keys if not k["key"].startswith("cloud_")]

    def pref(self, key):
        for k in self.ok({"cmd": "prefs"})["keys"]:
            if k["key"] == key:
                return k["value"]
        return None

    def quit(self):
        self.send({"cmd": "quit"})
        self.proc.wait(timeout=60)
        self.log.close()


def expect(condition, what):
    if not condition:
        raise AssertionError(what)
    print("ok:", what)


def backup_moneys(folder):
    """The money in each backup of the data folder (a store text per file)."""
    found = []
    for file in sorted((folder / "backups").glob("backup-*.vstore")):
        for line in file.read_text().splitlines():
            parts = line.split(" ")
            if len(parts) == 3 and parts[0] == "text" and base64.b64decode(parts[1]) == b"Money":
                found.append(float(base64.b64decode(parts[2])))
    return found


def main():
    binary = sys.argv[1]
    work = pathlib.Path(tempfile.mkdtemp(prefix="voltmere-cloud-e2e-"))
    db = os.environ["VOLTMERE_TEST_POSTGRES"] if "--postgres" in sys.argv else f"sqlite:{work / 'cloud.db'}"
    server = Server(binary, db)
    (work / "A").mkdir()
    (work / "B").mkdir()
    a = Device(binary, "A", work / "A")
    b = Device(binary, "B", work / "B")
    try:
        # A links and plays; B enters A's code and takes A's game exactly.
        a.ok({"cmd": "advance", "seconds": 40})
        a.cloud(server=server.url)
        code = a.cloud(action="code")["code"]
        expect(len(code) >= 10, f"A shows a code ({code})")
        a.play(5000)
        expect(not a.cloud(action="sync")["pending"], "A's game went up")
        b.cloud(server=server.url)
        linked = b.cloud(action="link", code=code)
        expect(linked["linked"] and linked["lastSync"], "B is linked and synced")
        b.ok({"cmd": "frames", "n": 5})
        expect(b.state()["money"] == 5000, "B plays A's game")
        expect(b.game() == a.game(), "B's store holds exactly A's game")

        # B plays; A takes it.
        b.play(7777)
        b.cloud(action="sync")
        a.cloud(action="sync")
        a.ok({"cmd": "frames", "n": 5})
        expect(a.state()["money"] == 7777, "A takes what B played")
        expect(a.game() == b.game(), "A's store holds exactly B's game")

        # Both play while the server is down: A shows the mark and retries with a growing pause.
        server.stop()
        failing = a.cloud(action="sync")
        expect(failing["failing"] and 4.5 <= failing["retryIn"] <= 5.5, f"A waits 5 s to retry ({failing['retryIn']})")
        a.ok({"cmd": "advance", "seconds": 5.1})
        expect(9 <= a.settled_cloud()["retryIn"] <= 10.5, "then 10 s")
        a.play(111)
        b.play(222)
        server = Server(binary, db, server.port)
        a.settled_cloud()
        cloud = a.cloud(action="sync")
        expect(not cloud["failing"] and not cloud["pending"], "A's game went up once the server was back")

        # B played too: the player chooses, and the game not kept is a backup.
        conflict = b.cloud(action="sync")["conflict"]
        expect(conflict and conflict["here"]["money"] == 222 and conflict["there"]["money"] == 111,
               "B is asked which game to keep, seeing both")
        kept = b.cloud(action="choose", keep="here")
        expect(kept["conflict"] is None and not kept["pending"], "B keeps its own and it goes up")
        expect(111 in backup_moneys(b.folder), "A's game is a backup on B")
        a.cloud(action="sync")
        a.ok({"cmd": "frames", "n": 5})
        expect(a.state()["money"] == 222, "A takes the game B kept")
        expect(7777 in backup_moneys(a.folder) or 111 in backup_moneys(a.folder), "A's replaced game is a backup")

        # A is unlinked elsewhere (its token ended on the server): it says so and stops.
        token_a = a.pref("cloud_token")
        expect(server.call("DELETE", "/v1/device", token_a) == 204, "A's token is ended elsewhere")
        a.play(333)
        stopped = a.cloud(action="sync")
        expect(not stopped["linked"] and stopped["notice"] == "unlinkedElsewhere", "A says it was unlinked elsewhere")

        # B unlinks: its token no longer works.
        token_b = b.pref("cloud_token")
        expect(not b.cloud(action="unlink")["linked"], "B is unlinked")
        expect(not b.pref("cloud_token"), "B forgot its token")
        expect(server.call("GET", "/v1/save", token_b) == 401, "the server no longer knows B's token")
    finally:
        a.quit()
        b.quit()
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("cloud end to end: passed")


if __name__ == "__main__":
    main()
