#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "Intents/AppIntent.h"
#include "Intents/BalanceSnippet.h"
#include "Engine/FinanceModels.h"
#include "Intents/FinanceEntities.h"
#include "Platform/Date.h"

// The answer of one projected-balance run ("Balance"), exported as its sentence. It cannot be
// looked up again: its query finds nothing.
struct FinanceBalanceEntity {
    // A new upper-case UUID text for every result.
    QString id;
    QString formattedText;

    static QString typeDisplayName() { return QStringLiteral("Balance"); }
    EntityDisplayRepresentation displayRepresentation() const { return { formattedText, std::nullopt, std::nullopt }; }
    // The plain-text export.
    QString plainText() const { return formattedText; }
};

namespace FinanceBalanceQuery {
inline QList<FinanceBalanceEntity> entities(const QStringList&)
{
    return {};
}
} // namespace FinanceBalanceQuery

// "Obtener Balance Previsto": the home's figures of a month (the current one unless set), in the
// base currency, over every account the home counts, whatever basis or estimates the home
// shows. With estimates, the current month or a later one is the home's on the commitments
// basis: its "Proyección de cierre", "Ingresos previstos" and "Gastos previstos". Otherwise the
// money the home's "Disponible en cuentas" held when the month began plus the month's incomes
// less its expenses, as the home sums them on the money-at-hand basis (money paid into a card
// from the accounts leaves them; other transfers count for nothing). Answers with a sentence, a
// balance entity and the balance card. Reads only.
class GetBalanceIntent final : public AppIntent {
public:
    GetBalanceIntent();

    static QString staticTypeName() { return QStringLiteral("GetBalanceIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override;
    QString intentDescription() const override;
    // "Obtener balance previsto de ${month}"; includeEstimates is listed below it.
    static QString parameterSummary();

    // Any date in the month; "yyyy-MM" is also read.
    std::optional<Date> month;
    // Whether the variable forecasts count and a current or later month is read on the
    // commitments basis; true unless set.
    std::optional<bool> includeEstimates;

    // The error the host shows: "Error: " + message.
    struct CustomIntentError {
        QString message;
        QString localizedDescription() const { return QStringLiteral("Error: ") + message; }
    };

    // "junio 2026": the month in es_MX, whatever the app's language.
    static QString monthText(Date date);
    // "Junio 2026".
    static QString capitalizedWords(const QString& text);

    IntentOutcome perform() override;
    // The entity and card of the last successful run.
    const std::optional<FinanceBalanceEntity>& lastEntity() const { return m_lastEntity; }
    const std::optional<BalanceSnippet>& lastSnippet() const { return m_lastSnippet; }

private:
    // The home's figures of the month on a basis, over the accounts it counts; `estimates`
    // places the variable forecasts.
    DashboardCalculationResult homeFigures(const LedgerRead& read, Date target, const QString& code, AccountingBasis basis, bool estimates) const;
    std::optional<FinanceBalanceEntity> m_lastEntity;
    std::optional<BalanceSnippet> m_lastSnippet;
};
