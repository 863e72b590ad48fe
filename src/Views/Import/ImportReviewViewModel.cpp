/*
 * Holds the review step between reading a file of movements and writing them: what each row shows,
 * the notices, the questions about sign and dates, and the import run. The states are built from
 * the movements, so a new date order or sign convention rewrites the movements first, then
 * rebuilds the states and resets the rows. Account and currency answers feed the same few signals,
 * and canImportChanged makes the notices recompute. startImport hands the selected movements to
 * the writer, progress comes back through the actor's signal, and runEnded decides whether the run
 * is told as cancelled, written or failed. Most changes are refused while a run is under way.
 */
#include "Views/Import/ImportReviewViewModel.h"

#include <QFileInfo>

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Platform/Log.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Platform/Store/ModelContainer.h"
#include "Services/Import/Deduplication/DuplicateDetector.h"
#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Persistence/ImportWriteError.h"
#include "Services/Import/Validation/ImportValidator.h"
#include "Services/Import/Validation/ImportValueRules.h"
#include "Views/Styling/ServicesLookup.h"

// The review is also the QObject parent, so it deletes this model and the stored reference stays
// valid. The review passes itself while still being constructed, so nothing may be read from it
// here.
ImportReviewRowsModel::ImportReviewRowsModel(ImportReviewViewModel& review)
    : QAbstractListModel(&review)
    , m_review(review)
{
}

int ImportReviewRowsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent has no children. The cap applies to what is shown alone: with
    // 250 movements the view gets 100 rows, while counting, selecting and importing go through all
    // 250.
    return parent.isValid() ? 0 : std::min(m_review.totalCount(), ImportReviewViewModel::shownRows);
}

// Builds the money part in up to three steps. An expense of 100 USD for an MXN account at a rate
// of 18 starts as -100 in USD, becomes -1800 in MXN with the first text in parentheses, and gains
// the approximate mark if the rates are not of that day. With the default empty account currency
// the conversion is skipped.
QString ImportReviewRowsModel::subtitle(Date date, TransactionType type, double magnitude, const QString& currencyCode,
    const QString& accountCurrency, const std::map<QString, double>& rates, const ExchangeRateService::FetchTimes& fetched)
{
    // The magnitude's own sign is dropped first, so 50 and -50 both give -50 for an expense and 50
    // for anything else.
    const double amount = type == TransactionType::expense ? -std::abs(magnitude) : std::abs(magnitude);
    const QString code = ImportValueRules::currencyCode(currencyCode).value_or(QString());
    // A row without a currency of its own is held in the account's.
    QString money = Currency::format(amount, code.isEmpty() ? accountCurrency : code);
    // Both currencies must be known and differ, otherwise the amount already stands in the right
    // one.
    if (!code.isEmpty() && !accountCurrency.isEmpty() && code != accountCurrency) {
        if (const std::optional<double> held = ExchangeRateService::tryConvert(rates, amount, code, accountCurrency)) {
            // The file's amount was formatted beforehand and is reused here as the original in
            // parentheses.
            money = Currency::format(*held, accountCurrency) + QStringLiteral(" (") + money + u')';
            if (!ExchangeRateService::holdsRatesOf(fetched, code, accountCurrency, date))
                money += QStringLiteral(" · ") + loc("tasa aproximada");
        } else {
            // Without a rate the amount stays in the file's currency, so the row does not show a
            // converted figure that nothing backs.
            money += QStringLiteral(" · ") + loc("Sin tipo de cambio de %1 a %2").arg(code, accountCurrency);
        }
    }
    return formattedDate(date, DateTextStyle::Abbreviated) + QStringLiteral(" · ") + money;
}

QString ImportReviewRowsModel::openSubtitle(Date date, TransactionType type, double magnitude, const QString& sign)
{
    // Signed by type as in subtitle, but formatted as a plain decimal because no currency is known
    // to format it in.
    const double amount = type == TransactionType::expense ? -std::abs(magnitude) : std::abs(magnitude);
    return formattedDate(date, DateTextStyle::Abbreviated) + QStringLiteral(" · ") + Currency::formatDecimal(amount) + u' ' + sign;
}

QString ImportReviewRowsModel::example(const QString& title, Date date, TransactionType type, double magnitude, const QString& currencyCode,
    const QString& accountCurrency)
{
    // A word joiner after the sign keeps it with its amount where the line wraps ("-$899.00").
    QString line = subtitle(date, type, magnitude, Text::trimmed(currencyCode).isEmpty() ? accountCurrency : currencyCode);
    // Every hyphen of the line gets the joiner, including one inside the original amount or the
    // date. The title is added afterwards so its own hyphens stay as they are.
    line.replace(QLatin1Char('-'), QStringLiteral("-\u2060"));
    return title + QStringLiteral(" · ") + line;
}

QString ImportReviewRowsModel::missingRateNotice(
    const std::optional<QString>& currencyCell, const QString& accountCurrency, const std::map<QString, double>& rates)
{
    const std::optional<QString> from = ImportValueRules::currencyCode(currencyCell);
    // A cell that gives no currency code is not reported, since such a row is held in the
    // account's currency. An empty result matters beyond display: canImport requires rateNotice,
    // which is built on this, to be empty.
    if (!from || accountCurrency.isEmpty() || ImportValueRules::hasRate(rates, *from, accountCurrency))
        return QString();
    return loc("No hay tipo de cambio de %1 a %2 para hoy: desmarca esos movimientos o elige otra cuenta.").arg(*from, accountCurrency);
}

QString ImportReviewRowsModel::approximateRateNotice(const std::optional<QString>& currencyCell, Date day,
    const QString& accountCurrency, const std::map<QString, double>& rates, const ExchangeRateService::FetchTimes& fetched)
{
    const std::optional<QString> from = ImportValueRules::currencyCode(currencyCell);
    // A pair without a rate is left out here because missingRateNotice reports it, so one row does
    // not produce both notices.
    if (!from || accountCurrency.isEmpty() || *from == accountCurrency || !ImportValueRules::hasRate(rates, *from, accountCurrency)
        || ExchangeRateService::holdsRatesOf(fetched, *from, accountCurrency, day))
        return QString();
    return loc("Los montos en %1 se convierten a %2 con tasa aproximada: no hay tipo de cambio del día de cada movimiento.")
        .arg(*from, accountCurrency);
}

QString ImportReviewRowsModel::otherCurrencyNotice(
    const QList<std::optional<QString>>& currencyCells, const QString& accountCurrency, const std::map<QString, double>& rates)
{
    if (accountCurrency.isEmpty())
        return QString();
    // A currency without a rate is not converted: the missing rate's notice speaks of it.
    QStringList others;
    // Each code is listed once, in order of first appearance: USD, EUR, USD for an MXN account,
    // with rates for both, gives "USD, EUR".
    for (const std::optional<QString>& cell : currencyCells)
        if (const std::optional<QString> code = ImportValueRules::currencyCode(cell);
            code && *code != accountCurrency && !others.contains(*code) && ImportValueRules::hasRate(rates, *code, accountCurrency))
            others.append(*code);
    if (others.isEmpty())
        return QString();
    return loc("Este archivo tiene movimientos en %1: se guardarán convertidos a %2, la moneda de la cuenta.")
        .arg(others.join(QStringLiteral(", ")), accountCurrency);
}

// Each pair holds one row's date under both orders, and position i of the pair belongs to option
// i. With the pairs (1 Feb, 2 Jan) and (5 May, 5 May), option 0 shows 1 Feb and 5 May, option 1
// shows 2 Jan and 5 May.
QVariantList ImportReviewRowsModel::dateOrderOptions(
    const QList<std::array<Date, 2>>& readings, const QStringList& patterns, const QString& names)
{
    // Two different dates, those the readings tell apart first.
    QList<std::array<Date, 2>> shown;
    // The first pass takes pairs whose dates differ, the second fills what is left with pairs that
    // read the same both ways. Repeated pairs are skipped, and two are enough.
    for (const bool telling : { true, false })
        for (const std::array<Date, 2>& pair : readings)
            if ((pair[0] != pair[1]) == telling && shown.size() < 2 && !shown.contains(pair))
                shown.append(pair);
    QVariantList options;
    // Limited to two because i also indexes the pair. Fewer patterns give fewer options.
    for (int i = 0; i < patterns.size() && i < 2; ++i) {
        QStringList examples;
        for (const std::array<Date, 2>& pair : std::as_const(shown))
            examples.append(formattedDate(pair[size_t(i)], DateTextStyle::Abbreviated));
        // The value is the same 0 or 1 that setDateOrderIndex accepts. With no readings the
        // pattern itself stands in for the examples.
        options.append(QVariantMap { { QStringLiteral("value"), i },
            { QStringLiteral("text"), examples.isEmpty() ? patterns[i] : examples.join(QStringLiteral(", ")) },
            { QStringLiteral("objectName"), names + QString::number(i) } });
    }
    return options;
}

QString ImportReviewRowsModel::badge(DuplicateStatus status, const QString& note)
{
    // There is no default case, which lets a compiler warn when a status is added. The return
    // after the switch covers a value outside the enum.
    switch (status) {
    case DuplicateStatus::exactDuplicate: return loc("Duplicado Exacto (ya existe)");
    case DuplicateStatus::potentialDuplicate:
        return note.isEmpty() ? loc("Posible Duplicado") : loc("Posible Duplicado") + QStringLiteral(": ") + note;
    case DuplicateStatus::unique: return QString();
    }
    return QString();
}

QHash<int, QByteArray> ImportReviewRowsModel::names()
{
    return { { titleRole, "title" }, { subtitleRole, "subtitle" }, { selectedRole, "selected" }, { badgeRole, "badge" },
        { exactDuplicateRole, "exactDuplicate" } };
}

QVariant ImportReviewRowsModel::data(const QModelIndex& index, int role) const
{
    // The check against rowCount keeps the index inside the states and within the shown rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ImportTransactionReviewState& state = m_review.states()[index.row()];
    const ImportedTransaction& movement = state.transaction.get();
    switch (role) {
    case titleRole:
        return movement.title;
    case subtitleRole: {
        // A type text that is not recognised is shown as an expense, the same fallback the
        // direction examples use.
        const TransactionType type = TransactionType::fromRawValue(movement.transactionType).value_or(TransactionType::expense);
        const std::optional<QString> currency = m_review.amountCurrency(movement);
        // A sign without a settled currency has nothing to convert from, so the row shows the sign
        // itself until its question is answered.
        if (!movement.currencySign.isEmpty() && !currency)
            return openSubtitle(movement.date, type, decimalToDouble(movement.amount), movement.currencySign);
        // Rates and the account's currency are read afresh at each call, so a dataChanged for this
        // role is enough to refresh the text. A missing currency becomes an empty code, which
        // subtitle shows in the account's currency.
        return subtitle(movement.date, type, decimalToDouble(movement.amount), currency.value_or(QString()),
            m_review.accountPicker()->chosenCurrency(), ServicesLookup::exchangeRates(&m_review).rates(),
            ServicesLookup::exchangeRates(&m_review).fetchTimes());
    }
    case selectedRole:
        return state.isSelected;
    case badgeRole:
        return badge(state.duplicateStatus, state.lookalikeNote);
    case exactDuplicateRole:
        return state.duplicateStatus == DuplicateStatus::exactDuplicate;
    }
    return {};
}

QHash<int, QByteArray> ImportReviewRowsModel::roleNames() const
{
    return names();
}

void ImportReviewRowsModel::subtitlesChanged()
{
    // An empty model has no last row, and index(-1) would be invalid. Only the subtitle role is
    // announced, so views need not reread the rest.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), { subtitleRole });
}

void ImportReviewRowsModel::selectionChanged(int row)
{
    // A movement past the shown rows can still be switched, but it has no row to announce. The
    // caller has already ruled out negative rows.
    if (row < rowCount())
        emit dataChanged(index(row), index(row), { selectedRole });
}

// The state of one import. It outlives the end of its run, so `ended`, not the presence of the
// object, tells whether an import is still going.
struct ImportReviewViewModel::Run {
    QFutureWatcher<ImportWriteResult> writer;
    // Set by cancelImport or the destructor. The writer may still finish its work after this, so
    // runEnded weighs it against `committed`.
    bool cancelled = false;
    // The writer's last report comes after its commit: a cancel too late to stop it.
    bool committed = false;
    bool ended = false;
};

// The order of the body matters: the picker is loaded before its currency is asked for, and the
// first proposals are made before the signals are connected, so loading does not run the handlers
// on a half-prepared review. Sign and duplicates are settled last, when movements, account and
// answers are all in place.
ImportReviewViewModel::ImportReviewViewModel(
    const ImportPipeline::ProcessResult& processed, const QString& filePath, ModelContainer& container, AppSettings& settings,
    ImportCrew& crew, QObject* parent)
    : QObject(parent)
    , m_states(processed.states)
    , m_movements(processed.result.transactions)
    , m_existingHashes(processed.existingHashes)
    , m_lookalikes(processed.lookalikes)
    , m_fileCharges(processed.result.config.positiveIsCharge)
    , m_positiveIsCharge(processed.result.config.positiveIsCharge)
    , m_fileNamesCard(processed.result.config.namesCard)
    , m_asksDirection(processed.result.config.asksAmountDirection)
    , m_otherOrderDates(processed.result.otherOrderDates)
    , m_fileName(QFileInfo(filePath).fileName())
    , m_container(container)
    , m_settings(settings)
    , m_crew(crew)
    , m_rows(new ImportReviewRowsModel(*this))
    , m_accountPicker(new ImportAccountPicker(this))
    , m_currencyQuestions(new ImportCurrencyQuestions(processed.result.currencyQuestions, this))
    , m_warningCount(int(processed.result.issues.size()))
{
    m_accountPicker->load(container.mainContext(), processed.result.headers, settings);
    // The questions need the account's currency before the first proposal, and are given it again
    // whenever the picker changes.
    m_currencyQuestions->setAccountCurrency(m_accountPicker->chosenCurrency());
    proposeFileCurrency();
    // An answer is the currency of the sign's rows: the new account is proposed in it.
    connect(m_currencyQuestions, &ImportCurrencyQuestions::changed, this, [this] {
        m_rows->subtitlesChanged();
        proposeFileCurrency();
        writeDirectionExamples();
        emit examplesChanged();
        emit canImportChanged();
    });
    // Rates that arrive while the review is open change what its rows and notices say.
    ServicesLookup::followRates(*this, [this] {
        m_rows->subtitlesChanged();
        emit canImportChanged();
    });
    // settleSign marks the duplicates itself when it turns the movements, so the separate marking
    // below runs only when it did not and the account name really changed. This avoids marking the
    // same list twice for one choice.
    connect(m_accountPicker, &ImportAccountPicker::changed, this, [this] {
        m_currencyQuestions->setAccountCurrency(m_accountPicker->chosenCurrency());
        m_rows->subtitlesChanged();
        emit canImportChanged();
        // Whether a row looks like a movement of another account depends on the account.
        if (!settleSign() && !m_lookalikes.isEmpty() && m_accountPicker->chosenName() != m_markedAccount)
            markDuplicates();
        // Rows that name no currency are shown in the account's.
        writeDirectionExamples();
        emit examplesChanged();
    });
    // Counted over all states, not just the shown rows. From here on setSelected keeps it by steps
    // and markDuplicates recounts it.
    m_selectedCount = int(std::count_if(m_states.begin(), m_states.end(), [](const auto& s) { return s.isSelected; }));
    writeDirectionExamples();
    if (asksDateOrder()) {
        const ImportConfig& config = processed.result.config;
        QList<std::array<Date, 2>> readings;
        // Position 0 of each pair is the date as read now, which matches the starting order index
        // of 0. Fifty rows bound the search for telling examples in a long file.
        for (qsizetype i = 0; i < m_movements.size() && i < m_otherOrderDates.size() && readings.size() < 50; ++i)
            readings.append({ m_movements[i].date, m_otherOrderDates[i] });
        m_dateOrderOptions = ImportReviewRowsModel::dateOrderOptions(readings,
            { config.dateFormats.value(0), config.alternativeDateFormats.value(0) }, QStringLiteral("importReviewDateOrder_"));
    }
    // Remembered so that the comparison after settleSign can tell whether the movements were
    // turned.
    const bool positiveIsCharge = m_positiveIsCharge;
    settleSign();
    // The pipeline's states mark the duplicates of the movements as read: unless the sign was
    // turned (and they were marked again), only the look-alikes are added.
    if (!m_lookalikes.isEmpty() && m_positiveIsCharge == positiveIsCharge) {
        m_markedAccount = m_accountPicker->chosenName();
        DuplicateDetector(m_crew).markLookalikes(m_states, m_lookalikes, m_markedAccount);
        m_selectedCount = int(std::count_if(m_states.begin(), m_states.end(), [](const auto& s) { return s.isSelected; }));
    }
    // The writer reads the store while the person reviews the rows; once the screen's services
    // reach this.
    QMetaObject::invokeMethod(
        this, [this] { writer().prepareWrite({ false, m_selectedCount }); }, Qt::QueuedConnection);
}

FinanceImportActor& ImportReviewViewModel::writer()
{
    // Made late because the exchange rates are looked up through this object, which its
    // surroundings may not reach while it is being constructed.
    if (!m_actor)
        adoptWriter(std::make_unique<FinanceImportActor>(m_container, ServicesLookup::exchangeRates(this), m_crew));
    return *m_actor;
}

void ImportReviewViewModel::writeWith(std::unique_ptr<FinanceImportActor> reader)
{
    // m_run stays set after a run ends, so a reader offered once an import has been started is
    // dropped and the current actor is kept.
    if (reader && !m_run)
        adoptWriter(std::move(reader));
}

void ImportReviewViewModel::adoptWriter(std::unique_ptr<FinanceImportActor> actor)
{
    // Any earlier actor is destroyed by this assignment, and its connection goes with it, so
    // progress comes from one writer at a time.
    m_actor = std::move(actor);
    connect(m_actor.get(), &FinanceImportActor::progressChanged, this, [this](int processed, int total) {
        // Reports outside a run are ignored, and a total of zero would make the division
        // meaningless.
        if (!isRunning() || total <= 0)
            return;
        // Recorded even after a cancel, because runEnded needs to know that the movements were
        // stored all the same.
        if (processed == total)
            m_run->committed = true;
        // After a cancel the bar stays still. Otherwise 25 of 100 gives 0.25.
        if (!m_run->cancelled)
            setProgress(double(processed) / double(total));
    });
}

void ImportReviewViewModel::writeDirectionExamples()
{
    // Cleared before the early return, so old examples do not remain beside new ones.
    m_chargeExamples.clear();
    m_depositExamples.clear();
    if (!m_asksDirection)
        return;
    // The first two positive amounts (a zero shows no side), as read now and turned around.
    const QString positive = m_positiveIsCharge ? QStringLiteral("Gasto") : QStringLiteral("Ingreso");
    QList<ImportedTransaction> read;
    for (qsizetype i = 0; i < m_movements.size() && read.size() < 2; ++i) {
        const ImportedTransaction& movement = m_movements[i];
        // Rows whose type did not come from the sign would read the same under both answers, so
        // they cannot serve as examples.
        if (movement.signTellsType && movement.amount != 0 && movement.transactionType == positive)
            read.append(movement);
    }
    // The turned copies are matched to the originals by position, so the validator must return
    // them in the same order and number.
    const QList<ImportedTransaction> turned = ImportValidator(m_crew).turnedAround(read);
    const QString accountCurrency = m_accountPicker->chosenCurrency();
    const auto line = [this, &accountCurrency](const ImportedTransaction& m) {
        const TransactionType type = TransactionType::fromRawValue(m.transactionType).value_or(TransactionType::expense);
        const std::optional<QString> currency = amountCurrency(m);
        // A row whose currency is still asked keeps its file's sign.
        if (!m.currencySign.isEmpty() && !currency)
            return m.title + QStringLiteral(" · ") + ImportReviewRowsModel::openSubtitle(m.date, type, decimalToDouble(m.amount), m.currencySign);
        return ImportReviewRowsModel::example(m.title, m.date, type, decimalToDouble(m.amount), currency.value_or(QString()), accountCurrency);
    };
    // Each movement yields one line for each answer. If positives count as charges now, the row as
    // read goes to the charge examples and its turned copy to the deposit examples; otherwise the
    // two lists swap.
    for (qsizetype i = 0; i < read.size(); ++i) {
        (m_positiveIsCharge ? m_chargeExamples : m_depositExamples).append(line(read[i]));
        (m_positiveIsCharge ? m_depositExamples : m_chargeExamples).append(line(turned[i]));
    }
}

void ImportReviewViewModel::setDateOrderIndex(int index)
{
    // Choosing the current index must return early: redated is not told which order is wanted, so
    // calling it again would not be harmless. A run under way keeps the dates it was started with.
    if (!asksDateOrder() || index == m_dateOrderIndex || index < 0 || index > 1 || isRunning())
        return;
    m_dateOrderIndex = index;
    // Dates feed the duplicate check and the examples, so both are redone after this. The list is
    // moved in and assigned back, and must not be used in between.
    m_movements = ImportValidator(m_crew).redated(std::move(m_movements), m_otherOrderDates);
    writeDirectionExamples();
    emit dateOrderIndexChanged();
    emit examplesChanged();
    markDuplicates();
}

QString ImportReviewViewModel::amountDirectionQuestion() const
{
    return loc("¿Los montos positivos de este archivo son cargos o abonos?");
}

void ImportReviewViewModel::setAmountsAreCharges(bool charges)
{
    if (!m_asksDirection || charges == amountsAreCharges() || isRunning())
        return;
    // Stored before settleSign, which reads it and lets it outweigh the account's convention from
    // now on.
    m_directionAnswer = charges;
    settleSign();
}

// Compares the wanted convention with the one in force and turns the movements only when they
// differ. A file read with positives as income, sent to an account that reads them as charges, has
// true against false: the movements are turned, marked again, and true is returned. Picking an
// account with the old convention later turns them back.
bool ImportReviewViewModel::settleSign()
{
    if (!isRunning())
        m_accountPicker->proposeNewAccountIsCard(m_directionAnswer.value_or(m_fileCharges));
    // Until the question is answered, the chosen account's convention.
    const bool charge = m_directionAnswer.value_or(m_accountPicker->readsPositivesAsCharges(m_fileCharges, m_fileNamesCard));
    if (charge == m_positiveIsCharge || isRunning())
        return false;
    m_positiveIsCharge = charge;
    if (m_asksDirection)
        emit amountsAreChargesChanged();
    // The validator gets no target convention, it turns what it is given. Running this without a
    // change of convention would therefore leave m_movements at odds with m_positiveIsCharge.
    m_movements = ImportValidator(m_crew).turnedAround(std::move(m_movements));
    markDuplicates();
    return true;
}

// Rebuilds every state from the current movements and replaces the old ones. A unique row switched
// off by hand stays off if it is still unique, while a row that becomes an exact duplicate takes
// the detector's preset. The copying works by position, which holds because the movements keep
// their order when redated or turned.
void ImportReviewViewModel::markDuplicates()
{
    if (isRunning())
        return;
    QList<ImportTransactionReviewState> states = DuplicateDetector(m_crew).detectDuplicates(m_movements, m_existingHashes);
    // Noted so that a later change of the picker that keeps the same account name does not mark
    // everything again.
    m_markedAccount = m_accountPicker->chosenName();
    DuplicateDetector(m_crew).markLookalikes(states, m_lookalikes, m_markedAccount);
    // A switch the person moved stays where it is while its row's duplicate mark holds.
    for (qsizetype i = 0; i < states.size() && i < m_states.size(); ++i)
        if (states[i].duplicateStatus == m_states[i].duplicateStatus && states[i].lookalikeNote == m_states[i].lookalikeNote)
            states[i].isSelected = m_states[i].isSelected;
    // The states must be swapped between the two reset calls, since views may hold indexes into
    // the old rows until the reset ends.
    m_rows->beginReset();
    m_states = std::move(states);
    m_rows->endReset();
    // Rows whose mark changed may have taken another preset, so the count is taken anew.
    m_selectedCount = int(std::count_if(m_states.begin(), m_states.end(), [](const auto& s) { return s.isSelected; }));
    emit selectedCountChanged();
    emit canImportChanged();
}

ImportReviewViewModel::~ImportReviewViewModel()
{
    if (isRunning()) {
        m_run->cancelled = true;
        m_run->writer.future().cancel();
        // Without this, the watcher's finished signal could call runEnded on an object that is
        // being destroyed.
        m_run->writer.disconnect(this);
    }
    // The writer finishes what it was asked before it goes.
    m_actor.reset();
}

std::optional<QString> ImportReviewViewModel::amountCurrency(const ImportedTransaction& movement) const
{
    // The sign takes precedence over the currency code. Empty means unanswered for a row with a
    // sign, and no currency named for a row without one, so callers check the sign to tell them
    // apart.
    if (!movement.currencySign.isEmpty())
        return m_currencyQuestions->currencyOf(movement.currencySign);
    return movement.currencyCode;
}

void ImportReviewViewModel::proposeFileCurrency()
{
    // A row against the header is an exception to the file's currency, whatever its answer.
    QStringList currencies;
    currencies.reserve(m_movements.size());
    // One entry for each movement, switched on or not. Rows without a known currency add an empty
    // text instead of being skipped, so the picker sees how many there are.
    for (const ImportedTransaction& movement : std::as_const(m_movements))
        currencies.append(movement.currencySign.isEmpty() ? movement.currencyCode.value_or(QString())
                : movement.currencyAgainstHeader          ? QString()
                                                          : m_currencyQuestions->currencyOf(movement.currencySign).value_or(QString()));
    m_accountPicker->setFileCurrencies(currencies);
}

QString ImportReviewViewModel::rateNotice() const
{
    const QString to = m_accountPicker->chosenCurrency();
    const std::map<QString, double>& rates = ServicesLookup::exchangeRates(this).rates();
    // Rows mostly repeat the currency cell of the row before: a cell found convertible is not
    // looked at again.
    const std::optional<QString>* convertible = nullptr;
    // Rows of an open sign are settled alike: the sign found convertible is not looked at again.
    const QString* convertibleSign = nullptr;
    // Stops at the first selected row that cannot be converted, so the notice names one currency
    // at a time. For cells USD, USD, EUR, USD the second USD is skipped and the last is looked up
    // again, because just the latest cell is remembered.
    for (const ImportTransactionReviewState& state : m_states) {
        if (!state.isSelected)
            continue;
        const ImportedTransaction& movement = state.transaction.get();
        if (!movement.currencySign.isEmpty()) {
            if (convertibleSign && *convertibleSign == movement.currencySign)
                continue;
            // An unanswered sign gives no currency and so no notice. It is currencyQuestions'
            // settled() that holds the import back in that case.
            if (QString notice = ImportReviewRowsModel::missingRateNotice(amountCurrency(movement), to, rates); !notice.isEmpty())
                return notice;
            convertibleSign = &movement.currencySign;
            continue;
        }
        const std::optional<QString>& cell = movement.currencyCode;
        if (convertible && cell == *convertible)
            continue;
        if (QString notice = ImportReviewRowsModel::missingRateNotice(cell, to, rates); !notice.isEmpty())
            return notice;
        // Points into the movement rather than copying the text, which is fine because the states
        // do not change during this call.
        convertible = &cell;
    }
    return QString();
}

QString ImportReviewViewModel::approximateRateNotice() const
{
    const QString to = m_accountPicker->chosenCurrency();
    const ExchangeRateService& rates = ServicesLookup::exchangeRates(this);
    // The outcome depends on each row's date as well as its currency, so rows are not skipped for
    // repeating a currency as in rateNotice. The first match ends the search.
    for (const ImportTransactionReviewState& state : m_states)
        if (state.isSelected)
            if (QString notice = ImportReviewRowsModel::approximateRateNotice(
                    amountCurrency(state.transaction.get()), state.transaction.get().date, to, rates.rates(), rates.fetchTimes());
                !notice.isEmpty())
                return notice;
    return QString();
}

QString ImportReviewViewModel::currencyNotice() const
{
    // Rows mostly repeat the currency cell of the row before: each different cell once.
    QList<std::optional<QString>> cells;
    QStringList signs;
    for (const ImportTransactionReviewState& state : m_states) {
        if (!state.isSelected)
            continue;
        const ImportedTransaction& movement = state.transaction.get();
        // Each open sign once: its rows are settled alike.
        if (!movement.currencySign.isEmpty()) {
            if (signs.contains(movement.currencySign))
                continue;
            signs.append(movement.currencySign);
        }
        const std::optional<QString> cell = amountCurrency(movement);
        // An unanswered sign has no currency to name yet and is left out. Its answer emits
        // canImportChanged, which brings this notice up to date.
        if (cell && !cells.contains(cell))
            cells.append(cell);
    }
    return ImportReviewRowsModel::otherCurrencyNotice(cells, m_accountPicker->chosenCurrency(), ServicesLookup::exchangeRates(this).rates());
}

QString ImportReviewViewModel::storedNotice() const
{
    // all_of is true for an empty list, so emptiness is ruled out first; otherwise a review
    // without movements would claim they are all stored.
    const bool allStored = !m_states.isEmpty()
        && std::all_of(m_states.begin(), m_states.end(), [](const auto& s) { return s.duplicateStatus == DuplicateStatus::exactDuplicate; });
    return allStored ? Text::counted(loc("{count, plural, one {El movimiento ya estaba registrado.} other {Los # movimientos ya estaban registrados.}}"), m_states.size())
                     : QString();
}

QString ImportReviewViewModel::importButtonText() const
{
    return loc("Importar") + QStringLiteral(" (") + QString::number(m_selectedCount) + u')';
}

QString ImportReviewViewModel::progressText() const
{
    // Cut, not rounded: 0.999 shows 99%, and 100% appears only when everything is processed.
    return QString::number(int(m_progress * 100)) + u'%';
}

void ImportReviewViewModel::setSelected(int row, bool selected)
{
    // An unchanged value must return here, or the step below would move the count away from the
    // real number of selected rows. The row counts within all states, not just those shown.
    if (row < 0 || row >= m_states.size() || m_states[row].isSelected == selected || isRunning())
        return;
    m_states[row].isSelected = selected;
    m_selectedCount += selected ? 1 : -1;
    m_rows->selectionChanged(row);
    emit selectedCountChanged();
    emit canImportChanged();
}

void ImportReviewViewModel::startImport()
{
    // canImport is false during a run, so m_run is replaced only when the earlier one has ended. A
    // closed review starts nothing.
    if (!canImport() || m_closed)
        return;
    QList<ImportedTransaction> selected = selectedMovements();
    ImportBatch batch;
    batch.source = QStringLiteral("CSV");
    batch.fileName = m_fileName;
    m_accountPicker->applyTo(batch);
    batch.currencyAnswers = m_currencyQuestions->answers();
    m_run = std::make_unique<Run>();
    // The run now exists, so canImport has turned false even though the writer has not been asked
    // yet.
    emit canImportChanged();
    setImporting(true);
    // Connected before setFuture, so that the end of a very short run is not missed.
    connect(&m_run->writer, &QFutureWatcher<ImportWriteResult>::finished, this, &ImportReviewViewModel::runEnded);
    m_run->writer.setFuture(writer().importTransactions(std::move(selected), batch));
}

QList<ImportedTransaction> ImportReviewViewModel::selectedMovements() const
{
    // Every movement of the list, in its order: the list itself, shared.
    if (m_selectedCount == m_states.size() && !m_states.isEmpty()) {
        // A state's transaction refers to a list and a position in it, which makes it possible to
        // hand on the whole list without copying each movement.
        const QList<ImportedTransaction>& all = m_states.first().transaction.list();
        qsizetype i = 0;
        // The list can be reused only if it has as many movements as there are states, each state
        // sits at its own position, and all point to the same data. If one of these fails, the
        // movements are collected one by one.
        const bool whole = all.size() == m_states.size() && std::all_of(m_states.begin(), m_states.end(), [&](const auto& state) {
            return state.transaction.index() == i++ && state.transaction.list().constData() == all.constData();
        });
        if (whole)
            return all;
    }
    QList<ImportedTransaction> selected;
    selected.reserve(m_selectedCount);
    for (const ImportTransactionReviewState& state : m_states)
        if (state.isSelected)
            selected.append(state.transaction.get());
    return selected;
}

void ImportReviewViewModel::runEnded()
{
    // The run stays until the next one replaces it: its watcher is still telling this.
    Run* run = m_run.get();
    // Set before the signal, since canImport reads it through isRunning and would otherwise still
    // answer false.
    run->ended = true;
    emit canImportChanged();
    QFuture<ImportWriteResult> future = run->writer.future();
    // A run that had already written when it was cancelled is told as written, unless the
    // screen has closed.
    if (run->cancelled && (!run->committed || m_closed)) {
        logLine(QStringLiteral("Import cancelled"));
        setImporting(false);
        return;
    }
    try {
        // Cancelled after the commit, the future holds no result.
        const ImportWriteResult written = run->cancelled && future.resultCount() == 0 ? m_actor->lastCommitted() : future.result();
        // The account choice is remembered only after result() or lastCommitted() has delivered,
        // so a failed or unwritten run leaves the saved choice alone. An exception from the writer
        // comes out of result() and goes to the catch below.
        m_accountPicker->rememberChoice(m_container.mainContext(), m_settings);
        emit dismissRequested();
        emit importSucceeded(written.written);
    } catch (...) {
        logLine(QStringLiteral("Error during import"));
        setImporting(false);
        // current_exception refers to the failure only inside this handler. The message is set
        // before the alert is shown, so the alert opens with its text.
        m_errorMessage = ImportWriteError::describe(std::current_exception());
        emit errorMessageChanged();
        setShowingErrorAlert(true);
    }
}

bool ImportReviewViewModel::isRunning() const
{
    return m_run && !m_run->ended;
}

void ImportReviewViewModel::cancelImport()
{
    if (!isRunning())
        return;
    // The flag goes first so that progress reports still on their way no longer move the bar.
    // isImporting drops at once, but canImport stays false until the writer has really ended and
    // runEnded is called.
    m_run->cancelled = true;
    m_run->writer.future().cancel();
    setImporting(false);
}

void ImportReviewViewModel::close()
{
    // Set before the cancel, because runEnded reports nothing for a cancelled run of a closed
    // screen, even one that had already committed.
    m_closed = true;
    cancelImport();
    emit dismissRequested();
}

void ImportReviewViewModel::setShowingErrorAlert(bool showing)
{
    if (m_showingError == showing)
        return;
    m_showingError = showing;
    emit showingErrorAlertChanged();
}

void ImportReviewViewModel::setImporting(bool importing)
{
    if (m_importing == importing)
        return;
    m_importing = importing;
    emit isImportingChanged();
}

void ImportReviewViewModel::setProgress(double progress)
{
    // Exact comparison is enough here: it only spares a signal when the same fraction is reported
    // twice.
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

#include "moc_ImportReviewViewModel.cpp"
