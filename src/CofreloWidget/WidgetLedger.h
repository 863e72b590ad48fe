#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "Engine/FinanceModels.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class AppSettings;
class FinanceAccount;
class FinanceManager;
class FinanceTransaction;
class VariableRecurringExpense;
class WidgetStoreRead;

// What the next-commitment and pending-items widgets load before choosing: every movement,
// every account (the engine's figures count them all, as the home's do) and the visible ones, the variable expenses, the base currency and the accounting basis
// (each from the app-group suite, then the standard suite, which here is the app's own
// preferences, so the widgets follow the basis the dashboard writes), and one instant.
struct WidgetLedger {
    QList<FinanceTransaction*> transactions;
    QList<FinanceAccount*> accounts;
    QList<FinanceAccount*> visibleAccounts;
    QList<VariableRecurringExpense*> variableExpenses;
    QString baseCurrencyCode;
    AccountingBasis basis = AccountingBasis::cash;
    Date now;
    // The engine the ledger was loaded with.
    const FinanceManager* engine = nullptr;
    // The engine's maps of `transactions`, made once by load() for every card and loan walk.
    ConfirmedOccurrenceMap confirmed;
    ParentMap parents;

    // None when the store could not be read.
    static std::optional<WidgetLedger> load(const FinanceManager& engine, WidgetStoreRead& records, Date now);
    // "Devengado" gives accrual; anything else, or nothing stored, cash.
    static AccountingBasis storedBasis(const AppSettings& settings);
    // The app-group suite's, the standard suite's, else the device's.
    static QString storedBaseCurrencyCode(const AppSettings& settings);

    // The engine's occurrences of the month that contains `month`, on this ledger's basis,
    // valid as long as the ledger (the cards' consolidated payments point at movements the
    // engine made, which the ledger keeps).
    QList<VirtualTransaction> occurrences(Date month) const;
    // What a card's statement for `month` still asks for: the statement's debt, capped by
    // today's debt (both on the cash basis); the statement itself when nothing remains.
    double cardStatementDue(FinanceAccount* card, Date month) const;
    // The card's debt up to `upTo`, and the loan's projected balance now with unconfirmed
    // occurrences, over the maps above.
    double cardDebt(FinanceAccount* card, Date upTo) const;
    double loanBalance(FinanceAccount* loan) const;

private:
    // What the engine made for the occurrences given so far.
    mutable QList<std::shared_ptr<FinanceTransaction>> m_madeMovements;
};
