#pragma once
// TeamPowerText: a team's power as the team screens show it, the whole points with
// group separators ("N0"): in short-hand digits on team cards, in full on selector rows.
// A power that is not finite reads 0.

#include <string>

class TeamPowerText {
 public:
  static std::string Short(double power);
  static std::string Full(double power);
};
