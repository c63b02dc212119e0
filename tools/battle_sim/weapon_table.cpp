// The arsenal's balance over a run of the simulator: what each weapon cost,
// how the computer rates it, and what it did when it was fired.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "tools/battle_sim/battle_sim.h"

namespace sim {
namespace {

// Weapons fired fewer times than this tell too little to rank.
constexpr i32 kRankedShots = 20;

struct Row {
  const WeaponDef* weapon = nullptr;
  WeaponUse use;
  double games = 0.0;  // teams that fired it, one per game
  double wins = 0.0;   // of those, the winners (a draw a half)
  double PerShot() const { return use.shots > 0 ? static_cast<double>(use.damage) / use.shots : 0.0; }
};

// Ranks from 1, ties sharing the mean of their ranks.
std::vector<double> Ranks(const std::vector<double>& values) {
  std::vector<size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
    const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2.0 + 1.0;
    for (size_t k = i; k <= j; ++k) ranks[order[k]] = mean;
    i = j + 1;
  }
  return ranks;
}

// Spearman's rank correlation (Pearson's over the ranks); 0 below 3 pairs.
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() < 3) return 0.0;
  const std::vector<double> ra = Ranks(a), rb = Ranks(b);
  const double n = static_cast<double>(a.size());
  const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / n;
  const double mb = std::accumulate(rb.begin(), rb.end(), 0.0) / n;
  double sab = 0.0, saa = 0.0, sbb = 0.0;
  for (size_t i = 0; i < ra.size(); ++i) {
    sab += (ra[i] - ma) * (rb[i] - mb);
    saa += (ra[i] - ma) * (ra[i] - ma);
    sbb += (rb[i] - mb) * (rb[i] - mb);
  }
  return saa > 0.0 && sbb > 0.0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

// A weapon fired to hurt with its shot: not an item, a tracer or earth, and
// not a mine or a death weapon, whose harm waits for a tank to drive over
// it or for its owner's death, nor a beam, which reaches one mask length
// from the barrel while the computer fires it at any range (shown, not
// ranked).
bool Damaging(const WeaponDef& w) {
  const WeaponKind kind = w.Kind();
  return !w.IsClass(ClassUtility) && w.damage > 0.0f && kind != KindTracer && kind != KindMine && kind != KindDeath &&
         kind != KindBeam;
}

const char* Unranked(const WeaponDef& w) {
  if (w.Kind() == KindMine) return "waits for a driver: not ranked";
  if (w.Kind() == KindDeath) return "goes off at its owner's death: not ranked";
  if (w.Kind() == KindBeam) return "reaches one mask length: not ranked";
  return "";
}

}  // namespace

std::string FormatWeaponTable(const std::vector<BattleReport>& reports, const WeaponCatalogue& catalogue) {
  std::vector<Row> rows;
  for (i32 i = 0; i < catalogue.m_weapons.m_count; ++i) {
    Row row;
    row.weapon = catalogue.m_weapons.m_data[i];
    rows.push_back(row);
  }
  for (const BattleReport& r : reports) {
    if (!r.setupError.empty()) continue;
    const bool ended = r.finished;
    for (const auto& [id, use] : r.weapons) {
      auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& x) { return x.weapon->id == id; });
      if (row == rows.end()) continue;
      row->use.shots += use.shots;
      row->use.damage += use.damage;
      row->use.teamDamage += use.teamDamage;
      row->use.hits += use.hits;
      row->use.kills += use.kills;
      if (!ended) continue;
      for (i32 team : use.teams) {
        row->games += 1.0;
        if (r.finished && r.winnerSlot >= 0 && r.winnerTeam == team) row->wins += 1.0;
        if (r.finished && r.winnerSlot < 0) row->wins += 0.5;
      }
    }
  }
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Row& x) { return x.use.shots == 0; }), rows.end());
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.weapon->cost < b.weapon->cost; });

  std::string out =
      "weapon              cost  rating   shots  dmg/shot    hits  kills  team dmg/shot  win %  note\n";
  std::vector<double> ratings, effects;
  double bestBelow = -1.0;  // the highest damage per shot of a cheaper damaging weapon
  std::string bestBelowName;
  for (const Row& row : rows) {
    const WeaponDef& w = *row.weapon;
    std::string note;
    const bool damaging = Damaging(w);
    if (damaging && row.use.shots >= kRankedShots) {
      ratings.push_back(w.damageRating);
      effects.push_back(row.PerShot());
      if (row.PerShot() < bestBelow) note = "below " + bestBelowName;
      if (row.PerShot() > bestBelow) {
        bestBelow = row.PerShot();
        bestBelowName = w.name.CStr();
      }
    } else if (damaging) {
      note = "too few shots to rank";
    } else {
      note = Unranked(w);
    }
    char line[256];
    const double teamPerShot = row.use.shots > 0 ? static_cast<double>(row.use.teamDamage) / row.use.shots : 0.0;
    std::snprintf(line, sizeof line, "%-18s %5.0f %7.0f %7d %9.1f %7d %6d %14.1f %6s  %s\n", w.name.CStr(),
                  static_cast<double>(w.cost), static_cast<double>(w.damageRating), row.use.shots, row.PerShot(),
                  row.use.hits, row.use.kills, teamPerShot,
                  row.games > 0.0 ? std::to_string(static_cast<int>(std::lround(100.0 * row.wins / row.games))).c_str()
                                  : "-",
                  note.c_str());
    out += line;
  }
  char tail[160];
  std::snprintf(tail, sizeof tail, "rank correlation of rating and damage per shot over %zu damaging weapons: %.2f\n",
                ratings.size(), RankCorrelation(ratings, effects));
  return out + tail;
}

}  // namespace sim
