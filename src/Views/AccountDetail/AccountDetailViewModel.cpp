/*
 * Holds the state behind the account detail screen: the account, the selected month, the computed
 * figures, the search text and the list maps that the view reads. Store and month changes lead to
 * update(), which recomputes the figures when the revision or the month has moved and then calls
 * rebuildList(); search, receipt, masking and language changes go to rebuildList() without a new
 * computation. init() has to run before the month setters, since they use the picker it creates.
 * While m_appeared is set, month and store changes can also renew the assistant's text through
 * sendContext().
 */
#include "Views/AccountDetail/AccountDetailViewModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "UI/DeviceDisplay.h"
#include "Views/AccountDetail/AccountDetailScreenContext.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// One decimal with a point whatever the locale ("10.0").
QString oneDecimal(double value)
{
    // std::to_chars ignores the locale. NaN and infinities are written as 0.0, and a number too
    // long for the buffer, such as 1e100 in fixed form, reports an error and also gives "0.0".
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value) ? value : 0.0,
        std::chars_format::fixed, 1);
    if (error != std::errc())
        return QStringLiteral("0.0");
    return QString::fromLatin1(buffer, int(end - buffer));
}

// Translates the key first and then fills in the argument, so the argument itself is never looked
// up as a key.
QString withArgument(const char* key, const QString& argument)
{
    return loc(key).replace(QLatin1String("%@"), argument);
}

} // namespace

AccountDetailViewModel::AccountDetailViewModel(QObject* parent)
    : QObject(parent)
{
}

// QML calls this before it assigns the declared properties, so init() has created the month picker
// by the time a month or an account id arrives. If the store is not open, m_context stays as it
// was and the methods that need it check for null.
void AccountDetailViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init();
}

// Takes the engine and the context directly instead of looking them up. Both must be in place
// before init(), which fetches from the context and connects to it.
AccountDetailViewModel::AccountDetailViewModel(const FinanceManager& engine, ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    m_engine.set(engine);
    init();
}

AccountDetailViewModel::~AccountDetailViewModel() = default;

void AccountDetailViewModel::init()
{
    m_selectedMonth = Clock::now();
    // The picker keeps no month of its own: it reads the selection through the first function and
    // changes it through the second, so a pick takes the same path as stepMonth().
    m_monthPicker = new AccountMonthPickerModel([this] { return m_selectedMonth; }, [this](Date month) { setSelectedMonth(month); }, this);
    if (m_context) {
        m_actions = new MovementListActions(*m_context, this);
        m_allTransactions = m_context->fetch<FinanceTransaction>();
        connect(m_context, &ModelContext::objectsDidChange, this, &AccountDetailViewModel::storeChanged);
        // The account and the movements belong to the context, so both are dropped along with it.
        // Raising the revision gets update() past its key check, which then replaces the figures
        // with empty ones.
        connect(m_context, &QObject::destroyed, this, [this] {
            m_context = nullptr;
            m_account = nullptr;
            m_allTransactions.clear();
            ++m_revision;
            emit accountChanged();
            update();
        });
    }
    // Masking changes only how amounts are written, so the figures are not recomputed. The list is
    // rebuilt because its maps hold finished text.
    ServicesLookup::followMasking(*this, [this] {
        emit figuresChanged();
        rebuildList();
    });
    // Besides the amounts and rows, the month title depends on the language, hence the additional
    // signal.
    ServicesLookup::followLanguage(*this, [this] {
        emit monthChanged();
        emit figuresChanged();
        rebuildList();
    });
}

// --- Opener ---

QString AccountDetailViewModel::accountId() const
{
    return m_accountId.isNull() ? QString() : Text::uuidString(m_accountId);
}

void AccountDetailViewModel::setAccountId(const QString& id)
{
    // An unreadable id, or the id already set, leaves the current account in place and emits
    // nothing.
    const std::optional<QUuid> parsed = Text::parseUuid(id);
    if (!parsed || *parsed == m_accountId)
        return;
    m_accountId = *parsed;
    findAccount();
    emit accountChanged();
    update();
}

void AccountDetailViewModel::setAccount(FinanceAccount* account)
{
    if (account)
        setAccountId(Text::uuidString(account->id));
}

// Looks the account up again by id. storeChanged() repeats this whenever accounts change, so
// m_account follows the store.
void AccountDetailViewModel::findAccount()
{
    m_account = m_context ? m_context->fetchById<FinanceAccount>(m_accountId) : nullptr;
}

void AccountDetailViewModel::setInitialMonthSeconds(double seconds)
{
    // A non-finite value is dropped before it can use up the single seeding that setInitialMonth()
    // allows.
    if (std::isfinite(seconds))
        setInitialMonth(Date::fromTimeIntervalSince1970(seconds));
}

void AccountDetailViewModel::setInitialMonth(Date month)
{
    // Only the first starting month counts. A month the user has chosen also sets the flag, so a
    // starting month that arrives later cannot overwrite it.
    if (m_monthSeeded)
        return;
    // Set before the equality test, so a starting month equal to the current one still counts as
    // the seeding.
    m_monthSeeded = true;
    if (month == m_selectedMonth)
        return;
    m_selectedMonth = month;
    m_monthPicker->update();
    emit monthChanged();
    update();
}

QString AccountDetailViewModel::accountName() const
{
    return m_account ? m_account->name : QString();
}

bool AccountDetailViewModel::showsRedeemButton() const
{
    return m_account && m_account->type() == AccountType::cashback;
}

// --- Store ---

void AccountDetailViewModel::storeChanged(const QStringList& entityNames)
{
    static const QStringList relevant { QStringLiteral("FinanceTransaction"), QStringLiteral("FinanceAccount"),
        QStringLiteral("TransactionCategory") };
    // Changes to other entities end here, without a fetch or an engine run.
    if (!m_context || std::none_of(entityNames.cbegin(), entityNames.cend(), [](const QString& n) { return relevant.contains(n); }))
        return;
    // Taken before the fetch below, so that contextMaybeChanged() can compare the old count with
    // the new one.
    const qsizetype countBefore = m_allTransactions.size();
    // Only the lists named in the change are read again. A category edit fetches nothing, yet
    // still raises the revision so that rows and figures are renewed.
    if (entityNames.contains(QLatin1String("FinanceTransaction")))
        m_allTransactions = m_context->fetch<FinanceTransaction>();
    if (entityNames.contains(QLatin1String("FinanceAccount")))
        findAccount();
    // Edits the field hashes might miss still count as a change.
    ++m_revision;
    emit accountChanged();
    // Must come before contextMaybeChanged(), which builds its text from the figures computed
    // here.
    update();
    contextMaybeChanged(countBefore);
}

void AccountDetailViewModel::update()
{
    // The key pairs the store revision with the month. While both are unchanged the engine is not
    // run again, and only the list is rebuilt.
    const std::pair<qint64, double> key { m_revision, m_selectedMonth.timeIntervalSinceReferenceDate() };
    if (!m_figuresKey || *m_figuresKey != key) {
        m_figuresKey = key;
        if (m_account) {
            m_figures = AccountDetail::compute(m_engine.get(), m_account, m_allTransactions, m_selectedMonth);
            // Counts real computations only; a pass answered by the key or made without an account
            // does not add to it.
            ++m_engineRuns;
        } else {
            m_figures = {};
        }
        emit figuresChanged();
    }
    rebuildList();
}

const AccountDetail::MonthFigures& AccountDetailViewModel::figures() const
{
    return m_figures;
}

// --- Month ---

void AccountDetailViewModel::setSelectedMonth(Date month)
{
    if (month == m_selectedMonth)
        return;
    // Marks the month as chosen, so a later setInitialMonth() has no effect.
    m_monthSeeded = true;
    m_selectedMonth = month;
    m_monthPicker->update();
    emit monthChanged();
    update();
    // Comes after update(), so the text describes the new month's figures. Before the screen has
    // appeared, nothing is sent.
    if (m_appeared)
        sendContext();
}

QString AccountDetailViewModel::monthTitle() const
{
    return AccountDetail::monthTitle(m_selectedMonth);
}

void AccountDetailViewModel::stepMonth(int delta)
{
    // A negative delta goes back: -1 selects the previous month.
    setSelectedMonth(Calendar::current().addingMonths(delta, m_selectedMonth));
}

void AccountDetailViewModel::openMonthPicker()
{
    setShowingMonthPicker(true);
}

void AccountDetailViewModel::pickToday()
{
    // If the start of this month is already selected, the setter returns early, and the picker
    // still closes.
    setSelectedMonth(Calendar::current().startOfMonth(Clock::now()));
    setShowingMonthPicker(false);
}

void AccountDetailViewModel::closeMonthPicker()
{
    setShowingMonthPicker(false);
}

double AccountDetailViewModel::monthPickerHeight(double windowWidth, double windowHeight) const
{
    const DeviceDisplay::Traits traits = DeviceDisplay::desktopTraits(QSizeF(windowWidth, windowHeight));
    // A sheet corner radius of 50 or more gets the taller picker, 315 instead of 300.
    return DeviceDisplay::standardSheetCornerRadius(traits) >= 50 ? 315 : 300;
}

// --- Figures ---

QString AccountDetailViewModel::money(double amount) const
{
    // Masking is checked first, so the amount is not formatted at all while it is on.
    if (Currency::isPrivacyMaskingEnabled())
        return Currency::mask;
    return AccountDetail::formatCurrency(amount, m_account ? AccountDetail::currencyCode(*m_account) : QStringLiteral("MXN"));
}

// Without an account the map is empty. The optional parts each have a "shows" flag, and their text
// keys exist only while that flag is true, so the view has to read the flag first.
QVariantMap AccountDetailViewModel::stateCard() const
{
    QVariantMap card;
    if (!m_account)
        return card;
    const FinanceAccount& account = *m_account;
    const AccountType type = account.type();
    const QString heading = AccountDetail::figureHeading(type, m_figures.period);
    double figure = m_figures.balance;
    bool red = figure < 0;
    // Each type picks its figure and its own meaning of red. A card shows its debt, red above 0; a
    // loan shows the balance without its sign, so -5000 reads as 5000, and is always red; cashback
    // shows the balance's value in money. The remaining types keep the balance, red below 0.
    switch (type) {
    case AccountType::credit:
        figure = m_figures.debt;
        red = figure > 0;
        break;
    case AccountType::loan:
        figure = std::fabs(m_figures.balance);
        red = true;
        break;
    case AccountType::cashback:
        figure = account.monetaryValue(m_figures.balance);
        red = figure < 0;
        break;
    default:
        break;
    }
    card.insert(QStringLiteral("heading"), heading);
    card.insert(QStringLiteral("figureText"), money(figure));
    card.insert(QStringLiteral("figureRed"), red);

    const bool points = type == AccountType::cashback && account.rewardUnitType() == RewardUnitType::points;
    card.insert(QStringLiteral("showsPoints"), points);
    // The main figure above is the money value; this line adds the balance in points. A missing or
    // empty unit name falls back to "Puntos".
    if (points) {
        const QString unit = account.rewardUnitName && !account.rewardUnitName->isEmpty() ? *account.rewardUnitName : loc("Puntos");
        card.insert(QStringLiteral("pointsLabel"), withArgument("%@:", unit));
        card.insert(QStringLiteral("pointsText"),
            Currency::isPrivacyMaskingEnabled() ? Currency::mask : Currency::formatDecimal(m_figures.balance));
    }
    const bool limit = type == AccountType::credit && account.creditLimit.has_value();
    card.insert(QStringLiteral("showsLimit"), limit);
    if (limit) {
        card.insert(QStringLiteral("limitText"), money(*account.creditLimit));
        // Not clamped: a debt above the limit shows a negative amount.
        card.insert(QStringLiteral("availableText"), money(*account.creditLimit - m_figures.debt));
    }
    const bool yield = type == AccountType::digital && account.yieldEnabled && account.yieldRate.has_value();
    card.insert(QStringLiteral("showsYield"), yield);
    if (yield) {
        // Only "%@" is replaced and the second percent sign stays, so a rate of 10 gives "10.0%
        // Anual" where the translation keeps that form.
        card.insert(QStringLiteral("rateText"), withArgument("%@% Anual", oneDecimal(*account.yieldRate)));
        card.insert(QStringLiteral("frequencyText"), account.yieldFrequency().rawValue());
    }
    return card;
}

QString AccountDetailViewModel::incomeText() const
{
    return money(m_figures.income);
}

QString AccountDetailViewModel::expenseText() const
{
    return money(m_figures.expense);
}

// --- List ---

void AccountDetailViewModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    rebuildList();
}

QString AccountDetailViewModel::emptyText() const
{
    return AccountDetail::emptyText(m_searchText);
}

void AccountDetailViewModel::toggleReceipt(const QString& key)
{
    // QSet::remove returns true if the key was there, so one call both collapses an open receipt
    // and detects a closed one, which is then inserted.
    if (!m_expandedReceipts.remove(key))
        m_expandedReceipts.insert(key);
    // The expanded flag is stored in the receipt maps, so they have to be built again to show the
    // change.
    rebuildList();
}

// Builds the view's maps from the current figures and search text without running the engine. It
// must follow any change to the text inside the maps: figures, search, masking, language or
// expanded receipts.
void AccountDetailViewModel::rebuildList()
{
    const Calendar calendar = Calendar::current();
    m_sections = AccountDetail::buildList(m_figures.occurrences, m_searchText, calendar);
    QVariantList days;
    days.reserve(m_sections.size());
    QSet<QString> shownReceipts;
    for (const AccountDetail::DaySection& section : std::as_const(m_sections)) {
        const QString dayKey = calendar.dayKey(section.day);
        QVariantList singles;
        for (const VirtualTransaction& occurrence : section.singles)
            singles.append(rowMap(occurrence));
        QVariantList receipts;
        for (const AccountDetail::ReceiptGroup& group : section.receipts) {
            // The day is part of the key because one ticket can have a group on several days, and
            // each of them expands separately.
            const QString key = dayKey + QLatin1Char('|') + Text::uuidString(group.ticketId);
            shownReceipts.insert(key);
            receipts.append(receiptMap(key, group));
        }
        days.append(QVariantMap { { QStringLiteral("key"), dayKey },
            { QStringLiteral("dateText"), AccountDetail::formatTransactionDate(section.day) }, { QStringLiteral("singles"), singles },
            { QStringLiteral("receipts"), receipts } });
    }
    // A group that leaves the list comes back collapsed.
    m_expandedReceipts.intersect(shownReceipts);
    m_days = days;
    emit listChanged();
}

QVariantMap AccountDetailViewModel::rowMap(const VirtualTransaction& occurrence) const
{
    // Lines listed in instalmentLines are shown but marked as not counted. Without an account a
    // null id is passed.
    const AccountDetail::Row r
        = AccountDetail::row(occurrence, m_account ? m_account->id : QUuid(), !m_figures.instalmentLines.contains(occurrence.id));
    QString original = r.originalAmountText;
    // Hides the number and keeps the currency: the cut is at the last space, so "12.50 USD"
    // becomes the mask followed by " USD".
    if (!original.isEmpty() && Currency::isPrivacyMaskingEnabled())
        original = Currency::mask + original.mid(original.lastIndexOf(QLatin1Char(' ')));
    return {
        { QStringLiteral("id"), r.id },
        { QStringLiteral("title"), r.title },
        { QStringLiteral("icon"), r.iconName },
        { QStringLiteral("colorHex"), r.colorHex },
        { QStringLiteral("directionText"), r.directionText },
        { QStringLiteral("recurrenceMark"), r.recurrenceMark },
        { QStringLiteral("installmentText"), r.installmentText },
        { QStringLiteral("scheduled"), r.scheduled },
        { QStringLiteral("originalAmountText"), original },
        { QStringLiteral("amountText"), money(r.amount) },
        { QStringLiteral("positive"), r.positive },
        { QStringLiteral("counted"), r.counted },
        { QStringLiteral("hasRecord"), r.hasRecord },
        { QStringLiteral("offersUndoPayment"), r.offersUndoPayment },
    };
}

QVariantMap AccountDetailViewModel::receiptMap(const QString& key, const AccountDetail::ReceiptGroup& group) const
{
    QVariantList items;
    for (const VirtualTransaction& item : group.items) {
        const AccountDetail::ItemIcon icon = AccountDetail::receiptItemIcon(item);
        items.append(QVariantMap { { QStringLiteral("id"), item.id }, { QStringLiteral("title"), item.title },
            { QStringLiteral("icon"), icon.iconName }, { QStringLiteral("colorHex"), icon.colorHex },
            { QStringLiteral("amountText"), money(item.amount) }, { QStringLiteral("hasRecord"), item.originalTransaction != nullptr } });
    }
    const qsizetype count = group.items.size();
    const QString countText = Text::counted(loc("{count, plural, one {# artículo} other {# artículos}}"), count);
    // With expenses of 100 and transfers of 30, totalText carries 100, pointsText -30 and
    // shownTotalText 70. The points and income texts are empty when their sums are not above 0,
    // and showsSums is true if either sum is.
    return {
        { QStringLiteral("key"), key },
        { QStringLiteral("title"), group.title },
        { QStringLiteral("countText"), countText },
        { QStringLiteral("showsSums"), group.transferSum > 0 || group.incomeSum > 0 },
        { QStringLiteral("totalText"), withArgument("Total: %@", money(group.expenseSum)) },
        { QStringLiteral("pointsText"), group.transferSum > 0 ? withArgument("• Pts: -%@", money(group.transferSum)) : QString() },
        { QStringLiteral("incomeText"), group.incomeSum > 0 ? withArgument("• +%@", money(group.incomeSum)) : QString() },
        { QStringLiteral("shownTotalText"), money(group.shownTotal) },
        { QStringLiteral("onCard"), group.transferSum > 0 },
        { QStringLiteral("expanded"), m_expandedReceipts.contains(key) },
        { QStringLiteral("items"), items },
    };
}

// --- Context ---

QString AccountDetailViewModel::contextText() const
{
    return m_account ? AccountDetailScreenContext::text(*m_account, m_selectedMonth, m_figures) : QString();
}

void AccountDetailViewModel::sendContext()
{
    if (!m_account)
        return;
    // Kept as the reference for contextMaybeChanged(), so it must be exactly the string that is
    // sent.
    m_lastContextText = contextText();
    AccountDetailScreenContext::send(AreaServicesHandle<AssistantInputState>(this).get(), *m_account, m_lastContextText);
    ++m_contextUpdates;
}

void AccountDetailViewModel::contextMaybeChanged(qsizetype movementCount)
{
    if (!m_appeared || !m_account)
        return;
    // A new count, or a save that moved the figures without changing the count.
    if (m_allTransactions.size() != movementCount || contextText() != m_lastContextText)
        sendContext();
}

#include "moc_AccountDetailViewModel.cpp"
