#pragma once
// How far a statue has cracked: one stage at 75 %, 50 % and 25 % of its hit points.

enum class StatueBrokenState { None = 0, Break_1 = 1, Break_2 = 2, Break_3 = 3 };
