#!/usr/bin/env python3
"""A scripted player: from a new game to the first prestige, through `voltmere sim`.

It acts only as a player can (presses, taps, drags, the camera, waiting and time away) and
reads the screen through `state`, `map` and `text`. It spends greedily: each turn it researches
what it can afford, then buys the upgrade or building that adds the most income for its price,
and waits until the next purchase is within reach. Once offices sell its power it only looks
in every few hours, as an idle player does. At the end it checks the game after the reset and
prints the time it took.

Usage: first_prestige_bot.py VOLTMERE [--verbose]
"""
import json
import struct
import subprocess
import sys

DT = 0.5              # frame step: taps stay within their 0.5 s
CHECK_IN = 60         # played seconds at each look-in, so the game measures its gains
AWAY = 12 * 3600      # between two look-ins: morning and evening
PATIENCE = 600        # the longest wait for the next buy while playing
TECHS = 42
PANEL_ORDER = [1, 3, 2, 5, 4, 6, 7, 9, 8, 10, 12, 11] + list(range(13, 42))

# Building-type numbers by family (the build menu's cards), best last.
WIND = 0
OFFICES = [1, 2, 3, 4, 5, 22, 23, 32]
CENTRES = [6, 7, 27]
GENERATORS = [13, 14, 15, 24, 31]
PLANTS = [21, 10, 12, 16, 17, 18, 19, 20, 25, 26, 28, 29, 30, 33]
RECORD = {0: 'WindTurbine', 1: 'Office1', 2: 'Office2', 3: 'Office3', 4: 'Office4', 5: 'Office5', 22: 'Office6',
          23: 'Office7', 32: 'Office8', 6: 'smallResearchCenter', 7: 'bigResearchCenter',
          27: 'theBiggestResearchCenter', 13: 'SmallGenerator', 14: 'MediumGenerator', 15: 'BigGenerator',
          24: 'TheBiggestGenerator', 31: 'UltraGenerator', 21: 'SolarPanel', 10: 'CoalBurner', 12: 'GasBurner',
          16: 'NuclearReactor', 17: 'ThermoNuclear', 18: 'FusionReactor', 19: 'Tokamak', 20: 'Stellarator',
          25: 'UFOReactor', 26: 'ArcReactor', 28: 'CosmicRadiationReactor', 29: 'GeoThermalReactor',
          30: 'TeslaReactor', 33: 'DarkEnergyReactor'}
TECH = {1: 2, 2: 8, 3: 15, 4: 18, 5: 21, 22: 25, 23: 31, 32: 39, 6: 1, 7: 11, 27: 32, 8: 4, 21: 5, 10: 7, 12: 10,
        16: 13, 17: 16, 18: 19, 19: 22, 20: 24, 25: 27, 26: 29, 28: 33, 29: 35, 30: 37, 33: 40}
MANAGER = {0: 3, 21: 6, 10: 9, 12: 12, 16: 14, 17: 17, 18: 20, 19: 23, 20: 26, 25: 28, 26: 30, 28: 34, 29: 36,
           30: 38, 33: 41}
PLANT_LINE = {21: 'SolarPanel', 10: 'CoalBurner', 12: 'GasBurner', 16: 'NuclearReactor',
              17: 'ThermoNuclearReactor', 18: 'FusionReactor', 19: 'Tokamak', 20: 'Stellerator', 25: 'UfoReactor',
              26: 'ArcReactor', 28: 'CosmicRadiationReactor', 29: 'GeothermalReactor', 30: 'TeslaReactor',
              33: 'DarkEnergyReactor'}
AREA_TILES_GUESS = 40
TECH_PRICES = [0, 100, 500, 300, 250, 2500, 1000, 50000, 50000, 15000, 2e6, 3e6, 1e6, 2e8, 1e8, 4e8, 5e9,
               2e9, 1e10, 5e11, 8e9, 5e11, 1e13, 8e11, 5e15, 5e14, 8e13, 8e15, 1e14, 1e16, 1.2e14, 1e15,
               1e16, 1e17, 1e16, 1e18, 5e17, 1e20, 1e18, 5e20, 1e21, 1e19]
AREA_PRICES = [1e6, 1e11, 1e14, 1e15, 6e16, 1.5e18, 2e19, 8e20]
AREA_BUTTONS = [[2, 15], [18, 0], [0, -17], [-15, 1], [23, 22], [-23, -21], [25, -24], [-25, 25]]
# What the cards and the upgrade buttons show: build prices, and each line's base and growth.
PRICE = {0: 1, 21: 200, 10: 155000, 12: 7.5e6, 16: 6e8, 17: 2.5e10, 18: 8.55e11, 19: 7.5e13, 20: 4.55e15, 25: 2.95e17,
         26: 2.996e19, 28: 3e21, 29: 3e23, 30: 3e25, 33: 3e27, 13: 1000, 14: 1e5, 15: 1e8, 24: 1e11, 31: 1e13,
         6: 1000, 7: 1e7, 27: 1e10, 1: 50, 2: 150000, 3: 5.5e8, 4: 1.5e10, 5: 1e13, 22: 5e16, 23: 5.5e19, 32: 5.5e21,
         8: 50}


def F(value):
    """A single-precision growth factor, widened as the game widens it."""
    return struct.unpack('f', struct.pack('f', value))[0]


UPGRADE = {  # record: (production base, growth, lifetime base, growth)
    'WindTurbine': (250, F(2.8), 15, 12), 'SolarPanel': (1000, F(3.165), 10000, F(3.165)),
    'CoalBurner': (125000, 10, 5e6, 8), 'GasBurner': (2e7, 2, 1.25e8, 8), 'NuclearReactor': (5e9, 2, 5e10, 8),
    'ThermoNuclear': (1e11, 2, 5e11, 8), 'FusionReactor': (1e14, 2, 5e14, 8), 'Tokamak': (1e17, 2, 5e17, 8),
    'Stellarator': (1e20, F(1.78), 5e20, 8), 'UFOReactor': (5e22, F(1.78), 2.5e23, 8),
    'ArcReactor': (2e25, F(1.78), 1e26, 8), 'CosmicRadiationReactor': (2e28, F(1.78), 1e29, 8),
    'GeoThermalReactor': (2e31, F(1.78), 1e32, 8), 'TeslaReactor': (2e34, F(1.78), 1e35, 8),
    'DarkEnergyReactor': (2e37, F(1.78), 1e38, 8), 'SmallGenerator': (400, 1.5, 1000, F(3.7)),
    'smallResearchCenter': (25000, 1.5, 0, 1), 'Office1': (1000, 4, 0, 1), 'Battery': (300, 2, 0, 1)}


class Sim:
    def __init__(self, exe):
        self.p = subprocess.Popen([exe, 'sim', '--seed', '1', '--dt', str(DT)], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, **command):
        self.p.stdin.write(json.dumps(command) + '\n')
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if not answer['ok']:
            raise RuntimeError(f'{command}: {answer["error"]}')
        return answer

    def close(self):
        self.p.stdin.close()
        self.p.wait()


def neighbours(t):
    x, y = t
    return [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]


def centre_of(t):
    """The plus-shaped cells tile the plane: every tile is a cell's centre or next to one."""
    x, y = t
    return [(x, y), (x - 1, y), (x, y - 1), (x, y + 1), (x + 1, y)][(x + 2 * y) % 5]


class Player:
    purchases_per_turn = 400

    def __init__(self, sim, verbose):
        self.sim, self.verbose = sim, verbose
        self.played = 0.0
        self.away = 0.0
        self.upgrades_open = False
        self.support = set()
        self.wallet = {'money': 0.0, 'research': 0.0}
        self.cleared = None
        self.map_changed = True
        self.share = {'money': 0.6, 'research': 0.4}

    # --- looking ---------------------------------------------------------------------------
    def look(self):
        self.s = self.sim.send(cmd='state')
        if self.map_changed:
            self.m = self.sim.send(cmd='map')
            self.map_changed = False
        self.cat = self.s['catalogue']
        for kind, name in RECORD.items():
            self.cat[name]['price'] = PRICE[kind]
        for name, (pb, pg, lb, lg) in UPGRADE.items():
            rec = self.cat[name]
            rec['upgradeProductionPrice'] = pb * pg ** rec['productionlvl']
            rec['upgradeLifeTimePrice'] = lb * lg ** rec.get('LifeTimelvl', 0)
        self.tech = self.s['unlockedTech']
        self.usable = {tuple(t) for t in self.m['buildable']}
        self.at = {tuple(b['tile']): b['buildingType'] for b in self.m['buildings']}
        self.lifetimes = {(b['x'], b['y']): b['lifetime'] for b in self.s['buildings']}

    def log(self, *args):
        if self.verbose:
            print(f'[{self.played / 3600:7.2f} h]', *args, file=sys.stderr)

    def price(self, kind):
        return self.cat[RECORD[kind]]['price']

    def has(self, kind):
        return kind not in TECH or self.tech[TECH[kind]] == 1

    def best(self, family, money=None):
        open_kinds = [k for k in family if self.has(k)]
        if money is not None:
            open_kinds = [k for k in open_kinds if self.price(k) <= money] or open_kinds[:1]
        return open_kinds[-1] if open_kinds else None

    def dismiss(self):
        s = self.sim.send(cmd='state')
        for flag, control in (('ratePanelOpen', 'GUI.rateUsPanel.Close'), ('chronoPanelOpen', 'StatsManager.AddChronoData'),
                              ('teslaPanelOpen', 'RewardedAdsController.TeslaPanelNo')):
            if s.get(flag):
                self.sim.send(cmd='press', id=control)
        if s.get('destroyWarning'):
            self.sim.send(cmd='press', id='GUI.DestroyWarningPanel')
        if s.get('ratePanelOpen') or s.get('chronoPanelOpen') or s.get('destroyWarning'):
            self.sim.send(cmd='frames', n=4)

    # --- hands -----------------------------------------------------------------------------
    def view(self, tiles):
        xs = [t[0] for t in tiles]
        ys = [t[1] for t in tiles]
        centre = [32 * (min(xs) + max(xs)) / 2 - 16, 32 * (min(ys) + max(ys)) / 2 - 16]
        self.sim.send(cmd='camera', center=centre, zoom='far')

    def chunks(self, tiles):
        """Groups of tiles that fit well inside the screen at the far zoom."""
        rest = sorted(tiles, key=lambda t: (t[0] // 12, t[1] // 20, t[0], t[1]))
        groups = {}
        for t in rest:
            groups.setdefault((t[0] // 12, t[1] // 20), []).append(t)
        return list(groups.values())

    def mark(self, tiles):
        for group in self.chunks(tiles):
            self.view(group)
            if len(group) == 1:
                self.sim.send(cmd='tap', tile=list(group[0]))
            else:
                # The finger marks the tiles it moves onto, so it comes back to the first.
                path = [list(t) for t in group] + [list(group[0])]
                self.sim.send(cmd='drag', tiles=path)

    def build(self, kind, tiles):
        # Wind turbines make way for anything better.
        self.demolish([t for t in tiles if self.at.get(t) == WIND and kind != WIND])
        tiles = [t for t in tiles if t in self.usable and t not in self.at]
        if not tiles:
            return
        self.close_upgrades()
        self.dismiss()
        money = self.sim.send(cmd='state')['money']
        tiles = tiles[:int(money / PRICE[kind] + 1e-9)]
        if not tiles:
            return
        self.sim.send(cmd='press', id='GUI.BuildMode')
        self.sim.send(cmd='press', id=f'BuildGUI.ChooseBuilding.{kind}')
        self.sim.send(cmd='frames', n=2)
        self.mark(tiles)
        self.map_changed = True
        self.sim.send(cmd='press', id='BuildingSystem.PlaceBuilding')
        self.sim.send(cmd='frames', n=2 * min(len(tiles), 60) + 10)
        if self.sim.send(cmd='state')['buildMode']:
            self.log('stuck', tiles, self.sim.send(cmd='text', id='BuildingSystem.buildCostText'))
            self.sim.send(cmd='press', id='GUI.exitBuildModeButton')
            self.sim.send(cmd='frames', n=40)
            self.log('could not build', len(tiles), RECORD[kind])
        self.look()
        self.log('built', len(tiles), RECORD[kind])

    def demolish(self, tiles):
        tiles = [t for t in tiles if t in self.at]
        if not tiles:
            return
        self.close_upgrades()
        self.dismiss()
        self.sim.send(cmd='press', id='GUI.DeleteMode')
        self.sim.send(cmd='frames', n=2)
        self.mark(tiles)
        self.map_changed = True
        self.sim.send(cmd='press', id='BuildingSystem.DeleteBuildings')
        self.sim.send(cmd='frames', n=2 * min(len(tiles), 60) + 10)
        self.look()

    def wait(self, seconds):
        before = self.sim.send(cmd='state')['money']
        self.sim.send(cmd='advance', seconds=seconds)
        if not any(k in OFFICES for k in self.at.values()):
            self.sim.send(cmd='press', id='GUI.SellPower')
        self.rate = max(0.0, (self.sim.send(cmd='state')['money'] - before) / seconds)
        self.played += seconds
        self.dismiss()

    def go_away(self, seconds):
        self.sim.send(cmd='pause')
        self.sim.send(cmd='clock', advance=seconds)
        self.sim.send(cmd='resume')
        self.sim.send(cmd='frames', n=4)
        self.away += seconds
        self.dismiss()
        self.log('back after', seconds / 3600, 'h')

    # --- research --------------------------------------------------------------------------
    def research(self):
        rp, money = self.s['researchPoints'], self.s['money']
        prices = self.techPrices
        wanted = [n for n in PANEL_ORDER if self.tech[n] == 0]
        wanted.sort(key=lambda n: prices[n])
        bought = []
        for n in wanted:
            if n == 1 and money >= prices[1]:
                money -= prices[1]
            elif n != 1 and rp >= prices[n]:
                rp -= prices[n]
            else:
                continue
            bought.append(n)
        if not bought:
            return
        self.dismiss()
        self.sim.send(cmd='press', id='GUI.ResearchPanel')
        self.sim.send(cmd='frames', n=2)
        for n in bought:
            self.sim.send(cmd='press', id=f'ResearchGUI.UnlockTech.{n}')
            self.sim.send(cmd='frames', n=4)  # the list closes up
        self.sim.send(cmd='press', id='GUI.researchPanel.Close')
        self.sim.send(cmd='frames', n=2)
        self.log('researched', bought)
        self.look()

    # --- the economy as the bot sees it ------------------------------------------------------
    def cells(self):
        cells = {}
        for t in self.usable:
            cells.setdefault(centre_of(t), []).append(t)
        return cells

    def power_cells(self):
        """Cells with a plant in the middle: plant kind and generator tiles."""
        out = {}
        for c, tiles in self.cells().items():
            if self.at.get(c) in PLANTS:
                out[c] = [t for t in tiles if t != c and self.at.get(t) in GENERATORS]
        return out

    def upgrade(self, line):
        if not self.upgrades_open:
            self.dismiss()
            self.sim.send(cmd='press', id='GUI.UpgradePanel')
            self.sim.send(cmd='frames', n=2)
            self.upgrades_open = True
        self.sim.send(cmd='press', id=f'UpgradeGUI.{line}')

    def close_upgrades(self):
        if self.upgrades_open:
            self.sim.send(cmd='press', id='GUI.upgradePanel.Close')
            self.sim.send(cmd='frames', n=2)
            self.upgrades_open = False

    def income(self):
        return getattr(self, 'rate', 0.0) or self.s['currentMoneyGain']

    def spend(self):
        """Buys greedily by income added per money spent, while the money lasts."""
        self.look()
        self.share_income()
        for _ in range(self.purchases_per_turn):
            self.look()
            choice = self.best_purchase()
            if not choice:
                break
            cost, action, name = choice
            if action():
                self.log('bought', name, f'{cost:.3g}')
        self.close_upgrades()

    def candidates(self):
        """(gain per second, cost, action, name) on each side: money for income, research points."""
        self.upkeep = {}
        gone = lambda t: t not in self.at or (self.at[t] == WIND and (self.has(21) or self.has(6)))
        cells = self.cells()
        power = {c for c, tiles in cells.items() if c in self.usable and len(tiles) >= 4 and c not in self.support}
        free_cells = sorted(c for c in power if all(gone(t) for t in cells[c]))
        # Offices and research centres stand on the tiles no power cell takes; when those are
        # used up, a free power cell is given over to them, up to one for two power cells.
        spots = sorted(t for t in self.usable if gone(t) and centre_of(t) not in power)
        if not spots and free_cells and len(self.support) * 2 < len(power):
            self.support.add(free_cells[-1])
            spots = sorted(cells[free_cells.pop()])
        short = self.s['powerConvertion'] < self.production() / 2
        money_side = (self.office_options(spots, short) + self.cell_candidates(free_cells) +
                      self.plant_options() + self.wind_options() +
                      self.area_options(len([t for t in self.usable if gone(t)]), short))
        return money_side, self.research_options(spots)

    def office_gain(self):
        k = self.best(OFFICES, self.s['money'])
        return k, 2 * self.cat[RECORD[k]]['powerConversion'] * (1 + self.s['octopusOfficeBonus'] / 100)

    def office_options(self, spots, short):
        """An office on a free spot, or in place of the weakest research centre; the office level."""
        out = []
        offices = [t for t, k in self.at.items() if k in OFFICES]
        centres = sorted((t for t, k in self.at.items() if k in CENTRES), key=lambda t: CENTRES.index(self.at[t]))
        where = spots or (centres[:1] if len(offices) < len(centres) or short else [])
        if self.has(1) and where:
            k, gain = self.office_gain()
            out.append((gain, self.price(k), lambda k=k, t=where[0]: self.replace(t, k), f'office {k}'))
        if offices:
            out.append((0.5 * self.s['powerConvertion'], self.cat['Office1']['upgradeProductionPrice'],
                        lambda: self.upgrade('OfficeProduction') or True, 'office level'))
        return out

    def cell_candidates(self, free_cells):
        """A new power cell, or a better one in place of the weakest."""
        out = []
        if not (self.has(21) and self.has(1)):
            return out
        if free_cells:
            c = free_cells[0]
            for gain, cost, gk, pk, gens, name in self.cell_options(c, 0, 0):
                self.upkeep['cell ' + name] = self.upkeep.pop(name)
                out.append((gain, cost, lambda c=c, gens=gens, gk=gk, pk=pk: self.power_cell(c, gens, gk, pk),
                            'cell ' + name))
        built = self.power_cells()
        if built:
            worth = lambda c: 3 * self.cat[RECORD[self.at[c]]]['heatProduction']
            c = min(built, key=worth)
            old = self.cat[RECORD[self.at[c]]]
            for gain, cost, gk, pk, gens, name in self.cell_options(c, worth(c), old['price'] / old['lifeTime']):
                if gain > worth(c):
                    self.upkeep['rebuild cell as ' + name] = self.upkeep.pop(name)
                    out.append((gain, cost, lambda c=c, gens=gens, gk=gk, pk=pk: self.rebuild_cell(c, gens, gk, pk),
                                'rebuild cell as ' + name))
        return out

    def plant_options(self):
        """Plant production where the generators have room for half as much again, else the
        generators' level; and the lifetime, which halves what the renewals cost."""
        out = []
        cat = self.cat
        kinds = {}
        for c, gens in self.power_cells().items():
            kinds.setdefault(self.at[c], []).append(gens)
        for pk, members in kinds.items():
            rec = cat[RECORD[pk]]
            heat = rec['heatProduction']
            room = all(gens and heat * 1.5 / len(gens) <= min(cat[RECORD[self.at[t]]]['heatConversion'] for t in gens)
                       for gens in members)
            total = heat * len(members)
            if room:
                out.append((1.5 * total, rec['upgradeProductionPrice'],
                            lambda pk=pk: self.upgrade(PLANT_LINE[pk] + 'Production') or True, f'{RECORD[pk]} production'))
            else:
                out.append((0.75 * total, cat['SmallGenerator']['upgradeProductionPrice'] + rec['upgradeProductionPrice'],
                            lambda: self.upgrade('GeneratorEfectiveness') or True, 'generator level'))
            if self.tech[MANAGER[pk]] == 1:
                upkeep = rec['price'] / rec['lifeTime'] * len(members)
                out.append((upkeep / 2, rec['upgradeLifeTimePrice'],
                            lambda pk=pk: self.upgrade(PLANT_LINE[pk] + 'LifeTime') or True, f'{RECORD[pk]} lifetime'))
        return out

    def wind_options(self):
        """Wind turbines where nothing better can stand yet, and their upgrades."""
        out = []
        rec = self.cat['WindTurbine']
        empty = [t for t in self.usable if t not in self.at]
        if not self.has(21) and empty:
            out.append((3 * rec['powerProduction'], rec['price'],
                        lambda: self.build(WIND, empty[:max(1, int(self.s['money'] / rec['price']))]) or True,
                        'wind turbines'))
        winds = sum(1 for k in self.at.values() if k == WIND)
        if winds:
            out.append((winds * rec['powerProduction'] * 1.5, rec['upgradeProductionPrice'],
                        lambda: self.upgrade('WindTurbineProduction') or True, 'wind production'))
            if rec['lifeTime'] < 80:
                out.append((winds * rec['powerProduction'] * 3, rec['upgradeLifeTimePrice'],
                            lambda: self.upgrade('WindTurbineLifeTime') or True, 'wind lifetime'))
        return out

    def area_options(self, free, short):
        """More land, once the map is nearly full."""
        if free >= 5:
            return []
        per_tile = max(self.income() / max(1, len(self.at)), self.office_gain()[1] if short else 0)
        return [(per_tile * AREA_TILES_GUESS, self.areaPrices[area], lambda a=area: self.buy_area(a), f'area {area}')
                for area, unlocked in enumerate(self.s['unlockedAreas'][:8]) if not unlocked]

    def research_options(self, spots):
        """Research centres on free spots, a better one in place of the weakest, their level."""
        if not self.has(6):
            return []
        out = []
        cat = self.cat
        rk = self.best(CENTRES, self.s['money'])
        rec = cat[RECORD[rk]]
        if spots:
            n = max(1, min(len(spots), int(self.s['money'] / rec['price'] / 2)))
            out.append((rec['resPointsProduction'], rec['price'],
                        lambda rk=rk, n=n, spots=spots: self.build(rk, spots[:n]) or True, f'{n} x {RECORD[rk]}'))
        rate = self.s['currentResearchGain']
        if rate > 0:
            out.append((0.25 * rate, cat['smallResearchCenter']['upgradeProductionPrice'],
                        lambda: self.upgrade('ResearchCenterProduction') or True, 'research level'))
        worst = [t for t, k in self.at.items() if k in CENTRES and CENTRES.index(k) < CENTRES.index(rk)]
        if worst and not spots:
            old = cat[RECORD[self.at[worst[0]]]]['resPointsProduction']
            out.append((rec['resPointsProduction'] - old, rec['price'],
                        lambda t=worst[0], rk=rk: self.replace(t, rk), f'replace centre by {RECORD[rk]}'))
        return out

    def production(self):
        """Power a second from the plants on the map, as the cards and upgrades say."""
        cat = self.cat
        total = sum(1 for k in self.at.values() if k == WIND) * 3 * cat['WindTurbine']['powerProduction']
        for c, gens in self.power_cells().items():
            conv = sum(cat[RECORD[self.at[t]]]['heatConversion'] for t in gens)
            total += 3 * min(cat[RECORD[self.at[c]]]['heatProduction'], conv)
        return total

    def best_purchase(self):
        """The next buy: each side saves up for its own best buy in its own share of the money."""
        money_side, research_side = self.candidates()
        conversion = self.s['powerConvertion']
        produced = self.production()
        sold = min(conversion, produced)
        money_options, research_options = [], []
        for gain, cost, action, name in money_side:
            # Income is what the offices sell of what is produced: the smaller of the two.
            if name.startswith('office'):
                gain = max(min(conversion + gain, produced) - sold, 0.05 * gain)
            elif not name.startswith('area') and 'lifetime' not in name:
                gain = max(min(produced + gain, conversion) - sold, 0.05 * gain) - self.upkeep.get(name, 0)
            if gain > 0:
                money_options.append((cost / gain, cost, action, name, 'money'))
        for gain, cost, action, name in research_side:
            if gain > 0:
                research_options.append((cost / gain, cost, action, name, 'research'))
        self.next_cost = 0
        for options, wallet in ((research_options, 'research'), (money_options, 'money')):
            if not options:
                continue
            options.sort(key=lambda o: o[0])
            best = options[0]
            purse = self.wallet[wallet]
            self.next_cost = max(self.next_cost, (best[1] - purse) / self.share[wallet])
            pick = best if best[1] <= purse else None
            if pick is None:
                # Saving up for the best buy, unless something nearly as good is in reach.
                pick = next((o for o in options if o[1] <= purse and o[0] < 2 * best[0]), None)
            if pick:
                self.wallet[wallet] -= pick[1]
                return pick[1], pick[2], pick[3]
        return None

    def share_income(self):
        """New money goes to the two sides in fixed shares."""
        money = self.s['money']
        gained = money - sum(self.wallet.values())
        if gained > 0:
            for side in self.wallet:
                self.wallet[side] += gained * self.share[side]
        scale = money / max(sum(self.wallet.values()), 1e-300)
        if scale < 1:
            for side in self.wallet:
                self.wallet[side] *= scale

    def cell_options(self, c, current, current_upkeep):
        """(gain, cost, generator, plant, generator tiles, name) for each generator kind open, with
        the best plant its generators can take; the renewals' extra cost goes to `upkeep`."""
        cat = self.cat
        gens = [t for t in self.cells()[c] if t != c]
        out = []
        for gk in [k for k in GENERATORS if self.has(k)]:
            conv = cat[RECORD[gk]]['heatConversion']
            plants = [k for k in PLANTS if self.has(k) and cat[RECORD[k]]['heatProduction'] <= len(gens) * conv]
            if not plants:
                continue
            rec = cat[RECORD[plants[-1]]]
            gain = 3 * rec['heatProduction'] - current
            if gain > 0:
                name = f'{RECORD[plants[-1]]}+{len(gens)} {RECORD[gk]}'
                self.upkeep[name] = rec['price'] / rec['lifeTime'] - current_upkeep
                out.append((gain, rec['price'] + len(gens) * self.price(gk), gk, plants[-1], gens, name))
        return out

    def rebuild_cell(self, c, gens, gk, pk):
        self.demolish([c] + gens)
        return self.power_cell(c, gens, gk, pk)

    def power_cell(self, c, gens, gk, pk):
        self.build(gk, gens)
        self.build(pk, [c])
        return True

    def replace(self, t, kind):
        self.demolish([t])
        self.build(kind, [t])
        return True

    def buy_area(self, area):
        self.close_upgrades()
        self.dismiss()
        self.view([tuple(self.areaButtons[area])])
        self.sim.send(cmd='frames', n=2)  # the button follows the map on the next frame
        self.sim.send(cmd='press', id=f'MapUnlockSystem.UnlockArea.{area}')
        self.sim.send(cmd='frames', n=4)
        self.map_changed = True
        self.sim.send(cmd='press', id='MapUnlockSystem.mapPanel2.UnlockAreaByMoney')
        self.sim.send(cmd='frames', n=4)
        self.log('bought area', area)
        return True

    # --- the early game by hand ---------------------------------------------------------------
    def renew_and_sell(self):
        if not any(k in OFFICES for k in self.at.values()):
            self.sim.send(cmd='press', id='GUI.SellPower')
        expired = [t for t, k in self.at.items() if (k == WIND or k in PLANTS) and self.lifetimes.get(t, 1) <= 0
                   and self.tech[MANAGER[k]] == 0]
        money = self.s['money']
        for t in expired:
            if money < self.price(self.at[t]):
                break
            money -= self.price(self.at[t])
            self.view([t])
            self.sim.send(cmd='tap', tile=list(t))

    def turn(self):
        self.map_changed = True  # buildings may have burnt out or exploded meanwhile
        self.look()
        self.clear_obstacle()
        self.renew_and_sell()
        self.look()
        self.research()
        self.spend()
        self.look()
        income = self.income()
        need = getattr(self, 'next_cost', 0)
        step = 5 if income <= 0 else max(need / income, 5)
        if any(k in OFFICES for k in self.at.values()):
            if step > PATIENCE:
                # The offices sell while the player is away: look in twice a day, buy, and go.
                self.wait(CHECK_IN)
                self.go_away(AWAY)
            else:
                self.wait(step)
            return
        # Selling by hand: back before the storage is full.
        full = self.s['pwrCapacitance'] / max(self.production(), 1e-9)
        self.wait(max(min(step, full), 2))

    # --- the map's other chores ----------------------------------------------------------------
    def tree(self):
        """The standing tree nearest the middle of the starting ground, where the game opens."""
        trees = [tuple(o['tile']) for o in self.m['obstacles'] if o['kind'] == 'tree' and o['standing']]
        return min(trees, key=lambda t: t[0] ** 2 + t[1] ** 2)

    def clear_obstacle(self):
        """Spends the axes the hours of play bring on one tree, until it is cleared."""
        if self.cleared or self.s['axes'] <= 0:
            return
        t = self.cleared_target = getattr(self, 'cleared_target', None) or self.tree()
        self.dismiss()
        self.view([t])
        self.sim.send(cmd='frames', n=2)
        self.sim.send(cmd='tap', tile=list(t))
        for _ in range(self.s['axes']):
            self.sim.send(cmd='press', id='RemoveObstaclesWindow.UseButton')
        self.sim.send(cmd='frames', n=4)
        self.map_changed = True
        self.look()
        if not any(o['standing'] for o in self.m['obstacles'] if tuple(o['tile']) == t):
            self.cleared = t
            self.log('cleared the tree on', t)
        else:
            self.sim.send(cmd='press', id='RemoveObstaclesWindow.HideWindow')

    def unlock_special_area(self):
        self.view([(1, 37)])
        self.sim.send(cmd='frames', n=2)
        self.sim.send(cmd='press', id='MapUnlockSystem.UnlockSpecialArea')
        self.sim.send(cmd='frames', n=4)
        self.sim.send(cmd='press', id='MapUnlockSystem.specialMPanel2.UnlockSpecialAreaConfirmed')
        self.sim.send(cmd='frames', n=4)
        self.map_changed = True

    def prestige(self):
        """Through the more panel, the prestige panel and its confirmation."""
        self.dismiss()
        for control in ('GUI.MorePanel', 'GUI.PrestigePanelShow', 'PrestidgePanel.AskPrestidge', 'PrestidgePanel.Prestidge'):
            self.sim.send(cmd='press', id=control)
            self.sim.send(cmd='frames', n=4)
        self.wait(10)  # the reset's texts, then the new start
        self.sim.send(cmd='frames', n=20)

    def all_researched(self):
        return all(self.tech)


def main():
    exe = sys.argv[1]
    verbose = '--verbose' in sys.argv
    sim = Sim(exe)
    player = Player(sim, verbose)
    sim.send(cmd='advance', seconds=2)
    player.techPrices, player.areaPrices, player.areaButtons = TECH_PRICES, AREA_PRICES, AREA_BUTTONS
    turns = 0
    player.look()
    player.unlock_special_area()
    while not (player.all_researched() and player.cleared and any(player.s['unlockedAreas'][:8])):
        player.turn()
        turns += 1
        if verbose and turns % 50 == 0:
            s = player.s
            print(f'turn {turns}: played {player.played / 3600:.1f} h, away {player.away / 3600:.1f} h, '
                  f'money {s["money"]:.3g} (+{s["currentMoneyGain"]:.3g}/s), research {s["researchPoints"]:.3g} '
                  f'(+{s["currentResearchGain"]:.3g}/s), techs {sum(player.tech)}, buildings {len(player.at)}',
                  file=sys.stderr)
        if turns > 20000:
            raise SystemExit('the bot gave up: no prestige after 20000 turns')
    before = player.s
    player.prestige()
    check_reset(sim, before, player.cleared)
    played, away = player.played, player.away
    print(f'first prestige after {(played + away) / 86400:.1f} days: {played / 3600:.1f} h of play and '
          f'{away / 3600:.0f} h away, in {turns} turns')
    sim.close()


def check_reset(sim, before, cleared):
    """The game after the reset: what it must keep and what it must give up."""
    s = sim.send(cmd='state')
    m = sim.send(cmd='map')
    prefs = {p['key']: p['value'] for p in sim.send(cmd='prefs')['keys']}
    tree = next(o for o in m['obstacles'] if tuple(o['tile']) == cleared)
    checks = [
        ('the prestige count is 1', prefs.get('prestidge') == 1),
        ('the mark of the reset is cleared', prefs.get('prestidge_load', 0) == 0),
        ('the multiplier is 4', s['prestidgeMultiplier'] == 4),
        ('no building stands', not s['buildings'] and not m['buildings']),
        ('the purse of a new game', s['money'] == 2 and s['researchPoints'] == 0),
        ('only technology 0 is researched', s['unlockedTech'] == [1] + [0] * (TECHS - 1)),
        ('areas 0 to 7 are locked', s['unlockedAreas'][:8] == [0] * 8),
        ('the special area is as before', s['unlockedAreas'][8] == before['unlockedAreas'][8]),
        ('every level is 0', all(r.get('productionlvl', 0) == 0 and r.get('LifeTimelvl', 0) == 0
                                 for r in s['catalogue'].values())),
        ('the cleared tree is still cleared', not tree['standing']),
        ('the tools are as before', (s['axes'], s['dynamites']) == (before['axes'], before['dynamites'])),
        ('no offline panel', not s['chronoPanelOpen']),
    ]
    failed = [name for name, ok in checks if not ok]
    if failed:
        raise SystemExit('after the prestige: ' + '; '.join(failed))


if __name__ == '__main__':
    main()
