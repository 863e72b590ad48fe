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

// The widgets of the extension, in the order the gallery lists them. Only the first is
// built here; the others come with their own screens.
struct CofreloWidgetBundle {
    static QStringList kinds()
    {
        return { QStringLiteral("FinanceCardWidget"), QStringLiteral("NextCommitmentWidget"), QStringLiteral("PendingItemsWidget"),
            QStringLiteral("BudgetListWidget"), QStringLiteral("ObjectiveListWidget") };
    }
    static bool isAvailable(const QString& kind) { return kind == FinanceCardWidget().kind; }
};
