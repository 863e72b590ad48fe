#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"
#include "Platform/Text.h"
#include "Services/Import/Models/ImportConfig.h"
#include "Services/Import/Models/ImportDecimal.h"
#include "Services/Import/Models/ImportEntityType.h"
#include "Services/Import/Models/ImportableField.h"

// The stamp of one import run; every movement it creates carries `id` and `source`.
struct ImportBatch {
    QUuid id = QUuid::createUuid();
    // Where the data came from ("CSV", "JSON"...).
    std::optional<QString> source {};
    // Last component of the imported file's path.
    QString fileName {};
    Date importedAt = Date::now();
    // The account the file belongs to: movements whose row names no account go into it.
    // A stored account by its id, or a new one made with the first movement written.
    std::optional<QUuid> accountID {};
    std::optional<QString> newAccountName {};
    AccountType newAccountType = AccountType::debit;
    // The new account's currency; empty for the base currency.
    QString newAccountCurrency {};
    // The app's base currency: that of an account or objective whose row names none, and of
    // the new account when it has none of its own. The import actor fills it with the rates.
    QString baseCurrency {};
    // The exchange rates (units per US dollar) that convert a row in another currency than
    // its account's; the import actor copies the app's table when the run is asked for.
    std::map<QString, double> exchangeRates {};
    // The currency the amounts of each open sign are in (CurrencyQuestion), as the review
    // settled it or the person answered.
    QHash<QString, QString> currencyAnswers {};
};

// A currency sign on a file's amounts that does not tell their currency: a sign several
// currencies share ("kr", "$") with nothing in the file to tell which, or one that names
// another currency than the amounts' header.
struct CurrencyQuestion {
    // As the amounts write it ("kr", "kr.", "$", "€").
    QString sign {};
    // The currencies it may be: the header's first when it names another.
    QStringList candidates {};
    bool againstHeader = false;
    // The one candidate the file's other amounts and currency cells name; empty for none or
    // several.
    QString fileHint {};

    bool operator==(const CurrencyQuestion&) const = default;
};

// A row's text per field it feeds; a field without an entry has no value in the row.
using ImportFieldValues = std::map<ImportableField, QString>;

// A movement row's amount and date as the mapping read them, so that the review and the
// writer do not read their texts again: each is what its field's text reads as.
struct ReadMovement {
    // The amount without its sign, exactly and as the number stored.
    Millionths magnitude {};
    double amount = 0;
    // To the second, as the date's text holds it.
    Date date {};
};

// One row of a mapped table as a record of one entity type.
struct ImportedRecord {
    QUuid id = Text::newUuid();
    ImportEntityType entityType = ImportEntityType::transaction;
    ImportFieldValues fieldValues {};
    int sourceRowNumber = 0;
    // The row's fingerprint: 64 lower-case hexadecimal digits.
    QString importHash {};
    // For a movement whose amount and date the mapping read as plain values; absent otherwise
    // (the texts are read then).
    std::optional<ReadMovement> read {};
    // For a movement, the fingerprints earlier versions give it where they differ from
    // importHash (TransactionHasher::fingerprints): a row stored under one is the same row.
    QStringList formerHashes {};
    // For a movement whose amount's sign leaves its currency open (CurrencyQuestion), the sign;
    // the row has no currency field then. Empty otherwise.
    QString currencySign {};
    bool currencyAgainstHeader = false;

    // The field's text; empty when the record has none or an empty one.
    std::optional<QString> value(ImportableField field) const;
};

// One movement read on the movements-only path.
struct ImportedTransaction {
    Date date {};
    // Without sign: the direction lives in transactionType.
    ImportDecimal amount {};
    QString title {};
    std::optional<QString> currencyCode {};
    std::optional<QString> accountName {};
    // "Gasto" or "Ingreso".
    QString transactionType {};
    std::optional<QString> externalTransactionID {};
    int sourceRowNumber = 0;
    QString importHash {};
    // The type came from the amount's sign under the file's convention: no type column named
    // it and no charge/deposit pair gave it.
    bool signTellsType = false;
    // The currency was read off the amount's own text ("-12,50 €"), not from a currency cell.
    // The fingerprint reads the cells alone and leaves it out, so a file keeps the fingerprints
    // it was written with.
    bool currencyFromAmount = false;
    // The fingerprints earlier versions give it where they differ from importHash
    // (TransactionHasher::fingerprints): a row stored under one is the same row.
    QStringList formerHashes {};
    // The amount's sign when it leaves the currency open (CurrencyQuestion); currencyCode is
    // empty then. Empty otherwise.
    QString currencySign {};
    bool currencyAgainstHeader = false;
};

// Whether `stored` holds the row's fingerprint, or one an earlier version gave it.
inline bool isStoredFingerprint(const QSet<QString>& stored, const QString& hash, const QStringList& formerHashes)
{
    if (stored.isEmpty())
        return false;
    if (stored.contains(hash))
        return true;
    for (const QString& former : formerHashes)
        if (stored.contains(former))
            return true;
    return false;
}

class ImportIssueSeverity {
public:
    enum Value { warning, error };
    constexpr ImportIssueSeverity(Value value = warning) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    static std::optional<ImportIssueSeverity> fromRawValue(const QString& text);
    static QList<ImportIssueSeverity> allCases();

private:
    Value m_value;
};

// A problem found while reading rows; collected next to the records instead of stopping.
struct ImportIssue {
    QUuid id = Text::newUuid();
    // Absent when the issue concerns no single row.
    std::optional<int> sourceRowNumber {};
    QString message {};
    ImportIssueSeverity severity = ImportIssueSeverity::warning;
};

// The outcome of the movements-only path.
struct ImportResult {
    QList<ImportedTransaction> transactions {};
    QList<ImportIssue> issues {};
    ImportConfig config {};
    // The file's header row; empty for a file that starts with data.
    QStringList headers {};
    // For a file whose dates read either day first or month first: each movement's date under
    // the other order (config.alternativeDateFormats), in movement order; else empty.
    QList<Date> otherOrderDates {};
    // The signs of the movements' amounts that leave their currency open, one question each.
    QList<CurrencyQuestion> currencyQuestions {};
};

class DuplicateStatus {
public:
    enum Value { unique, potentialDuplicate, exactDuplicate };
    constexpr DuplicateStatus(Value value = unique) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    static std::optional<DuplicateStatus> fromRawValue(const QString& text);
    static QList<DuplicateStatus> allCases();

private:
    Value m_value;
};

// A stored movement as a new row that looks like it is told: its account (empty for none) and
// its type ("Gasto", "Ingreso", "Transferencia").
struct StoredLookalike {
    QString accountName {};
    QString transactionType {};
    // It was imported: it has a fingerprint.
    bool imported = false;
};
// The store's movements by their day, amount without sign and title
// (TransactionHasher::lookalikeKey).
using StoredLookalikes = QHash<QString, QList<StoredLookalike>>;

// A parsed movement as the review reads it: an entry of the pipeline's list of movements,
// shared with that list instead of copied (a review of a long file would otherwise hold
// every movement twice). The movement never changes.
class ReviewedTransaction {
public:
    // A movement of its own.
    ReviewedTransaction(const ImportedTransaction& movement = {}) : m_movements { movement } {}
    // The entry at `index` of `movements`; the list is shared, not copied.
    ReviewedTransaction(const QList<ImportedTransaction>& movements, qsizetype index) : m_movements(movements), m_index(index) {}

    const ImportedTransaction& get() const { return m_movements.at(m_index); }
    operator const ImportedTransaction&() const { return get(); }
    const ImportedTransaction* operator->() const { return &get(); }
    // The list the entry is in, and its place there.
    const QList<ImportedTransaction>& list() const { return m_movements; }
    qsizetype index() const { return m_index; }

private:
    QList<ImportedTransaction> m_movements;
    qsizetype m_index = 0;
};

// One parsed movement as the review screen shows it, identified by its fingerprint.
struct ImportTransactionReviewState {
    ReviewedTransaction transaction {};
    bool isSelected = true;
    DuplicateStatus duplicateStatus = DuplicateStatus::unique;
    // For a possible duplicate of a stored movement of another account or type: where it is
    // ("ya está en Banco como ingreso").
    QString lookalikeNote {};

    const QString& id() const { return transaction->importHash; }
};

inline size_t qHash(ImportIssueSeverity severity, size_t seed = 0) noexcept
{
    return std::hash<int>()(int(severity)) ^ seed;
}

inline size_t qHash(DuplicateStatus status, size_t seed = 0) noexcept
{
    return std::hash<int>()(int(status)) ^ seed;
}
