/*
 * Builds the entries of a movement list from stored records and composes their identifiers. Both
 * constructors copy the title, amount and type as they are at that moment, so a later change to
 * the record doesn't reach an entry already built. The identifier combines the record's id with
 * the entry's date, so building the same entry again gives the same text.
 */
#include "Models/VirtualTransaction.h"

#include <charconv>
#include <cmath>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Text.h"

QString VirtualTransaction::identifier(const QUuid& transactionId, Date date)
{
    const double seconds = date.timeIntervalSince1970();
    // Whole seconds, the usual case, are written as the integer the shortest double shows,
    // with its ".0", in one allocation; other instants as the shortest double.
    if (seconds == std::trunc(seconds) && std::fabs(seconds) < 9007199254740992.0 && !(seconds == 0 && std::signbit(seconds))) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, qint64(seconds)).ptr;
        const qsizetype count = end - digits;
        // 36 characters of UUID, a dash, the digits and ".0". Seconds of 1700000000 give a count
        // of 10 and a length of 49, with the last two characters at 47 and 48. The text starts
        // uninitialised, so every position must be written.
        QString text(37 + count + 2, Qt::Uninitialized);
        QChar* out = text.data();
        Text::writeUuid(transactionId, out);
        out[36] = QLatin1Char('-');
        for (qsizetype i = 0; i < count; ++i)
            out[37 + i] = QLatin1Char(digits[i]);
        out[37 + count] = QLatin1Char('.');
        out[38 + count] = QLatin1Char('0');
        return text;
    }
    QString text;
    text.reserve(64);
    // writeUuid fills existing characters, so the text needs its 36 places before the call.
    text.resize(36);
    Text::writeUuid(transactionId, text.data());
    text += QLatin1Char('-');
    Text::appendShortestDouble(text, seconds);
    return text;
}

QString VirtualTransaction::variableIdentifier(const QUuid& variableExpenseId, Date date)
{
    return QStringLiteral("var-") + identifier(variableExpenseId, date);
}

// The transaction must not be null. A total is given only for more than one instalment: 12 gives
// 12, while 1 leaves it empty.
VirtualTransaction::VirtualTransaction(FinanceTransaction* transaction, Date date_, std::optional<int> currentInstallment_,
    bool isPendingConfirmation_, std::optional<Date> scheduledDate_)
    : id(identifier(transaction->id, date_))
    , originalTransaction(transaction)
    , title(transaction->title)
    , amount(transaction->installmentAmount())
    , date(date_)
    , type(transaction->type())
    , isFixed(transaction->isFixed)
    , currentInstallment(currentInstallment_)
    , totalInstallments(transaction->installments > 1 ? std::optional<int>(transaction->installments) : std::nullopt)
    , isPendingConfirmation(isPendingConfirmation_)
    , scheduledDate(scheduledDate_.value_or(date_))
{
}

VirtualTransaction::VirtualTransaction(VariableRecurringExpense* variableExpense, double adjustedAmount, Date date_)
    : id(variableIdentifier(variableExpense->id, date_))
    , title(variableExpense->name + QStringLiteral(" (previsión)"))
    , amount(adjustedAmount)
    , date(date_)
    , type(variableExpense->movementType())
    , isVariableEstimate(true)
    , variableExpenseID(variableExpense->id)
    , mockDestinationAccount(variableExpense->account.get())
{
}
