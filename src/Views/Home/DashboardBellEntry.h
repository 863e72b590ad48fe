#pragma once

#include <QString>
#include <QVariantMap>

// One row of the home screen's bell above its alerts (the rules that make them: DashboardBell).
namespace DashboardBell {

enum class Kind { confirmation, review };

struct Entry {
    Kind kind = Kind::confirmation;
    // The occurrence's or the movement's id.
    QString id;
    QString title;
    QString detail;
    QString amountText;
    QString symbol;
    QString symbolColor;

    QVariantMap toVariant() const;
};

} // namespace DashboardBell
