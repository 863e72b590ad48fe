#pragma once

#include <optional>

#include <QString>

#include "Engine/FinanceModels.h"
#include "Models/StoredEnumerations.h"

// The sticky header's headline and its income and expense lines, decided from plain values:
// for all accounts from the screen's figures, for one account from its summary, its projected
// balance and the card's simulation state.
namespace DashboardStickyHeadline {

// Colour roles; the view maps them to its palette.
enum class Tone { primary, red, green, yellow, orange };
QString toneName(Tone tone);

struct Input {
    AccountingBasis basis = AccountingBasis::cash;
    // All accounts.
    QString mainHeaderTitle;
    double mainHeaderAmount = 0;
    double totalIncome = 0;
    double completedIncome = 0;
    double totalExpense = 0;
    double completedExpense = 0;
    QString baseCurrencyCode;
    // The active account's type; none: all accounts.
    std::optional<AccountType> activeType;
    // The active account's own currency: its figures are written in it.
    QString accountCurrencyCode;
    ActiveAccountSummary summary;
    // A card with a simulated payment in force (simulation or cached card figures).
    bool cardSimulated = false;
    // The card's cached amount due (0 without cached figures).
    double amountDue = 0;
    // Up to the target date; read for accounts other than cards.
    double projectedBalance = 0;
};

struct Result {
    QString headlineTitle;
    QString headlineAmountText;
    Tone headlineTone = Tone::primary;
    QString incomeText;
    QString pendingPaymentText;
    QString expenseText;
    bool isActiveCreditCard = false;
    bool showsPendingPayments = false;
    bool isSimulatedCard = false;
    // The income line is left out while a card shows its pending payments.
    bool showsIncomeLine = true;
    // Captions before the amounts ("Abonos: ", "Pagos pendientes: ", "Total proyectado: "),
    // empty for the plain lines; the lines' text tones and the expense line's symbol.
    QString incomeCaption;
    QString expenseCaption;
    Tone incomeTone = Tone::green;
    Tone expenseTone = Tone::red;
    QString expenseSymbol;
    Tone expenseSymbolTone = Tone::red;

    bool operator==(const Result&) const = default;
};

// The card's pending payment: the summary's when simulated or above 0, else the amount due.
double cardPayment(const ActiveAccountSummary& summary, bool simulated, double amountDue);

Result decide(const Input& in);

} // namespace DashboardStickyHeadline
