#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class Budget;

// The budget row's derived values: progress against the limit, the over-budget test, the
// colour and icon choice and the bar's geometry. The row itself is pure layout.
class BudgetItemRowRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double barHeight = 48;

    struct Bar {
        // Width of the fill, room to its right, and whether the amounts sit inside the fill.
        double fillWidth = 0;
        double room = 0;
        bool amountsInside = false;
    };

    explicit BudgetItemRowRules(QObject* parent = nullptr);

    // spent / limit when the limit is above 0, else 0; not clamped.
    static double progress(double spent, double limit);
    // Strict: spending exactly the limit is not over.
    static bool isOverBudget(double spent, double limit) { return spent > limit; }
    // The category's colour and icon when the budget has one, else the budget's own.
    static QString colorHex(const Budget& budget);
    static QString icon(const Budget& budget);
    // The category's name, else "Sin Categoría".
    static QString title(const Budget& budget);
    // Near-black content on a light fill; never on the red fill of an overspent budget.
    static bool contentIsDark(const QString& colorHex, bool overBudget);
    // The fill grows from the icon's circle to the whole width W with the clamped progress;
    // the amounts go inside when p > 0.45 or the room to the right is below 125.
    static Bar bar(double progress, double width);

    // {fillWidth, amountsInside} for the row's width.
    Q_INVOKABLE QVariantMap barGeometry(double progress, double width) const;
};
