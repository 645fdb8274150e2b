#include "ui/updates/updates_section.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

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
    header->setObjectName(QStringLiteral("sectionHeader"));
    QFont font = header->font();
    font.setPixelSize(15);
    font.setBold(true);
    header->setFont(font);
    column->addWidget(header);

    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(16, 12, 16, 12);
    inner->setSpacing(10);
    column->addWidget(card);

    automatic_->setChecked(updates.automaticallyChecksForUpdates());
    connect(automatic_, &QCheckBox::clicked, this,
            [&updates](bool on) { updates.setAutomaticallyChecksForUpdates(on); });
    inner->addWidget(automatic_);

    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(new QLabel(QCoreApplication::translate("Tarvo", "Version")));
    versionRow->addStretch();
    version_->setTextFormat(Qt::PlainText);
    version_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    versionRow->addWidget(version_);
    inner->addLayout(versionRow);

    check_->setObjectName(QStringLiteral("secondaryButton"));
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
