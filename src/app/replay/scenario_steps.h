#pragma once

// The steps of a scenario: what the user does, and what the tool reports.

#include <string>

#include "app/replay/scenario.h"
#include "app/replay/scenario_desktop.h"
#include "app/replay/scenario_values.h"

namespace tarvo::replay::reading {

// One step; the windows and pids it names must be known to `names`.
Step step(const json& value, const std::string& path, const Names& names);

}  // namespace tarvo::replay::reading
