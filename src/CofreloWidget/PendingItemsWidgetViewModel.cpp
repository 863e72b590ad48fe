/*
 * Turns one PendingWidgetEntry into the texts, symbol name and line maps that QML binds to.
 * setEntry replaces the entry and emits contentChanged, on which the bound properties are read
 * again. The texts and lines come from static functions that take settings and entry as arguments,
 * so they also work without an instance. A non-empty unavailableText is tested before the count,
 * so that an unread store is not shown as nothing pending.
 */
#include "CofreloWidget/PendingItemsWidgetViewModel.h"

#include <QVariantMap>

#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "Language/Currency.h"
#include "Platform/TextTemplate.h"

namespace {

// `singular` for exactly one, else `plural`, filled with the count in plain digits.
QString counted(const AppSettings& settings, qint64 count, const char* singular, const char* plural)
{
    // The template is looked up before it is filled, so the lookup key stays a fixed text such as
    // "%d pago" whatever the count. Zero takes the plural.
    return Text::formatted(widgetLoc(settings, count == 1 ? singular : plural), { QString::number(count) });
}

QVariantMap amountLine(const AppSettings& settings, const char* label, double amount, const QString& currencyCode)
{
    // The colon is added after the lookup, so the label keys are written without it. The amount is
    // already formatted text here, not a number.
    return { { QStringLiteral("kind"), QStringLiteral("amount") }, { QStringLiteral("label"), widgetLoc(settings, label) + QLatin1Char(':') },
        { QStringLiteral("amount"), Currency::format(amount, currencyCode) } };
}

QVariantMap textLine(const char* kind, const QString& text)
{
    return { { QStringLiteral("kind"), QString::fromLatin1(kind) }, { QStringLiteral("text"), text } };
}

// Only an amount above zero is there; zero, below zero and not-a-number are not.
bool present(double amount)
{
    return amount > 0;
}

} // namespace

PendingItemsWidgetViewModel::PendingItemsWidgetViewModel(const AppSettings& settings, QObject* parent)
    : WidgetViewModel(settings, parent)
    , m_entry(PendingWidgetEntry::placeholder())
{
    // Set before the connection below, so this first family is not forwarded as a content change.
    setFamily(QStringLiteral("accessoryCircular"));
    // The symbol depends on the layout but notifies through contentChanged; without this link a
    // change to rectangular would keep the plain checkmark.
    connect(this, &WidgetViewModel::familyChanged, this, &PendingItemsWidgetViewModel::contentChanged);
}

void PendingItemsWidgetViewModel::setEntry(const PendingWidgetEntry& entry)
{
    m_entry = entry;
    emit contentChanged();
}

QString PendingItemsWidgetViewModel::layoutFor(const QString& family)
{
    if (family == QLatin1String("accessoryRectangular"))
        return QStringLiteral("rectangular");
    if (family == QLatin1String("accessoryInline"))
        return QStringLiteral("inline");
    return QStringLiteral("circular");
}

QString PendingItemsWidgetViewModel::symbol() const
{
    // Tested first, since an unavailable entry whose count is 0 would otherwise get a checkmark.
    if (!m_entry.unavailableText.isEmpty())
        return QStringLiteral("exclamationmark.triangle.fill");
    if (m_entry.currentCount() != 0)
        return m_entry.iconName();
    return layout() == QLatin1String("rectangular") ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("checkmark");
}

QString PendingItemsWidgetViewModel::countText() const
{
    // A dash replaces the number when the store was not read, because "0" would read as nothing
    // waiting.
    return m_entry.unavailableText.isEmpty() ? QString::number(m_entry.currentCount()) : QStringLiteral("–");
}

QString PendingItemsWidgetViewModel::inlineTextFor(const AppSettings& settings, const PendingWidgetEntry& entry)
{
    if (!entry.unavailableText.isEmpty())
        return entry.unavailableText;
    const qint64 count = entry.currentCount();
    if (count == 0)
        return widgetLoc(settings, "Al corriente");
    const QString number = QString::number(count);
    // Amounts to pay win over amounts to receive: with 2,000 in expenses, 2,500 in payments and
    // 1,500 in incomes the sentence carries 4,500 and leaves out the 1,500.
    if (present(entry.payableAmount()))
        return Text::formatted(widgetLoc(settings, "%d por confirmar • %@"), { number, Currency::format(entry.payableAmount(), entry.currencyCode) });
    if (present(entry.receivableAmount()))
        return Text::formatted(widgetLoc(settings, "%d por confirmar • %@"), { number, Currency::format(entry.receivableAmount(), entry.currencyCode) });
    // Reached when something is counted but neither sum is above zero.
    return Text::formatted(widgetLoc(settings, "%d por confirmar"), { number });
}

QString PendingItemsWidgetViewModel::headerTextFor(const AppSettings& settings, const PendingWidgetEntry& entry)
{
    if (!entry.unavailableText.isEmpty() || entry.currentCount() == 0)
        return entry.title(settings);
    return Text::formatted(widgetLoc(settings, "%d por confirmar"), { QString::number(entry.currentCount()) });
}

QString PendingItemsWidgetViewModel::breakdownText(const AppSettings& settings, const PendingWidgetEntry& entry)
{
    // Kinds with a count of zero are skipped before joining, so no stray bullet appears. The
    // display type plays no part here.
    QStringList parts;
    if (entry.pendingPaymentsCount > 0)
        parts.append(counted(settings, entry.pendingPaymentsCount, "%d pago", "%d pagos"));
    if (entry.pendingExpensesCount > 0)
        parts.append(counted(settings, entry.pendingExpensesCount, "%d egreso", "%d egresos"));
    if (entry.pendingIncomesCount > 0)
        parts.append(counted(settings, entry.pendingIncomesCount, "%d cobro", "%d cobros"));
    return parts.join(QStringLiteral(" • "));
}

QVariantList PendingItemsWidgetViewModel::linesFor(const AppSettings& settings, const PendingWidgetEntry& entry)
{
    if (!entry.unavailableText.isEmpty())
        return { textLine("status", entry.unavailableText) };
    const QString& code = entry.currencyCode;
    if (entry.currentCount() == 0)
        return { textLine("status", widgetLoc(settings, "Al corriente")), textLine("detail", widgetLoc(settings, "Sin compromisos pendientes")) };
    // The three single kinds return an amount and a count line from here, even for an amount of
    // zero; only allPending goes on to the code below.
    switch (entry.displayType) {
    case PendingWidgetDisplayType::pendingIncomes:
        return { amountLine(settings, "Por cobrar", entry.receivableAmount(), code),
            textLine("line", counted(settings, entry.pendingIncomesCount, "%d cobro programado", "%d cobros programados")) };
    case PendingWidgetDisplayType::pendingExpenses:
        // Takes expensesAmount alone, since payableAmount() would add the card and loan payments
        // to it.
        return { amountLine(settings, "Por pagar", entry.expensesAmount, code),
            textLine("line", counted(settings, entry.pendingExpensesCount, "%d egreso previsto", "%d egresos previstos")) };
    case PendingWidgetDisplayType::pendingPayments:
        return { amountLine(settings, "Por pagar", entry.paymentsAmount, code),
            textLine("line", counted(settings, entry.pendingPaymentsCount, "%d pago de tarjeta/crédito", "%d pagos de tarjeta/crédito")) };
    case PendingWidgetDisplayType::allPending:
        break;
    }
    QVariantList out;
    const bool payable = present(entry.payableAmount());
    const bool receivable = present(entry.receivableAmount());
    if (payable)
        out.append(amountLine(settings, "Por pagar", entry.payableAmount(), code));
    if (receivable)
        out.append(amountLine(settings, "Por cobrar", entry.receivableAmount(), code));
    // Keeps the result to two lines: with 4,500 to pay and 1,500 to receive both amounts are shown
    // and the breakdown is dropped. With one amount the breakdown follows it, and with none it
    // stands alone.
    if (payable && receivable)
        return out;
    const QString breakdown = breakdownText(settings, entry);
    if (!breakdown.isEmpty())
        out.append(textLine("line", breakdown));
    return out;
}

#include "moc_PendingItemsWidgetViewModel.cpp"
