#!/usr/bin/env python3
"""A new player's first hour, played through `voltmere sim`, printed as a pacing table.

The player follows the guide (taps where the hand points, presses OK), then plays on as the
prestige bot does (tests/sim/first_prestige_bot.py: builds, sells, renews, researches and
upgrades greedily), but stays at the screen the whole hour and lets time pass in steps of a
few seconds to a minute. Whenever something new became possible or was done, it notes what
the screen said about the next step: the guide, the next-goal line and the shortest waits
shown on the buys the money or points do not cover yet. A stretch of five game minutes or
more with nothing bought is noted as a place where the player is stuck.

Usage: python3 tools/first_hour.py build/ci/voltmere [--minutes 60]
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'sim'))
import first_prestige_bot as bot  # noqa: E402

STEP_MAX = 60           # the longest look away from the screen, in game seconds
STUCK_AFTER = 300       # game seconds with nothing bought before the player counts as stuck
# Technology n's price text names it (docs/ui-ids.md): the research panel's order.
TECH_IDS = ['rescenter', 'office1', 'windTurbineManager', 'batteries', 'solarCells', 'solarCellsManager',
            'coalBurner', 'office2', 'coalBurnerManager', 'gasBurner', 'bigResCenter', 'gasBurnerManager',
            'nuclearReactor', 'nuclearReactorManager', 'office3', 'thermoNuclear', 'thermoNuclearManager',
            'office4', 'fusionReactor', 'fusionReactorManager', 'office5', 'tokamak', 'tokamakManager',
            'stellarator', 'office6', 'stellaratorManager', 'ufoReactor', 'ufoReactorManager', 'arcReactor',
            'arcReactorManager', 'office7', 'theBiggestResCenter', 'cosmicRadiationReactor',
            'cosmicRadiationReactorManager', 'geothermalReactor', 'geothermalReactorManager', 'teslaReactor',
            'teslaReactorManager', 'office8', 'darkEnergyReactor', 'darkEnergyReactorManager']
# The upgrade lines a player of the first hour can use, by the kind they need on the map.
UPGRADE_LINES = {0: ['WindTurbineProduction', 'WindTurbineLifeTime'], 21: ['SolarPanelProduction', 'SolarPanelLifeTime'],
                 10: ['CoalBurnerProduction', 'CoalBurnerLifeTime'], 13: ['GeneratorEfectiveness', 'GeneratorMaxHeat'],
                 1: ['OfficeProduction'], 6: ['ResearchCenterProduction'], 8: ['BatteryProduction']}
UNIT = {'S': 1, 'MIN': 60, 'H': 3600, 'D': 86400}


def wait_seconds(text):
    """'IN 12 MIN' in seconds; None for an empty wait (covered), infinity for '—'."""
    if not text:
        return None
    m = re.match(r'IN ([\d.]+) (S|MIN|H|D)', text)
    return float(m.group(1)) * UNIT[m.group(2)] if m else float('inf')


class FirstHourPlayer(bot.Player):
    purchases_per_turn = 3  # a few buys, then a look at the screen again
    def __init__(self, sim):
        super().__init__(sim, False)
        self.rows = []
        self.seen = {'techs': set(), 'kinds': set(), 'areas': set(), 'guide': None}
        self.last_buy = 0.0
        self.stuck_noted = 0
        self.levels = {}
        self.goal = None
        self.hands = 0
        send = sim.send

        def counted(**command):
            # Every tap on the map and every sale by hand is work the player does.
            if command['cmd'] == 'tap' or command.get('id') == 'GUI.SellPower':
                self.hands += 1
            return send(**command)
        sim.send = counted

    # --- the clock: always at the screen ------------------------------------------------------
    def now(self):
        return self.sim.send(cmd='state')['time']

    def wait(self, seconds):
        super().wait(min(max(seconds, 2), STEP_MAX, max(self.end - self.now(), 0.5)))

    def go_away(self, seconds):
        self.wait(STEP_MAX)

    # --- the guide ------------------------------------------------------------------------------
    def follow_guide(self):
        """Taps the hand or presses OK while the guide asks for it; True while it holds the player."""
        t = self.sim.send(cmd='state')['tutorial']
        if not t['tutorialActive']:
            return False
        ok = self.sim.send(cmd='text', id='TutorialManager.OKButton')
        if t['shown'] and ok.get('visible'):
            self.sim.send(cmd='advance', seconds=1.1)
            self.sim.send(cmd='press', id='TutorialManager.OKButton')
            self.sim.send(cmd='frames', n=2)
            return True
        if t['hand'] is not None:
            self.sim.send(cmd='tap', screen=t['hand'])
            self.sim.send(cmd='frames', n=30)
            self.map_changed = True
            return True
        # Before the first renewal is praised the guide leads every step; later it waits for money.
        if t['step'] < 13:
            self.sim.send(cmd='advance', seconds=1)
            return True
        return False

    def first_centre(self):
        """The research centre as soon as the money covers it: nothing else brings research points."""
        self.look()
        if not self.has(6) or any(k in bot.CENTRES for k in self.at.values()) or self.s['money'] < bot.PRICE[6]:
            return
        spots = sorted(t for t in self.usable if self.at.get(t, bot.WIND) == bot.WIND)
        if spots:
            self.build(6, spots[:1])
            self.wallet = {'money': 0.0, 'research': 0.0}  # the bot shares out what is left

    # --- what the screen says -------------------------------------------------------------------
    def text(self, control):
        return self.sim.send(cmd='text', id=control)['text']

    def waits(self):
        """The buys shown with a wait, shortest first: (seconds, name, wait text)."""
        out = []
        on_map = set(self.at.values())
        for kind in [0, 1, 6, 13, 21, 10, 8]:
            if self.has(kind):
                shown = self.text(f'BuildGUI.ChooseBuilding.{kind}.wait')
                if wait_seconds(shown) is not None:
                    out.append((wait_seconds(shown), f'build {bot.RECORD.get(kind, "Battery")}', shown))
        for kind, lines in UPGRADE_LINES.items():
            if kind in on_map:
                for line in lines:
                    shown = self.text(f'UpgradeGUI.waitText.{line}')
                    if wait_seconds(shown) is not None:
                        out.append((wait_seconds(shown), line, shown))
        for n in range(1, 12):
            if self.tech[n] == 0:
                shown = self.text(f'ResearchGUI.waitText.{n}')
                if wait_seconds(shown) is not None:
                    out.append((wait_seconds(shown), f'research {TECH_IDS[n - 1]}', shown))
        return sorted(out)

    def note(self, what):
        goal = self.text('GUI.nextGoalText').replace('\n', ' ')
        guide = self.sim.send(cmd='text', id='TutorialManager.text')
        said = guide['text'] if guide['visible'] else ''
        shortest = ', '.join(f'{name} {shown}' for _, name, shown in self.waits()[:3])
        s = self.s
        self.rows.append((self.now() / 60, what, goal, shortest or '(all covered)', said,
                          f'{s["money"]:.3g} (+{s["currentMoneyGain"]:.3g}/s), RP {s["researchPoints"]:.3g}',
                          self.hands))
        self.hands = 0

    def news(self):
        """What became possible or was done since the last look."""
        self.look()
        out = []
        techs = {n for n, v in enumerate(self.tech) if v and n > 0} - self.seen['techs']
        for n in sorted(techs):
            out.append(f'researched {TECH_IDS[n - 1]}')
        kinds = set(self.at.values()) - self.seen['kinds']
        for k in sorted(kinds):
            out.append(f'first {bot.RECORD.get(k, "Battery")}')
        areas = {a for a, v in enumerate(self.s['unlockedAreas']) if v} - self.seen['areas']
        out += [f'island {a} unlocked' for a in sorted(areas)]
        guide = self.sim.send(cmd='text', id='TutorialManager.text')
        said = guide['text'] if guide['visible'] else None
        if said and said != self.seen['guide']:
            out.append('guide speaks')
        if said is not None:
            self.seen['guide'] = said
        levels = {f'{r} {line}': self.cat[r][line] for r in self.cat for line in ('productionlvl', 'LifeTimelvl')
                  if line in self.cat[r]}
        raised = [f'{name.replace("productionlvl", "production").replace("LifeTimelvl", "lifetime")} '
                  f'{self.levels.get(name, 0)}→{lvl}' for name, lvl in levels.items() if lvl > self.levels.get(name, 0)]
        if raised:
            out.append('upgraded ' + ', '.join(raised))
        self.levels = levels
        goal = self.text('GUI.nextGoalText').split('\n')
        if goal[0] != (self.goal or [None])[0] or (goal[-1] == 'READY') != ((self.goal or [''])[-1] == 'READY'):
            out.append('goal line changes')
        self.goal = goal
        if self.seen['kinds'] and not self.s['tutorial']['tutorialActive'] and 'tutorial' not in self.seen:
            self.seen['tutorial'] = True
            out.append('guide done')
        self.seen['techs'] |= techs
        self.seen['kinds'] |= kinds
        self.seen['areas'] |= areas
        count = len(self.at)
        if techs or kinds or areas or raised or count > self.seen.get('count', 0):
            self.last_buy = self.now()
        self.seen['count'] = count
        return out

    def play(self, minutes):
        self.end = minutes * 60
        self.sim.send(cmd='advance', seconds=2)
        self.look()
        self.note('the game opens')
        self.seen['guide'] = self.sim.send(cmd='text', id='TutorialManager.text')['text']
        self.seen['areas'] = {a for a, v in enumerate(self.s['unlockedAreas']) if v}
        while self.now() < minutes * 60:
            if not self.follow_guide():
                if not self.s['unlockedAreas'][8]:
                    # The free island's button shows from the start; a player takes it when the guide lets go.
                    self.unlock_special_area()
                self.first_centre()
                self.turn()
            self.dismiss()
            news = self.news()
            if news:
                self.stuck_noted = 0
                self.note('; '.join(news))
            elif self.now() - self.last_buy >= STUCK_AFTER * (1 + self.stuck_noted):
                self.stuck_noted += 1
                self.note(f'STUCK: nothing new for {(self.now() - self.last_buy) / 60:.0f} min')
        self.look()
        self.note('the hour is over')


def main():
    exe = sys.argv[1]
    minutes = float(sys.argv[sys.argv.index('--minutes') + 1]) if '--minutes' in sys.argv else 60
    sim = bot.Sim(exe)
    player = FirstHourPlayer(sim)
    player.techPrices, player.areaPrices, player.areaButtons = bot.TECH_PRICES, bot.AREA_PRICES, bot.AREA_BUTTONS
    player.play(minutes)
    sim.close()
    print('| min | what happened | next-goal line | shortest waits shown | guide | money (HUD gain), research | taps |')
    print('|---|---|---|---|---|---|---|')
    for minute, what, goal, shortest, said, purse, hands in player.rows:
        print(f'| {minute:.1f} | {what} | {goal} | {shortest} | {said} | {purse} | {hands} |')


if __name__ == '__main__':
    main()
