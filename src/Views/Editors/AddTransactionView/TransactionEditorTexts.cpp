#include "Views/Editors/AddTransactionView/TransactionEditorTexts.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"

namespace TransactionEditorTexts {

QString formatDateButton(Date date)
{
    const Calendar calendar = Calendar::current();
    const Date today = Date::now();
    if (calendar.isSameDay(date, today))
        return loc("Hoy");
    if (calendar.isSameDay(date, calendar.addingDays(-1, today)))
        return loc("Ayer");
    if (calendar.isSameDay(date, calendar.addingDays(1, today)))
        return loc("Mañana");
    return capitalizingFirstLetterOfMonths(formatDate(date, QStringLiteral("d MMM")));
}

QVariantMap dayParts(Date date)
{
    const DateComponents p = Calendar::current().components(date);
    return { { QStringLiteral("year"), p.year.value_or(2001) }, { QStringLiteral("month"), p.month.value_or(1) },
        { QStringLiteral("day"), p.day.value_or(1) } };
}

Date onDay(Date date, int year, int month, int day)
{
    const Calendar calendar = Calendar::current();
    const DateComponents p = calendar.components(date);
    return calendar.date(year, month, day, p.hour.value_or(0), p.minute.value_or(0), p.second.value_or(0)).value_or(date);
}

QString currencySymbol(const QString& code)
{
    for (const Currency& c : Currency::allCurrencies())
        if (c.code == code)
            return c.symbol;
    return QStringLiteral("$");
}

QString conversionLine(const QString& from, const QString& to, std::optional<double> rate)
{
    if (!rate)
        return loc("Sin tipo de cambio de %1 a %2").arg(from, to);
    std::array<char, 64> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *rate, std::chars_format::fixed, 2);
    const QString figure = QString::fromLatin1(buffer.data(), int(result.ptr - buffer.data()));
    return QStringLiteral("1 %1 ≈ %2 %3").arg(from, figure, to);
}

QString conversionLine(const ExchangeRateService& rates, const QString& from, const QString& to, Date day)
{
    const std::optional<double> rate = rates.tryConvert(1, from, to);
    QString line = conversionLine(from, to, rate);
    if (rate && !rates.holdsRatesOf(from, to, day))
        line += QStringLiteral(" · ") + loc("tasa aproximada");
    return line;
}

QString installmentCountText(int count)
{
    return count == 1 ? loc("1 pago") : loc("%d pagos").replace(QStringLiteral("%d"), QString::number(count));
}

QString lastPaymentText(Date first, int count, const RecurrenceFrequency& frequency, double total)
{
    Date shown = first;
    if (count > 1) {
        const FinanceTransaction plan(FinanceTransaction::Params { .totalAmount = total, .date = first,
            .installments = count, .recurrenceFrequency = frequency });
        if (const auto last = plan.installmentDate(count - 1, Calendar::current()))
            shown = *last;
    }
    return formatDate(shown, QStringLiteral("d MMM yyyy"));
}

QString estimatedPaymentText(double total, int count, const QString& currencyCode)
{
    return Currency::format(count > 0 ? total / double(count) : total, currencyCode);
}

namespace {

struct KeywordGroup {
    QStringList keywords;
    QStringList categoryWords;
};

const QList<KeywordGroup>& expenseGroups()
{
    static const QList<KeywordGroup> groups {
        { { "netflix", "spotify", "apple music", "disney", "hbo", "apple tv", "amazon prime", "prime", "youtube", "streaming",
              "suscripci", "gimnasio", "gym" },
            { "suscripci", "entretenimiento", "streaming" } },
        { { "renta", "hipoteca", "alquiler", "departamento", "casa", "vivienda", "hogar" }, { "vivienda", "hogar", "renta" } },
        { { "luz", "electricidad", "cfe", "agua", "gas", "internet", "wifi", "teléfono", "telefono", "celular", "telcel", "at&t",
              "movistar", "servicio" },
            { "servicio", "vivienda", "suscripci" } },
        { { "pizza", "hamburguesa", "tacos", "comida", "cena", "almuerzo", "desayuno", "restaurante", "despensa", "super",
              "mercado", "alimento" },
            { "despensa", "alimento", "comida", "super" } },
    };
    return groups;
}

// Lower case in canonical composed form, so that both spellings of an accented letter match.
QString folded(const QString& text)
{
    return text.toLower().normalized(QString::NormalizationForm_C);
}

bool containsAny(const QString& text, const QStringList& words)
{
    return std::any_of(words.begin(), words.end(), [&text](const QString& w) { return text.contains(folded(w)); });
}

TransactionCategory* firstNamed(const QList<TransactionCategory*>& categories, const QStringList& words)
{
    for (TransactionCategory* c : categories)
        if (containsAny(folded(c->name), words))
            return c;
    return nullptr;
}

} // namespace

TransactionCategory* suggestCategory(TransactionType type, const QString& title, const QList<TransactionCategory*>& categories)
{
    if (type == TransactionType::transfer)
        return nullptr;
    TransactionCategory* chosen = nullptr;
    if (type == TransactionType::income) {
        chosen = firstNamed(categories, { "sueldo", "nómina", "nomina", "salario", "ingreso" });
    } else {
        const QString description = folded(title);
        for (const KeywordGroup& group : expenseGroups()) {
            if (containsAny(description, group.keywords)) {
                chosen = firstNamed(categories, group.categoryWords);
                break;
            }
        }
    }
    if (!chosen && !categories.isEmpty())
        chosen = categories.first();
    return chosen;
}

} // namespace TransactionEditorTexts
