#include "ui/updates/update_view.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/i18n/messages.h"
#include "ui/style/button_styles.h"
#include "ui/style/colors.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_background.h"

namespace tarvo::ui {
namespace {

QLabel* makeLabel(const QFont& font, const QColor& colour) {
    auto* label = new QLabel;
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

UpdateView::UpdateView(Services services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      title_(makeLabel(lumet::fonts::section(), lumet::colors::textBody())),
      body_(makeLabel(lumet::fonts::body(), lumet::colors::textBody())),
      detail_(makeLabel(lumet::fonts::legend(), lumet::colors::textSecondary())),
      progress_(new QProgressBar),
      notes_(new QPushButton(QCoreApplication::translate("Tarvo", "Release Notes…"))),
      tryAgain_(new QPushButton(QCoreApplication::translate("Tarvo", "Try Again"))),
      dismiss_(new QPushButton),
      install_(new QPushButton(QCoreApplication::translate("Tarvo", "Install"))) {
    setMinimumWidth(440);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    auto* icon = new QLabel;
    icon->setPixmap(services_.appIcon.pixmap(56, 56));
    icon->setFixedSize(56, 56);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(title_);
    texts->addWidget(body_);
    texts->addWidget(detail_);
    top->addLayout(texts, 1);
    column->addLayout(top);

    progress_->setTextVisible(false);
    progress_->setFixedHeight(8);
    QPalette bar = progress_->palette();
    bar.setColor(QPalette::Highlight, lumet::colors::textSecondary());
    bar.setColor(QPalette::Base, lumet::colors::surfaceControl());
    progress_->setPalette(bar);
    column->addWidget(progress_);
    column->addStretch(1);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (QPushButton* button : {notes_, tryAgain_, dismiss_}) {
        lumet::SecondaryButtonStyle::apply(button);
    }
    row->addWidget(notes_);
    row->addStretch(1);
    row->addWidget(tryAgain_);
    row->addWidget(dismiss_);
    column->addLayout(row);
    lumet::PrimaryButtonStyle::apply(install_);
    column->addWidget(install_);

    connect(dismiss_, &QPushButton::clicked, this, [this] {
        if (services_.close) services_.close();
    });
    connect(tryAgain_, &QPushButton::clicked, this,
            [this] { services_.updates.checkForUpdates(); });
    connect(notes_, &QPushButton::clicked, this, [this] {
        const QUrl notes(QString::fromStdString(services_.updates.state().get().notes));
        if (services_.openNotes && notes.isValid()) services_.openNotes(notes);
    });
    connect(install_, &QPushButton::clicked, this, [this] {
        // The installer asks the user again (and for a password); this window has done its
        // part once it opened. A failure stays here, in plain words.
        if (const auto problem = services_.updates.install()) {
            detail_->setText(localized(*problem));
            detail_->show();
        } else if (services_.close) {
            services_.close();
        }
    });

    present(services_.updates.state().get());
    watch_ = services_.updates.state().observe([this](const UpdateState& s) { present(s); });
}

void UpdateView::present(const UpdateState& state) {
    using Phase = UpdateState::Phase;
    const QString version = QString::fromStdString(state.version);
    const QString current = QCoreApplication::applicationVersion();
    const QString have =
        current.isEmpty()
            ? QString()
            : QCoreApplication::translate("Tarvo", "You have version %1.").arg(current);
    QString title;
    QString body;
    QString detail;
    bool busy = false;
    switch (state.phase) {
        case Phase::idle:
            title = QCoreApplication::translate("Tarvo", "Software Update");
            body = QCoreApplication::translate("Tarvo", "Tarvo has not checked for updates yet.");
            detail = have;
            break;
        case Phase::checking:
            title = QCoreApplication::translate("Tarvo", "Checking for Updates…");
            body = QCoreApplication::translate(
                "Tarvo", "Tarvo is asking the update server whether there is a newer version.");
            busy = true;
            break;
        case Phase::downloading:
            title = QCoreApplication::translate("Tarvo", "Downloading Tarvo %1…").arg(version);
            body = QCoreApplication::translate(
                "Tarvo", "Tarvo offers the update once its signature is verified.");
            busy = true;
            break;
        case Phase::upToDate:
            title = QCoreApplication::translate("Tarvo", "Tarvo is up to date");
            body = current.isEmpty()
                       ? QCoreApplication::translate("Tarvo", "You have the newest version.")
                       : QCoreApplication::translate("Tarvo", "Version %1 is the newest version.")
                             .arg(current);
            break;
        case Phase::available:
            title = QCoreApplication::translate("Tarvo", "Tarvo %1 is available").arg(version);
            body = QCoreApplication::translate(
                "Tarvo",
                "The update is downloaded and its signature verified. Install opens it in "
                "the system's package installer, which asks for your password.");
            detail = have;
            break;
        case Phase::failed:
            // Once the feed has named a version, the check itself went well.
            title =
                version.isEmpty()
                    ? QCoreApplication::translate("Tarvo", "Tarvo could not check for updates")
                    : QCoreApplication::translate("Tarvo", "Tarvo could not download the update");
            body = localized(state.error);
            break;
    }
    title_->setText(title);
    body_->setText(body);
    detail_->setText(detail);
    detail_->setVisible(!detail.isEmpty());

    progress_->setVisible(busy);
    if (state.phase == Phase::downloading && state.size > 0) {
        // In thousandths: a package's bytes do not fit the bar's int.
        progress_->setRange(0, 1000);
        progress_->setValue(static_cast<int>(
            std::clamp<std::int64_t>(state.received * 1000 / state.size, 0, 1000)));
    } else {
        progress_->setRange(0, 0);  // busy, without a measure
    }

    const bool available = state.phase == Phase::available;
    install_->setVisible(available);
    notes_->setVisible(available && !state.notes.empty());
    // Not while a check runs: one check at a time.
    tryAgain_->setVisible(state.phase == Phase::failed || state.phase == Phase::idle);
    tryAgain_->setText(state.phase == Phase::idle
                           ? QCoreApplication::translate("Tarvo", "Check Now")
                           : QCoreApplication::translate("Tarvo", "Try Again"));
    // Return takes Install when there is an update, else the dismissing
    // button (the window presses the default one).
    install_->setDefault(available);
    dismiss_->setDefault(!available);
    // A button that went away leaves the keyboard to the default one.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused == nullptr || !focused->isVisibleTo(this)) {
        (available ? install_ : dismiss_)->setFocus(Qt::OtherFocusReason);
    }
    dismiss_->setText(busy        ? QCoreApplication::translate("Tarvo", "Close")
                      : available ? QCoreApplication::translate("Tarvo", "Later")
                                  : QCoreApplication::translate("Tarvo", "OK"));
}

void UpdateView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    lumet::LumetBackground::paint(painter, QRectF(rect()));
}

}  // namespace tarvo::ui
