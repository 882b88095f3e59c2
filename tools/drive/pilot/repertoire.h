#pragma once

#include <vector>

#include "drive/pilot/chart.h"
#include "drive/pilot/manoeuvre.h"
#include "runtime/random.h"

namespace corvaleth {

// The manoeuvres worth trying from where the hero stands, the most natural first.

// To get on along the chart's best way.
std::vector<Manoeuvre> ways_on(const objPlayer& hero, const Chart& chart);
// To hurt that foe.
std::vector<Manoeuvre> attacks_on(const objPlayer& hero, Instance& foe);
Manoeuvre jump_attack_on(Point floor);
Manoeuvre fire_arrow_at(Point target);
// To let a danger pass, or a platform come.
std::vector<Manoeuvre> ways_to_bide(const objPlayer& hero);
// For when nothing sensible works.
std::vector<Manoeuvre> wild_tries(const objPlayer& hero, Random& random);

// Where the hero's feet are when he stands in the middle of a cell.
Point foothold_in(Cell cell);

}  // namespace corvaleth
