#include "ui/i18n/localized.h"

#include <QVBoxLayout>

namespace tarvo::ui {

Localized::Localized(LanguageStore& store, Builder build, QWidget* parent)
    : QWidget(parent), build_(std::move(build)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rebuild();
    subscription_ = store.observeLanguage([this](const AppLanguage&) { rebuild(); });
}

void Localized::rebuild() {
    // The old content may be what asked for the switch (the language picker
    // inside it), so it goes once that call has returned.
    if (content_) {
        layout()->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    content_ = build_();
    if (!content_) return;
    content_->setParent(this);
    layout()->addWidget(content_);
    content_->show();
}

}  // namespace tarvo::ui
