/*
 * Sorts the records read from a mapped file into new ones and duplicates, presets which are
 * selected, and presents them as a list model with notices about currencies and rates. The
 * constructor settles every status once; afterwards selection changes go through setSelected,
 * which keeps the selected count in step and signals both the row and the notices. The row model
 * holds no data of its own and reads the review's entries on each call. Currency answers and new
 * exchange rates refresh the subtitles and notices. Taking the selected records empties the
 * review, so it comes last.
 */
#include "Views/Import/ImportRecordReview.h"

#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Platform/SyncJson.h"
#include "Services/Import/Deduplication/DuplicateDetector.h"
#include "Services/Import/Persistence/ImportRecordWriter.h"
#include "Views/Import/ImportReviewViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// A movement record's date and amount without sign, as the mapping read them or from its texts.
std::optional<Date> movementDate(const ImportedRecord& record)
{
    // Values already read under the mapping win; the field's text is parsed only when there are
    // none, and a missing text gives no date.
    if (record.read)
        return record.read->date;
    return SyncJson::parseIso8601(record.value(ImportableField::date).value_or(QString()));
}

double movementMagnitude(const ImportedRecord& record)
{
    if (record.read)
        return record.read->amount;
    // A missing amount counts as "0" here, so the row still has a magnitude to show.
    return decimalToDouble(decimalFromText(record.value(ImportableField::amount).value_or(QStringLiteral("0")).toStdString()));
}

} // namespace

// Empty means the currency is not known here, which is how currencyNotice leaves out rows that
// name their own account.
QString ImportRecordReview::heldCurrency(const ImportedRecord& record) const
{
    // A row naming its own account finds or makes it by name when it is written.
    if (record.entityType != ImportEntityType::transaction || record.value(ImportableField::accountName))
        return QString();
    return m_accountCurrency;
}

std::optional<QString> ImportRecordReview::amountCurrency(const ImportedRecord& record) const
{
    // An open sign takes precedence over the currency field: while its question is unanswered the
    // result stays empty, and callers must cope with that.
    if (!record.currencySign.isEmpty())
        return m_currencyQuestions->currencyOf(record.currencySign);
    return record.value(ImportableField::currencyCode);
}

QString ImportRecordReview::rateNotice() const
{
    const std::map<QString, double>& rates = ServicesLookup::exchangeRates(this).rates();
    // Walks all entries, not just the rows shown, since a selected record past the display limit
    // is imported too. The first notice found is the one returned.
    for (const Entry& entry : m_entries)
        if (entry.isSelected)
            if (QString notice = ImportReviewRowsModel::missingRateNotice(
                    amountCurrency(entry.record), heldCurrency(entry.record), rates);
                !notice.isEmpty())
                return notice;
    return QString();
}

QString ImportRecordReview::approximateRateNotice() const
{
    const ExchangeRateService& rates = ServicesLookup::exchangeRates(this);
    for (const Entry& entry : m_entries) {
        // Only a row with a currency of its own is converted.
        const std::optional<QString> currency = amountCurrency(entry.record);
        if (!entry.isSelected || !currency)
            continue;
        // A row without a readable date is passed on with a default Date, as in the subtitle.
        const std::optional<Date> day = movementDate(entry.record);
        if (QString notice = ImportReviewRowsModel::approximateRateNotice(currency,
                day.value_or(Date()), heldCurrency(entry.record), rates.rates(), rates.fetchTimes());
            !notice.isEmpty())
            return notice;
    }
    return QString();
}

QString ImportRecordReview::currencyNotice() const
{
    // The movements go into one account here; those naming their own are held as they read.
    QList<std::optional<QString>> cells;
    for (const Entry& entry : m_entries) {
        // Each currency is listed once, in order of first appearance: selected rows in USD, EUR
        // and USD give two cells. An unsettled sign has no currency yet and adds nothing.
        const std::optional<QString> cell = amountCurrency(entry.record);
        if (entry.isSelected && cell && !heldCurrency(entry.record).isEmpty() && !cells.contains(cell))
            cells.append(cell);
    }
    return ImportReviewRowsModel::otherCurrencyNotice(cells, m_accountCurrency, ServicesLookup::exchangeRates(this).rates());
}

// The review becomes the Qt parent and so deletes the model. Only the reference is stored here,
// because the review is still being constructed at this point.
ImportRecordReviewRows::ImportRecordReviewRows(ImportRecordReview& review)
    : QAbstractListModel(&review)
    , m_review(review)
{
}

int ImportRecordReviewRows::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent has no children. Row numbers match entry indexes, but a
    // long review ends at the display limit while its counts and notices cover everything.
    return parent.isValid() ? 0 : std::min(m_review.totalCount(), ImportReviewViewModel::shownRows);
}

QVariant ImportRecordReviewRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ImportRecordReview::Entry& entry = m_review.entries()[index.row()];
    const ImportedRecord& record = entry.record;
    using F = ImportableField;
    switch (role) {
    case ImportReviewRowsModel::titleRole:
        // Each fallback applies only when the field before it is absent: title, account name,
        // category name, then the kind's raw value.
        return record.value(F::title).value_or(record.value(F::accountName).value_or(
            record.value(F::categoryName).value_or(record.entityType.rawValue())));
    case ImportReviewRowsModel::subtitleRole: {
        if (record.entityType != ImportEntityType::transaction)
            return record.entityType.rawValue();
        const auto date = movementDate(record);
        const double magnitude = movementMagnitude(record);
        const TransactionType type = ImportRecordWriter::movementTypeFromText(record.value(F::type).value_or(QString()));
        const std::optional<QString> currency = m_review.amountCurrency(record);
        // With the sign's question still open there is no currency to convert from, so the amount
        // is shown with the sign as the file wrote it.
        if (!record.currencySign.isEmpty() && !currency)
            return ImportReviewRowsModel::openSubtitle(date.value_or(Date()), type, magnitude, record.currencySign);
        return ImportReviewRowsModel::subtitle(
            date.value_or(Date()), type, magnitude, currency.value_or(QString()), m_review.heldCurrency(record),
            ServicesLookup::exchangeRates(&m_review).rates(), ServicesLookup::exchangeRates(&m_review).fetchTimes());
    }
    case ImportReviewRowsModel::selectedRole:
        return entry.isSelected;
    case ImportReviewRowsModel::badgeRole:
        return ImportReviewRowsModel::badge(entry.status, entry.lookalikeNote);
    case ImportReviewRowsModel::exactDuplicateRole:
        return entry.status == DuplicateStatus::exactDuplicate;
    }
    return {};
}

QHash<int, QByteArray> ImportRecordReviewRows::roleNames() const
{
    return ImportReviewRowsModel::names();
}

void ImportRecordReviewRows::selectionChanged(int row)
{
    // A selected entry past the display limit has no row in the model, so there is nothing to
    // announce for it.
    if (row < rowCount())
        emit dataChanged(index(row), index(row), { ImportReviewRowsModel::selectedRole });
}

void ImportRecordReviewRows::ratesChanged()
{
    // An empty list has no first or last index to signal. Only subtitles depend on rates and
    // currency answers, so the other roles are left alone.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), { ImportReviewRowsModel::subtitleRole });
}

ImportRecordReview::ImportRecordReview(QList<ImportedRecord> records, const QSet<QString>& stored, int warningCount, QString accountName,
    QString accountCurrency, ImportCrew& crew, QObject* parent, const StoredLookalikes& lookalikes, QList<CurrencyQuestion> currencyQuestions)
    : QObject(parent)
    , m_rows(new ImportRecordReviewRows(*this))
    , m_warningCount(warningCount)
    , m_accountName(std::move(accountName))
    , m_accountCurrency(std::move(accountCurrency))
    , m_currencyQuestions(new ImportCurrencyQuestions(std::move(currencyQuestions), this))
{
    // Uses the member, as the constructor's parameter has already been moved from.
    m_currencyQuestions->setAccountCurrency(m_accountCurrency);
    // An answer changes what the rows and the notices say.
    connect(m_currencyQuestions, &ImportCurrencyQuestions::changed, this, [this] {
        m_rows->ratesChanged();
        emit noticesChanged();
    });
    const qsizetype count = records.size();
    // Statuses are settled in a first pass and kept apart from the records, because the lookalike
    // search needs the whole list and its flags before any record is moved into an entry.
    std::vector<DuplicateStatus> statuses(static_cast<size_t>(count), DuplicateStatus::unique);
    std::vector<bool> unique(static_cast<size_t>(count));
    QSet<QString> seen;
    seen.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QString& hash = records.at(i).importHash;
        // A set that does not grow on insert has met this hash before. With nothing stored, hashes
        // A, B, A leave the first two unique and make the third a potential duplicate.
        const qsizetype before = seen.size();
        seen.insert(hash);
        // The stored check comes first, so a repeated row that is also stored counts as an exact
        // duplicate each time. Former hashes are compared as well as the current one.
        if (isStoredFingerprint(stored, hash, records.at(i).formerHashes))
            statuses[size_t(i)] = DuplicateStatus::exactDuplicate;
        else if (seen.size() == before)
            statuses[size_t(i)] = DuplicateStatus::potentialDuplicate;
        unique[size_t(i)] = statuses[size_t(i)] == DuplicateStatus::unique;
    }
    // The new rows that look like a stored movement elsewhere, looked up side by side.
    QList<QString> notes = DuplicateDetector(crew).lookalikeNotes(records, unique, lookalikes, m_accountName);
    m_entries.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        DuplicateStatus status = statuses[size_t(i)];
        if (!notes[i].isEmpty())
            status = DuplicateStatus::potentialDuplicate;
        // Decided after the lookalike note has had its say, so a new row resembling a stored
        // movement starts switched off.
        const bool selected = status == DuplicateStatus::unique;
        m_selectedCount += selected ? 1 : 0;
        // Moves the record and its note out of their lists; neither may be read again after this.
        m_entries.append(Entry { std::move(records[i]), status, selected, std::move(notes[i]) });
    }
    // Rates that arrive while the review is open change what its rows and notices say.
    ServicesLookup::followRates(*this, [this] {
        m_rows->ratesChanged();
        emit noticesChanged();
    });
}

QString ImportRecordReview::importButtonText() const
{
    return loc("Importar") + QStringLiteral(" (") + QString::number(m_selectedCount) + u')';
}

void ImportRecordReview::setSelected(int row, bool selected)
{
    // An unchanged value must stop here, or the count below would drift from the entries.
    if (row < 0 || row >= m_entries.size() || m_entries[row].isSelected == selected)
        return;
    m_entries[row].isSelected = selected;
    m_selectedCount += selected ? 1 : -1;
    m_rows->selectionChanged(row);
    emit selectedCountChanged();
    emit noticesChanged();
}

// Works once: the entries are cleared, so a second call returns an empty list and counts 0.
QList<ImportedRecord> ImportRecordReview::takeSelectedRecords(int* unselectedStored)
{
    QList<ImportedRecord> records;
    records.reserve(m_selectedCount);
    int leftStored = 0;
    for (Entry& entry : m_entries) {
        // An exact duplicate that was switched on is taken like any other record. Of those left
        // off, only exact duplicates are counted: with two stored and one potential duplicate off,
        // the count is 2.
        if (entry.isSelected)
            records.append(std::move(entry.record));
        else if (entry.status == DuplicateStatus::exactDuplicate)
            ++leftStored;
    }
    // The count is optional; a null pointer skips it.
    if (unselectedStored)
        *unselectedStored = leftStored;
    // The moved-from entries are cleared inside the reset, so views drop their rows and never read
    // a record whose contents have gone.
    m_rows->beginReset();
    m_entries.clear();
    m_selectedCount = 0;
    m_rows->endReset();
    emit selectedCountChanged();
    return records;
}

#include "moc_ImportRecordReview.cpp"
