// The update window in each state a check goes through, as a user who has
// version 1.0.0 sees it; the failure is the one a user meets most, an update
// server that does not answer.

#include <QCoreApplication>
#include <QIcon>

#include "fixed_updates.h"
#include "gallery.h"
#include "ui/updates/update_view.h"

namespace {

using tarvo::gallery::FixedUpdates;

tarvo::UpdateState stateIn(tarvo::UpdateState::Phase phase) {
    tarvo::UpdateState s;
    s.phase = phase;
    s.byHand = true;
    s.version = "1.1.0";
    s.notes = "https://tarvo.org/notes/1.1.0";
    s.size = 4'200'000;
    s.received = 2'900'000;
    return s;
}

void addScene(tarvo::gallery::Registry& gallery, const char* name, tarvo::UpdateState state) {
    gallery.add(QString::fromLatin1(name), [state](const tarvo::gallery::Context&) {
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        auto updates = std::make_shared<FixedUpdates>(state);
        tarvo::gallery::Shot shot;
        shot.keepAlive = updates;
        shot.widget = std::make_unique<tarvo::ui::UpdateView>(tarvo::ui::UpdateView::Services{
            .updates = *updates,
            .close = [] {},
            .openNotes = [](const QUrl&) {},
            .appIcon = QIcon(QStringLiteral(TARVO_APP_ICON)),
        });
        return shot;
    });
}

}  // namespace

TARVO_GALLERY_SCENES(updatesScenes) {
    using Phase = tarvo::UpdateState::Phase;
    addScene(gallery, "updates-checking", stateIn(Phase::checking));
    addScene(gallery, "updates-downloading", stateIn(Phase::downloading));
    addScene(gallery, "updates-up-to-date", stateIn(Phase::upToDate));
    addScene(gallery, "updates-available", stateIn(Phase::available));
    tarvo::UpdateState failed = stateIn(Phase::failed);
    failed.version.clear();
    failed.error = tarvo::Message{"The update server %1 did not answer in time.", {"tarvo.org"}};
    addScene(gallery, "updates-error", failed);
    tarvo::UpdateState refused = stateIn(Phase::failed);
    refused.error = tarvo::Message{"The downloaded update does not carry a valid signature."};
    addScene(gallery, "updates-error-signature", refused);
}
