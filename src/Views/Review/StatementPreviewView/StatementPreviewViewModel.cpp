/*
 * Backs the review of a read statement: the constructor copies the read items into m_lines, where
 * the person corrects them until one save writes them out. appear() fills in the account,
 * categories and links once. Edits replace whole rows through editLine or setAllLines, both ending
 * in refresh() so that figures, check and cards follow; titles alone skip that. saveTransactions()
 * leaves out what the store already holds, then closes the sheet or first reports the counts.
 */
#include "Views/Review/StatementPreviewView/StatementPreviewViewModel.h"

#include <algorithm>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextTemplate.h"
#include "Services/Import/Persistence/ImportRecordWriter.h"
#include "Services/Import/Persistence/ImportWriteError.h"
#include "Views/Editors/AddTransactionView/TransactionEditorTexts.h"
#include "Views/Review/ReviewAmountText.h"
#include "Views/Review/ReviewLogging.h"
#include "Views/Review/StatementPreviewView/StatementReviewRules.h"
#include "Views/Review/TicketPreviewView/TicketReceiptRules.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

QString statementIdText(const QUuid& id)
{
    return id.isNull() ? QString() : id.toString(QUuid::WithoutBraces).toUpper();
}

// "Cargos (%d)" with 3 gives "Cargos (3)"; `format` comes by value since replace() changes it in
// place.
QString withCount(QString format, int count)
{
    return format.replace(QStringLiteral("%d"), QString::number(count));
}

} // namespace

StatementPreviewViewModel::StatementPreviewViewModel(ModelContext& context, const QList<ParsedStatementItem>& items,
    std::optional<double> documentTotalCargos, std::optional<double> documentTotalAbonos, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_lines(new TicketLinesModel([this](const ReceiptLine& line) { return describe(line); }, this))
    , m_documentTotalCargos(documentTotalCargos)
    , m_documentTotalAbonos(documentTotalAbonos)
{
    QList<ReceiptLine> lines;
    for (const ParsedStatementItem& item : items)
        lines.append(ReceiptLine::from(item));
    m_lines->setLines(lines);
    connect(&context, &ModelContext::objectsDidChange, this, &StatementPreviewViewModel::storeChanged);
    ServicesLookup::followMasking(*this, [this] { refresh(); });
}

void StatementPreviewViewModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::appThemeColorChanged, this, &StatementPreviewViewModel::appThemeColorChanged);
    connect(&settings, &AppSettings::baseCurrencyCodeChanged, this, &StatementPreviewViewModel::refresh);
}

QString StatementPreviewViewModel::headerText() const
{
    return Text::counted(loc("{count, plural, one {Se encontró # movimiento} other {Se encontraron # movimientos}}"), lineCount());
}

// --- Store lists ---

QList<FinanceAccount*> StatementPreviewViewModel::accounts() const
{
    // m_context is a QPointer and turns null when the context is destroyed; callers then get an
    // empty list.
    if (!m_context)
        return {};
    FetchDescriptor<FinanceAccount> d;
    d.predicate = [](const FinanceAccount& a) { return !a.isReviewPlaceholder(); };
    return m_context->fetch(d);
}

QList<TransactionCategory*> StatementPreviewViewModel::categories() const
{
    return m_context ? m_context->fetch<TransactionCategory>() : QList<TransactionCategory*> {};
}

FinanceAccount* StatementPreviewViewModel::account(const QUuid& id) const
{
    return m_context && !id.isNull() ? m_context->fetchById<FinanceAccount>(id) : nullptr;
}

TransactionCategory* StatementPreviewViewModel::category(const QUuid& id) const
{
    return m_context && !id.isNull() ? m_context->fetchById<TransactionCategory>(id) : nullptr;
}

// --- The statement's account ---

QString StatementPreviewViewModel::selectedAccountIdText() const
{
    return statementIdText(m_selectedAccountId);
}

QVariantMap StatementPreviewViewModel::accountLabel() const
{
    const FinanceAccount* a = selectedAccount();
    if (!a)
        return {};
    return { { QStringLiteral("name"), QString(a->name) }, { QStringLiteral("typeName"), a->type().localizedName() },
        { QStringLiteral("colorHex"), QString(a->colorHex) }, { QStringLiteral("icon"), QString(a->icon) } };
}

QVariantList StatementPreviewViewModel::accountOptions() const
{
    return TicketReceiptRules::menuEntries(accounts(), [](const FinanceAccount*) { return true; });
}

void StatementPreviewViewModel::chooseAccount(const QString& accountId)
{
    const QUuid id = QUuid::fromString(accountId);
    // Malformed text parses to a null id, which account() answers with null, so it is ignored like
    // an unknown one and the earlier choice stays.
    if (!account(id) || id == m_selectedAccountId)
        return;
    m_selectedAccountId = id;
    emit selectedAccountChanged();
    // The choice also sets the currency of the figures, the caption of the transfers and which
    // account their menus leave out.
    refresh();
}

// --- Figures ---

double StatementPreviewViewModel::sumOf(TransactionType type) const
{
    // Amounts are added as they stand on the lines, while saving rounds each one to the currency's
    // minor unit. Transfers enter neither total, as the callers ask for expense and income.
    double sum = 0;
    for (const ReceiptLine& line : lines())
        if (line.type == type)
            sum += line.amount;
    return sum;
}

int StatementPreviewViewModel::countOf(TransactionType type) const
{
    return int(std::count_if(lines().begin(), lines().end(), [&](const ReceiptLine& l) { return l.type == type; }));
}

QString StatementPreviewViewModel::formatCurrency(double amount) const
{
    const FinanceAccount* a = selectedAccount();
    return Currency::format(amount, a ? QString(a->currencyCode) : m_settings.get().baseCurrencyCode());
}

QString StatementPreviewViewModel::officialSummaryText() const
{
    // Shown as printed; never compared with the lines.
    if (!m_documentTotalCargos || !m_documentTotalAbonos)
        return {};
    QString text = loc("Resumen oficial detectado: Cargos %@ • Abonos %@");
    // The two markers look alike, so the first is filled by its position and the replace-all below
    // reaches just the second. With 100 and 40 the text reads charges 100, credits 40; a single
    // replace-all would print 100 twice.
    const qsizetype first = text.indexOf(QStringLiteral("%@"));
    if (first < 0)
        return text;
    text.replace(first, 2, formatCurrency(*m_documentTotalCargos));
    return text.replace(QStringLiteral("%@"), formatCurrency(*m_documentTotalAbonos));
}

QVariantMap StatementPreviewViewModel::totals() const
{
    return { { QStringLiteral("cargosTitle"), withCount(loc("Cargos (%d)"), countCargos()) },
        { QStringLiteral("cargosTotal"), formatCurrency(totalCargos()) },
        { QStringLiteral("abonosTitle"), withCount(loc("Abonos (%d)"), countAbonos()) },
        { QStringLiteral("abonosTotal"), formatCurrency(totalAbonos()) } };
}

// --- Check ---

std::optional<QString> StatementPreviewViewModel::missingAccountMessage() const
{
    // The account is checked before the links, because a transfer linked to the statement's own
    // account counts as missing. No message means the statement can be saved.
    const FinanceAccount* statementAccount = selectedAccount();
    if (!statementAccount)
        return loc("Selecciona la cuenta del estado de cuenta para continuar");
    const QList<FinanceAccount*> all = accounts();
    if (std::any_of(lines().begin(), lines().end(),
            [&](const ReceiptLine& l) { return StatementReviewRules::missesLinkedAccount(l, statementAccount, all); }))
        return loc("Asigna la cuenta vinculada en las transferencias para continuar");
    return std::nullopt;
}

QString StatementPreviewViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

// --- Set-up ---

void StatementPreviewViewModel::setStatementAccount(const std::optional<QString>& accountName, bool isCardStatement)
{
    // Only kept here; appear() reads both values once, so this has to be called before the sheet
    // first shows.
    m_statementAccountName = accountName;
    m_isCardStatement = isCardStatement;
}

void StatementPreviewViewModel::appear()
{
    // Once per presentation: showing the content again keeps every edit.
    if (m_appeared)
        return;
    m_appeared = true;
    const QList<FinanceAccount*> all = accounts();
    if (m_selectedAccountId.isNull()) {
        // A transfer titled like a card payment, such as "Su pago", marks the statement as a
        // card's even when the reading did not.
        if (const FinanceAccount* first = StatementReviewRules::openingAccount(all, m_statementAccountName,
                m_isCardStatement || StatementReviewRules::hasCardPayment(lines()))) {
            m_selectedAccountId = first->id;
            emit selectedAccountChanged();
        }
    }
    // Runs after the account is set, because the link matching passes over the statement's own
    // account. Its refresh() also brings the figures up to date with the chosen account.
    setAllLines(StatementReviewRules::openingLines(lines(), all, categories(), selectedAccount()));
}

// --- Lines ---

void StatementPreviewViewModel::editLine(const QString& lineId, const std::function<void(ReceiptLine&)>& edit)
{
    const int row = m_lines->rowOf(QUuid::fromString(lineId));
    if (row < 0)
        return;
    // Edits work on a copy that goes back through replace(), as lines() is read-only and the model
    // has to learn of the change. The refresh covers totals, counts and the save check, which may
    // all shift with one line.
    ReceiptLine line = lines().at(row);
    edit(line);
    m_lines->replace(row, line);
    refresh();
}

void StatementPreviewViewModel::setAllLines(const QList<ReceiptLine>& updated)
{
    // Matches by position: `updated` has to hold the lines in their present order. The bounds stop
    // at the shorter list, so rows are neither added nor removed, and lineCount and headerText can
    // stay CONSTANT.
    for (int row = 0; row < updated.size() && row < lines().size(); ++row)
        m_lines->replace(row, updated.at(row));
    refresh();
}

void StatementPreviewViewModel::setLineTitle(const QString& lineId, const QString& title)
{
    // Titles enter neither the figures nor describe(), so the row is written without editLine's
    // refresh.
    const int row = m_lines->rowOf(QUuid::fromString(lineId));
    if (row < 0 || lines().at(row).title == title)
        return;
    ReceiptLine line = lines().at(row);
    line.title = title;
    m_lines->replace(row, line);
}

bool StatementPreviewViewModel::setLineAmountText(const QString& lineId, const QString& text)
{
    // Read in the same locale in which describe() writes the field, so grouped text comes back as
    // the same number.
    const std::optional<double> amount = ReviewAmountText::readAmountField(text, ReviewAmountText::amountFieldLocale());
    if (!amount || m_lines->rowOf(QUuid::fromString(lineId)) < 0) {
        // Redraws the cards so that a rejected entry gives way to the stored amount.
        m_lines->refreshCards();
        return false;
    }
    editLine(lineId, [&](ReceiptLine& line) { line.amount = *amount; });
    return true;
}

void StatementPreviewViewModel::pickLineDay(const QString& lineId, int year, int month, int day)
{
    editLine(lineId, [&](ReceiptLine& line) { line.date = TransactionEditorTexts::onDay(line.date, year, month, day); });
}

void StatementPreviewViewModel::setLineType(const QString& lineId, const QString& typeRaw)
{
    const std::optional<TransactionType> type = TransactionType::fromRawValue(typeRaw);
    if (!type)
        return;
    const QList<TransactionCategory*> cats = categories();
    editLine(lineId, [&](ReceiptLine& line) {
        // A line already of this type is left alone, without the category check in withType.
        if (line.type != *type)
            line = StatementReviewRules::withType(line, *type, cats);
    });
}

void StatementPreviewViewModel::setLineCategory(const QString& lineId, const QString& categoryId)
{
    const QUuid id = QUuid::fromString(categoryId);
    if (!category(id))
        return;
    editLine(lineId, [&](ReceiptLine& line) { line.categoryId = id; });
}

void StatementPreviewViewModel::setLineLinkedAccount(const QString& lineId, const QString& accountId)
{
    const QUuid id = QUuid::fromString(accountId);
    if (!account(id))
        return;
    editLine(lineId, [&](ReceiptLine& line) { line.linkedAccountId = id; });
}

void StatementPreviewViewModel::markAll(const QString& typeRaw)
{
    const std::optional<TransactionType> type = TransactionType::fromRawValue(typeRaw);
    if (!type)
        return;
    const QList<TransactionCategory*> cats = categories();
    QList<ReceiptLine> updated;
    // Takes transfers too, and lines already of the type. A line that stops being a transfer keeps
    // its linked account id, which movement() reads just for transfers, so turning it back
    // restores the link.
    for (const ReceiptLine& line : lines())
        updated.append(StatementReviewRules::withType(line, *type, cats));
    setAllLines(updated);
}

void StatementPreviewViewModel::invertAllTypes()
{
    const QList<TransactionCategory*> cats = categories();
    QList<ReceiptLine> updated;
    // Each line is appended, changed or not, to keep positions aligned with the rows. An expense
    // of 80 becomes an income of 80: the amount stays, and its expense category is cleared by
    // withType, to be picked again.
    for (const ReceiptLine& line : lines()) {
        if (line.type == TransactionType::expense)
            updated.append(StatementReviewRules::withType(line, TransactionType::income, cats));
        else if (line.type == TransactionType::income)
            updated.append(StatementReviewRules::withType(line, TransactionType::expense, cats));
        else
            updated.append(line);
    }
    setAllLines(updated);
}

QVariantMap StatementPreviewViewModel::describe(const ReceiptLine& line) const
{
    const bool transfer = line.type == TransactionType::transfer;
    // Looked up on each call, so a record deleted in the meantime shows as no choice although the
    // line still holds its id.
    const TransactionCategory* picked = category(line.categoryId);
    const FinanceAccount* linked = account(line.linkedAccountId);
    const QUuid statementId = m_selectedAccountId;
    // The read name is offered only while no account is linked; once one is picked, the suggestion
    // disappears.
    const bool suggests = transfer && line.linkedAccountName && !linked;
    return {
        { QStringLiteral("typeRaw"), line.type.rawValue() },
        { QStringLiteral("amountText"), ReviewAmountText::amountFieldText(line.amount, ReviewAmountText::amountFieldLocale()) },
        { QStringLiteral("dateText"), TransactionEditorTexts::formatDateButton(line.date) },
        { QStringLiteral("dateParts"), TransactionEditorTexts::dayParts(line.date) },
        { QStringLiteral("showsCategory"), !transfer },
        { QStringLiteral("categoryId"), statementIdText(picked ? QUuid(picked->id) : QUuid()) },
        { QStringLiteral("categoryTitle"), picked ? QString(picked->name) : QString() },
        { QStringLiteral("categoryColor"), picked ? QString(picked->colorHex) : QString() },
        { QStringLiteral("categoryOptions"),
            TicketReceiptRules::menuEntries(categories(), [&](const TransactionCategory* c) { return c->type() == line.type; }) },
        { QStringLiteral("showsLinkedAccount"), transfer },
        // Into a card the other account pays it.
        { QStringLiteral("linkedAccountCaption"),
            transfer && selectedAccount() && selectedAccount()->type() == AccountType::credit
                ? loc("Pago de la tarjeta desde")
                : loc("Cuenta vinculada") },
        { QStringLiteral("linkedAccountId"), statementIdText(linked ? QUuid(linked->id) : QUuid()) },
        { QStringLiteral("linkedAccountTitle"), linked ? QString(linked->name) : QString() },
        { QStringLiteral("linkedAccountColor"), linked ? QString(linked->colorHex) : QString() },
        // Never the statement's own account.
        { QStringLiteral("linkedAccountOptions"),
            TicketReceiptRules::menuEntries(accounts(), [&](const FinanceAccount* a) { return statementId.isNull() || a->id != statementId; }) },
        { QStringLiteral("suggestion"),
            suggests ? loc("Sugerencia IA: %@").replace(QStringLiteral("%@"), *line.linkedAccountName) : QString() },
        { QStringLiteral("showsSuggestion"), suggests },
    };
}

void StatementPreviewViewModel::refresh()
{
    emit figuresChanged();
    m_lines->refreshCards();
}

void StatementPreviewViewModel::storeChanged()
{
    // The chosen id is kept even when its account is gone: selectedAccount() then gives null, the
    // label empties and the check asks for an account again.
    emit accountOptionsChanged();
    emit selectedAccountChanged();
    refresh();
}

// --- Saving ---

bool StatementPreviewViewModel::saveTransactions()
{
    FinanceAccount* statementAccount = selectedAccount();
    // m_dismissed bars a second save once the sheet has closed. The check is run again here, since
    // the store may have changed after the button was drawn.
    if (!m_context || m_dismissed || !canSaveStatement() || !statementAccount)
        return false;
    ModelContext& context = *m_context;
    const auto fail = [&](const QString& message) {
        m_errorMessage = message;
        emit errorMessageChanged();
        return false;
    };
    const QString what = QStringLiteral("Saving statement lines");
    // What the store held before: a line saved by an earlier save of this statement is skipped.
    QSet<QString> stored;
    try {
        stored = ImportRecordWriter::readStoredMovements(context).hashes;
    } catch (const ImportWriteError& e) {
        return fail(ReviewLogging::rollBack(context, what, e.storeError().toString()));
    }
    int written = 0;
    int skipped = 0;
    for (const ReceiptLine& line : lines()) {
        const QString hash = StatementReviewRules::fingerprint(line, *statementAccount);
        // `stored` isn't extended inside the loop, so two lines of this statement with the same
        // hash are both written: two equal purchases on one day are two movements.
        if (stored.contains(hash)) {
            ++skipped;
            continue;
        }
        TransactionCategory* lineCategory = line.type == TransactionType::transfer ? nullptr : category(line.categoryId);
        const std::optional<FinanceTransaction::Params> p
            = StatementReviewRules::movement(line, *statementAccount, account(line.linkedAccountId), lineCategory);
        if (!p)
            continue;
        FinanceTransaction* record = context.insert(new FinanceTransaction(*p));
        // Set before the save, so the hash is stored with the record and a later save can
        // recognise the line.
        record->importHash = hash;
        ++written;
    }
    // All inserts stand or fall together: on failure the context is rolled back, and since the
    // lines are untouched the person can try again.
    if (const std::optional<QString> failure = ReviewLogging::saveFailure(context, what))
        return fail(*failure);
    // With nothing skipped there is nothing to tell. Otherwise the sheet stays open with the
    // counts, say 7 written and 3 skipped out of 10, until acknowledgeSaved() closes it; the
    // result is true in both cases.
    if (skipped == 0) {
        dismiss();
        return true;
    }
    m_savedMessage = withCount(loc("Movimientos guardados: %d."), written) + QLatin1Char(' ')
        + withCount(loc("Ya estaban guardados y se omitieron: %d."), skipped);
    emit savedMessageChanged();
    return true;
}

void StatementPreviewViewModel::dismiss()
{
    // One way: nothing sets the flag back, so isDismissedChanged is emitted once at most.
    if (m_dismissed)
        return;
    m_dismissed = true;
    emit isDismissedChanged();
}

void StatementPreviewViewModel::cancel()
{
    dismiss();
}

void StatementPreviewViewModel::acknowledgeSaved()
{
    // Without a message this does nothing, so a stray call can't close a sheet still under review.
    if (m_savedMessage.isEmpty())
        return;
    m_savedMessage.clear();
    emit savedMessageChanged();
    dismiss();
}

void StatementPreviewViewModel::dismissError()
{
    if (m_errorMessage.isEmpty())
        return;
    m_errorMessage.clear();
    emit errorMessageChanged();
}

#include "moc_StatementPreviewViewModel.cpp"
