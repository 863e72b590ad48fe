#pragma once

#include <optional>

#include <QString>

#include "Intents/AppIntent.h"
#include "Intents/FinanceEntities.h"
#include "Intents/TransactionTypeEnum.h"
#include "Platform/Date.h"

// "Registrar Movimiento": records one expense or income on the shared store without opening
// the app. A movement without a known account or category is booked all the same (on the
// visible default account when there is one) and waits for review. The host gives the account
// and the category as an id or a name (EntitySearch::namedRecord); one that names no record is
// left to the review and the answer says so, one that names several is refused.
//
// Parameters are checked before anything is written: the amount finite, above 0 and at most
// InputBounds::maxAmount; at most InputBounds::maxInstallments instalments; the date within
// InputBounds' years; the title at most InputBounds::maxTextLength characters without control
// characters. A refused value or a failed save ends with an error: nothing is written and the
// data-changed hook does not run.
class AddTransactionIntent final : public AppIntent {
public:
    AddTransactionIntent();

    static QString staticTypeName() { return QStringLiteral("AddTransactionIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override;
    QString intentDescription() const override;
    // "Registrar ${type} de ${amount} para ${titleText}"; the rest is listed below it.
    static QString parameterSummary();

    TransactionTypeEnum type = TransactionTypeEnum::gasto;
    std::optional<double> amount;
    std::optional<QString> titleText;
    // The moment the intent was made unless set.
    Date date;
    std::optional<TransactionCategoryEntity> category;
    std::optional<FinanceAccountEntity> account;
    bool isFixed = false;
    int installments = 1;

    IntentOutcome perform() override;
};
