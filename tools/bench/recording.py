"""Plays both games through on the replay driver, by touches alone, and writes those down."""

import collections
import json
import subprocess

# For each game: its board on the game choice, the first button of its map, its levels, and the last one's home button.
GAMES = [
    ("SL_Ls_Level_1.png", "Ls_Level_1.png", 13, "level_button.png"),
    ("SL_Ls_Level_2.png", "level_6.json", 6, "kitty_level.png"),
]
PAUSE = 4  # seconds, in which a menu comes to rest


class Recording:
    def __init__(self, replay):
        self._driver = subprocess.Popen([replay], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self._scene = None
        self._now = 0
        self.script = []  # for the replay driver, `finish` and all
        self.touches = []  # for bench_play
        self.seconds = collections.Counter()  # spent in each scene

        self._ask("launch")
        self._give("wait 9")
        self._tap("Loading_Screen_Play_Button.png")
        self._tap("kitty_main_screen_play_button.png")

    def play_through(self):
        """From the game choice through every level, and back to it."""
        for board, first_level, levels, home in GAMES:
            self._tap(board)
            self._tap(first_level)
            for _ in range(levels):
                if self._ask("finish")[-1]["event"] != "finished":
                    raise RuntimeError(f"{self._scene} was not finished")
                self._give("wait 1")
                while self._scene == "Loading_AD":
                    self._give("wait 1")
            self._tap(home)
            self._tap("kitty_exit_popup_yes_button.png")

    def choose_kitty_activity(self):
        """From the game choice to the kitty map, where the first activity is tapped and opens."""
        board, first_level, _, _ = GAMES[1]
        self._tap(board)
        self._tap(first_level)

    def close(self):
        self._driver.communicate()

    def _ask(self, command):
        print(command, file=self._driver.stdin, flush=True)
        if command != "look":
            self.script.append(command)
        events = []
        while True:
            event = json.loads(self._driver.stdout.readline())
            self.seconds[self._scene] += event["t"] - self._now
            self._now = event["t"]
            if event["event"] == "done":
                return events
            events.append(event)
            if event["event"] == "scene":
                self._scene = event["name"]
            elif event["event"] == "input":
                self.touches.append(event["command"])

    def _give(self, command):
        self._ask(command)
        self.touches += [command, f"expect {self._scene}"]

    def _tap(self, picture):
        nodes = self._ask("look")[-1]["nodes"]
        x, y, width, height = [node["box"] for node in nodes if node["picture"] == picture and node["visible"]][-1]
        self._give(f"tap {x + width / 2:.1f} {y + height / 2:.1f}")
        self._give(f"wait {PAUSE}")
