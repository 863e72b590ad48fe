#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"
#include "Views/TransactionDetail/TransactionDetailFigures.h"

class Calendar;
class FinanceAccount;
class FinanceTransaction;
class TransactionCategory;

// The rows of the details card and the items of the actions card as plain values, so that
// the screen only draws them and the choice of rows can be checked without a screen.
namespace TransactionDetailCards {

// One line of the details card. Colours are roles ("secondary", "cyan", "blue", "teal",
// "orange", "red", "green", "purple", "yellow", "theme") or a record's hex text.
struct DetailRow {
    QString id;
    QString label;
    QString value;
    QString icon;
    QString color;
    // "plain", "muted" (secondary value text) or "account" (name plus currency code).
    QString valueStyle = QStringLiteral("plain");
    QString currencyCode;
    bool divider = true;
    bool hasCategoryMenu = false;

    QVariantMap toMap() const;
};

// What the details card reads: the movement, the records it links to and the screen's figures.
struct DetailInputs {
    const FinanceTransaction* movement = nullptr;
    const TransactionCategory* category = nullptr;
    const FinanceAccount* account = nullptr;
    const FinanceAccount* destinationAccount = nullptr;
    Date displayDate;
    std::optional<Date> occurrenceScheduledDate;
    // Present for a variable forecast.
    bool isForecast = false;
    RecurrenceFrequency forecastFrequency = RecurrenceFrequency::monthly;
    std::optional<Date> forecastEndDate;
    QString effectiveCurrency;
    bool shouldShowCurrencyBadge = false;
    TransactionDetailFigures::InstallmentMetrics installment;
    std::optional<TransactionDetailFigures::FixedMetrics> fixed;
    Date now;
    // The screen's amount text: the code given, else the account's currency, else "MXN".
    std::function<QString(double, std::optional<QString>)> formatCurrency;
};

QList<DetailRow> detailRows(const DetailInputs& in, const Calendar& calendar);

// "1 USD = 17.5000 MXN": four decimals with a point, whatever the locale.
QString rateLine(const QString& from, double rate, const QString& to);
// The frequency's text through loc, each word capitalised and the rest in lower case.
QString frequencyText(const RecurrenceFrequency& frequency);
// A full date in the app language with capitalised months.
QString fullDate(Date date);

// One item of the actions card: a note ("walletNote", "systemNote") or a button.
struct ActionItem {
    QString kind = QStringLiteral("button");
    QString action;
    QString text;
    QString detail;
    QString icon;
    // "themeOutline", "accentOutline", "steadyAccentOutline", "accentFill", "redText", "note".
    QString style;
    bool destructive = false;
    bool enabled = true;

    QVariantMap toMap() const;
};

struct ActionInputs {
    const FinanceTransaction* movement = nullptr;
    bool isForecast = false;
    bool isPendingConfirmation = false;
    bool isConfirmationDueOrPast = false;
    bool isPaidThisMonth = false;
    QString targetOccurrenceDateString;
    int installmentCount = 1;
    bool onCredit = false;
    bool busy = false;
    Date now;
};

QList<ActionItem> actionItems(const ActionInputs& in, const Calendar& calendar);

// The key of the confirm button's label (before loc and the date).
QString confirmLabelKey(int installmentCount, bool onCredit, TransactionType type);

} // namespace TransactionDetailCards
