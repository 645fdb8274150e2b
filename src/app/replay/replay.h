#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/replay/scenario.h"

namespace tarvo::replay {

// The longest stretch of virtual time the run waits, after the last step,
// for animations and other scheduled work to settle.
inline constexpr double settleLimit = 60;

// Builds the simulated desktop the scenario describes, runs its steps in
// virtual time and writes one JSON line per observation to `out`: a line for
// each report step, an offer line whenever a settled snap offers its free
// side, and a final frames line once everything has settled.
// The scenario must come from parseScenario (references already checked).
void run(const Scenario& scenario, std::ostream& out);

// `tarvo replay FILE` ("-" reads standard input). Answers the exit status:
// 0 when the scenario ran, 2 for bad arguments or a bad scenario (nothing is
// written to `out` then), 1 when the run itself failed.
int command(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

}  // namespace tarvo::replay
