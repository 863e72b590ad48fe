/*
 * Builds a Spanish contingency plan as Markdown text from the figures in the context, with no
 * model involved. One pass over the transactions gathers the pause list, its monthly saving in the
 * base currency and whether a commitment was seen. Those results, with whether a card is held,
 * then select among the fixed text blocks, which are joined in section order. The blocks are
 * fragments that carry their own line breaks, and some end in the middle of a section, so changing
 * one means checking its neighbours in the final join.
 */
#include "Assistant/EmergencyAdviceFallback.h"

#include <algorithm>

#include "Assistant/OnDevice/AssistantToolSupport.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Assistant/RiskAnalysis.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Models/RecurrenceFrequency.h"
#include "Platform/Text.h"

namespace {

// Falls back to a dollar sign and the plain number when the formatter returns an empty text, so a
// figure in the plan is not left blank. The fallback ignores the currency code.
QString planMoney(double amount, const QString& currencyCode)
{
    const QString text = Currency::format(amount, currencyCode, true);
    return text.isEmpty() ? QStringLiteral("$") + Text::shortestDouble(amount) : text;
}

// Section 2 for a person with a credit card and for one without.
const char16_t* const cardSection = u"\n\n### 2. 🛑 FRENAR INTERESES Y BOLA DE NIEVE\n"
    u"• **Pagar para no generar intereses en la tarjeta con mayor CAT:** Si la liquidez lo permite sin dejarte en $0, abona lo máximo posible a la tarjeta más costosa.\n"
    u"• **Evita pagar solo el mínimo:** Si estás en situación extrema, congela todo uso de tarjetas y paga el monto que evite penalizaciones.\n"
    u"• **Guarda efectivo indispensable:** Mantén al menos 1 mes de gastos indispensables (renta y despensa) intocables en tu cuenta de débito.";
// Takes the place of cardSection, so it opens with the same blank line and the same section
// number. The advice on keeping a month of cash is repeated in both texts; a change to it belongs
// in both.
const char16_t* const noCardSection = u"\n\n### 2. 🛑 NO ABRIR NUEVAS DEUDAS\n"
    u"• **No financies el faltante:** Cubre los gastos del mes con tu dinero disponible en lugar de contratar crédito nuevo.\n"
    u"• **Guarda efectivo indispensable:** Mantén al menos 1 mes de gastos indispensables (renta y despensa) intocables en tu cuenta de débito.";
// Section 3: consolidating is a card holder's question; informal loans are everyone's.
const char16_t* const consolidation = u"\n\n### 3. 🏦 PRÉSTAMOS Y CONSOLIDACIÓN: ¿CONVIENE?\n"
    u"• **Préstamo personal de consolidación:** Solo conviene si la tasa anual (CAT) es significativamente menor que la de tus tarjetas y cancelas el uso de las tarjetas de crédito. De lo contrario, duplicarás la deuda en 6 meses.\n";
// Only a heading: the bullet under it is the informal loans line that opens planClosing. Put
// another text between the two and this section stands empty.
const char16_t* const loansOnly = u"\n\n### 3. 🏦 PRÉSTAMOS: ¿CONVIENEN?\n";
// Sections 3's last line, 4, then section 5 up to its first step.
const char16_t* const planClosing
    = u"• **Préstamos informales:** No recurras bajo ninguna circunstancia a apps de préstamos rápidos no reguladas ni créditos inmediatos; sus tasas destruyen la estabilidad financiera."
      u"\n\n### 4. ⚡ INGRESOS DE EMERGENCIA (Próximos 15 a 30 días)\n"
      u"• **Venta de artículos en desuso:** Ropa, electrónica o herramientas que no utilices generan liquidez inmediata sin intereses.\n"
      u"• **Cobro de saldos o compromisos pendientes:** Solicita abonos anticipados de préstamos o trabajos entregados.\n"
      u"• **Monetización rápida de habilidades:** Servicios freelance o proyectos independientes de corto plazo."
      u"\n\n### 5. 📅 HOJA DE RUTA PRIORIZADA (30, 60 y 90 DÍAS)\n";
// Section 5's first step, with something to pause and with only commitments, with a card and
// without, then its others.
const char16_t* const firstStepPausing
    = u"• **Días 1 a 30:** Pausa inmediata de suscripciones prescindibles, congelar cargos a tarjetas de crédito y cubrir únicamente compromisos vitales (renta, despensa).\n";
// Chosen when each active recurring charge is a commitment. It leaves out the pausing of
// subscriptions, since section 1 has just said that there is nothing to pause.
const char16_t* const firstStepCommitments
    = u"• **Días 1 a 30:** Congelar cargos a tarjetas de crédito y cubrir únicamente compromisos vitales (renta, despensa).\n";
const char16_t* const firstStepPausingNoCard
    = u"• **Días 1 a 30:** Pausa inmediata de suscripciones prescindibles y cubrir únicamente compromisos vitales (renta, despensa).\n";
const char16_t* const firstStepCommitmentsNoCard = u"• **Días 1 a 30:** Cubrir únicamente compromisos vitales (renta, despensa).\n";
// The steps for days 31 to 60 differ only by card: surplus cash goes to card debt here, and to
// next month's commitments in the other text.
const char16_t* const secondStepCard = u"• **Días 31 a 60:** Enfocar cualquier excedente de efectivo en amortizar deuda de tarjetas (Método Avalancha).\n";
const char16_t* const secondStepNoCard = u"• **Días 31 a 60:** Apartar cualquier excedente de efectivo para los compromisos del mes siguiente.\n";
const char16_t* const lastStep
    = u"• **Días 61 a 90:** Construir un colchón de emergencia de al menos 1 a 2 meses de gastos antes de reactivar compras prescindibles.";

// Whether the person holds a credit card: the card advice is given only then.
bool holdsCard(const AIContextData& context)
{
    // Hidden accounts do not count, so a person whose only card is hidden gets the plan without
    // card advice. The type is compared as exact text, accent and capitals included.
    return std::any_of(context.accounts.cbegin(), context.accounts.cend(),
        [](const AIAccountDTO& a) { return !a.isHidden && a.type == QStringLiteral("Tarjeta de Crédito"); });
}

} // namespace

// The caller gets a complete text in each case, also with no transactions: section 1 then holds a
// general hint about subscriptions, and no saving is stated.
QString buildEmergencyAdviceFallback(const AIContextData& context, const ExchangeRateService& rates)
{
    const QString base = context.baseCurrencyCode;
    QString lines;
    // Sum of the monthly equivalents in the base currency, whatever currency and frequency each
    // charge has.
    double recoverable = 0;
    // Housing, loans and card payments are commitments; only the other charges can be paused.
    bool commitments = false;
    for (const AITransactionDTO& t : context.transactions) {
        // One-off movements and recurring entries that are not expenses are passed over, so a
        // recurring income neither appears in the list nor counts as a commitment.
        if (!t.isActiveRecurring || t.type != QLatin1String("Gasto"))
            continue;
        // A commitment is noted but adds no line and no saving: the plan must not tell the person
        // to pause the rent, nor count it as money recovered.
        if (FinancialRiskAnalysisEngine::isCommitment(t)) {
            commitments = true;
            continue;
        }
        // A transaction without a currency code is taken to be in the base currency, both for its
        // label and for the sum below.
        const QString code = t.currencyCode.isEmpty() ? base : t.currencyCode;
        // The line shows the amount as charged, in its own currency and for its own period; only
        // the sum further down is monthly and converted.
        lines += QStringLiteral("• **") + AssistantText::stored(t.title) + QStringLiteral("** (") + planMoney(t.amount, code)
            + QStringLiteral("): Pausar temporalmente.\n");
        // A missing or unrecognised frequency counts as monthly: a charge of 200 without one adds
        // 200 to the saving. With a frequency, the amount is first scaled by its multiplier.
        const auto frequency = t.recurrenceFrequency ? RecurrenceFrequency::fromRawValue(*t.recurrenceFrequency) : std::nullopt;
        const double monthly = t.amount * (frequency ? frequency->monthlyMultiplier() : 1.0);
        // Charges already in the base currency skip the conversion, so their sum does not depend
        // on the exchange rates.
        recoverable += code == base ? monthly : rates.convert(monthly, code, base);
    }
    // True only if at least one commitment was seen and nothing can be paused. With no recurring
    // charges at all it stays false, which leads to the general hint in section 1 and to the first
    // step that mentions pausing.
    const bool onlyCommitments = commitments && lines.isEmpty();
    // The committed burn is preferred; the historical average stands in when the committed figure
    // is zero or negative.
    const QString rate = planMoney(context.committedMonthlyBurn > 0 ? context.committedMonthlyBurn
                                                                    : context.averageMonthlyHistoricalBurn,
        base);
    // Read once and used for the debt line, the wording on commitments and sections 2, 3 and 5, so
    // that the whole plan agrees on whether there is a card.
    const bool card = holdsCard(context);
    // The debt line appears only for a card holder; for others an empty string keeps the list
    // unbroken. The heading of section 1 ends in a line break, so the bullets added next start on
    // their own line.
    QString out = QStringLiteral("⚠ **PLAN DE ACCIÓN Y CONTINGENCIA FINANCIERA**\n\n**Diagnóstico Actual:**\n• **Liquidez Real:** ")
        + planMoney(context.liquidity, base)
        + (card ? QStringLiteral("\n• **Deuda en Tarjetas de Crédito:** ") + planMoney(context.totalCreditDebt, base) : QString())
        + QStringLiteral("\n• **Tasa de Consumo Mensual:** ") + rate
        + QStringLiteral("/mes\n\n---\n\n### 1. ✂ RECORTES URGENTES (Recuperación inmediata de liquidez)\n");
    if (onlyCommitments)
        out += QStringLiteral("• Tus cargos recurrentes activos son compromisos (") + (card ? QStringLiteral("vivienda, préstamos o tarjetas")
                                                                                            : QStringLiteral("vivienda o préstamos"))
            + QStringLiteral("), no servicios que puedas pausar: pon un tope estricto a tus gastos sueltos este mes.");
    else if (lines.isEmpty())
        out += QStringLiteral("• Revisa tus suscripciones activas de entretenimiento y plataformas para pausarlas este mes.");
    else
        out += lines;
    // The pause lines already end in a line break, so this one leaves a blank line after them; the
    // two single-sentence variants have none of their own and get it here.
    out += QLatin1Char('\n');
    // A saving that shows as $0.00 is left unsaid.
    if (recoverable > 0 && !OrvikFinancialEngine::roundsToNoCents(recoverable))
        out += QStringLiteral("\n*Ahorro mensual recuperado estimado:* **") + planMoney(recoverable, base) + QStringLiteral("/mes**.");
    // Two yes or no answers give four texts. A card holder with rent as the only recurring charge
    // gets firstStepCommitments; the same person with a streaming service as well gets
    // firstStepPausing.
    const char16_t* firstStep = card ? (onlyCommitments ? firstStepCommitments : firstStepPausing)
                                     : (onlyCommitments ? firstStepCommitmentsNoCard : firstStepPausingNoCard);
    // The order is fixed by the fragments: planClosing opens with the last bullet of section 3 and
    // ends with the heading of section 5, so the loan text must come right before it and the three
    // steps right after.
    return out + QString::fromUtf16(card ? cardSection : noCardSection) + QString::fromUtf16(card ? consolidation : loansOnly)
        + QString::fromUtf16(planClosing) + QString::fromUtf16(firstStep) + QString::fromUtf16(card ? secondStepCard : secondStepNoCard)
        + QString::fromUtf16(lastStep);
}
