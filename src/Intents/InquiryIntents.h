#pragma once

#include <optional>

#include <QString>

#include "Intents/AppEntities.h"
#include "Intents/AppIntent.h"

// The inquiries: each reads the shared store through a context of its own, asks the engine and
// answers with a sentence, the key figure as its value and a card (its view name and values in
// the result). They write nothing and need no unlock. Totals are converted into the base
// currency (IntentHelpers::baseCurrencyCode) and spoken and drawn in it; a card's figures stay
// in the card's currency, an objective's in its own. A store that cannot be opened ends with
// its error; a record that is gone ends with the record's not-found text.

// "Consultar Dinero Disponible": the visible cash, debit and digital accounts now.
class GetAvailableMoneyIntent final : public AppIntent {
public:
    static QString staticTypeName() { return QStringLiteral("GetAvailableMoneyIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override { return QStringLiteral("Consultar Dinero Disponible"); }
    QString intentDescription() const override;
    IntentOutcome perform() override;
};

// "Consultar Balance Actual": assets minus card and loan debts, every account counted.
class GetCurrentBalanceIntent final : public AppIntent {
public:
    static QString staticTypeName() { return QStringLiteral("GetCurrentBalanceIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override { return QStringLiteral("Consultar Balance Actual"); }
    QString intentDescription() const override;
    IntentOutcome perform() override;
};

// Each inquiry about one record takes it as its id or as a name (EntitySearch::matchName) of
// one of its suggestions; a name that names none or several is refused, naming them or every
// name there is. The three card inquiries take a visible card.
class CardInquiryIntent : public AppIntent {
public:
    std::optional<CreditCardEntity> card;

protected:
    explicit CardInquiryIntent(const QString& prompt);
};

// "Ver Deuda de Tarjeta": this month's statement (what avoids interest) and the whole debt.
class GetCreditCardPaymentIntent final : public CardInquiryIntent {
public:
    GetCreditCardPaymentIntent();
    static QString staticTypeName() { return QStringLiteral("GetCreditCardPaymentIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override { return QStringLiteral("Ver Deuda de Tarjeta"); }
    QString intentDescription() const override;
    IntentOutcome perform() override;
};

// "Consultar Fecha de Corte": the next cut-off on or after today, the stored day clamped to
// the month's length; a day outside 1-31 counts as none.
class GetCreditCardCutoffIntent final : public CardInquiryIntent {
public:
    GetCreditCardCutoffIntent();
    static QString staticTypeName() { return QStringLiteral("GetCreditCardCutoffIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override { return QStringLiteral("Consultar Fecha de Corte"); }
    QString intentDescription() const override;
    IntentOutcome perform() override;
    // The next cut-off on or after `today` (start of a day) for a day of 1-31.
    static Date nextCutoff(int statementDay, Date today);
};

// "Consultar Límite y Disponible": the credit line, the debt now and what is left.
class GetCreditCardLimitIntent final : public CardInquiryIntent {
public:
    GetCreditCardLimitIntent();
    static QString staticTypeName() { return QStringLiteral("GetCreditCardLimitIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override { return QStringLiteral("Consultar Límite y Disponible"); }
    QString intentDescription() const override;
    IntentOutcome perform() override;
};

// "Presupuesto Disponible": this month's spending of the budget's category as the budgets
// screen counts it; a budget without category is "General".
class GetBudgetStatusIntent final : public AppIntent {
public:
    GetBudgetStatusIntent();
    static QString staticTypeName() { return QStringLiteral("GetBudgetStatusIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override { return QStringLiteral("Presupuesto Disponible"); }
    QString intentDescription() const override;
    IntentOutcome perform() override;

    std::optional<BudgetCategoryEntity> category;
};

// "Progreso de Objetivo": what is missing, in the objective's currency.
class GetObjectiveProgressIntent final : public AppIntent {
public:
    GetObjectiveProgressIntent();
    static QString staticTypeName() { return QStringLiteral("GetObjectiveProgressIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override { return QStringLiteral("Progreso de Objetivo"); }
    QString intentDescription() const override;
    IntentOutcome perform() override;

    std::optional<FinanceObjectiveEntity> objective;
};

// "Pago de Gasto Recurrente": the monthly cost of the movement with the entity's id, else of
// the variable expense with it, else of the one commitment the entity's name names
// (RecurringExpenseQuery::namedEntities, by EntitySearch::matchName). A name that names none or
// several is refused, the refusal naming them or every name there is. A movement's cost is in
// the currency it is stored in, the others in the base currency.
class GetRecurringExpenseIntent final : public AppIntent {
public:
    GetRecurringExpenseIntent();
    static QString staticTypeName() { return QStringLiteral("GetRecurringExpenseIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override { return QStringLiteral("Pago de Gasto Recurrente"); }
    QString intentDescription() const override;
    IntentOutcome perform() override;

    std::optional<RecurringExpenseEntity> expense;
};
