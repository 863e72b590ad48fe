/*
 * Turns one pending occurrence into what the home screen shows and does for it: the route that
 * confirming takes, the wording of its dialogs, and the finished texts, colours and action of its
 * card. The current time and the calendar come in as arguments, and no state is kept here except
 * the date texts a DayTexts holds between cards. Dates are compared by day, so the hour plays no
 * part in what counts as due. Cards and dialog buttons can be turned into variants for the view.
 */
#include "Views/Home/Pending/DashboardPending.h"

#include "Engine/MovementStatus.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/TextTemplate.h"
#include "Views/Movements/MovementRowPresenter.h"

namespace DashboardPending {

namespace {

bool isCard(const FinanceAccount* account) { return account && account->type() == AccountType::credit; }

bool isStatementPayment(const VirtualTransaction& occurrence) { return MovementRowPresenter::isStatementPayment(occurrence); }

FinanceAccount* destinationOf(const VirtualTransaction& occurrence)
{
    // A missing record and a record without a destination both give null; callers then fall back
    // on mockDestinationAccount.
    const FinanceTransaction* record = occurrence.originalTransaction;
    return record && record->destinationAccount.get() ? record->destinationAccount.get() : nullptr;
}

// "Pago para no generar intereses": a transfer into a credit card.
bool isCardPayment(const VirtualTransaction& occurrence)
{
    // Either destination is enough, but the type must be transfer: an expense that merely has a
    // card as destination does not count.
    return occurrence.type == TransactionType::transfer && (isCard(destinationOf(occurrence)) || isCard(occurrence.mockDestinationAccount));
}

const VariableRecurringExpense* estimateItem(const VirtualTransaction& occurrence, const QList<VariableRecurringExpense*>& items)
{
    // Null also when the id matches none of the items, for example one no longer in the list; the
    // card then falls back on its generic colour and icon.
    if (!occurrence.isVariableEstimate || !occurrence.variableExpenseID)
        return nullptr;
    for (const VariableRecurringExpense* item : items) {
        if (item->id == *occurrence.variableExpenseID)
            return item;
    }
    return nullptr;
}

} // namespace

// --- Decision ---

Decision decide(const VirtualTransaction& occurrence, bool isFuture, Date now, const Calendar& cal)
{
    // The order matters. Statement payments and estimates go to the editor whatever their date,
    // and isFuture is the caller's word, taken before the date is looked at. With now on 10 May
    // and isFuture false, an occurrence of 10 May gives confirmNow and one of 7 May gives
    // dateDialog; with isFuture true, both would give advanceDialog.
    if (isStatementPayment(occurrence))
        return Decision::editCardPayment;
    if (occurrence.isVariableEstimate)
        return Decision::editEstimate;
    if (isFuture)
        return Decision::advanceDialog;
    if (cal.isSameDay(occurrence.date, now))
        return Decision::confirmNow;
    return Decision::dateDialog;
}

int installmentCount(const VirtualTransaction& occurrence)
{
    // The occurrence's own count wins even when the record disagrees: 6 here and 12 on the record
    // gives 6.
    if (occurrence.totalInstallments)
        return *occurrence.totalInstallments;
    if (const FinanceTransaction* record = occurrence.originalTransaction)
        return int(record->installments);
    return 1;
}

bool involvesCard(const VirtualTransaction& occurrence)
{
    // Wider than isCardPayment: the origin account counts too and the type is not tested, so a
    // purchase charged to a card is included.
    if (const FinanceTransaction* record = occurrence.originalTransaction) {
        if (isCard(record->account.get()) || isCard(record->destinationAccount.get()))
            return true;
    }
    return isCard(occurrence.mockDestinationAccount);
}

namespace {

NativeAlert dialog(const VirtualTransaction& occurrence, Date now, bool advance)
{
    // A count of 1 is a plain movement; from 2 on, the dialog carries the movement's title instead
    // of a general one.
    const bool installment = installmentCount(occurrence) > 1;
    const QString today = formattedCapitalizedMonth(now);
    NativeAlert alert;
    alert.title = installment ? occurrence.title : (advance ? loc("Anticipar Movimiento") : loc("Fecha de Confirmación"));
    QString message;
    // The card wording comes first, because an instalment on a card changes the card's balance and
    // not the cash. Instalments without a card fall through to the wording by type, where whatever
    // is not income, transfers included, reads as money going out.
    if (installment && involvesCard(occurrence)) {
        message = advance ? loc("Confirmarás que esta cuota se carga a tu tarjeta el día de hoy (%@). No significa liquidar la tarjeta al banco, sino registrar el cobro en tu saldo.")
                          : loc("Confirmarás que esta cuota se cargó a tu tarjeta en la fecha seleccionada. Esto no significa liquidar la tarjeta al banco, sino registrar el cobro en tu saldo.");
    } else if (occurrence.type == TransactionType::income) {
        message = advance ? loc("Confirmarás el ingreso de dinero el día de hoy (%@), sumándolo a tu cuenta o efectivo.")
                          : loc("Confirmarás el ingreso de dinero en la fecha seleccionada, sumándolo a tu cuenta o efectivo.");
    } else {
        message = advance ? loc("Confirmarás el desembolso de dinero el día de hoy (%@), descontándolo de tu cuenta o efectivo.")
                          : loc("Confirmarás el desembolso de dinero en la fecha seleccionada, descontándolo de tu cuenta o efectivo.");
    }
    // The date goes in after translation, so each language can place it where it needs to. The
    // date dialog's texts have no %@ and leave today unused.
    alert.message = Text::formatted(message, { today });
    if (advance) {
        // An advance offers no button for the scheduled date, since that day is still to come; the
        // other dialog does.
        alert.buttons = {
            { loc("Confirmar Anticipo (Hoy)"), DialogAction::confirmToday, false },
            { loc("Personalizar fecha..."), DialogAction::customDate, false },
            { loc("Cancelar"), DialogAction::cancel, true },
        };
    } else {
        alert.buttons = {
            { Text::formatted(loc("Hoy (%@)"), { today }), DialogAction::confirmToday, false },
            { Text::formatted(loc("Programada (%@)"), { formattedCapitalizedMonth(occurrence.date) }), DialogAction::confirmScheduled, false },
            { loc("Personalizar fecha..."), DialogAction::customDate, false },
            { loc("Cancelar"), DialogAction::cancel, true },
        };
    }
    return alert;
}

} // namespace

NativeAlert advanceDialog(const VirtualTransaction& occurrence, Date now) { return dialog(occurrence, now, true); }

NativeAlert confirmationDateDialog(const VirtualTransaction& occurrence, Date now) { return dialog(occurrence, now, false); }

QVariantList buttonsToVariant(const QList<DialogButton>& buttons)
{
    QVariantList out;
    // The action itself is not exported. The index is the only way back to it, so it must be read
    // against the same list in the same order.
    for (int i = 0; i < buttons.size(); ++i) {
        out.append(QVariantMap { { QStringLiteral("index"), i }, { QStringLiteral("title"), buttons[i].title },
            { QStringLiteral("isCancel"), buttons[i].isCancel } });
    }
    return out;
}

// --- Card ---

Card card(const VirtualTransaction& occurrence, const CardContext& context, const Calendar& cal)
{
    Card c;
    c.id = occurrence.id;
    c.title = occurrence.title;
    c.accentHex = context.accentHex;
    c.isEstimate = occurrence.isVariableEstimate;
    const bool statement = isStatementPayment(occurrence);
    const bool cardPayment = isCardPayment(occurrence);
    const bool income = occurrence.type == TransactionType::income;
    // The record's destination wins over the occurrence's own. This account also decides below
    // whether the payment is late.
    FinanceAccount* cardAccount = destinationOf(occurrence) ? destinationOf(occurrence) : occurrence.mockDestinationAccount;
    const VariableRecurringExpense* item = estimateItem(occurrence, context.variableExpenses);
    const TransactionCategory* itemCategory = item ? item->category.get() : nullptr;
    const FinanceAccount* itemAccount = item ? item->account.get() : nullptr;
    const TransactionCategory* movementCategory = occurrence.originalTransaction ? occurrence.originalTransaction->category.get() : nullptr;
    const FinanceAccount* mock = occurrence.mockDestinationAccount;

    // The first match wins, from the most specific source to the generic colours. The card stands
    // before the movement's category, so a card payment that has a category still shows its card.
    // Only estimates with no match reach the last branch, green for income and orange otherwise.
    if (itemCategory)
        c.badgeColorHex = itemCategory->colorHex;
    else if (itemAccount)
        c.badgeColorHex = itemAccount->colorHex;
    else if (cardPayment && cardAccount)
        c.badgeColorHex = cardAccount->colorHex;
    else if (movementCategory)
        c.badgeColorHex = movementCategory->colorHex;
    else if (statement)
        c.badgeColorHex = mock ? mock->colorHex : context.accentHex;
    else if (!c.isEstimate)
        c.badgeColorHex = QStringLiteral("#8E8E93");
    else
        c.badgeColorHex = income ? QStringLiteral("#34C759") : QStringLiteral("#FF9F0A");

    // The same order as the colours, but without the item's account. An expense estimate whose
    // item has an account and no category therefore takes the account's colour and, with no other
    // match, the question mark icon. Only card accounts have a fallback for an empty icon; a
    // category's icon is used as it is.
    if (itemCategory)
        c.badgeIcon = itemCategory->icon;
    else if (cardPayment && cardAccount)
        c.badgeIcon = cardAccount->icon.isEmpty() ? QStringLiteral("creditcard.fill") : cardAccount->icon;
    else if (movementCategory)
        c.badgeIcon = movementCategory->icon;
    else if (statement)
        c.badgeIcon = mock && !mock->icon.isEmpty() ? mock->icon.get() : QStringLiteral("creditcard.fill");
    else if (!c.isEstimate)
        c.badgeIcon = QStringLiteral("clock.fill");
    else
        c.badgeIcon = income ? QStringLiteral("arrow.up.circle.fill") : QStringLiteral("questionmark.circle.fill");
    c.badgeDashed = c.isEstimate;

    // One subtitle at most, by the same kind of priority: a fixed movement paid in instalments
    // shows the instalment. Both numbers must be set for that, so 3 and 12 give "Cuota 3/12". A
    // movement that fits no branch keeps an empty subtitle.
    if (c.isEstimate) {
        c.subtitle = income ? loc("Ingreso Variable") : loc("Gasto Variable");
        c.subtitleTone = income ? QStringLiteral("green") : QStringLiteral("orange");
        if (itemAccount)
            c.subtitleAccount = itemAccount->name;
    } else if (statement || cardPayment) {
        c.subtitle = cardAccount && context.lateCards.contains(cardAccount->id) ? loc("Pago atrasado") : loc("Pago para no generar intereses");
    } else if (occurrence.currentInstallment && occurrence.totalInstallments) {
        c.subtitle = Text::formatted(loc("Cuota %d/%d"),
            { QString::number(*occurrence.currentInstallment), QString::number(*occurrence.totalInstallments) });
    } else if (occurrence.isFixed) {
        c.subtitle = income ? loc("Ingreso Fijo") : loc("Gasto Fijo");
    }

    const Date today = cal.startOfDay(context.now);
    const Date day = cal.startOfDay(occurrence.date);
    // Statement payments and estimates never count as settled, whatever waitsOn answers. With
    // today on 10 May, an unsettled movement of 9 May is due and overdue, one of 10 May is due but
    // not overdue, and one of 11 May is neither and can be advanced. Estimates are never overdue
    // or advanceable.
    const bool settled = !MovementStatus::waitsOn(occurrence.isPendingConfirmation, day, today) && !statement && !c.isEstimate;
    const bool due = day <= today;
    c.overdue = !settled && !c.isEstimate && day < today;
    const bool advanceable = !c.isEstimate && !due;
    if (c.isEstimate)
        c.statusText = loc("Estimación mensual");
    else
        c.statusText = context.dayTexts ? context.dayTexts->of(occurrence.date, cal) : formattedCapitalizedMonth(occurrence.date);

    // The movement's own currency, as in the movement rows.
    QString currency = MovementRowPresenter::currencyOf(occurrence);
    if (currency.isEmpty())
        currency = context.baseCurrencyCode;
    // The sign comes from the type alone: everything but income gets a minus, transfers included.
    c.amountText = (income ? QStringLiteral("+") : QStringLiteral("-")) + Currency::format(occurrence.amount, currency);
    // Income stays green even when overdue, and an estimate orange even when its day has passed.
    // Red is left for other unsettled movements due today or earlier; the rest keep the default
    // tone.
    if (income)
        c.amountTone = QStringLiteral("green");
    else if (c.isEstimate)
        c.amountTone = QStringLiteral("orange");
    else if (due && !settled)
        c.amountTone = QStringLiteral("red");

    // Settled is tested first because advanceable looks only at the date. An estimate is neither,
    // so it ends at confirm even for a future day. A statement payment reads "Anticipar" before
    // its day and "Pagar" from that day on.
    if (settled) {
        c.action = CardAction::settled;
        c.actionTitle = cardPayment ? loc("Pagado") : loc("Confirmado");
    } else if (advanceable) {
        c.action = CardAction::advance;
        c.actionTitle = loc("Anticipar");
    } else {
        c.action = CardAction::confirm;
        c.actionTitle = statement ? loc("Pagar") : loc("Confirmar");
    }
    return c;
}

QString DayTexts::of(Date date, const Calendar& cal)
{
    const QString locale = TextLookup::installed()->currentLocaleIdentifier();
    // The texts depend on the locale and the keys on the zone's day starts, so a change in either
    // makes the whole store stale.
    if (cal.timeZoneId() != m_zoneId || locale != m_localeId) {
        m_texts.clear();
        m_zoneId = cal.timeZoneId();
        m_localeId = locale;
    }
    // The key is the start of the day: 09:00 and 18:00 on one date share an entry, and the text
    // written for the first serves both.
    const double day = cal.startOfDay(date).timeIntervalSinceReferenceDate();
    if (const auto it = m_texts.constFind(day); it != m_texts.constEnd())
        return *it;
    return *m_texts.insert(day, formattedCapitalizedMonth(date));
}

QVariantMap Card::toVariant() const
{
    // Indexed by CardAction, so the words must keep the enum's order: settled 0, advance 1,
    // confirm 2. A new enum value needs its word here, or the lookup runs past the end.
    static const char* actions[] = { "settled", "advance", "confirm" };
    return {
        { QStringLiteral("id"), id },
        { QStringLiteral("title"), title },
        { QStringLiteral("badgeColorHex"), badgeColorHex },
        { QStringLiteral("badgeIcon"), badgeIcon },
        { QStringLiteral("badgeDashed"), badgeDashed },
        { QStringLiteral("subtitle"), subtitle },
        { QStringLiteral("subtitleTone"), subtitleTone },
        { QStringLiteral("subtitleAccount"), subtitleAccount },
        { QStringLiteral("isEstimate"), isEstimate },
        { QStringLiteral("statusText"), statusText },
        { QStringLiteral("overdue"), overdue },
        { QStringLiteral("amountText"), amountText },
        { QStringLiteral("amountTone"), amountTone },
        { QStringLiteral("action"), QString::fromLatin1(actions[int(action)]) },
        { QStringLiteral("actionTitle"), actionTitle },
        { QStringLiteral("accentHex"), accentHex },
    };
}

// --- Section ---

QString sectionTitle(AccountingBasis basis)
{
    return basis == AccountingBasis::accrual ? loc("Movimientos previstos") : loc("Pendientes de pago");
}

bool hasDueItem(const QList<VirtualTransaction>& pending, Date now, const Calendar& cal)
{
    // With now at 09:00, something dated 20:00 the same day is already due. An empty list gives
    // false.
    const Date today = cal.startOfDay(now);
    for (const VirtualTransaction& occurrence : pending) {
        if (cal.startOfDay(occurrence.date) <= today)
            return true;
    }
    return false;
}

bool isExpanded(std::optional<bool> stored, const QList<VirtualTransaction>& pending, Date now, const Calendar& cal)
{
    // A stored false keeps the section closed even with something due; the list is looked through
    // only when nothing is stored.
    return stored ? *stored : hasDueItem(pending, now, cal);
}

// --- Hidden variable estimates ---

QList<VariableRecurringExpense*> hiddenItems(const QList<VariableRecurringExpense*>& items, const QString& monthKey)
{
    QList<VariableRecurringExpense*> out;
    for (VariableRecurringExpense* item : items) {
        // An item with no hiddenMonths set counts as visible. The result holds the same pointers,
        // not copies.
        if (item->hiddenMonths && item->hiddenMonths->contains(monthKey))
            out.append(item);
    }
    return out;
}

QString hiddenCountText(int count)
{
    // The plural form is picked from the count by the text itself, so a translation can bring its
    // own forms: 1 gives "1 previsión oculta", 3 gives "3 previsiones ocultas".
    return Text::counted(loc("{count, plural, one {# previsión oculta} other {# previsiones ocultas}}"), count);
}

} // namespace DashboardPending
