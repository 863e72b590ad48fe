/*
 * Drives the receipt review from the parsed lines to the stored movements. Picks are held as
 * record ids and looked up again on each use, so a record that has gone from the store reads as no
 * choice. Setters change a line or a receipt-wide value and then signal what depends on it; the
 * figures, checks and cards are computed when read, not stored. appear() fills the first picks
 * once, and saveTransactions() goes through the same account check and category resolution that
 * the sheet displays, then closes the review.
 */
#include "Views/Review/TicketPreviewView/TicketPreviewViewModel.h"

#include <algorithm>
#include <cmath>

#include "Assistant/MerchantCategoryEngine.h"
#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextTemplate.h"
#include "Views/Editors/AddTransactionView/TransactionEditorTexts.h"
#include "Views/Review/ReviewAmountText.h"
#include "Views/Review/ReviewLogging.h"
#include "Views/Review/TicketPreviewView/TicketReceiptRules.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Same form as the model's line id role: upper case, no braces. A null id becomes empty text, so
// QML sees "nothing selected" and not a row of zeros.
QString idText(const QUuid& id)
{
    return id.isNull() ? QString() : id.toString(QUuid::WithoutBraces).toUpper();
}

// Text that is no id gives a null id. account() and category() answer that with nullptr, which is
// how the choose and set methods below drop bad input.
QUuid idFrom(const QString& text)
{
    return QUuid::fromString(text);
}

} // namespace

TicketPreviewViewModel::TicketPreviewViewModel(ModelContext& context, const QList<ParsedTransaction>& parsedTransactions,
    const QString& storeName, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_lines(new TicketLinesModel([this](const ReceiptLine& line) { return describe(line); }, this))
    , m_storeName(storeName)
    , m_globalDate(Clock::now())
{
    // The lines go in as they were read; the picks are worked out later, in appear().
    QList<ReceiptLine> lines;
    for (const ParsedTransaction& parsed : parsedTransactions)
        lines.append(ReceiptLine::from(parsed));
    m_lines->setLines(lines);
    connect(&context, &ModelContext::objectsDidChange, this, &TicketPreviewViewModel::storeChanged);
    ServicesLookup::followMasking(*this, [this] { refresh(); });
}

void TicketPreviewViewModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::appThemeColorChanged, this, &TicketPreviewViewModel::appThemeColorChanged);
    // Amounts fall back to the base currency while no paying account is chosen, so its change
    // alters the figures.
    connect(&settings, &AppSettings::baseCurrencyCodeChanged, this, &TicketPreviewViewModel::refresh);
}

// --- Store lists ---

QList<FinanceAccount*> TicketPreviewViewModel::accounts() const
{
    if (!m_context)
        return {};
    FetchDescriptor<FinanceAccount> d;
    // Review placeholders are kept out of the menus and the first picks, which are built on this
    // list. account() looks up by id and doesn't apply this filter.
    d.predicate = [](const FinanceAccount& a) { return !a.isReviewPlaceholder(); };
    return m_context->fetch(d);
}

QList<TransactionCategory*> TicketPreviewViewModel::categories() const
{
    return m_context ? m_context->fetch<TransactionCategory>() : QList<TransactionCategory*> {};
}

QList<FinanceAccount*> TicketPreviewViewModel::cashbackAccounts() const
{
    QList<FinanceAccount*> out;
    for (FinanceAccount* a : accounts())
        if (TicketReceiptRules::isCashback(a))
            out.append(a);
    return out;
}

QList<FinanceAccount*> TicketPreviewViewModel::availablePointsAccounts() const
{
    const QList<FinanceAccount*> cashback = cashbackAccounts();
    return cashback.isEmpty() ? accounts() : cashback;
}

FinanceAccount* TicketPreviewViewModel::account(const QUuid& id) const
{
    // The context is held by a guarded pointer. Once it is destroyed the lookups give nullptr and
    // the lists are empty, so canSaveTicket() turns false.
    return m_context && !id.isNull() ? m_context->fetchById<FinanceAccount>(id) : nullptr;
}

TransactionCategory* TicketPreviewViewModel::category(const QUuid& id) const
{
    return m_context && !id.isNull() ? m_context->fetchById<TransactionCategory>(id) : nullptr;
}

// --- Set-up ---

void TicketPreviewViewModel::appear()
{
    // Runs once: a second pre-fill would overwrite what the person has chosen since.
    if (m_appeared)
        return;
    m_appeared = true;
    setupInitialData();
}

void TicketPreviewViewModel::setupInitialData()
{
    const QList<TransactionCategory*> cats = categories();
    ModelContext* context = m_context;
    const TicketReceiptRules::CategoryGuess guess = [context](const QString& text) {
        return context ? MerchantCategoryEngine::resolveCategory(text, *context).category : nullptr;
    };
    TransactionCategory* mostUsed
        = TicketReceiptRules::mostUsedExpenseCategory(cats, m_context ? m_context->fetch<FinanceTransaction>() : QList<FinanceTransaction*> {});
    const TicketReceiptRules::InitialPicks picks = TicketReceiptRules::initialPicks(accounts(), cats, lines(), m_storeName, guess, mostUsed);
    const auto idOf = [](const auto* record) { return record ? QUuid(record->id) : QUuid(); };
    // The picks are set before the lines are replaced. The model reset makes views read the cards
    // again, and describe() reads these ids.
    m_globalAccountId = idOf(picks.payingAccount);
    // Both points picks start on the same account; afterwards each is changed on its own.
    m_pointsSpentAccountId = m_pointsEarnedAccountId = idOf(picks.pointsAccount);
    m_globalCategoryId = idOf(picks.commonCategory);
    m_lines->setLines(picks.lines);
    // Without a date or months among the picks the present values stay: the time of construction
    // and 1 month, unless they were changed before.
    m_globalDate = picks.date.value_or(m_globalDate);
    m_globalInstallments = picks.installments.value_or(m_globalInstallments);
    // The fields were written directly and not through their setters, so the signals have to be
    // sent here.
    emit globalCategoryChanged();
    emit globalCategoryTitleChanged();
    emit globalDateChanged();
    emit globalDateTextChanged();
    emit globalInstallmentsChanged();
    emit installmentsTextChanged();
    refresh();
}

// --- Receipt-wide values ---

void TicketPreviewViewModel::setStoreName(const QString& name)
{
    if (name == m_storeName)
        return;
    m_storeName = name;
    emit storeNameChanged();
    // The summary uses the store name as its title. No figure depends on it, so a full refresh
    // isn't needed.
    emit summaryChanged();
}

void TicketPreviewViewModel::setEnableGlobalCategory(bool on)
{
    if (on == m_enableGlobalCategory)
        return;
    m_enableGlobalCategory = on;
    emit enableGlobalCategoryChanged();
    // The switch decides whether an expense card shows its own category menu or the note with the
    // common category. Totals and account checks don't change.
    m_lines->refreshCards();
}

void TicketPreviewViewModel::setGlobalIsFixed(bool on)
{
    if (on == m_globalIsFixed)
        return;
    m_globalIsFixed = on;
    emit globalIsFixedChanged();
}

void TicketPreviewViewModel::setGlobalInstallments(int months)
{
    // Clamped before the comparison, so asking for 60 while at 48 changes nothing and sends no
    // signal, and 0 becomes 1.
    months = std::clamp(months, 1, 48);
    if (months == m_globalInstallments)
        return;
    m_globalInstallments = months;
    emit globalInstallmentsChanged();
    emit installmentsTextChanged();
}

QString TicketPreviewViewModel::installmentsText() const
{
    return loc("Meses sin intereses: %d").replace(QStringLiteral("%d"), QString::number(m_globalInstallments));
}

void TicketPreviewViewModel::setGlobalDate(Date date)
{
    if (date == m_globalDate)
        return;
    m_globalDate = date;
    emit globalDateChanged();
    emit globalDateTextChanged();
}

QVariantMap TicketPreviewViewModel::globalDateParts() const
{
    return TransactionEditorTexts::dayParts(m_globalDate);
}

QString TicketPreviewViewModel::globalDateText() const
{
    return TransactionEditorTexts::formatDateButton(m_globalDate);
}

void TicketPreviewViewModel::pickGlobalDay(int year, int month, int day)
{
    setGlobalDate(TransactionEditorTexts::onDay(m_globalDate, year, month, day));
}

QString TicketPreviewViewModel::globalCategoryIdText() const
{
    return idText(m_globalCategoryId);
}

QString TicketPreviewViewModel::globalCategoryTitle() const
{
    // Looked up again on each read, so a category deleted meanwhile shows the prompt to choose
    // one.
    const TransactionCategory* c = globalCategory();
    return c ? QString(c->name) : loc("Seleccionar");
}

void TicketPreviewViewModel::chooseGlobalCategory(const QString& categoryId)
{
    // An id that matches no record leaves the present choice as it was.
    if (!category(idFrom(categoryId)))
        return;
    m_globalCategoryId = idFrom(categoryId);
    emit globalCategoryChanged();
    emit globalCategoryTitleChanged();
    m_lines->refreshCards();
}

// --- Accounts ---

void TicketPreviewViewModel::chooseGlobalAccount(const QString& accountId)
{
    if (!account(idFrom(accountId)))
        return;
    m_globalAccountId = idFrom(accountId);
    // More than the account row changes: the paying account also sets the currency of the figures,
    // and whether it is a card sets the wording of the cards and the charge.
    refresh();
}

void TicketPreviewViewModel::choosePointsSpentAccount(const QString& accountId)
{
    // On a receipt, a transfer line is points spent and an income line is points earned. The type
    // passed here decides which lines are rewritten.
    choosePointsAccount(TransactionType::transfer, m_pointsSpentAccountId, accountId);
}

void TicketPreviewViewModel::choosePointsEarnedAccount(const QString& accountId)
{
    choosePointsAccount(TransactionType::income, m_pointsEarnedAccountId, accountId);
}

// `cardLevel` refers to the spent or the earned member, so one routine serves both. It is written
// only after the account has been found, so a bad id changes neither the pick nor the lines.
void TicketPreviewViewModel::choosePointsAccount(TransactionType kind, QUuid& cardLevel, const QString& accountId)
{
    if (!account(idFrom(accountId)))
        return;
    cardLevel = idFrom(accountId);
    // Every line of the kind takes it, whatever it held.
    for (int row = 0; row < lines().size(); ++row) {
        if (lines().at(row).type != kind)
            continue;
        // The line is copied and put back through replace(), since lines() is read-only and
        // replace() is what tells the views.
        ReceiptLine line = lines().at(row);
        line.linkedAccountId = cardLevel;
        m_lines->replace(row, line);
    }
    refresh();
}

// --- Lines ---

QString TicketPreviewViewModel::itemsCountText() const
{
    // Counts every line, also those of amount 0, so it can be higher than the number in
    // confirmTitle(): three lines with one at 0 give 3 here and 2 there.
    return Text::counted(loc("{count, plural, one {# concepto} other {# conceptos}}"), lineCount());
}

QString TicketPreviewViewModel::confirmTitle() const
{
    // Only the lines the save writes: one of amount 0 is left out.
    const auto saved = std::count_if(lines().begin(), lines().end(), TicketReceiptRules::isSavedLine);
    return loc("Confirmar Movimientos (%d)").replace(QStringLiteral("%d"), QString::number(saved));
}

int TicketPreviewViewModel::rowOf(const QString& lineId) const
{
    return m_lines->rowOf(idFrom(lineId));
}

// Shared path for edits that can move the figures or the check: copy the line, let `edit` change
// it, put it back, then refresh. An unknown id does nothing, and `edit` isn't called.
void TicketPreviewViewModel::editLine(const QString& lineId, const std::function<void(ReceiptLine&)>& edit)
{
    const int row = rowOf(lineId);
    if (row < 0)
        return;
    ReceiptLine line = lines().at(row);
    edit(line);
    m_lines->replace(row, line);
    refresh();
}

void TicketPreviewViewModel::setLineTitle(const QString& lineId, const QString& title)
{
    // Goes round editLine() because a title enters no total, check or card value, so only its row
    // is signalled. Unchanged text returns early and sends nothing.
    const int row = rowOf(lineId);
    if (row < 0 || lines().at(row).title == title)
        return;
    ReceiptLine line = lines().at(row);
    line.title = title;
    m_lines->replace(row, line);
}

bool TicketPreviewViewModel::setLineAmountText(const QString& lineId, const QString& text)
{
    const std::optional<double> amount = ReviewAmountText::readAmountField(text, ReviewAmountText::amountFieldLocale());
    // False covers both unreadable text and an id that matches no line; in either case no line is
    // touched.
    if (!amount || rowOf(lineId) < 0)
        return false;
    editLine(lineId, [&](ReceiptLine& line) { line.amount = *amount; });
    return true;
}

void TicketPreviewViewModel::setLineKind(const QString& lineId, const QString& typeRaw)
{
    const std::optional<TransactionType> type = TransactionType::fromRawValue(typeRaw);
    if (!type)
        return;
    editLine(lineId, [&](ReceiptLine& line) {
        line.type = *type;
        // Only a line without an existing account takes the card-level pick. An expense turned
        // into a transfer gets the spent account; turned on into income, it keeps that account.
        // Going back to expense leaves the id in place, so it is there again if the line returns
        // to a points kind.
        if (*type != TransactionType::expense && !account(line.linkedAccountId))
            line.linkedAccountId = *type == TransactionType::transfer ? m_pointsSpentAccountId : m_pointsEarnedAccountId;
    });
}

void TicketPreviewViewModel::setLineAccount(const QString& lineId, const QString& accountId)
{
    if (!account(idFrom(accountId)))
        return;
    editLine(lineId, [&](ReceiptLine& line) { line.linkedAccountId = idFrom(accountId); });
}

void TicketPreviewViewModel::setLineCategory(const QString& lineId, const QString& categoryId)
{
    if (!category(idFrom(categoryId)))
        return;
    editLine(lineId, [&](ReceiptLine& line) { line.categoryId = idFrom(categoryId); });
}

void TicketPreviewViewModel::deleteLine(const QString& lineId)
{
    // No match means no signals, as the count and figures are unchanged.
    if (!m_lines->removeId(idFrom(lineId)))
        return;
    emit lineCountChanged();
    emit itemsCountTextChanged();
    refresh();
}

void TicketPreviewViewModel::addLine()
{
    // Starts as an expense of amount 0, the struct's defaults, so it adds nothing to the totals
    // until an amount is typed.
    ReceiptLine line;
    line.id = QUuid::createUuid();
    line.title = loc("Nuevo concepto");
    line.date = m_globalDate;
    // The common category is used here even while its switch is off. Without one, the first
    // expense category in the list is taken, and with none of those the id stays null.
    if (globalCategory()) {
        line.categoryId = m_globalCategoryId;
    } else {
        for (TransactionCategory* c : categories())
            if (c->type() == TransactionType::expense) {
                line.categoryId = c->id;
                break;
            }
    }
    m_lines->append(line);
    emit lineCountChanged();
    emit itemsCountTextChanged();
    refresh();
}

QVariantMap TicketPreviewViewModel::describe(const ReceiptLine& line) const
{
    // Tests that the account can be found, not merely that an id is set: a line whose account was
    // deleted counts as having none and asks for one again.
    const bool hasOwnAccount = account(line.linkedAccountId) != nullptr;
    const bool requiresSpent = line.type == TransactionType::transfer && !hasOwnAccount && !pointsSpentAccount();
    const bool requiresEarned = line.type == TransactionType::income && !hasOwnAccount && !pointsEarnedAccount();
    // The look depends on the paying account as well as on the line, which is why a change of that
    // account has to refresh the cards.
    const TicketReceiptRules::KindLook look = TicketReceiptRules::kindLook(line.type, TicketReceiptRules::isCard(globalAccount()));
    const FinanceAccount* own = account(line.linkedAccountId);
    // "Sin cuentas" appears only when the store offers no account at all, because
    // availablePointsAccounts() falls back to the full list when there is no rewards account.
    const QString accountTitle = own          ? QString(own->name)
        : availablePointsAccounts().isEmpty() ? loc("Sin cuentas")
                                              : loc("Seleccionar cuenta");
    const TransactionCategory* ownCategory = category(line.categoryId);
    // While the common category is on, an expense line shows the category it will be saved with.
    QString note;
    if (line.type == TransactionType::expense && m_enableGlobalCategory) {
        // Uses the same resolution as saveTransactions(), so the note names the category the save
        // will write.
        if (const TransactionCategory* saved = resolvedExpenseCategory(line))
            note = loc("Categoría: %@").replace(QStringLiteral("%@"), saved->name);
    }
    return {
        { QStringLiteral("kindTitle"), look.title },
        { QStringLiteral("expenseKindTitle"), TicketReceiptRules::kindLook(TransactionType::expense, TicketReceiptRules::isCard(globalAccount())).title },
        { QStringLiteral("kindIcon"), look.icon },
        { QStringLiteral("prefix"), look.prefix },
        { QStringLiteral("amountText"), ReviewAmountText::amountFieldText(line.amount, ReviewAmountText::amountFieldLocale()) },
        { QStringLiteral("requiresSpentAccount"), requiresSpent },
        { QStringLiteral("requiresEarnedAccount"), requiresEarned },
        { QStringLiteral("requiresAccount"), requiresSpent || requiresEarned },
        { QStringLiteral("accountId"), idText(own ? QUuid(own->id) : QUuid()) },
        { QStringLiteral("accountTitle"), accountTitle },
        { QStringLiteral("accountCaption"), line.type == TransactionType::transfer ? loc("Descargar de:") : loc("Ingresar a:") },
        { QStringLiteral("categoryId"), idText(ownCategory ? QUuid(ownCategory->id) : QUuid()) },
        { QStringLiteral("categoryTitle"), ownCategory ? QString(ownCategory->name) : loc("Seleccionar categoría") },
        { QStringLiteral("showsCategoryMenu"), line.type == TransactionType::expense && !m_enableGlobalCategory },
        { QStringLiteral("categoryNote"), note },
    };
}

// --- Figures ---

double TicketPreviewViewModel::sumOf(TransactionType type) const
{
    // Amounts of 0 or below are left out, and so is NaN, which fails the comparison. Infinity
    // would pass it, hence the separate finite test. Expenses of 100, 0 and -20 sum to 100.
    double sum = 0;
    for (const ReceiptLine& line : lines())
        if (line.type == type && line.amount > 0 && std::isfinite(line.amount))
            sum += line.amount;
    return sum;
}

double TicketPreviewViewModel::totalExpenses() const { return sumOf(TransactionType::expense); }
double TicketPreviewViewModel::totalPointsPaid() const { return sumOf(TransactionType::transfer); }
double TicketPreviewViewModel::totalPointsEarned() const { return sumOf(TransactionType::income); }

double TicketPreviewViewModel::netCardPayment() const
{
    // Points can exceed the expenses: 100 less 30 gives 70, but 80 less 100 gives 0 and not -20.
    return std::max(0.0, totalExpenses() - totalPointsPaid());
}

QString TicketPreviewViewModel::formatCurrency(double amount) const
{
    const FinanceAccount* paying = globalAccount();
    return Currency::format(amount, paying ? QString(paying->currencyCode) : m_settings.get().baseCurrencyCode());
}

QVariantMap TicketPreviewViewModel::summary() const
{
    const double expenses = totalExpenses();
    const double paid = totalPointsPaid();
    const double earned = totalPointsEarned();
    // The four texts are matched by position: expenses, card charge, points paid, points earned.
    // Swapping two would still compile and put the wrong figure in the sentence.
    const QString sentence = TicketReceiptRules::summarySentence(
        { formatCurrency(expenses), formatCurrency(netCardPayment()), formatCurrency(paid), formatCurrency(earned) }, paid > 0, earned > 0);
    return {
        { QStringLiteral("title"), m_storeName.isEmpty() ? loc("Ticket de Compra") : m_storeName },
        { QStringLiteral("totalExpenses"), formatCurrency(expenses) },
        { QStringLiteral("pointsPaid"), formatCurrency(paid) },
        { QStringLiteral("cardCharge"), formatCurrency(netCardPayment()) },
        { QStringLiteral("pointsEarned"), QStringLiteral("+") + formatCurrency(earned) },
        { QStringLiteral("pointsPaidShown"), paid > 0 },
        { QStringLiteral("pointsEarnedShown"), earned > 0 },
        { QStringLiteral("sentence"), sentence },
        { QStringLiteral("chargeTitle"), TicketReceiptRules::chargeTitle(TicketReceiptRules::isCard(globalAccount())) },
    };
}

QVariantMap TicketPreviewViewModel::accountRows() const
{
    const auto chipTitle = [this](const FinanceAccount* chosen, bool points) {
        if (chosen)
            return QString(chosen->name);
        return points && availablePointsAccounts().isEmpty() ? loc("Sin cuentas") : loc("Seleccionar");
    };
    const FinanceAccount* paying = globalAccount();
    const FinanceAccount* spent = pointsSpentAccount();
    const FinanceAccount* earned = pointsEarnedAccount();
    const double paid = totalPointsPaid();
    const double gained = totalPointsEarned();
    // Takes the format by value because replace() changes the string in place.
    const auto filled = [](QString format, const QString& value) { return format.replace(QStringLiteral("%@"), value); };
    // The paying row warns whenever it has no account. The points rows warn only once their total
    // is above 0, so a receipt without points doesn't ask for a points account.
    return {
        { QStringLiteral("paying"),
            QVariantMap { { QStringLiteral("title"), loc("Cuenta de cobro") },
                { QStringLiteral("explanation"), filled(loc("Tarjeta o efectivo principal (%@)"), formatCurrency(netCardPayment())) },
                { QStringLiteral("warning"), paying == nullptr }, { QStringLiteral("chipTitle"), chipTitle(paying, false) },
                { QStringLiteral("selectedId"), idText(paying ? QUuid(paying->id) : QUuid()) } } },
        { QStringLiteral("spent"),
            QVariantMap { { QStringLiteral("title"), loc("Descargar puntos de") },
                { QStringLiteral("explanation"),
                    paid > 0 ? filled(loc("Se restarán %@ de puntos"), formatCurrency(paid)) : loc("Para pagos con puntos/cashback") },
                { QStringLiteral("warning"), paid > 0 && spent == nullptr }, { QStringLiteral("chipTitle"), chipTitle(spent, true) },
                { QStringLiteral("selectedId"), idText(spent ? QUuid(spent->id) : QUuid()) } } },
        { QStringLiteral("earned"),
            QVariantMap { { QStringLiteral("title"), loc("Ingresar puntos a") },
                { QStringLiteral("explanation"),
                    gained > 0 ? filled(loc("Se sumarán +%@ de puntos"), formatCurrency(gained))
                               : loc("Para bonificaciones o puntos ganados") },
                { QStringLiteral("warning"), gained > 0 && earned == nullptr }, { QStringLiteral("chipTitle"), chipTitle(earned, true) },
                { QStringLiteral("selectedId"), idText(earned ? QUuid(earned->id) : QUuid()) } } },
    };
}

QVariantList TicketPreviewViewModel::payingAccountOptions() const
{
    // Rewards accounts are left out, as they belong to the points rows.
    return TicketReceiptRules::menuEntries(accounts(), [](const FinanceAccount* a) { return !TicketReceiptRules::isCashback(a); });
}

QVariantList TicketPreviewViewModel::pointsAccountOptions() const
{
    return TicketReceiptRules::menuEntries(availablePointsAccounts(), [](const FinanceAccount*) { return true; });
}

QVariantList TicketPreviewViewModel::expenseCategoryOptions() const
{
    return TicketReceiptRules::menuEntries(categories(), [](const TransactionCategory* c) { return c->type() == TransactionType::expense; });
}

// --- Check ---

bool TicketPreviewViewModel::canSaveTicket() const
{
    if (lines().isEmpty() || !globalAccount())
        return false;
    // A points line passes with its own account or, failing that, with the card-level one of its
    // kind. An expense needs only the paying account checked above.
    for (const ReceiptLine& line : lines()) {
        const bool own = account(line.linkedAccountId) != nullptr;
        if (line.type == TransactionType::transfer && !own && !pointsSpentAccount())
            return false;
        if (line.type == TransactionType::income && !own && !pointsEarnedAccount())
            return false;
    }
    return true;
}

std::optional<QString> TicketPreviewViewModel::missingAccountMessage() const
{
    // Checked in the order paying, spent, earned, so the person is asked for one account at a
    // time. Only accounts are reported: with no lines but a paying account there is no message,
    // although canSaveTicket() is false.
    if (!globalAccount())
        return loc("Selecciona una cuenta de cobro principal para continuar");
    // True when at least one line of the type has no account of its own that can be found. The
    // card-level pick matters only then; if every such line has its own, it may stay empty.
    const auto missing = [this](TransactionType type) {
        return std::any_of(lines().begin(), lines().end(),
            [&](const ReceiptLine& l) { return l.type == type && !account(l.linkedAccountId); });
    };
    if (missing(TransactionType::transfer) && !pointsSpentAccount())
        return loc("Selecciona la cuenta de cashback para descargar puntos");
    if (missing(TransactionType::income) && !pointsEarnedAccount())
        return loc("Selecciona la cuenta de cashback para ingresar puntos");
    return std::nullopt;
}

QString TicketPreviewViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

// Sends the signals without comparing old and new values, since these properties are computed on
// read. The menus aren't included; they depend on the store and are signalled by storeChanged().
void TicketPreviewViewModel::refresh()
{
    emit confirmTitleChanged();
    emit summaryChanged();
    emit accountRowsChanged();
    emit canSaveTicketChanged();
    emit missingAccountMessageChanged();
    m_lines->refreshCards();
}

void TicketPreviewViewModel::storeChanged()
{
    // The menus and the common category's name come from store records, so they are announced
    // first; the refresh then covers checks and cards that may have lost an account or category.
    emit payingAccountOptionsChanged();
    emit pointsAccountOptionsChanged();
    emit expenseCategoryOptionsChanged();
    emit globalCategoryChanged();
    emit globalCategoryTitleChanged();
    refresh();
}

// --- Saving ---

TransactionCategory* TicketPreviewViewModel::resolvedExpenseCategory(const ReceiptLine& line) const
{
    // While the common category is on, a line's own pick is ignored, even if the common one can't
    // be found. The choice may therefore be null, and the read category name and the full list are
    // passed along with it.
    TransactionCategory* chosen = m_enableGlobalCategory ? globalCategory() : category(line.categoryId);
    return TicketReceiptRules::expenseCategory(chosen, line.categoryName, categories());
}

bool TicketPreviewViewModel::saveTransactions()
{
    // The dismissed flag keeps a second tap from storing the receipt twice. The account check is
    // repeated here because QML can call this whatever the button's state.
    if (!m_context || m_dismissed || !canSaveTicket())
        return false;
    ModelContext& context = *m_context;
    // Built once, before the loop. Creating the id per line would give each movement a receipt of
    // its own.
    const TicketReceiptRules::ReceiptTerms terms { QUuid::createUuid(), TicketReceiptRules::receiptStoreName(m_storeName), m_globalDate,
        m_globalIsFixed, m_globalInstallments, globalAccount(), pointsSpentAccount(), pointsEarnedAccount() };
    for (const ReceiptLine& line : lines()) {
        // Only expenses carry a category; points spent and earned are passed none.
        TransactionCategory* category = line.type == TransactionType::expense ? resolvedExpenseCategory(line) : nullptr;
        const std::optional<FinanceTransaction::Params> p = TicketReceiptRules::movement(line, terms, account(line.linkedAccountId), category);
        // A line that yields no movement is skipped and doesn't stop the others.
        if (!p)
            continue;
        FinanceTransaction* record = context.insert(new FinanceTransaction(*p));
        ServicesLookup::engine(this).automation().handleCashback(record, context);
        // The flag claims a cashback only where one was written.
        record->generatesCashback = record->linkedCashbackTransactionId.has_value();
    }
    // One save after the loop covers all the inserted records. On failure the dismissed flag stays
    // false, so the person can try again, and that attempt makes a new receipt id.
    if (const std::optional<QString> failure = ReviewLogging::saveFailure(context, QStringLiteral("Saving receipt lines"))) {
        m_errorMessage = *failure;
        emit errorMessageChanged();
        return false;
    }
    m_dismissed = true;
    emit isDismissedChanged();
    return true;
}

void TicketPreviewViewModel::cancel()
{
    if (m_dismissed)
        return;
    // Shares its flag with a successful save, so isDismissed says that the review is closed and
    // not how. The result of saveTransactions() tells the two apart.
    m_dismissed = true;
    emit isDismissedChanged();
}

void TicketPreviewViewModel::dismissError()
{
    // With no error showing there is nothing to clear, and no signal is sent.
    if (m_errorMessage.isEmpty())
        return;
    m_errorMessage.clear();
    emit errorMessageChanged();
}

#include "moc_TicketPreviewViewModel.cpp"
