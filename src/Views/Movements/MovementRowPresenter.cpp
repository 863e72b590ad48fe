/*
 * Turns movements, receipt groups and days into the texts, colours, icons and menus a row
 * displays, and those into variant maps for QML. movementRow, receiptCard and dayHeader fill plain
 * structs that can be compared, and each struct's toVariant makes the map afterwards. Menus take a
 * separate path: menuKindFor picks a kind and menu() words it, so rows of one kind can share the
 * entries. Nothing is stored here, but the results also depend on the current language and amount
 * masking. Single movements stay in their own currency, while receipt and day totals are written
 * in the base currency.
 */
#include "Views/Movements/MovementRowPresenter.h"

#include <charconv>
#include <tuple>
#include <utility>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Styling/DashboardFormatters.h"

namespace MovementRowPresenter {

namespace {

// Reads the account without a check, so callers have to rule out null first.
Chip chipOf(const FinanceAccount* account)
{
    return { account->name, account->colorHex };
}

// Without a chip the value is an empty QVariant: the key stays in the map and QML can test its
// value.
QVariant chipVariant(const std::optional<Chip>& chip)
{
    if (!chip)
        return {};
    return QVariantMap { { QStringLiteral("text"), chip->text }, { QStringLiteral("colorHex"), chip->colorHex } };
}

// A chip's figure, hidden like every other amount while masking is on.
QString chipFigure(double value)
{
    // Masks the figure only; the currency code that movementRow appends stays readable.
    return Currency::isPrivacyMaskingEnabled() ? Currency::mask : fixedTwo(value);
}

// The key is translated with its placeholder still in place, so translations have to keep %@.
QString formatted(const QString& key, const QString& argument)
{
    return loc(key).replace(QLatin1String("%@"), argument);
}

// "Cuota n/m", its two numbers filled in order.
QString installmentText(int current, int total)
{
    // Each pass fills the first %d still left: 3 and 12 turn "Cuota %d/%d" into "Cuota 3/%d" and
    // then "Cuota 3/12". A translation must name the current number first; a missing placeholder
    // just drops its number.
    QString text = loc("Cuota %d/%d");
    for (const int number : { current, total }) {
        const qsizetype at = text.indexOf(QLatin1String("%d"));
        if (at >= 0)
            text.replace(at, 2, QString::number(number));
    }
    return text;
}

// Icon text and colour of a movement: the transfer symbol, its category's, or the grey fallback.
std::pair<QString, QString> movementIcon(const VirtualTransaction& occurrence, const QString& fallbackIcon)
{
    // Tested before the category, so a transfer shows the transfer symbol even when its record has
    // one.
    if (occurrence.type == TransactionType::transfer)
        return { QStringLiteral("arrow.left.arrow.right"), QString::fromLatin1(blue) };
    const FinanceTransaction* record = occurrence.originalTransaction;
    // A movement without a record and a record without a category both end at the fallback.
    if (const TransactionCategory* category = record ? record->category.get() : nullptr)
        return { category->icon, category->colorHex };
    return { fallbackIcon, QString::fromLatin1(grey) };
}

} // namespace

// May come back empty; amountInBase allows for that.
QString currencyOf(const VirtualTransaction& occurrence)
{
    return FinanceBalances::occurrenceCurrency(occurrence, ParentMap(), QString());
}

// Without an engine, or with either currency unknown, the amount comes back unconverted. A receipt
// total then adds it as it is, whatever its currency.
double amountInBase(const FinanceManager* engine, const VirtualTransaction& occurrence, const QString& baseCurrencyCode)
{
    const QString from = currencyOf(occurrence);
    if (!engine || from.isEmpty() || baseCurrencyCode.isEmpty() || from == baseCurrencyCode)
        return occurrence.amount;
    return engine->convert(occurrence.amount, from, baseCurrencyCode);
}

// The sign follows the type and not the number: "12.50" becomes "-12.50" for an expense, "+12.50"
// for income and stays bare for a transfer.
QString signedText(const QString& moneyText, TransactionType type)
{
    if (type == TransactionType::income)
        return QLatin1Char('+') + moneyText;
    if (type == TransactionType::expense)
        return QLatin1Char('-') + moneyText;
    return moneyText;
}

// std::to_chars ignores the locale, so 1234.5 always gives "1234.50", with a point and no
// grouping.
QString fixedTwo(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    // Reached when the digits do not fit the 64 characters, as with 1e70.
    if (error != std::errc())
        return QStringLiteral("0.00");
    // std::to_chars writes no terminating zero, so the length has to come from `end`.
    return QString::fromLatin1(buffer, int(end - buffer));
}

// The id prefix is the only mark of a statement payment. Icon, badge and menu all hang on it, so
// code that makes these ids has to keep the prefix.
bool isStatementPayment(const VirtualTransaction& occurrence)
{
    return occurrence.id.startsWith(QLatin1String("consolidado-"));
}

// Sorts the movement into estimate, statement payment or ordinary movement, in that order, so an
// estimate gets a caption but no chips, marks or badge. The record may be null and is checked
// before each use.
MovementRow movementRow(const VirtualTransaction& occurrence, const Context& context)
{
    MovementRow row;
    const FinanceTransaction* record = occurrence.originalTransaction;
    const bool statement = isStatementPayment(occurrence);
    const bool incomeEstimate = occurrence.isVariableEstimate && occurrence.type == TransactionType::income;
    const QString accent = QString::fromLatin1(incomeEstimate ? green : orange);
    row.title = occurrence.title;

    // Icon.
    if (occurrence.isVariableEstimate) {
        row.estimateRing = true;
        row.icon = incomeEstimate ? QStringLiteral("arrow.up.right") : QStringLiteral("questionmark");
        row.defaultIcon = row.icon;
        row.iconColorHex = accent;
    } else if (statement) {
        // A statement payment borrows icon and colour from its destination account. An account
        // with an empty icon keeps its own colour but shows the card symbol.
        const FinanceAccount* card = occurrence.mockDestinationAccount;
        row.icon = card && !card->icon.isEmpty() ? card->icon.get() : QStringLiteral("creditcard.fill");
        row.defaultIcon = QStringLiteral("creditcard.fill");
        row.iconColorHex = card ? card->colorHex.get() : QString::fromLatin1(blue);
    } else {
        row.defaultIcon = QStringLiteral("tag.fill");
        std::tie(row.icon, row.iconColorHex) = movementIcon(occurrence, QStringLiteral("dollarsign.circle.fill"));
    }

    // Title column.
    if (occurrence.isVariableEstimate) {
        row.caption = incomeEstimate ? loc("Ingreso estimado pendiente") : loc("Gasto estimado pendiente");
    } else {
        const FinanceAccount* origin = record ? record->account.get() : nullptr;
        // The movement's own destination wins over the record's, which also covers movements that
        // have no record.
        const FinanceAccount* destination = occurrence.mockDestinationAccount
            ? occurrence.mockDestinationAccount
            : (record ? record->destinationAccount.get() : nullptr);
        if (origin)
            row.originChip = chipOf(origin);
        if (destination) {
            // The arrow needs a chip on both sides; a destination alone stands without it.
            row.showsArrow = origin != nullptr;
            row.destinationChip = chipOf(destination);
        }
        // Recurrence mark and installment text exclude each other, and the mark wins. The text
        // needs both numbers.
        if (occurrence.isFixed || statement) {
            row.recurrenceMark = true;
        } else if (occurrence.currentInstallment && occurrence.totalInstallments) {
            row.installmentText = installmentText(*occurrence.currentInstallment, *occurrence.totalInstallments);
        }
        // An original amount comes first: 20 in USD reads "20.00 USD". Only without one does a
        // transfer show what arrives, such as "→ 350.50 MXN".
        if (record && record->originalCurrency && record->originalAmount) {
            row.amountChip = chipFigure(*record->originalAmount) + QLatin1Char(' ') + *record->originalCurrency;
        } else if (record && occurrence.type == TransactionType::transfer && record->destinationAmount
            && record->destinationAccount.get()) {
            row.amountChip = QStringLiteral("→ ") + chipFigure(*record->destinationAmount) + QLatin1Char(' ')
                + record->destinationAccount->currencyCode;
        }
        // A payment dated exactly at the start of today is still pending; only earlier ones are
        // overdue. Statements are tested before unconfirmed movements, so they never read "Por
        // confirmar".
        if (statement && occurrence.date < context.todayStart)
            row.badge = Badge { QStringLiteral("exclamationmark.triangle.fill"), loc("Atrasado"), QString::fromLatin1(red), true };
        else if (statement)
            row.badge = Badge { QStringLiteral("clock.fill"), loc("Pendiente"), QString::fromLatin1(orange), false };
        else if (occurrence.isPendingConfirmation)
            row.badge = Badge { QStringLiteral("clock.fill"), loc("Por confirmar"), QString::fromLatin1(orange), false };
    }

    // Amount, in the movement's own currency.
    row.amountText = signedText(Currency::format(occurrence.amount, currencyOf(occurrence)), occurrence.type);
    // The first match decides: income awaiting confirmation is faded rather than green. Confirmed
    // expenses keep the default colour.
    if (occurrence.isVariableEstimate) {
        row.amountColorHex = accent;
    } else if (occurrence.isPendingConfirmation) {
        row.amountOpacity = 0.75;
    } else if (occurrence.type == TransactionType::income) {
        row.amountColorHex = QString::fromLatin1(green);
    } else if (occurrence.type == TransactionType::transfer) {
        row.amountColorHex = QString::fromLatin1(blue);
    }
    // An estimate that also awaits confirmation takes 0.75, not 0.82.
    row.opacity = occurrence.isVariableEstimate ? 0.75 : (occurrence.isPendingConfirmation ? 0.82 : 1.0);
    return row;
}

// The amount stays in the item's own currency, so the items of a card need not add up to its total
// in the base currency.
ReceiptItem receiptItem(const VirtualTransaction& occurrence, bool showAccountBadge)
{
    ReceiptItem item;
    item.id = occurrence.id;
    item.title = occurrence.title;
    const FinanceTransaction* record = occurrence.originalTransaction;
    std::tie(item.icon, item.iconColorHex) = movementIcon(occurrence, QStringLiteral("cart"));
    if (showAccountBadge && record && record->account.get())
        item.accountBadge = chipOf(record->account.get());
    item.amountText = signedText(Currency::format(occurrence.amount, currencyOf(occurrence)), occurrence.type);
    return item;
}

// Adds up the entries by type first, then derives the main amount and the texts from those sums.
// All sums are in the base currency, as far as amountInBase can convert.
ReceiptCard receiptCard(const TransactionGroupItem::Ticket& ticket, bool expanded, const Context& context)
{
    ReceiptCard card;
    card.name = ticket.storeName;
    card.expanded = expanded;
    double allItems = 0;
    QList<const FinanceAccount*> accounts;
    for (const VirtualTransaction& item : ticket.transactions) {
        const double amount = amountInBase(context.engine, item, context.baseCurrencyCode);
        // Adds every type without a sign. It is used only when the receipt has no expense.
        allItems += amount;
        // Transfers count as points spent, and whatever is neither expense nor transfer as points
        // earned.
        if (item.type == TransactionType::expense)
            card.expenseTotal += amount;
        else if (item.type == TransactionType::transfer)
            card.pointsSpent += amount;
        else
            card.pointsEarned += amount;
        const FinanceAccount* account = item.originalTransaction ? item.originalTransaction->account.get() : nullptr;
        if (!account)
            continue;
        // Accounts are told apart by id, so two objects for the same account count once.
        const bool seen = std::any_of(accounts.cbegin(), accounts.cend(), [&](const FinanceAccount* a) { return a->id == account->id; });
        if (!seen)
            accounts.append(account);
    }
    // Points spent lower the amount but never below zero: 100 in expenses with 30 in points leaves
    // 70, and with 120 leaves 0. A receipt holding only 40 of income shows 40.
    if (card.expenseTotal > 0)
        card.cardAmount = card.pointsSpent > 0 ? std::max(0.0, card.expenseTotal - card.pointsSpent) : card.expenseTotal;
    else
        card.cardAmount = allItems;
    // Entries without an account were skipped, so one known account among them still gives the
    // card its badge.
    if (accounts.size() == 1)
        card.accountBadge = chipOf(accounts.first());
    card.severalAccounts = accounts.size() > 1;

    const auto money = [&](double amount) { return Currency::format(amount, context.baseCurrencyCode); };
    // A card has either the points line or the item count; the texts of the other stay empty.
    card.showsPointsLine = card.pointsSpent > 0 || card.pointsEarned > 0;
    if (card.showsPointsLine) {
        card.totalText = formatted(QStringLiteral("Total: %@"), money(card.expenseTotal));
        if (card.pointsSpent > 0)
            card.pointsSpentText = formatted(QStringLiteral("• Pts: -%@"), money(card.pointsSpent));
        if (card.pointsEarned > 0)
            card.pointsEarnedText = formatted(QStringLiteral("• +%@"), money(card.pointsEarned));
    } else {
        const qsizetype count = ticket.transactions.size();
        // The plural is chosen within the translated text, so each language brings its own forms;
        // the Spanish text gives "1 artículo" and "3 artículos".
        card.itemCountText = Text::counted(loc("{count, plural, one {# artículo} other {# artículos}}"), count);
    }
    card.amountText = money(card.cardAmount);
    // The first entry alone decides, so the order of the entries matters in a mixed receipt.
    card.amountIsIncome = !ticket.transactions.isEmpty() && ticket.transactions.first().type == TransactionType::income;
    card.showsOnCard = card.pointsSpent > 0;
    // A collapsed card carries no items. Item badges appear only with several accounts, the case
    // in which the card itself has none.
    if (expanded) {
        for (const VirtualTransaction& item : ticket.transactions)
            card.items.append(receiptItem(item, card.severalAccounts));
    }
    return card;
}

// The date text is capitalised before "Hoy, " is put in front of it.
QString dayLabel(Date date, bool isToday)
{
    const QString text = capitalizingFirstLetterOfMonths(DashboardFormatters::format(DashboardFormatters::Kind::mediumDate, date));
    return isToday ? loc("Hoy") + QStringLiteral(", ") + text : text;
}

// The month matters only for a credit card under the cash basis; otherwise it is ignored. It is
// lowercased because it stands inside a sentence.
QString emptyDayNotice(bool cashBasisOnCreditCard, Date selectedMonth)
{
    if (!cashBasisOnCreditCard)
        return loc("Sin movimientos el día de hoy");
    const QString month = Text::lowercased(DashboardFormatters::format(DashboardFormatters::Kind::fullMonthOnly, selectedMonth));
    return loc("Sin pagos registrados en %@").replace(QLatin1String("%@"), month);
}

DayHeader dayHeader(const DailyTransactionGroup& group, const QString& emptyNotice, const Context& context)
{
    DayHeader header;
    header.dateText = dayLabel(group.date, group.isToday);
    header.isToday = group.isToday;
    // Returns early, so an empty day has a notice and no balance.
    if (group.isEmpty) {
        header.emptyNotice = emptyNotice;
        return header;
    }
    // One movement shows no balance, two or more do. A balance of exactly 0 is green.
    header.showsBalance = group.totalTransactionCount() > 1;
    if (header.showsBalance) {
        header.balanceText = Currency::format(group.dayBalance, context.baseCurrencyCode);
        header.balanceColorHex = QString::fromLatin1(group.dayBalance >= 0 ? green : red);
    }
    return header;
}

// Needs a record that is a confirmed occurrence or has a parent, and that is neither fixed nor
// split: a confirmed one with 3 installments is refused.
bool offersUndoPayment(const FinanceTransaction* record)
{
    if (!record || !(record->isConfirmedOccurrence || record->parentTransactionID))
        return false;
    return !record->isFixed && record->installments <= 1;
}

// The first match decides, so the statement id is tested before the estimate flag and the record
// is looked at last.
MenuKind menuKindFor(const VirtualTransaction& occurrence)
{
    if (isStatementPayment(occurrence))
        return MenuKind::statement;
    if (occurrence.isVariableEstimate)
        return MenuKind::estimate;
    return offersUndoPayment(occurrence.originalTransaction) ? MenuKind::confirmedPayment : MenuKind::record;
}

QList<MenuEntry> menu(MenuKind kind)
{
    switch (kind) {
    case MenuKind::none: return {};
    case MenuKind::statement:
        return { { MenuAction::showBreakdown, loc("Ver desglose del corte"), QStringLiteral("list.bullet.rectangle") } };
    case MenuKind::estimate: return { { MenuAction::hideEstimate, loc("Ocultar este mes"), QStringLiteral("eye.slash") } };
    // Undo comes first, followed by the same entries an ordinary record has.
    case MenuKind::confirmedPayment:
        return QList<MenuEntry> { { MenuAction::undoPayment, loc("Pago no realizado"), QStringLiteral("arrow.uturn.backward") } }
        + receiptItemMenu();
    case MenuKind::record: return receiptItemMenu();
    case MenuKind::receiptCard: return receiptCardMenu();
    }
    return {};
}

QList<MenuEntry> menuFor(const VirtualTransaction& occurrence)
{
    return menu(menuKindFor(occurrence));
}

// Used for single movements and, through receiptCardTexts, for the items inside a card, so a
// change here shows in both.
QList<MenuEntry> receiptItemMenu()
{
    return {
        { MenuAction::edit, loc("Editar"), QStringLiteral("pencil") },
        { MenuAction::remove, loc("Eliminar"), QStringLiteral("trash"), true },
    };
}

QList<MenuEntry> receiptCardMenu()
{
    return { { MenuAction::remove, loc("Eliminar ticket completo"), QStringLiteral("trash"), true } };
}

// The action crosses to QML as its number, so the values of MenuAction have to agree with what the
// QML side expects.
QVariantList toVariant(const QList<MenuEntry>& entries)
{
    QVariantList out;
    for (const MenuEntry& entry : entries)
        out.append(QVariantMap { { QStringLiteral("action"), int(entry.action) }, { QStringLiteral("text"), entry.text },
            { QStringLiteral("symbol"), entry.symbol }, { QStringLiteral("destructive"), entry.destructive } });
    return out;
}

QVariantMap MovementRow::toVariant() const
{
    QVariantMap out {
        { QStringLiteral("estimateRing"), estimateRing },
        { QStringLiteral("icon"), icon },
        { QStringLiteral("defaultIcon"), defaultIcon },
        { QStringLiteral("iconColorHex"), iconColorHex },
        { QStringLiteral("title"), title },
        { QStringLiteral("caption"), caption },
        { QStringLiteral("originChip"), chipVariant(originChip) },
        { QStringLiteral("destinationChip"), chipVariant(destinationChip) },
        { QStringLiteral("showsArrow"), showsArrow },
        { QStringLiteral("recurrenceMark"), recurrenceMark },
        { QStringLiteral("installmentText"), installmentText },
        { QStringLiteral("amountChip"), amountChip },
        { QStringLiteral("amountText"), amountText },
        { QStringLiteral("amountColorHex"), amountColorHex },
        { QStringLiteral("amountOpacity"), amountOpacity },
        { QStringLiteral("opacity"), opacity },
    };
    // Unlike the chips, whose keys are always present, the badge key is missing when there is no
    // badge.
    if (badge)
        out.insert(QStringLiteral("badge"), QVariantMap { { QStringLiteral("symbol"), badge->symbol },
            { QStringLiteral("label"), badge->label }, { QStringLiteral("colorHex"), badge->colorHex },
            { QStringLiteral("bold"), badge->bold } });
    return out;
}

QVariantMap ReceiptItem::toVariant() const
{
    return {
        { QStringLiteral("id"), id },
        { QStringLiteral("icon"), icon },
        { QStringLiteral("iconColorHex"), iconColorHex },
        { QStringLiteral("title"), title },
        { QStringLiteral("accountBadge"), chipVariant(accountBadge) },
        { QStringLiteral("amountText"), amountText },
    };
}

// Built once per language by MovementListModel and then passed to each card.
ReceiptCardTexts receiptCardTexts()
{
    return { toVariant(receiptItemMenu()), loc("en tarjeta") };
}

// Leaves out the raw totals and severalAccounts, which show only through the texts and badges
// compared here. A total that changes without changing any text counts as the same. The shared
// texts are compared by the model instead.
bool ReceiptCard::showsSameAs(const ReceiptCard& other) const
{
    return name == other.name && accountBadge == other.accountBadge && showsPointsLine == other.showsPointsLine
        && totalText == other.totalText && pointsSpentText == other.pointsSpentText && pointsEarnedText == other.pointsEarnedText
        && itemCountText == other.itemCountText && amountText == other.amountText && amountIsIncome == other.amountIsIncome
        && showsOnCard == other.showsOnCard && expanded == other.expanded && items == other.items;
}

// Builds the shared texts anew on each call; for many cards the overload that takes them is
// cheaper.
QVariantMap ReceiptCard::toVariant() const
{
    return toVariant(receiptCardTexts());
}

QVariantMap ReceiptCard::toVariant(const ReceiptCardTexts& texts) const
{
    QVariantList rows;
    for (const ReceiptItem& item : items)
        rows.append(item.toVariant());
    return {
        { QStringLiteral("name"), name },
        { QStringLiteral("accountBadge"), chipVariant(accountBadge) },
        { QStringLiteral("showsPointsLine"), showsPointsLine },
        { QStringLiteral("totalText"), totalText },
        { QStringLiteral("pointsSpentText"), pointsSpentText },
        { QStringLiteral("pointsEarnedText"), pointsEarnedText },
        { QStringLiteral("itemCountText"), itemCountText },
        { QStringLiteral("amountText"), amountText },
        { QStringLiteral("amountIsIncome"), amountIsIncome },
        { QStringLiteral("showsOnCard"), showsOnCard },
        { QStringLiteral("onCardText"), showsOnCard ? texts.onCardText : QString() },
        { QStringLiteral("expanded"), expanded },
        { QStringLiteral("items"), rows },
        { QStringLiteral("itemMenu"), texts.itemMenu },
    };
}

// All keys are present for every day, so an empty day has an empty balance text and a day with
// movements an empty notice.
QVariantMap DayHeader::toVariant() const
{
    return {
        { QStringLiteral("dateText"), dateText },
        { QStringLiteral("isToday"), isToday },
        { QStringLiteral("showsBalance"), showsBalance },
        { QStringLiteral("balanceText"), balanceText },
        { QStringLiteral("balanceColorHex"), balanceColorHex },
        { QStringLiteral("emptyNotice"), emptyNotice },
    };
}

} // namespace MovementRowPresenter
