/*
 * Holds one snapshot of what the recurring list shows and derives the empty state's texts from its
 * scope flag. The snapshot is replaced whole through setState(), and the single changed signal
 * serves all the properties.
 */
#include "Views/Recurring/RecurringListController.h"

#include "Language/LocalizationManager.h"

RecurringListController::RecurringListController(QObject* parent)
    : QObject(parent)
{
}

void RecurringListController::setState(const State& state)
{
    // An equal snapshot emits nothing, which spares QML from rebuilding the cards; a field added
    // to State joins this comparison through its defaulted operator==.
    if (state == m_state)
        return;
    m_state = state;
    emit changed();
}

QString RecurringListController::emptySymbol() const
{
    return m_state.longTermScope ? QStringLiteral("calendar.badge.clock") : QStringLiteral("arrow.2.squarepath");
}

QString RecurringListController::emptyTitle() const
{
    return m_state.longTermScope ? loc("Sin gastos a largo plazo") : loc("Sin movimientos recurrentes");
}

QString RecurringListController::emptyMessage() const
{
    return m_state.longTermScope
        ? loc("Agrega seguros, suscripciones anuales, predial u otros pagos bimestrales, semestrales o anuales para prever su ahorro mes a mes.")
        : loc("Agrega tus ingresos y gastos fijos para tener un mejor control de tus finanzas mensuales.");
}

QString RecurringListController::emptyButtonText() const
{
    return m_state.longTermScope ? loc("Agregar Gasto a Largo Plazo") : loc("Agregar Recurrente");
}

QStringList RecurringListController::sectionKeys() const
{
    QStringList keys;
    // A card without a "key" entry yields an empty string, so the result keeps the same length and
    // positions as the cards.
    for (const QVariant& card : m_state.sectionCards)
        keys.append(card.toMap().value(QStringLiteral("key")).toString());
    return keys;
}

#include "moc_RecurringListController.cpp"
