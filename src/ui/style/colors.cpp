#include "ui/style/colors.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvo::lumet::colors {
namespace {

QHash<QString, QColor> load() {
    QHash<QString, QColor> table;
    QFile file(QStringLiteral(":/tarvo/style/colors.json"));
    if (!file.open(QIODevice::ReadOnly)) return table;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QColor color = QColor::fromString(it.value().toString());
        if (color.isValid()) table.insert(it.key(), color);
    }
    return table;
}

const QHash<QString, QColor>& table() {
    // The resource is compiled in and never changes while the program runs.
    static const QHash<QString, QColor> loaded = load();
    return loaded;
}

}  // namespace

QStringList names() {
    return {QStringLiteral("bg-top"),          QStringLiteral("bg-mid"),
            QStringLiteral("bg-bottom"),       QStringLiteral("hairline"),
            QStringLiteral("hairline-soft"),   QStringLiteral("surface"),
            QStringLiteral("surface-control"), QStringLiteral("surface-disabled"),
            QStringLiteral("surface-raised"),  QStringLiteral("surface-selected"),
            QStringLiteral("text-body"),       QStringLiteral("text-muted"),
            QStringLiteral("text-secondary"),  QStringLiteral("track")};
}

QColor named(const QString& name) {
    const auto it = table().constFind(name);
    return it == table().constEnd() ? QColor(Qt::magenta) : *it;
}

}  // namespace tarvo::lumet::colors
