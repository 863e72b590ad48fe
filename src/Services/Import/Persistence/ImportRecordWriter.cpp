#include "Services/Import/Persistence/ImportRecordWriter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/CurrencyWords.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Store/PersistentModel.h"
#include "Platform/Store/StoreConnection.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/NumberParser.h"
#include "Services/Import/Persistence/ImportWriteError.h"
#include "Services/Import/Validation/ImportSlices.h"
#include "Services/Import/Validation/ImportValueRules.h"

namespace {

using Field = ImportableField;

template<class T>
struct KeywordGroup {
    std::initializer_list<const char16_t*> words;
    T value;
};

// The first group holding a word found in the lower-cased text decides.
template<class T, size_t N>
std::optional<T> firstMatch(const QString& text, const std::array<KeywordGroup<T>, N>& groups)
{
    const QString lower = Text::lowercased(text);
    for (const auto& group : groups)
        for (const char16_t* word : group.words)
            if (lower.contains(QStringView(word)))
                return group.value;
    return std::nullopt;
}

QString key(const QString& name)
{
    return Text::nameKey(name);
}

QString amountKey(double value)
{
    return Text::shortestDouble(value);
}

// Reads the values of one record. A value that is present but cannot be read adds an issue
// with the record's row; the caller then leaves the record out.
class RecordReader {
public:
    RecordReader(const ImportedRecord& record, QList<ImportIssue>& issues)
        : m_record(record)
        , m_issues(issues)
    {
    }

    bool failed() const { return m_failed; }

    std::optional<QString> text(Field field) const
    {
        const auto it = m_record.fieldValues.find(field);
        if (it == m_record.fieldValues.end() || Text::trimmedView(it->second).isEmpty())
            return std::nullopt;
        return it->second;
    }

    QString textOr(Field field, const QString& fallback) const { return text(field).value_or(fallback); }

    std::optional<double> amount(Field field)
    {
        const auto value = text(field);
        if (!value)
            return std::nullopt;
        // The plain decimal texts the validators write, read without the decimal type.
        if (const auto exact = plainAmount(*value))
            return exact;
        const auto parsed = NumberParser().parse(*value, false);
        if (!parsed) {
            fail(ImportValueRules::invalidNumberMessage(field, *value));
            return std::nullopt;
        }
        const auto number = ImportValueRules::storableAmount(*parsed);
        if (!number)
            fail(ImportValueRules::outOfRangeMessage(field, *value));
        return number;
    }

    std::optional<Date> date(Field field)
    {
        const auto value = text(field);
        if (!value)
            return std::nullopt;
        std::optional<Date> date = SyncJson::parseIso8601(*value);
        if (!date) {
            const auto parsed = DateParser().parse(*value, {});
            if (parsed.isSuccess())
                date = parsed.date();
        }
        if (!date) {
            fail(ImportValueRules::invalidDateMessage(*value));
            return std::nullopt;
        }
        if (!SyncJson::isPlausibleDate(*date)) {
            fail(ImportValueRules::outOfRangeMessage(field, *value));
            return std::nullopt;
        }
        return date;
    }

    std::optional<int> wholeNumber(Field field)
    {
        const auto value = text(field);
        if (!value)
            return std::nullopt;
        const auto number = ImportValueRules::wholeNumber(Text::trimmed(*value));
        const auto range = ImportValueRules::wholeNumberRange(field);
        if (!number || (range && (*number < range->first || *number > range->second))) {
            fail(ImportValueRules::outOfRangeMessage(field, *value));
            return std::nullopt;
        }
        return number;
    }

    // A currency cell as the code it names by code, symbol or name ("eur", "€", "euros" are
    // "EUR"; "$" alone is `baseCurrency`).
    std::optional<QString> currency(Field field, const QString& baseCurrency)
    {
        const auto value = text(field);
        if (!value)
            return std::nullopt;
        auto code = CurrencyWords::codeOf(*value, baseCurrency);
        if (!code)
            fail(QStringLiteral("Moneda desconocida: ") + Text::trimmed(*value));
        return code;
    }

private:
    // A short text of an optional "-", digits, and optionally "." and up to six digits, as the
    // number it is; empty for any other text.
    static std::optional<double> plainAmount(const QString& text)
    {
        char ascii[24];
        if (text.size() > qsizetype(sizeof ascii))
            return std::nullopt;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c > 0x7f)
                return std::nullopt;
            ascii[i] = char(c);
        }
        const auto exact = millionthsFromText(std::string_view(ascii, size_t(text.size())));
        return exact ? decimalToDouble(*exact) : std::nullopt;
    }

    void fail(const QString& message)
    {
        m_failed = true;
        m_issues.append(ImportIssue { Text::newUuid(), m_record.sourceRowNumber, message, ImportIssueSeverity::error });
    }

    const ImportedRecord& m_record;
    QList<ImportIssue>& m_issues;
    bool m_failed = false;
};

} // namespace

ImportRecordWriter::ImportRecordWriter(ModelContext& context, ImportCrew& crew)
    : m_context(context)
    , m_crew(crew)
{
}

// MARK: Run

ImportRecordWriter::StoredMovements ImportRecordWriter::readStoredMovements(ModelContext& context, bool withLookalikes)
{
    StoredMovements stored;
    StoreError error;
    // Account names by id, for fingerprints that named the account; without them such old
    // fingerprints are only not recognised.
    QHash<QByteArray, QString> accountNames;
    StoreError accountsError;
    std::optional<StoreStamp> accountsStamp;
    const bool accountsRead = context.readStoredFields(
        FinanceAccount::entityDescriptor(), { QStringLiteral("id"), QStringLiteral("name") },
        [&accountNames](const StoreRowReader& row) {
            if (row.kind(0) == StoreRowReader::Kind::text && row.kind(1) == StoreRowReader::Kind::text)
                accountNames.insert(row.bytes(0).toByteArray(), QString::fromUtf8(row.bytes(1)));
        },
        &accountsError, &accountsStamp);
    const TransactionHasher hasher;
    const QByteArrayView expense("Gasto");
    const bool read = context.readStoredFields(
        FinanceTransaction::entityDescriptor(),
        { QStringLiteral("importHash"), QStringLiteral("totalAmount"), QStringLiteral("typeRaw"), QStringLiteral("date"),
            QStringLiteral("title"), QStringLiteral("currencyCode"), QStringLiteral("account") },
        [&](const StoreRowReader& row) {
            stored.hasNegativeAmount = stored.hasNegativeAmount || row.real(1) < 0;
            if (withLookalikes && row.kind(3) != StoreRowReader::Kind::null) {
                const auto text = [&row](int column) {
                    return row.kind(column) == StoreRowReader::Kind::text ? QString::fromUtf8(row.bytes(column)) : QString();
                };
                const auto account = row.kind(6) == StoreRowReader::Kind::text ? accountNames.constFind(row.bytes(6).toByteArray())
                                                                               : accountNames.constEnd();
                stored.lookalikes[TransactionHasher::lookalikeKey(Date(row.real(3)), Millionths { std::llround(std::abs(row.real(1)) * 1e6) }, text(4))]
                    .append({ account != accountNames.constEnd() ? *account : QString(), text(2), row.kind(0) == StoreRowReader::Kind::text });
            }
            if (row.kind(0) != StoreRowReader::Kind::text)
                return;
            QString hash = QString::fromUtf8(row.bytes(0));
            // An expense imported before fingerprints kept the sign has its amount without
            // the minus: it is known by today's fingerprint too.
            if (row.kind(2) == StoreRowReader::Kind::text && row.bytes(2) == expense && row.kind(3) != StoreRowReader::Kind::null) {
                const Date date(row.real(3));
                const long long units = std::llround(std::abs(row.real(1)) * 1e6);
                const QString title = row.kind(4) == StoreRowReader::Kind::text ? QString::fromUtf8(row.bytes(4)) : QString();
                const std::optional<QString> currency
                    = row.kind(5) == StoreRowReader::Kind::text ? std::optional<QString>(QString::fromUtf8(row.bytes(5))) : std::nullopt;
                const Millionths magnitude { units };
                std::optional<QString> account;
                bool legacy = hasher.hash(date, magnitude, title, currency, std::nullopt, std::nullopt) == hash;
                if (!legacy && row.kind(6) == StoreRowReader::Kind::text) {
                    const auto name = accountNames.constFind(row.bytes(6).toByteArray());
                    legacy = name != accountNames.constEnd() && hasher.hash(date, magnitude, title, currency, *name, std::nullopt) == hash;
                    if (legacy)
                        account = *name;
                }
                if (legacy && units > 0)
                    stored.hashes.insert(hasher.hash(date, Millionths { -units }, title, currency, account, std::nullopt));
            }
            stored.hashes.insert(std::move(hash));
        },
        &error, &stored.stamp);
    if (!read)
        throw ImportWriteError(ImportWriteError::Kind::storeUnreadable, error);
    // The accounts and the movements were read in two looks: a commit between them leaves the
    // whole read of no one state.
    if (!accountsRead || accountsStamp != stored.stamp)
        stored.stamp.reset();
    return stored;
}

void ImportRecordWriter::reserveRecords(RunKind kind, size_t count)
{
    // A run written in parts makes each part's records while the last part is written, in two
    // rooms used in turn.
    if (kind == RunKind::records || count < partedRunMovements)
        m_context.reserveRecords(FinanceTransaction::entityDescriptor(), count);
    else
        m_context.reservePartRooms(FinanceTransaction::entityDescriptor(), partMovements);
}

void ImportRecordWriter::prepareRun(RunKind kind, qsizetype expected)
{
    const size_t count = size_t(std::max<qsizetype>(expected, 0));
    reserveRecords(kind, count);
    // The queue's memory is written once, so that queueing the run's rows finds it in place.
    const auto ready = [count](auto& queue) {
        if (queue.capacity() >= count)
            return;
        queue.resize(count);
        queue.clear();
    };
    if (kind == RunKind::movements) {
        ready(m_reviewed);
        // This thread checks a slice of the run beside the import's threads.
        ImportSlices::prepareThread();
    } else {
        ready(m_queued);
    }
}

void ImportRecordWriter::beginRun(RunKind kind, qsizetype expected, const QSet<QString>* storedHashes)
{
    const size_t count = size_t(std::max<qsizetype>(expected, 0));
    // The records' room is made ready while the stored fingerprints are read and the order
    // worked out, unless prepareRun() made it already.
    reserveRecords(kind, count);
    m_batchAccount.reset();
    m_accountsByText.clear();
    m_categoriesByText.clear();
    m_wroteParts = false;
    m_storedHashes = storedHashes ? *storedHashes : readStoredMovements(m_context).hashes;
    m_movementIds = {};
    m_drawnIds = m_idMaker.run<std::vector<QUuid>>([count] { return store::newRecordIds(count); });
    m_nextMovementId = 0;
    m_queued.clear();
    m_reviewed.clear();
    // Reviewed movements wait as a small note each; records with all they are made with.
    if (kind == RunKind::movements) {
        m_reviewed.reserve(count);
        return;
    }
    m_queued.reserve(count);
    const QList<FinanceAccount*> accounts = m_context.fetch<FinanceAccount>();
    const QList<TransactionCategory*> categories = m_context.fetch<TransactionCategory>();
    const QList<FinanceObjective*> objectives = m_context.fetch<FinanceObjective>();
    const QList<Budget*> budgets = m_context.fetch<Budget>();
    const QList<VariableRecurringExpense*> variableExpenses = m_context.fetch<VariableRecurringExpense>();
    // A partial picture would create accounts and categories the store already holds.
    if (!m_context.readError().isNull())
        throw ImportWriteError(ImportWriteError::Kind::storeUnreadable, m_context.readError());

    if (!m_accountsByName) {
        QHash<QString, FinanceAccount*> byName;
        byName.reserve(accounts.size());
        for (FinanceAccount* account : accounts)
            byName.insert(key(account->name), account);
        m_accountsByName = std::move(byName);
    }
    if (!m_categoriesByName) {
        QHash<QString, TransactionCategory*> byName;
        byName.reserve(categories.size());
        for (TransactionCategory* category : categories)
            byName.insert(key(category->name), category);
        m_categoriesByName = std::move(byName);
    }

    m_storedObjectives.clear();
    for (const FinanceObjective* objective : objectives)
        m_storedObjectives.insert(key(objective->title) + QLatin1Char('|') + amountKey(objective->targetAmount));
    m_storedBudgets.clear();
    for (const Budget* budget : budgets) {
        const TransactionCategory* category = budget->category.get();
        m_storedBudgets.insert((category ? key(category->name) : QString()) + QLatin1Char('|') + amountKey(budget->monthlyLimit));
    }
    m_storedVariableExpenses.clear();
    for (const VariableRecurringExpense* item : variableExpenses)
        m_storedVariableExpenses.insert(key(item->name) + QLatin1Char('|') + amountKey(item->estimatedMonthlyAmount));
}

QUuid ImportRecordWriter::nextMovementId()
{
    // Rethrows what drawing them threw (memory running out).
    if (m_drawnIds.isValid())
        m_movementIds = std::exchange(m_drawnIds, {}).takeResult();
    if (m_nextMovementId < m_movementIds.size())
        return m_movementIds[m_nextMovementId++];
    return store::newRecordId();
}

void ImportRecordWriter::endRun()
{
    // Ids drawn for a run that ended before it needed them; what drawing them threw goes too.
    try {
        if (m_drawnIds.isValid())
            m_drawnIds.waitForFinished();
    } catch (...) {
    }
    m_drawnIds = {};
    m_queued = {};
    m_reviewed = {};
    m_batchAccount.reset();
    m_movementIds = {};
    m_nextMovementId = 0;
    m_accountsByName.reset();
    m_categoriesByName.reset();
    m_accountsByText.clear();
    m_categoriesByText.clear();
    m_storedHashes.clear();
    m_storedObjectives.clear();
    m_storedBudgets.clear();
    m_storedVariableExpenses.clear();
}

ImportRecordWriter::Outcome ImportRecordWriter::write(const ImportedRecord& record, const ImportBatch& batch, QList<ImportIssue>& issues)
{
    if (record.entityType == ImportEntityType::transaction)
        return importTransaction(record, batch, issues);
    // A record of another type may change what the movements read so far are made with.
    storeQueued(batch);
    switch (record.entityType) {
    case ImportEntityType::transaction:
        break;
    case ImportEntityType::account:
        return importAccount(record, batch, issues);
    case ImportEntityType::category:
        return importCategory(record);
    case ImportEntityType::objective:
        return importObjective(record, batch, issues);
    case ImportEntityType::budget:
        return importBudget(record, issues);
    case ImportEntityType::variableExpense:
        return importVariableExpense(record, issues);
    }
    return Outcome::skipped;
}

// MARK: Keyword tables

AccountType ImportRecordWriter::accountTypeFromName(const QString& nameKey, AccountType fallback)
{
    static const std::array<KeywordGroup<AccountType>, 3> groups { {
        { { u"crédito", u"credit", u"tarjeta", u"card" }, AccountType::credit },
        { { u"débito", u"debit", u"banco", u"checking" }, AccountType::debit },
        { { u"digital", u"paypal" }, AccountType::digital },
    } };
    return firstMatch(nameKey, groups).value_or(fallback);
}

std::optional<AccountType> ImportRecordWriter::accountTypeFromText(const QString& text)
{
    static const std::array<KeywordGroup<AccountType>, 5> groups { {
        { { u"crédito", u"credit" }, AccountType::credit },
        { { u"débito", u"debit", u"checking" }, AccountType::debit },
        { { u"digital" }, AccountType::digital },
        { { u"préstamo", u"loan" }, AccountType::loan },
        { { u"cashback", u"recompensa" }, AccountType::cashback },
    } };
    return firstMatch(text, groups);
}

TransactionType ImportRecordWriter::movementTypeFromText(const QString& text)
{
    // The types' own names, which the validators write, read as the words below read them.
    static const std::array<std::pair<QString, TransactionType>, 3> names { {
        { TransactionType(TransactionType::expense).rawValue(), TransactionType::expense },
        { TransactionType(TransactionType::income).rawValue(), TransactionType::income },
        { TransactionType(TransactionType::transfer).rawValue(), TransactionType::transfer },
    } };
    for (const auto& [name, type] : names)
        if (text == name)
            return type;
    static const std::array<KeywordGroup<TransactionType>, 2> groups { {
        { { u"ingreso", u"income", u"abono" }, TransactionType::income },
        { { u"transfer" }, TransactionType::transfer },
    } };
    return firstMatch(text, groups).value_or(TransactionType::expense);
}

TransactionType ImportRecordWriter::categoryTypeFromText(const QString& text)
{
    static const std::array<KeywordGroup<TransactionType>, 2> groups { {
        { { u"ingreso", u"income" }, TransactionType::income },
        { { u"transfer" }, TransactionType::transfer },
    } };
    return firstMatch(text, groups).value_or(TransactionType::expense);
}

// MARK: Lookups

FinanceAccount* ImportRecordWriter::batchAccount(const ImportBatch& batch)
{
    if (m_batchAccount)
        return *m_batchAccount;
    FinanceAccount* account = nullptr;
    if (batch.accountID) {
        account = m_context.fetchById<FinanceAccount>(*batch.accountID);
    } else if (batch.newAccountName && !Text::trimmed(*batch.newAccountName).isEmpty()) {
        const QString name = Text::trimmed(*batch.newAccountName);
        const bool credit = batch.newAccountType == AccountType::credit;
        FinanceAccount::Params params;
        params.name = name;
        params.type = batch.newAccountType;
        params.colorHex = credit ? QStringLiteral("#8A05BE") : QStringLiteral("#007AFF");
        params.icon = credit ? QStringLiteral("creditcard.fill") : QStringLiteral("banknote.fill");
        params.currencyCode = newAccountCurrency(batch);
        account = m_context.make<FinanceAccount>(params);
        // The batch's account takes its name from any account a row made before it.
        if (m_accountsByName) {
            m_accountsByName->insert(key(name), account);
            m_accountsByText.clear();
        }
    }
    m_batchAccount = account;
    return account;
}

QString ImportRecordWriter::newAccountCurrency(const ImportBatch& batch)
{
    return ImportValueRules::currencyCode(batch.newAccountCurrency).value_or(baseCurrency(batch));
}

std::optional<QString> ImportRecordWriter::batchAccountCurrency(const ImportBatch& batch)
{
    // The account the batch names is made only with the first movement made into it.
    if (!m_batchAccount && !batch.accountID && batch.newAccountName && !Text::trimmed(*batch.newAccountName).isEmpty())
        return newAccountCurrency(batch);
    const FinanceAccount* account = batchAccount(batch);
    return account ? std::optional<QString>(account->currencyCode) : std::nullopt;
}

QString ImportRecordWriter::baseCurrency(const ImportBatch& batch)
{
    return ImportValueRules::currencyCode(batch.baseCurrency).value_or(FinanceAccount::Params().currencyCode);
}

FinanceAccount* ImportRecordWriter::findOrCreateAccount(
    const QString& name, const std::optional<QString>& currency, const ImportBatch& batch, AccountType defaultType)
{
    // A file names its few accounts again on every row: each text is keyed once.
    if (m_accountsByName) {
        if (FinanceAccount* found = m_accountsByText.value(name))
            return found;
    }
    const QString trimmed = Text::trimmed(name);
    const QString nameKey = key(trimmed);
    if (m_accountsByName) {
        if (FinanceAccount* found = m_accountsByName->value(nameKey)) {
            m_accountsByText.insert(name, found);
            return found;
        }
    }
    const AccountType type = accountTypeFromName(nameKey, defaultType);
    const bool credit = type == AccountType::credit;
    FinanceAccount::Params params;
    params.name = trimmed;
    params.type = type;
    params.colorHex = credit ? QStringLiteral("#8A05BE") : QStringLiteral("#007AFF");
    params.icon = credit ? QStringLiteral("creditcard.fill") : QStringLiteral("banknote.fill");
    params.currencyCode = currency.value_or(baseCurrency(batch));
    auto* account = m_context.make<FinanceAccount>(params);
    if (m_accountsByName) {
        m_accountsByName->insert(nameKey, account);
        m_accountsByText.insert(name, account);
    }
    return account;
}

TransactionCategory* ImportRecordWriter::findOrCreateCategory(const QString& name, TransactionType type)
{
    if (m_categoriesByName) {
        if (TransactionCategory* found = m_categoriesByText.value(name))
            return found;
    }
    const QString trimmed = Text::trimmed(name);
    const QString nameKey = key(trimmed);
    if (m_categoriesByName) {
        if (TransactionCategory* found = m_categoriesByName->value(nameKey)) {
            m_categoriesByText.insert(name, found);
            return found;
        }
    }
    const bool income = type == TransactionType::income;
    auto* category = m_context.make<TransactionCategory>(trimmed, type, income ? QStringLiteral("#34C759") : QStringLiteral("#FF9F0A"),
        income ? QStringLiteral("banknote.fill") : QStringLiteral("cart.fill"));
    if (m_categoriesByName) {
        m_categoriesByName->insert(nameKey, category);
        m_categoriesByText.insert(name, category);
    }
    return category;
}

// MARK: Writers

bool ImportRecordWriter::convertible(const std::optional<QString>& currency, const FinanceAccount* account,
    const ImportBatch& batch, int row, QList<ImportIssue>& issues)
{
    return convertibleTo(currency, account ? std::optional<QString>(account->currencyCode) : std::nullopt, batch, row, issues);
}

bool ImportRecordWriter::convertibleTo(const std::optional<QString>& currency, const std::optional<QString>& accountCurrency,
    const ImportBatch& batch, int row, QList<ImportIssue>& issues)
{
    if (!currency || !accountCurrency || ImportValueRules::hasRate(batch.exchangeRates, *currency, *accountCurrency))
        return true;
    issues.append(ImportIssue { Text::newUuid(), row, ImportValueRules::missingRateMessage(*currency, *accountCurrency), ImportIssueSeverity::error });
    return false;
}

std::optional<double> ImportRecordWriter::madeAmount(double amount, const std::optional<QString>& currency, const QString& base,
    int row, QList<ImportIssue>& issues)
{
    // Not copied: a copy of the run's one base currency on each of the check's threads
    // contends for its count of holders.
    const QString& code = currency ? *currency : base;
    const std::optional<double> made = Currency::madeAmount(amount, code);
    if (!made)
        issues.append(ImportIssue { Text::newUuid(), row, Currency::roundsToNothingText(amount, code), ImportIssueSeverity::error });
    return made;
}

void ImportRecordWriter::storeAmount(FinanceTransaction& movement, const std::optional<QString>& currency, const ImportBatch& batch)
{
    // An amount read in another currency than its account's is converted once; the row's
    // amount and currency stay as the original.
    const FinanceAccount* account = movement.account.get();
    if (currency && account)
        FinanceBalances::storeTypedAmount(movement, movement.totalAmount, *currency, account->currencyCode, batch.exchangeRates);
    else
        movement.currencyCode = currency;
}

std::optional<QString> ImportRecordWriter::signCurrency(const QString& sign, bool againstHeader,
    const std::optional<QString>& accountCurrency, const ImportBatch& batch, int row, QList<ImportIssue>& issues)
{
    if (const auto answer = batch.currencyAnswers.constFind(sign); answer != batch.currencyAnswers.constEnd() && !answer->isEmpty())
        return *answer;
    // Without the review's answer, only the account's currency settles a shared sign.
    if (!againstHeader && accountCurrency && CurrencyWords::currenciesOfSign(sign).contains(*accountCurrency))
        return accountCurrency;
    issues.append(ImportIssue { Text::newUuid(), row,
        ImportValueRules::openCurrencyMessage(ImportValueRules::currencyQuestion(sign, againstHeader, std::nullopt, {})),
        ImportIssueSeverity::error });
    return std::nullopt;
}

ImportRecordWriter::Outcome ImportRecordWriter::importTransaction(const ImportedRecord& record, const ImportBatch& batch, QList<ImportIssue>& issues)
{
    if (isStoredFingerprint(m_storedHashes, record.importHash, record.formerHashes))
        return Outcome::alreadyStored;
    RecordReader read(record, issues);
    // The mapping's own reading of the amount and date, when it kept one.
    const auto amount = record.read ? std::optional(record.read->amount) : read.amount(Field::amount);
    const auto date = record.read ? std::optional(record.read->date) : read.date(Field::date);
    const auto installments = read.wholeNumber(Field::installments);
    auto currency = read.currency(Field::currencyCode, baseCurrency(batch));
    if (read.failed())
        return Outcome::skipped;
    if (!currency && !record.currencySign.isEmpty()) {
        currency = signCurrency(record.currencySign, record.currencyAgainstHeader, batchAccountCurrency(batch).value_or(baseCurrency(batch)),
            batch, record.sourceRowNumber, issues);
        if (!currency)
            return Outcome::skipped;
    }

    const TransactionType type = movementTypeFromText(read.textOr(Field::type, QString()));
    QueuedMovement movement { {}, std::move(currency), record.importHash, std::nullopt };
    FinanceTransaction::Params& params = movement.params;
    params.title = read.textOr(Field::title, QStringLiteral("Importado"));
    const std::optional<double> made = madeAmount(std::abs(amount.value_or(0)), movement.currency, baseCurrency(batch), record.sourceRowNumber, issues);
    if (!made)
        return Outcome::skipped;
    params.totalAmount = *made;
    params.date = date.value_or(Date::now());
    params.type = type;
    if (const auto name = read.text(Field::accountName))
        params.account = findOrCreateAccount(*name, movement.currency, batch);
    else
        params.account = batchAccount(batch);
    if (const auto name = read.text(Field::destinationAccountName))
        params.destinationAccount = findOrCreateAccount(*name, movement.currency, batch);
    if (const auto name = read.text(Field::categoryName))
        params.category = findOrCreateCategory(*name, type);
    params.isFixed = Text::lowercased(read.textOr(Field::isFixed, QString())) == QLatin1String("true");
    params.installments = installments.value_or(1);
    return queue(std::move(movement), batch, record.sourceRowNumber, issues);
}

ImportRecordWriter::Outcome ImportRecordWriter::importAccount(const ImportedRecord& record, const ImportBatch& batch, QList<ImportIssue>& issues)
{
    RecordReader read(record, issues);
    const auto balance = read.amount(Field::initialBalance);
    const auto creditLimit = read.amount(Field::creditLimit);
    const auto statementDay = read.wholeNumber(Field::statementDay);
    const auto paymentDay = read.wholeNumber(Field::paymentDay);
    const auto currency = read.currency(Field::currencyCode, baseCurrency(batch));
    if (read.failed())
        return Outcome::skipped;

    const QString name = Text::trimmed(read.textOr(Field::accountName, QStringLiteral("Cuenta Importada")));
    const QString nameKey = key(name);
    const std::optional<AccountType> namedType = accountTypeFromText(read.textOr(Field::accountType, QString()));
    const auto color = read.text(Field::colorHex);
    const auto icon = read.text(Field::iconName);

    if (FinanceAccount* account = m_accountsByName ? m_accountsByName->value(nameKey) : nullptr) {
        // A type text that names no type leaves the stored type as it is.
        if (namedType)
            account->setType(*namedType);
        if (balance && *balance != 0)
            account->initialBalance = *balance;
        if (creditLimit)
            account->creditLimit = creditLimit;
        if (statementDay)
            account->statementDay = statementDay;
        if (paymentDay)
            account->paymentDay = paymentDay;
        if (color)
            account->colorHex = *color;
        if (icon)
            account->icon = *icon;
        if (currency)
            account->currencyCode = *currency;
        return Outcome::written;
    }

    const AccountType type = namedType.value_or(AccountType::cash);
    const bool credit = type == AccountType::credit;
    FinanceAccount::Params params;
    params.name = name;
    params.type = type;
    params.initialBalance = balance.value_or(0);
    params.creditLimit = creditLimit;
    params.statementDay = statementDay;
    params.paymentDay = paymentDay;
    params.colorHex = color.value_or(credit ? QStringLiteral("#8A05BE") : QStringLiteral("#007AFF"));
    params.icon = icon.value_or(credit ? QStringLiteral("creditcard.fill") : QStringLiteral("dollarsign.circle.fill"));
    params.currencyCode = currency.value_or(baseCurrency(batch));
    auto* account = m_context.make<FinanceAccount>(params);
    if (m_accountsByName)
        m_accountsByName->insert(nameKey, account);
    return Outcome::written;
}

ImportRecordWriter::Outcome ImportRecordWriter::importCategory(const ImportedRecord& record)
{
    QList<ImportIssue> none;
    RecordReader read(record, none);
    const QString name = Text::trimmed(read.textOr(Field::categoryName, QStringLiteral("Categoría Importada")));
    const QString nameKey = key(name);
    const auto typeText = read.text(Field::categoryType);
    const TransactionType type = categoryTypeFromText(typeText ? *typeText : read.textOr(Field::type, QString()));
    const auto color = read.text(Field::colorHex);
    const auto icon = read.text(Field::iconName);

    if (TransactionCategory* category = m_categoriesByName ? m_categoriesByName->value(nameKey) : nullptr) {
        category->setType(type);
        if (color)
            category->colorHex = *color;
        if (icon)
            category->icon = *icon;
        return Outcome::written;
    }
    auto* category = m_context.make<TransactionCategory>(name, type, color.value_or(QStringLiteral("#FF9F0A")), icon.value_or(QStringLiteral("tag.fill")));
    if (m_categoriesByName)
        m_categoriesByName->insert(nameKey, category);
    return Outcome::written;
}

ImportRecordWriter::Outcome ImportRecordWriter::importObjective(const ImportedRecord& record, const ImportBatch& batch, QList<ImportIssue>& issues)
{
    RecordReader read(record, issues);
    const auto target = read.amount(Field::targetAmount);
    const auto current = read.amount(Field::currentAmount);
    const auto deadline = read.date(Field::deadline);
    const auto currency = read.currency(Field::currencyCode, baseCurrency(batch));
    if (read.failed())
        return Outcome::skipped;
    const QString title = read.textOr(Field::title, QStringLiteral("Objetivo Importado"));
    if (m_storedObjectives.contains(key(title) + QLatin1Char('|') + amountKey(target.value_or(0))))
        return Outcome::alreadyStored;

    auto* objective = m_context.make<FinanceObjective>(title, target.value_or(0), current.value_or(0),
        read.textOr(Field::iconName, QStringLiteral("target")), read.textOr(Field::colorHex, QStringLiteral("#34C759")));
    objective->creationDate = Date::now();
    objective->deadline = deadline;
    objective->currencyCode = currency.value_or(baseCurrency(batch));
    return Outcome::written;
}

ImportRecordWriter::Outcome ImportRecordWriter::importBudget(const ImportedRecord& record, QList<ImportIssue>& issues)
{
    RecordReader read(record, issues);
    const auto limit = read.amount(Field::monthlyLimit);
    if (read.failed())
        return Outcome::skipped;
    const auto categoryName = read.text(Field::categoryName);
    if (m_storedBudgets.contains((categoryName ? key(*categoryName) : QString()) + QLatin1Char('|') + amountKey(limit.value_or(0))))
        return Outcome::alreadyStored;

    TransactionCategory* category = categoryName ? findOrCreateCategory(*categoryName, TransactionType::expense) : nullptr;
    m_context.make<Budget>(category, limit.value_or(0), read.textOr(Field::colorHex, QStringLiteral("#FF9F0A")),
        read.textOr(Field::iconName, QStringLiteral("chart.pie.fill")));
    return Outcome::written;
}

ImportRecordWriter::Outcome ImportRecordWriter::importVariableExpense(const ImportedRecord& record, QList<ImportIssue>& issues)
{
    RecordReader read(record, issues);
    const auto amount = read.amount(Field::estimatedMonthlyAmount);
    if (read.failed())
        return Outcome::skipped;
    const QString name = read.textOr(Field::title, QStringLiteral("Gasto Variable Importado"));
    if (m_storedVariableExpenses.contains(key(name) + QLatin1Char('|') + amountKey(amount.value_or(0))))
        return Outcome::alreadyStored;

    VariableRecurringExpense::Params params;
    params.name = name;
    params.estimatedMonthlyAmount = amount.value_or(0);
    if (const auto categoryName = read.text(Field::categoryName))
        params.category = findOrCreateCategory(*categoryName, TransactionType::expense);
    params.colorHex = read.textOr(Field::colorHex, QStringLiteral("#FF9F0A"));
    params.icon = read.textOr(Field::iconName, QStringLiteral("questionmark.circle.fill"));
    m_context.make<VariableRecurringExpense>(params);
    return Outcome::written;
}

// MARK: Reviewed movements

ImportRecordWriter::Outcome ImportRecordWriter::check(const ImportedTransaction& movement, const std::optional<QString>& accountCurrency,
    const QString& base, const ImportBatch& batch, QueuedReview& queued, QList<ImportIssue>& issues) const
{
    if (isStoredFingerprint(m_storedHashes, movement.importHash, movement.formerHashes))
        return Outcome::alreadyStored;
    const auto amount = ImportValueRules::storableAmount(abs(movement.amount));
    if (!amount || !SyncJson::isPlausibleDate(movement.date)) {
        const QString message = amount ? QStringLiteral("No se pudo interpretar la fecha de la fila.")
                                       : QStringLiteral("Monto inválido: ") + ImportValueRules::plainDecimalText(movement.amount);
        issues.append(ImportIssue { Text::newUuid(), movement.sourceRowNumber, message, ImportIssueSeverity::error });
        return Outcome::skipped;
    }
    std::optional<QString> currency = movement.currencyCode;
    if (!movement.currencySign.isEmpty()) {
        // Rows of no account of their own and no chosen one go into accounts of the base currency.
        currency = signCurrency(movement.currencySign, movement.currencyAgainstHeader, accountCurrency.value_or(base), batch,
            movement.sourceRowNumber, issues);
        if (!currency)
            return Outcome::skipped;
    }
    currency = ImportValueRules::currencyCode(currency, base);
    const std::optional<double> made = madeAmount(*amount, currency, base, movement.sourceRowNumber, issues);
    if (!made)
        return Outcome::skipped;
    queued = QueuedReview { &movement, *made, currency };
    if (!convertibleTo(queued.currency, accountCurrency, batch, movement.sourceRowNumber, issues))
        return Outcome::skipped;
    return Outcome::written;
}

ImportRecordWriter::Outcome ImportRecordWriter::write(const ImportedTransaction& movement, const ImportBatch& batch, QList<ImportIssue>& issues)
{
    QueuedReview queued;
    const Outcome outcome = check(movement, batchAccountCurrency(batch), baseCurrency(batch), batch, queued, issues);
    if (outcome == Outcome::written)
        m_reviewed.push_back(std::move(queued));
    return outcome;
}

std::vector<ImportRecordWriter::Outcome> ImportRecordWriter::writeAll(
    const QList<ImportedTransaction>& movements, const ImportBatch& batch, QList<ImportIssue>& issues)
{
    // Read here, on the context's thread; the base currency once for the run.
    const std::optional<QString> accountCurrency = batchAccountCurrency(batch);
    const QString base = baseCurrency(batch);
    const qsizetype count = movements.size();
    std::vector<Outcome> outcomes(static_cast<size_t>(count));
    // Each slice fills its own stretch of the queue; the movements left out are closed up after.
    const size_t first = m_reviewed.size();
    // Room made in beginRun(): its pages are made ready side by side, not by the resize.
    if (m_reviewed.capacity() >= first + size_t(count))
        ImportSlices::readyRoom(m_crew, m_reviewed.data() + first, count, checkSliceMovements);
    m_reviewed.resize(first + size_t(count));
    const qsizetype slices = ImportSlices::countFor(count, checkSliceMovements);
    const qsizetype length = (count + slices - 1) / slices;
    QList<QList<ImportIssue>> found = ImportSlices::run<QList<ImportIssue>>(
        m_crew, slices,
        [&](qsizetype slice) {
            QList<ImportIssue> sliceIssues;
            for (qsizetype i = slice * length; i < std::min(count, slice * length + length); ++i)
                outcomes[size_t(i)] = check(movements[i], accountCurrency, base, batch, m_reviewed[first + size_t(i)], sliceIssues);
            return sliceIssues;
        },
        [](qsizetype) {});
    size_t kept = first;
    for (qsizetype i = 0; i < count; ++i) {
        if (outcomes[size_t(i)] != Outcome::written)
            continue;
        if (kept != first + size_t(i))
            m_reviewed[kept] = std::move(m_reviewed[first + size_t(i)]);
        ++kept;
    }
    m_reviewed.resize(kept);
    for (QList<ImportIssue>& sliceIssues : found)
        issues.append(std::move(sliceIssues));
    return outcomes;
}

// MARK: Making the movements

ImportRecordWriter::Outcome ImportRecordWriter::queue(QueuedMovement movement, const ImportBatch& batch, int row, QList<ImportIssue>& issues)
{
    if (!convertible(movement.currency, movement.params.account, batch, row, issues))
        return Outcome::skipped;
    m_queued.push_back(std::move(movement));
    return Outcome::written;
}

namespace {

// A run's dates in whole seconds within this many seconds of the reference date, and fewer
// places than fit below them, make one key each: date, then place.
constexpr int packedPlaceBits = 24;
constexpr double packedSecondsBound = double(qint64(1) << (63 - packedPlaceBits));

// The key of `seconds` and `place`, or none when they do not pack.
std::optional<quint64> packedKey(double seconds, size_t place)
{
    if (!(std::abs(seconds) < packedSecondsBound) || seconds != std::floor(seconds) || place >= (size_t(1) << packedPlaceBits))
        return std::nullopt;
    const auto biased = quint64(qint64(seconds) + (qint64(1) << (63 - packedPlaceBits)));
    return (biased << packedPlaceBits) | quint64(place);
}

// Asks for the memory of `size` bytes from `at` ahead of its use.
void fetchLines(const void* at, size_t size)
{
    constexpr size_t line = 64;
    const auto* bytes = static_cast<const char*>(at);
    for (size_t offset = 0; offset < size; offset += line)
        __builtin_prefetch(bytes + offset);
}

// The same for the counts of holders of texts that a record made from them shares, which the
// record then changes (Qt's accessor of a text's header is not const; it changes nothing).
void fetchTexts(std::initializer_list<const QString*> texts)
{
    for (const QString* text : texts)
        if (const QArrayData* header = const_cast<QString*>(text)->data_ptr().d_ptr())
            __builtin_prefetch(header, 1);
}

} // namespace

template<class DateOf>
std::vector<quint64> ImportRecordWriter::sortedPackedKeys(size_t count, const DateOf& dateOf) const
{
    // Each slice packs and sorts its own stretch; the stretches are then merged in pairs, the
    // pairs of a round side by side. Empty when a date does not pack.
    const qsizetype slices = ImportSlices::countFor(qsizetype(count), checkSliceMovements);
    const size_t length = (count + size_t(slices) - 1) / size_t(slices);
    std::vector<quint64> packed(count);
    const QList<bool> packs = ImportSlices::run<bool>(
        m_crew, slices,
        [&](qsizetype slice) {
            const size_t begin = std::min(count, size_t(slice) * length);
            const size_t end = std::min(count, begin + length);
            for (size_t i = begin; i < end; ++i) {
                const std::optional<quint64> key = packedKey(dateOf(i).timeIntervalSinceReferenceDate(), i);
                if (!key)
                    return false;
                packed[i] = *key;
            }
            if (!std::is_sorted(packed.begin() + std::ptrdiff_t(begin), packed.begin() + std::ptrdiff_t(end)))
                std::sort(packed.begin() + std::ptrdiff_t(begin), packed.begin() + std::ptrdiff_t(end));
            return true;
        },
        [](qsizetype) {});
    if (packs.contains(false))
        return {};
    if (std::is_sorted(packed.begin(), packed.end()))
        return packed;
    std::vector<quint64> merged(count);
    for (size_t width = length; width < count; width *= 2) {
        const size_t pairs = (count + 2 * width - 1) / (2 * width);
        ImportSlices::run<bool>(
            m_crew, qsizetype(pairs),
            [&](qsizetype pair) {
                const auto at = [&](size_t i) { return packed.begin() + std::ptrdiff_t(std::min(count, i)); };
                const size_t begin = size_t(pair) * 2 * width;
                std::merge(at(begin), at(begin + width), at(begin + width), at(begin + 2 * width), merged.begin() + std::ptrdiff_t(begin));
                return true;
            },
            [](qsizetype) {});
        packed.swap(merged);
    }
    return packed;
}

template<class DateOf, class Make, class Fetch>
void ImportRecordWriter::makeByDate(size_t count, const DateOf& dateOf, const Make& make, const Fetch& fetch)
{
    // Each queued row is made with fetch(index, step) asked for it fetchSteps times before, each
    // time fetchAhead rows nearer: by date a run's rows lie all over the memory they were read
    // into, and each step fetches what the step before it found.
    const auto makeInOrder = [&](const auto& indexAt) {
        constexpr size_t reach = fetchAhead * fetchSteps;
        for (size_t k = 0; k < count; ++k) {
            for (int step = 0; step < fetchSteps; ++step) {
                const size_t ahead = k + reach - size_t(step) * fetchAhead;
                if (ahead < count)
                    fetch(indexAt(ahead), step);
            }
            make(indexAt(k));
        }
    };
    // Each date read once; the queue's place breaks ties. Whole seconds, as files give them,
    // sort as single numbers.
    std::vector<quint64> packed = sortedPackedKeys(count, dateOf);
    if (packed.size() == count) {
        const quint64 placeMask = (quint64(1) << packedPlaceBits) - 1;
        makeInOrder([&packed](size_t k) { return size_t(packed[k] & placeMask); });
        return;
    }
    packed = {};
    std::vector<std::pair<double, size_t>> keys;
    keys.reserve(count);
    for (size_t i = 0; i < count; ++i)
        keys.emplace_back(dateOf(i).timeIntervalSinceReferenceDate(), i);
    if (!std::is_sorted(keys.begin(), keys.end()))
        std::sort(keys.begin(), keys.end());
    makeInOrder([&keys](size_t k) { return keys[k].second; });
}

void ImportRecordWriter::storeQueued(const ImportBatch& batch)
{
    const auto finish = [&batch](FinanceTransaction& stored, const std::optional<QString>& currency) {
        storeAmount(stored, currency, batch);
        stored.importSource = batch.source;
        stored.importBatchID = batch.id;
    };
    if (!m_queued.empty()) {
        makeByDate(
            m_queued.size(), [this](size_t i) { return m_queued[i].params.date; },
            [&](size_t i) {
                QueuedMovement& movement = m_queued[i];
                movement.params.id = nextMovementId();
                auto* stored = m_context.make<FinanceTransaction>(movement.params);
                finish(*stored, movement.currency);
                stored->importHash = std::move(movement.importHash);
                stored->externalTransactionID = std::move(movement.externalTransactionID);
            },
            [this](size_t i, int step) {
                const QueuedMovement& movement = m_queued[i];
                if (step == 0)
                    fetchLines(&movement, sizeof movement);
                else if (step == fetchSteps - 1)
                    fetchTexts({ &movement.params.title, &movement.importHash });
            });
        m_queued.clear();
    }
    if (!m_reviewed.empty()) {
        FinanceTransaction::Params params;
        params.account = batchAccount(batch);
        // A part's rows link to the account by its row: one made in this run has none yet.
        const bool parted = m_reviewed.size() >= partedRunMovements && (!params.account || params.account->persistentRowKey() != 0);
        size_t sincePart = 0;
        // Rows mostly name the type of the row made before.
        QString typeText;
        TransactionType type = TransactionType::expense;
        makeByDate(
            m_reviewed.size(), [this](size_t i) { return m_reviewed[i].movement->date; },
            [&](size_t i) {
                const QueuedReview& queued = m_reviewed[i];
                const ImportedTransaction& movement = *queued.movement;
                params.id = nextMovementId();
                params.title = movement.title;
                params.totalAmount = queued.amount;
                params.date = movement.date;
                if (movement.transactionType != typeText || typeText.isNull()) {
                    typeText = movement.transactionType;
                    type = TransactionType::fromRawValue(typeText).value_or(TransactionType::expense);
                }
                params.type = type;
                auto* stored = m_context.make<FinanceTransaction>(params);
                finish(*stored, queued.currency);
                stored->importHash = movement.importHash;
                stored->externalTransactionID = movement.externalTransactionID;
                if (parted && ++sincePart == partMovements) {
                    // The screens take the run from copies at the commit rather than read it
                    // back on their thread; the reviewed movements bound the run already.
                    m_context.writeInsertedPart(
                        FinanceTransaction::entityDescriptor(), ModelContext::PartRows::handedOver, ModelContext::PartWrite::ahead);
                    m_wroteParts = true;
                    sincePart = 0;
                }
            },
            [this](size_t i, int step) {
                const QueuedReview& queued = m_reviewed[i];
                if (step == 0) {
                    fetchLines(&queued, sizeof queued);
                } else if (step == 1) {
                    fetchLines(queued.movement, sizeof *queued.movement);
                } else {
                    const ImportedTransaction& movement = *queued.movement;
                    fetchTexts({ &movement.title, &movement.importHash, &movement.transactionType });
                }
            });
        m_reviewed.clear();
    }
}
