#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Models/AIProposedTransaction.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class FinanceAccount;
class FinanceAutomation;
class FinanceTransaction;
class ModelContext;
class TransactionCategory;

// A proposed movement (from the sentence reader or a model, as texts) resolved once against the
// person's records: every road that shows, edits or stores it (the home bar's editor, the chat's
// card, its edit sheet and its confirmation) takes this result as it is.
namespace MovementResolution {

struct Resolved {
    // None when the proposal's words cannot tell (the person chooses).
    std::optional<TransactionType> type;
    // None when the proposal names an account the person lacks, or a name two accounts fit; one
    // that names none is paid in cash, else from the first account.
    FinanceAccount* account = nullptr;
    // Transfers only.
    FinanceAccount* destination = nullptr;
    // None for a transfer and when no word gives one.
    TransactionCategory* category = nullptr;
    // None when the proposal gives no day the calendar has.
    std::optional<Date> day;
    bool isFixed = false;
    RecurrenceFrequency frequency = RecurrenceFrequency::monthly;
    qint64 installments = 1;
};

Resolved resolve(const AIProposedTransaction& proposal, const QList<FinanceAccount*>& accounts,
    const QList<TransactionCategory*>& categories);

// The person's cash account: the first of the cash type (a cashback account is not cash), else
// the first one named like a wallet; none without either.
FinanceAccount* cashAccount(const QList<FinanceAccount*>& accounts);
// The same rule over the reader's account list; "Cartera" without one.
QString cashAccountName(const QList<AIAccountDTO>& accounts);

// A proposal's type text: its first word that starts as a stored raw text or its English name
// does, any case and accents ("Ingresos", "INGRESO", "Transferencia", "expense"); none without one.
std::optional<TransactionType> movementType(const QString& text);
// The kind of account a proposal's free type text names in either language, any case and accents
// (credit, rewards, digital, loan, cash, else debit).
AccountType accountType(const QString& text);
// A proposal's frequency text: the stored and synonym forms first, then keyword stems in both
// languages; monthly for no text or no match.
RecurrenceFrequency frequency(const std::optional<QString>& text);
// A "yyyy-MM-dd" text (a time after "T" is passed over) as the start of that day in the person's
// calendar, within the sane range.
std::optional<Date> day(const QString& text);
// A due day's text (a series' last day, an objective's deadline): "yyyy-MM-dd" as `day` reads
// it, else the day words of a day something is due ("el 1° de diciembre", "15/01/2027", "fin de
// mes", "december 1st"), a day without its year being the next one. None for a span of days or a
// text that names no single day: the person says it.
std::optional<Date> dueDay(const QString& text);

// The account a name given as text means (folded, whole names before partial ones); none when
// none or several fit.
FinanceAccount* accountNamed(const std::optional<QString>& name, const QList<FinanceAccount*>& accounts);
// The category of the movement's kind a proposal names (by its folded name), else the one its
// words give; none for a transfer or when no word gives one.
TransactionCategory* categoryFor(const std::optional<QString>& named, const QString& title, TransactionType type,
    const QList<TransactionCategory*>& categories);

// The stored series a payment proposal names by its id, among `movements`; none for another
// proposal, an id that is no UUID, or one no series of the person's has.
FinanceTransaction* seriesOf(const AIProposedTransaction& proposal, const QList<FinanceTransaction*>& movements);
// Why a series payment cannot be confirmed as proposed: empty when its series is stored, its
// amount usable and its occurrence still waits.
QString seriesPaymentProblem(const AIProposedTransaction& proposal, ModelContext& context);
// Confirms the waiting occurrence a series payment names (FinanceAutomation::
// confirmWaitingOccurrence): one record, for the proposal's amount, dated the proposal's day or
// `now` when that day is today or later. Null, writing nothing, when the proposal names no stored
// series, its amount is unusable or the occurrence no longer waits.
FinanceTransaction* confirmSeriesPayment(const FinanceAutomation& automation, ModelContext& context,
    const AIProposedTransaction& proposal, Date now);

// The reader's list of accounts, in store order.
QList<AIAccountDTO> readerAccounts(const QList<FinanceAccount*>& accounts);

} // namespace MovementResolution
