#pragma once

#include <QString>
#include <QStringList>

// The balance-and-cards widget: kind, gallery texts (Spanish keys) and sizes.
struct FinanceCardWidget {
    QString kind = QStringLiteral("FinanceCardWidget");

    static QString configurationDisplayName() { return QStringLiteral("Tarjetas y Balance"); }
    static QString description() { return QStringLiteral("Muestra tu balance principal y 3 tarjetas personalizadas."); }
    static QStringList supportedFamilies() { return { QStringLiteral("systemSmall") }; }
    // The view places its own insets, and the container background may be removed.
    static constexpr bool contentMarginsDisabled = true;
    static constexpr bool containerBackgroundRemovable = true;
};

// This month's budgets, closest to their limit first or chosen by hand.
struct BudgetListWidget {
    QString kind = QStringLiteral("BudgetListWidget");

    static QString configurationDisplayName() { return QStringLiteral("Presupuestos"); }
    static QString description() { return QStringLiteral("Visualiza y personaliza la lista de tus presupuestos por categoría."); }
    static QStringList supportedFamilies() { return { QStringLiteral("systemMedium"), QStringLiteral("systemLarge") }; }
    static constexpr bool containerBackgroundRemovable = true;
};

// The savings objectives' progress, latest contribution first or chosen by hand.
struct ObjectiveListWidget {
    QString kind = QStringLiteral("ObjectiveListWidget");

    static QString configurationDisplayName() { return QStringLiteral("Objetivos"); }
    static QString description() { return QStringLiteral("Sigue el progreso de tus metas financieras con el mismo diseño que en la app."); }
    static QStringList supportedFamilies()
    {
        return { QStringLiteral("systemMedium"), QStringLiteral("systemLarge"), QStringLiteral("systemExtraLarge"),
            QStringLiteral("systemExtraLargePortrait") };
    }
    static constexpr bool containerBackgroundRemovable = true;
};

// The one commitment due soonest, as a lock-screen accessory; nothing to configure.
struct NextCommitmentWidget {
    QString kind = QStringLiteral("NextCommitmentWidget");

    static QString configurationDisplayName() { return QStringLiteral("Próximo Compromiso"); }
    static QString description()
    {
        return QStringLiteral("Muestra tu próxima obligación o derecho del periodo, fecha de corte o pago de TDC, o pago de préstamo.");
    }
    static QStringList supportedFamilies() { return { QStringLiteral("accessoryRectangular") }; }
    static constexpr bool containerBackgroundRemovable = true;
};

// How many of the month's incomes, expenses or payments wait for confirmation, as a
// lock-screen accessory in three sizes.
struct PendingItemsWidget {
    QString kind = QStringLiteral("PendingItemsWidget");

    static QString configurationDisplayName() { return QStringLiteral("Pendientes"); }
    static QString description() { return QStringLiteral("Indica si hay y cuántos ingresos, egresos o pagos pendientes tienes por confirmar."); }
    static QStringList supportedFamilies()
    {
        return { QStringLiteral("accessoryCircular"), QStringLiteral("accessoryRectangular"), QStringLiteral("accessoryInline") };
    }
    static constexpr bool containerBackgroundRemovable = true;
};

// The widgets of the extension, in the order the gallery lists them.
struct CofreloWidgetBundle {
    static QStringList kinds()
    {
        return { QStringLiteral("FinanceCardWidget"), QStringLiteral("NextCommitmentWidget"), QStringLiteral("PendingItemsWidget"),
            QStringLiteral("BudgetListWidget"), QStringLiteral("ObjectiveListWidget") };
    }
    static bool isAvailable(const QString& kind) { return !supportedFamilies(kind).isEmpty(); }
    // Whether the kind has settings a person can edit.
    static bool isConfigurable(const QString& kind) { return isAvailable(kind) && kind != NextCommitmentWidget().kind; }
    // Empty for a kind that is not available.
    static QStringList supportedFamilies(const QString& kind)
    {
        if (kind == FinanceCardWidget().kind)
            return FinanceCardWidget::supportedFamilies();
        if (kind == NextCommitmentWidget().kind)
            return NextCommitmentWidget::supportedFamilies();
        if (kind == PendingItemsWidget().kind)
            return PendingItemsWidget::supportedFamilies();
        if (kind == BudgetListWidget().kind)
            return BudgetListWidget::supportedFamilies();
        if (kind == ObjectiveListWidget().kind)
            return ObjectiveListWidget::supportedFamilies();
        return {};
    }
    static QString configurationDisplayName(const QString& kind)
    {
        if (kind == NextCommitmentWidget().kind)
            return NextCommitmentWidget::configurationDisplayName();
        if (kind == PendingItemsWidget().kind)
            return PendingItemsWidget::configurationDisplayName();
        if (kind == BudgetListWidget().kind)
            return BudgetListWidget::configurationDisplayName();
        if (kind == ObjectiveListWidget().kind)
            return ObjectiveListWidget::configurationDisplayName();
        return FinanceCardWidget::configurationDisplayName();
    }
};
