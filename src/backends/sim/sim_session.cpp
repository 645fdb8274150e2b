#include "backends/sim/sim_session.h"

namespace tarvo {

SimSession::SimSession(Options options)
    : desktop(options.ownPid), scheduler(options.scheduler ? *options.scheduler : clock) {
    Accessibility& ax = options.routeAx ? options.routeAx(desktop) : desktop;
    engine_.emplace(DesktopParts{ax, desktop, desktop, scheduler, defaults},
                    GestureParts{
                        .tap = tap,
                        .log = options.log ? *options.log : log,
                        .haptics = options.haptics ? *options.haptics : haptics,
                        .previewSurface = previewSurface,
                        .pickerSurface = pickerSurface,
                        .routePreview = std::move(options.routePreview),
                        .routeAssist = std::move(options.routeAssist),
                    });
}

SimSession::~SimSession() {
    shutdown();
}

void SimSession::shutdown() {
    tap.uninstall();
    if (engine_) engine_->shutdown();
}

}  // namespace tarvo
