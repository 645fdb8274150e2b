#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/replay/scenario.h"
#include "fuzz_target.h"

// The scenario reader under arbitrary bytes: it either gives a scenario or
// refuses the text with a ScenarioError whose message is one line of bounded
// length. Anything else (another exception, a crash, a sanitizer report, a
// message that would spill over many lines) aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)tarvo::replay::parseScenario(text);
    } catch (const tarvo::replay::ScenarioError& e) {
        const std::string_view message = e.what();
        // The deepest path (every level a long index) stays well below this.
        constexpr std::size_t longest = 8 * 1024;
        if (message.empty() || message.size() > longest ||
            message.find('\n') != std::string_view::npos) {
            std::fprintf(stderr, "scenario_fuzz: bad error message (%zu bytes): %.300s\n",
                         message.size(), e.what());
            std::abort();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scenario_fuzz: escaping exception: %s\n", e.what());
        std::abort();
    }
    return 0;
}
