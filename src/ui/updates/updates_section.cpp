#include "ui/updates/updates_section.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/style/button_styles.h"
#include "ui/style/colors.h"
#include "ui/style/fonts.h"
#include "ui/style/lumet_card.h"

namespace tarvo::ui {

UpdatesSection::UpdatesSection(UpdateFramework& updates, QWidget* parent)
    : QWidget(parent),
      automatic_(
          new QCheckBox(QCoreApplication::translate("Tarvo", "Check for Updates Automatically"))),
      // The version the program was started with, verbatim; empty when it
      // has none.
      version_(new QLabel(QCoreApplication::applicationVersion())),
      check_(new QPushButton(QCoreApplication::translate("Tarvo", "Check for Updates…"))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QLabel(QCoreApplication::translate("Tarvo", "Updates"));
    header->setFont(lumet::fonts::section());
    header->setContentsMargins(4, 0, 4, 0);
    column->addWidget(header);

    QVBoxLayout* inner = nullptr;
    column->addWidget(lumet::sectionCard(inner));

    automatic_->setChecked(updates.automaticallyChecksForUpdates());
    connect(automatic_, &QCheckBox::clicked, this,
            [&updates](bool on) { updates.setAutomaticallyChecksForUpdates(on); });
    inner->addWidget(automatic_);

    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(new QLabel(QCoreApplication::translate("Tarvo", "Version")));
    versionRow->addStretch();
    version_->setTextFormat(Qt::PlainText);
    QPalette palette = version_->palette();
    palette.setColor(QPalette::WindowText, lumet::colors::textSecondary());
    version_->setPalette(palette);
    version_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    versionRow->addWidget(version_);
    inner->addLayout(versionRow);

    lumet::SecondaryButtonStyle::apply(check_);
    check_->setAutoDefault(false);
    connect(check_, &QPushButton::clicked, this, [this, &updates] {
        // The service's own window then opens in front of this one.
        window()->raise();
        window()->activateWindow();
        updates.checkForUpdates();
    });
    inner->addWidget(check_, 0, Qt::AlignLeft);
}

}  // namespace tarvo::ui
