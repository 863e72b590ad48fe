/*
 * Turns one card's payment breakdown into the texts and row maps a QML sheet binds to, and sends
 * taps back as signals. setBreakdown copies what the sheet needs and swaps record pointers for
 * ids, so it has to run before the getters have anything to show. The getters format on each read,
 * which is why a change of data, masking, language or theme only has to emit contentChanged. Taps
 * go the other way: a row index becomes an id, the id is looked up in the context, and the result
 * decides whether a signal follows.
 */
#include "Views/Home/Breakdowns/TDCPaymentBreakdownViewModel.h"

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Styling/ServicesLookup.h"

TDCPaymentBreakdownViewModel::TDCPaymentBreakdownViewModel(QObject* parent) : QObject(parent)
{
    ServicesLookup::followMasking(*this, [this] { emit contentChanged(); });
    ServicesLookup::followLanguage(*this, [this] { emit contentChanged(); });
}

// Delegates first, so the masking and language subscriptions exist before setBreakdown emits.
TDCPaymentBreakdownViewModel::TDCPaymentBreakdownViewModel(ModelContext& context, const TDCPaymentBreakdown& breakdown,
    QObject* parent)
    : TDCPaymentBreakdownViewModel(parent)
{
    setBreakdown(context, breakdown);
}

// Can be called again to show another breakdown: the fields, both id lists and the selection are
// all replaced before either signal goes out, so a slot never reads a mix of old and new.
void TDCPaymentBreakdownViewModel::setBreakdown(ModelContext& context, const TDCPaymentBreakdown& breakdown)
{
    m_context = &context;
    m_breakdown = breakdown;
    const FinanceAccount* card = breakdown.account;
    // Without a card the id stays empty, and pay() then closes the sheet without requesting a
    // payment.
    m_accountId = card ? std::optional<QUuid>(card->id) : std::nullopt;
    m_accountName = card ? card->name.get() : QString();
    // An icon made only of whitespace counts as missing and gets the generic card symbol.
    m_accountIcon = card && !Text::trimmed(card->icon).isEmpty() ? card->icon.get() : QStringLiteral("creditcard.fill");
    m_accountColorHex = card ? card->colorHex.get() : QString();
    m_currencyCode = card ? card->currencyCode.get() : QString();
    // Keep ids only: the records may go while the sheet is open.
    const auto ids = [](QList<TDCPaymentBreakdownItem>& items) {
        QList<std::optional<QUuid>> out;
        for (TDCPaymentBreakdownItem& item : items) {
            // A line without a movement still adds an empty entry, so position i in the id list
            // matches row i. Three charges whose second has no movement give id, empty, id.
            out.append(item.originalTransaction ? std::optional<QUuid>(item.originalTransaction->id) : std::nullopt);
            item.originalTransaction = nullptr;
        }
        return out;
    };
    // Works on the member copy, because the lambda also clears the pointers in the items it is
    // given.
    m_chargeMovementIds = ids(m_breakdown.currentPeriodCharges);
    m_paymentMovementIds = ids(m_breakdown.currentPeriodPayments);
    m_breakdown.account = nullptr;
    // The open detail belonged to the previous breakdown.
    m_selectedMovementId.reset();
    emit contentChanged();
    emit itemDetailChanged();
}

void TDCPaymentBreakdownViewModel::followSettings(AppSettings& settings)
{
    // The theme colour shares contentChanged with the other properties, so a theme change makes
    // QML read them all again.
    connect(&settings, &AppSettings::appThemeColorChanged, this, &TDCPaymentBreakdownViewModel::contentChanged);
}

QString TDCPaymentBreakdownViewModel::title() const
{
    return loc("Desglose de Pago");
}

QString TDCPaymentBreakdownViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

QString TDCPaymentBreakdownViewModel::formatCurrency(double amount) const
{
    return Currency::format(amount, m_currencyCode);
}

QString TDCPaymentBreakdownViewModel::periodText() const
{
    return formattedCapitalizedMonth(m_breakdown.cycleStartDate) + QStringLiteral(" – ") + formattedCapitalizedMonth(m_breakdown.cutoffDate);
}

QString TDCPaymentBreakdownViewModel::paymentDueDateText() const
{
    return formattedCapitalizedMonth(m_breakdown.paymentDueDate);
}

QString TDCPaymentBreakdownViewModel::simulationNote() const
{
    // Tests presence, not size: a simulated payment of 0 still produces the note.
    if (!m_breakdown.customSimulatedPayment)
        return {};
    return loc("Monto ajustado por simulación: %@").replace(QStringLiteral("%@"), formatCurrency(*m_breakdown.customSimulatedPayment));
}

QVariantList TDCPaymentBreakdownViewModel::metrics() const
{
    const auto pill = [](const QString& name, const QString& title, const QString& value, const QString& color, const QString& icon) {
        return QVariantMap { { QStringLiteral("name"), name }, { QStringLiteral("title"), title },
            { QStringLiteral("value"), value }, { QStringLiteral("color"), color }, { QStringLiteral("icon"), icon } };
    };
    QVariantList out { pill(QStringLiteral("charges"), loc("Cargos del corte"), formatCurrency(m_breakdown.totalCurrentCharges),
        QStringLiteral("#FF3B30"), QStringLiteral("cart.fill")) };
    // The threshold hides rounding residue: 0.0004 adds no pill, 0.01 does. A negative balance
    // adds none either. showsPastDebt uses the same limit, so pill and section appear together.
    if (m_breakdown.pastUnpaidBalance > 0.001)
        out.append(pill(QStringLiteral("pastBalance"), loc("Saldo anterior"), formatCurrency(m_breakdown.pastUnpaidBalance),
            QStringLiteral("#FF9500"), QStringLiteral("clock.arrow.circlepath")));
    if (m_breakdown.totalPayments > 0.001)
        out.append(pill(QStringLiteral("payments"), loc("Pagos y abonos"), QStringLiteral("-") + formatCurrency(m_breakdown.totalPayments),
            QStringLiteral("#34C759"), QStringLiteral("arrow.down.circle.fill")));
    return out;
}

QString TDCPaymentBreakdownViewModel::chargesCountText() const
{
    const qsizetype count = m_breakdown.currentPeriodCharges.size();
    return Text::counted(loc("{count, plural, one {# mov.} other {# mov.}}"), count);
}

QVariantList TDCPaymentBreakdownViewModel::rows(const QList<TDCPaymentBreakdownItem>& items) const
{
    // Picks the id list by the address of the argument, so callers must pass the member list
    // itself. A copy of the payments would be paired with the charge ids.
    const bool payments = &items == &m_breakdown.currentPeriodPayments;
    const auto& ids = payments ? m_paymentMovementIds : m_chargeMovementIds;
    QVariantList out;
    for (int i = 0; i < items.size(); ++i) {
        const TDCPaymentBreakdownItem& item = items.at(i);
        const QString amount = formatCurrency(item.amount);
        // hasMovement reflects the ids taken in setBreakdown; a movement deleted since then still
        // reads true, and openLine then does nothing.
        out.append(QVariantMap {
            { QStringLiteral("id"), item.id },
            { QStringLiteral("title"), item.title },
            { QStringLiteral("dateText"), formattedCapitalizedMonth(item.date) },
            { QStringLiteral("subtitle"), item.subtitle.value_or(QString()) },
            { QStringLiteral("hasSubtitle"), item.subtitle.has_value() },
            { QStringLiteral("subtitleIsInstalment"), item.subtitle && item.subtitle->contains(QStringLiteral("MSI")) },
            { QStringLiteral("amountText"), item.isIncomeOrPayment ? QStringLiteral("-") + amount : amount },
            { QStringLiteral("isIncomeOrPayment"), item.isIncomeOrPayment },
            { QStringLiteral("categoryIcon"), item.categoryIcon },
            { QStringLiteral("categoryColorHex"), item.categoryColorHex },
            { QStringLiteral("hasMovement"), ids.value(i).has_value() },
            { QStringLiteral("isLast"), i == items.size() - 1 },
        });
    }
    return out;
}

QString TDCPaymentBreakdownViewModel::payLabel() const
{
    return loc("Pagar Tarjeta") + QStringLiteral(" • ") + formatCurrency(m_breakdown.finalPaymentDue);
}

FinanceTransaction* TDCPaymentBreakdownViewModel::movementForLine(bool payments, int row) const
{
    // value() gives an empty id for a row outside the list, negative ones included, so a stale
    // index from QML ends in null.
    const auto id = (payments ? m_paymentMovementIds : m_chargeMovementIds).value(row);
    return id && m_context ? m_context->fetchById<FinanceTransaction>(*id) : nullptr;
}

void TDCPaymentBreakdownViewModel::openLine(bool payments, int row)
{
    const FinanceTransaction* movement = movementForLine(payments, row);
    if (!movement)
        return;
    m_selectedMovementId = movement->id;
    emit itemDetailChanged();
}

void TDCPaymentBreakdownViewModel::closeItemDetail()
{
    // With no detail open there is nothing to change, so no signal is sent.
    if (!m_selectedMovementId)
        return;
    m_selectedMovementId.reset();
    emit itemDetailChanged();
}

void TDCPaymentBreakdownViewModel::pay()
{
    emit closeRequested();
    if (!m_accountId || !m_context)
        return;
    // The fetch only checks that the card still exists; the opener receives the id and the amount,
    // not the record.
    if (m_context->fetchById<FinanceAccount>(*m_accountId))
        emit payRequested(*m_accountId, m_breakdown.finalPaymentDue);
}

#include "moc_TDCPaymentBreakdownViewModel.cpp"
