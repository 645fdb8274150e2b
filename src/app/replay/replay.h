#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/replay/scenario.h"

namespace tarvo::replay {

// The longest stretch of virtual time the run waits, after the last step,
// for animations and other scheduled work to settle.
inline constexpr double settleLimit = 60;

// Builds the simulated desktop the scenario describes, wires the window
// logic, the gesture engine (installing its tap first), the snap preview and
// Snap Assist to it, runs its steps in virtual time and writes one JSON line
// per observation to `out` (reports, offers, the tap's activation, log
// messages, input events and whether they were swallowed, preview changes,
// haptic ticks, the picker appearing and closing), then a final frames line
// once everything has settled. docs/replay.md lists the lines.
// The scenario must come from parseScenario (references already checked).
void run(const Scenario& scenario, std::ostream& out);

// `tarvo replay FILE` ("-" reads standard input). Answers the exit status:
// 0 when the scenario ran, 2 for bad arguments or a bad scenario (nothing is
// written to `out` then), 1 when the run itself failed.
int command(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

}  // namespace tarvo::replay
