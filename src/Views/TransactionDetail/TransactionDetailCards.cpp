/*
 * Decides which detail rows and action buttons a movement shows, with their texts, icons and
 * colours. detailRows() and actionItems() work from an input struct holding the movement and
 * figures already computed by the caller, the current time included, so neither reads the clock.
 * Rows and buttons are appended in display order, which makes the order of the blocks part of the
 * result. Both return an empty list when there is no movement. toMap() then turns each entry into
 * a map keyed by field name.
 */
#include "Views/TransactionDetail/TransactionDetailCards.h"

#include <charconv>

#include "Engine/MovementStatus.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/TextTemplate.h"

namespace TransactionDetailCards {

namespace {

// Writes four decimals with a point whatever the locale: 17.5 becomes "17.5000". A number too long
// for the buffer makes to_chars report an error, and the text is then empty.
QString fixedFour(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return result.ec == std::errc() ? QString::fromLatin1(buffer, result.ptr - buffer) : QString();
}

// Stored text can be present but empty; both cases count as absent, so no row with a blank value
// is made.
bool nonEmpty(const std::optional<QString>& text) { return text && !text->isEmpty(); }

} // namespace

QVariantMap DetailRow::toMap() const
{
    // The keys are plain strings, so renaming one here breaks its readers without a compile error.
    return {
        { QStringLiteral("id"), id },
        { QStringLiteral("label"), label },
        { QStringLiteral("value"), value },
        { QStringLiteral("icon"), icon },
        { QStringLiteral("color"), color },
        { QStringLiteral("valueStyle"), valueStyle },
        { QStringLiteral("currencyCode"), currencyCode },
        { QStringLiteral("divider"), divider },
        { QStringLiteral("hasCategoryMenu"), hasCategoryMenu },
    };
}

QVariantMap ActionItem::toMap() const
{
    return {
        { QStringLiteral("kind"), kind },
        { QStringLiteral("action"), action },
        { QStringLiteral("text"), text },
        { QStringLiteral("detail"), detail },
        { QStringLiteral("icon"), icon },
        { QStringLiteral("style"), style },
        { QStringLiteral("destructive"), destructive },
        { QStringLiteral("enabled"), enabled },
    };
}

// For USD, 17.5 and MXN this gives "1 USD = 17.5000 MXN": one unit of the first currency priced in
// the second.
QString rateLine(const QString& from, double rate, const QString& to)
{
    return Text::formatted(QStringLiteral("1 %@ = %@ %@"), { from, fixedFour(rate), to });
}

QString frequencyText(const RecurrenceFrequency& frequency)
{
    // A custom step is stored as a code ("Custom_3_week"): show its words instead.
    QString out = frequency.isCustom() ? frequency.localizedName() : loc(frequency.rawValue());
    // Capitalises each word and lowers the rest, so "cada 3 semanas" becomes "Cada 3 Semanas".
    // Anything that is neither letter nor digit starts a new word and is kept as it is. A digit
    // counts as the start of its word, so a letter directly after it stays lower case.
    bool atWordStart = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (!c.isLetterOrNumber()) {
            atWordStart = true;
            continue;
        }
        // The single-character case change keeps the string's length, so the loop index stays
        // valid while the text is edited in place.
        out[i] = atWordStart ? c.toUpper() : c.toLower();
        atWordStart = false;
    }
    return out;
}

// A day's date reads as the locale writes it: "miércoles, 30 de diciembre de 2026".
QString fullDate(Date date) { return formattedDate(date, DateTextStyle::Complete); }

QList<DetailRow> detailRows(const DetailInputs& in, const Calendar& calendar)
{
    QList<DetailRow> rows;
    if (!in.movement)
        return rows;
    const FinanceTransaction& t = *in.movement;
    const TransactionType type = t.type();
    const bool transfer = type == TransactionType::transfer;
    // Without a formatter the value is empty text. When no code is passed, the choice of currency
    // is left to the formatter.
    auto money = [&in](double amount, std::optional<QString> code = std::nullopt) {
        return in.formatCurrency ? in.formatCurrency(amount, std::move(code)) : QString();
    };
    // Returns a reference into the list so that callers can set the rarer fields. The next add()
    // may move the list's storage, so the reference must not be used after it.
    auto add = [&rows](QString id, QString label, QString value, QString icon, QString color) -> DetailRow& {
        DetailRow row;
        row.id = std::move(id);
        row.label = std::move(label);
        row.value = std::move(value);
        row.icon = std::move(icon);
        row.color = std::move(color);
        // Every row but the first asks for a divider; this is read before the row itself is
        // appended.
        row.divider = !rows.isEmpty();
        rows.append(row);
        return rows.last();
    };
    // A past end date reads "Finalizó el"; the stored instant is compared, not its day.
    auto endRow = [&](const QString& id, Date shownDay, Date storedEnd) {
        // An end equal to now already counts as past. A series whose last day is 30 June stores 1
        // July 00:00: at 18:00 on 30 June it still reads "Finaliza el", and from midnight on
        // "Finalizó el", with 30 June shown both times.
        const bool past = storedEnd <= in.now;
        add(id, past ? loc("Finalizó el") : loc("Finaliza el"), formattedDate(shownDay, DateTextStyle::Abbreviated),
            past ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("calendar.badge.clock"),
            past ? QStringLiteral("orange") : QStringLiteral("blue"));
    };

    add(QStringLiteral("date"), loc("Fecha"), fullDate(in.displayDate), QStringLiteral("calendar"), QStringLiteral("secondary"));

    // The date of the single occurrence wins over the movement's own scheduled date.
    const std::optional<Date> scheduled = in.occurrenceScheduledDate ? in.occurrenceScheduledDate : t.scheduledDate;
    // Compared by day, so a movement scheduled for 09:00 and shown at 18:00 of the same day gets
    // no extra row.
    if (scheduled && calendar.startOfDay(*scheduled) != calendar.startOfDay(in.displayDate))
        add(QStringLiteral("scheduledDate"), loc("Fecha Programada"), fullDate(*scheduled), QStringLiteral("calendar.badge.clock"),
            QStringLiteral("cyan"));

    // A missing category is shown as a muted row, except on a transfer, where the row is left out.
    // Only a row with a category sets hasCategoryMenu.
    if (in.category) {
        add(QStringLiteral("category"), loc("Categoría"), in.category->name, in.category->icon, in.category->colorHex).hasCategoryMenu = true;
    } else if (!transfer) {
        add(QStringLiteral("category"), loc("Categoría"), loc("Sin categoría"), QStringLiteral("tag.slash"), QStringLiteral("secondary"))
            .valueStyle = QStringLiteral("muted");
    }

    const QString accountLabel = transfer ? loc("Cuenta Origen") : loc("Cuenta");
    if (in.account) {
        DetailRow& row = add(QStringLiteral("account"), accountLabel, in.account->name, in.account->icon, in.account->colorHex);
        row.valueStyle = QStringLiteral("account");
        row.currencyCode = in.account->currencyCode;
    } else {
        add(QStringLiteral("account"), accountLabel, loc("Sin cuenta"), QStringLiteral("building.columns"), QStringLiteral("secondary"))
            .valueStyle = QStringLiteral("muted");
    }

    // A movement that is not a transfer can have a destination too; it is then labelled as the
    // credit account.
    if (in.destinationAccount) {
        DetailRow& row = add(QStringLiteral("destinationAccount"), transfer ? loc("Cuenta Destino") : loc("Cuenta Crédito"),
            in.destinationAccount->name, in.destinationAccount->icon, in.destinationAccount->colorHex);
        // Both fields are set before the received amount is added, since that add() may invalidate
        // the reference.
        row.valueStyle = QStringLiteral("account");
        row.currencyCode = in.destinationAccount->currencyCode;
        if (transfer && t.destinationAmount)
            add(QStringLiteral("receivedAmount"), loc("Monto Recibido"), money(*t.destinationAmount, in.destinationAccount->currencyCode),
                QStringLiteral("arrow.down.right.circle"), QStringLiteral("blue"));
    }

    // With an original amount stored, the currency is left to the rows below.
    if (in.shouldShowCurrencyBadge && !t.originalAmount)
        add(QStringLiteral("currency"), loc("Divisa"), in.effectiveCurrency, QStringLiteral("dollarsign.circle"), QStringLiteral("teal"));

    // Without an account the original currency is compared with MXN. A purchase of 100 USD on an
    // MXN account gets the original amount and, if a rate was stored, the rate line; one of 100
    // MXN gets neither.
    const QString accountCurrency = in.account ? in.account->currencyCode.get() : QStringLiteral("MXN");
    if (t.originalAmount && t.originalCurrency && *t.originalCurrency != accountCurrency) {
        add(QStringLiteral("originalAmount"), loc("Monto en Divisa Original"), money(*t.originalAmount, *t.originalCurrency),
            QStringLiteral("globe"), QStringLiteral("orange"));
        if (t.exchangeRateUsed)
            add(QStringLiteral("exchangeRate"), loc("Tipo de Cambio Aplicado"), rateLine(*t.originalCurrency, *t.exchangeRateUsed, accountCurrency),
                QStringLiteral("arrow.triangle.swap"), QStringLiteral("orange"));
    }

    // An absent fee and a fee of zero both leave the row out.
    if (t.fxFee && *t.fxFee > 0)
        add(QStringLiteral("fxFee"), loc("Comisión por Cambio (FX)"), money(*t.fxFee), QStringLiteral("percent"), QStringLiteral("red"));

    // A count of 1 is a payment in one go and gets none of these rows. The total and the count
    // come from the movement, while the paid count and the balance come from the caller's figures.
    if (t.installments > 1) {
        add(QStringLiteral("purchaseTotal"), loc("Monto Total Compra"), money(t.totalAmount), QStringLiteral("dollarsign.circle"),
            QStringLiteral("theme"));
        add(QStringLiteral("installmentProgress"), loc("Progreso de Cuotas"),
            Text::formatted(loc("%d de %d cuotas pagadas"), { QString::number(in.installment.paid), QString::number(t.installments) }),
            QStringLiteral("chart.bar.fill"), QStringLiteral("blue"));
        if (t.advancedPaymentsTotal && *t.advancedPaymentsTotal > 0)
            add(QStringLiteral("advancedPayments"), loc("Pagos Adelantados"), money(*t.advancedPaymentsTotal),
                QStringLiteral("arrow.uturn.forward.circle"), QStringLiteral("green"));
        // Orange while something is owed, green once the balance is zero or less.
        add(QStringLiteral("remainingBalance"), loc("Saldo Restante"), money(in.installment.remainingAmount), QStringLiteral("hourglass"),
            in.installment.remainingAmount > 0 ? QStringLiteral("orange") : QStringLiteral("green"));
    }

    if (in.isForecast) {
        add(QStringLiteral("forecastFrequency"), loc("Frecuencia"), frequencyText(in.forecastFrequency), QStringLiteral("clock.arrow.2.circlepath"),
            QStringLiteral("theme"));
        add(QStringLiteral("forecastNature"), loc("Naturaleza"), loc("Previsión variable estimada"), QStringLiteral("chart.line.uptrend.xyaxis"),
            QStringLiteral("orange"));
        // A forecast keeps its last day itself.
        if (in.forecastEndDate)
            endRow(QStringLiteral("forecastEnd"), *in.forecastEndDate, *in.forecastEndDate);
    }

    // Separate from the forecast block above, as the two conditions are tested independently.
    if (t.isFixed) {
        add(QStringLiteral("frequency"), loc("Frecuencia"), frequencyText(t.recurrenceFrequency()), QStringLiteral("clock.arrow.2.circlepath"),
            QStringLiteral("theme"));
        // Chooses text, icon and colour together, so they cannot disagree.
        const bool manual = t.needsManualConfirmation();
        add(QStringLiteral("confirmation"), loc("Confirmación"), manual ? loc("Manual al vencer") : loc("Automática"),
            manual ? QStringLiteral("hand.tap") : QStringLiteral("bolt.fill"), manual ? QStringLiteral("orange") : QStringLiteral("green"));
        // A series stores the start of the day after its last one; the row shows the last day.
        if (t.endDate)
            endRow(QStringLiteral("seriesEnd"), calendar.addingDays(-1, *t.endDate), *t.endDate);
        // The totals appear only when the caller supplies figures for the series.
        if (in.fixed) {
            add(QStringLiteral("committedTotal"), loc("Total Comprometido"), money(in.fixed->totalAmount), QStringLiteral("sum"),
                QStringLiteral("theme"));
            add(QStringLiteral("leftToPay"), loc("Resta por Pagar"), money(in.fixed->remainingAmount), QStringLiteral("hourglass.bottomhalf.filled"),
                in.fixed->remainingAmount > 0 ? QStringLiteral("orange") : QStringLiteral("green"));
        }
    }

    if (nonEmpty(t.ticketStoreName))
        add(QStringLiteral("store"), loc("Establecimiento"), *t.ticketStoreName, QStringLiteral("storefront.fill"), QStringLiteral("purple"));
    if (nonEmpty(t.rawCardName))
        add(QStringLiteral("walletCard"), loc("Tarjeta en el atajo"), *t.rawCardName, QStringLiteral("wallet.pass.fill"), QStringLiteral("blue"));
    // A forecast keeps its own switch; a one-off done reminds of nothing.
    if (in.isForecast ? t.hasReminders.get() : MovementStatus::remindsOf(t, in.now, calendar))
        add(QStringLiteral("reminders"), loc("Recordatorios de Pago"), loc("Activados"), QStringLiteral("bell.badge.fill"), QStringLiteral("yellow"));
    // Cashback is shown for expenses on a credit account, even when none accrues. An unset
    // hasCashbackEnabled counts as off.
    if (type == TransactionType::expense && in.account && in.account->type() == AccountType::credit) {
        // Cashback accrues only when the card itself pays it.
        const bool accrues = t.generatesCashback && in.account->hasCashbackEnabled.value_or(false);
        add(QStringLiteral("cashback"), loc("Recompensas / Cashback"), accrues ? loc("Acumula en cuenta") : loc("No genera"),
            QStringLiteral("gift.fill"), accrues ? QStringLiteral("green") : QStringLiteral("secondary"));
    }
    if (t.countImmediately.value_or(false))
        add(QStringLiteral("accounting"), loc("Contabilización"), loc("Anticipada en deuda actual"), QStringLiteral("arrowshape.right.fill"),
            QStringLiteral("blue"));
    return rows;
}

// Returns the untranslated key; actionItems() translates it and then fills in the date. An expense
// in 6 instalments on a credit card reads "Cobro", while the same expense off credit reads "Pago".
// Income reads "Cobro" in both cases.
QString confirmLabelKey(int installmentCount, bool onCredit, TransactionType type)
{
    if (installmentCount > 1 && onCredit)
        return QStringLiteral("Confirmar Cobro (%@)");
    return type == TransactionType::income ? QStringLiteral("Confirmar Cobro (%@)") : QStringLiteral("Confirmar Pago (%@)");
}

// The list starts with at most one note, goes on with the buttons that record or undo payments,
// and ends with those that edit, stop or delete.
QList<ActionItem> actionItems(const ActionInputs& in, const Calendar& calendar)
{
    QList<ActionItem> items;
    if (!in.movement)
        return items;
    const FinanceTransaction& t = *in.movement;
    // Destructive and enabled have defaults, so a button that must wait while the screen is busy
    // has to pass !in.busy itself.
    auto button = [&items](QString action, QString text, QString icon, QString style, bool destructive = false, bool enabled = true) {
        ActionItem item;
        item.action = std::move(action);
        item.text = std::move(text);
        item.icon = std::move(icon);
        item.style = std::move(style);
        item.destructive = destructive;
        item.enabled = enabled;
        items.append(item);
    };

    // The capture note takes precedence: an automated movement that also has a card name or a
    // pending review shows this one, not the system note.
    if (t.rawCardName || t.needsCategoryReview.value_or(false) || t.needsAccountReview.value_or(false)) {
        ActionItem note;
        note.kind = QStringLiteral("walletNote");
        note.text = loc("Capturado con el atajo");
        note.detail = loc("Este movimiento fue capturado automáticamente con el atajo de ${applicationName}.");
        note.icon = QStringLiteral("wallet.pass.fill");
        note.style = QStringLiteral("note");
        items.append(note);
    } else if (t.isAutomated) {
        ActionItem note;
        note.kind = QStringLiteral("systemNote");
        note.text = loc("Movimiento generado automáticamente por el sistema (rendimientos o balance devengado).");
        note.icon = QStringLiteral("info.circle.fill");
        note.style = QStringLiteral("note");
        items.append(note);
    }

    // Only a purchase with more than one instalment can be paid ahead; forecasts and fixed series
    // are left out even if they carry a count.
    if (!in.isForecast && !t.isFixed && t.installments > 1)
        button(QStringLiteral("advance"), loc("Adelantar Pago a Plazos"), QStringLiteral("forward.end"), QStringLiteral("themeOutline"));

    // A forecast is not a payment that can be recorded.
    if (!in.isForecast && in.isPendingConfirmation) {
        // Translation comes first, because the lookup needs the key with its %@ still in place;
        // the occurrence date replaces it afterwards.
        const QString text = Text::formatted(loc(confirmLabelKey(in.installmentCount, in.onCredit, t.type())), { in.targetOccurrenceDateString });
        // Once the date is due the button is filled, before that it is only outlined. It can be
        // tapped in both cases unless the screen is busy.
        button(QStringLiteral("confirm"), text, in.isConfirmationDueOrPast ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("checkmark.circle"),
            in.isConfirmationDueOrPast ? QStringLiteral("accentFill") : QStringLiteral("accentOutline"), false, !in.busy);
    }

    // Undoing is offered for a fixed movement or a confirmed occurrence, and only while this month
    // counts as paid.
    if (!in.isForecast && (t.isFixed || t.isConfirmedOccurrence) && in.isPaidThisMonth) {
        const bool income = t.type() == TransactionType::income;
        button(QStringLiteral("unpay"), income ? loc("Desmarcar Cobro de Este Mes") : loc("Desmarcar Pago de Este Mes"),
            QStringLiteral("arrow.uturn.backward"), QStringLiteral("steadyAccentOutline"), false, !in.busy);
    }

    // Exactly one branch runs, and their order matters. An ended series is still fixed, so it must
    // be tested before the plain fixed case or it would be offered a stop instead of a resume.
    // Instalments come after both, and a plain movement falls through to the simple delete.
    if (in.isForecast) {
        button(QStringLiteral("editForecast"), loc("Editar Previsión Variable"), QStringLiteral("pencil"), QStringLiteral("accentOutline"));
        button(QStringLiteral("deleteForecast"), loc("Eliminar Previsión Variable"), QStringLiteral("trash"), QStringLiteral("redText"), true);
    } else if (t.isFixed && t.endDate && calendar.startOfDay(*t.endDate) <= calendar.startOfDay(in.now)) {
        // The end is compared by day, and the day of the stored end already counts as ended. With
        // 1 July stored, the series can be stopped through 30 June and resumed from 1 July on.
        button(QStringLiteral("resume"), loc("Reanudar Recurrencia"), QStringLiteral("arrow.clockwise.circle"), QStringLiteral("steadyAccentOutline"),
            false, !in.busy);
        button(QStringLiteral("deleteHistory"), loc("Eliminar Todo el Historial"), QStringLiteral("trash"), QStringLiteral("redText"), true);
    } else if (t.isFixed) {
        button(QStringLiteral("stop"), loc("Detener / Finalizar Recurrente"), QStringLiteral("stop.circle"), QStringLiteral("redText"));
    } else if (t.installments > 1) {
        button(QStringLiteral("installmentOptions"), loc("Opciones de Eliminación de Cuotas"), QStringLiteral("trash"), QStringLiteral("redText"), true);
    } else {
        button(QStringLiteral("delete"), loc("Eliminar Movimiento"), QStringLiteral("trash"), QStringLiteral("redText"), true);
    }
    return items;
}

} // namespace TransactionDetailCards
