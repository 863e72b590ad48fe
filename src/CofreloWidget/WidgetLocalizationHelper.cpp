/*
 * Chooses the widgets' language from the settings and derives the texts, the locale and the date
 * formats from it. Each call works the language out again from the settings it is given, so
 * callers need no refresh step. A text goes from the lookup tables to the built-in English table
 * and ends as its own Spanish key, so a missing translation still shows something readable. Dates
 * go through ICU, with the skeleton variant first finding a pattern and then handing it to the
 * pattern variant; an ICU failure gives an empty string.
 */
#include "CofreloWidget/WidgetLocalizationHelper.h"

#include <memory>

#include <QHash>

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Platform/Calendar.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/IcuText.h"
#include "Platform/TextTemplate.h"
#include "Platform/TextLookup.h"

namespace {

// The table is filled on the first call and never changes afterwards, which is what lets
// widgetBuiltInEnglish() hand out pointers into it.
const QHash<QString, QString>& englishTable()
{
    static const QHash<QString, QString> table = [] {
        const char* const pairs[][2] = {
            { "Dinero Disponible", "Available Cash" },
            { "Disponible en cuentas", "Available in accounts" },
            { "Balance Real", "Real Balance" },
            { "Proyección de cierre", "Closing projection" },
            { "Libre de deuda", "Debt Free" },
            { "Dinero Disponible Actual", "Available in accounts" },
            { "Balance Real Actual", "Closing projection" },
            { "Dinero Disponible al cierre", "Available Cash at Closing" },
            { "Balance Real al cierre", "Real Balance at Closing" },
            { "Dinero Disponible Previsto", "Projected Available Cash" },
            { "Balance Real Proyectado", "Projected Real Balance" },
            { "Sin cuentas", "No accounts" },
            { "Corte liquidado", "Statement settled" },
            { "Cuenta 1", "Account 1" },
            { "Cuenta 2", "Account 2" },
            { "Cuenta 3", "Account 3" },
            { "Débito", "Debit" },
            { "Crédito", "Credit" },
            { "Ahorro", "Savings" },
            { "Por pagar", "Due" },
            { "Obligación", "Obligation" },
            { "Cobro", "Receivable" },
            { "Pago TDC", "CC Payment" },
            { "Corte TDC", "CC Cutoff" },
            { "Préstamo", "Loan" },
            { "Pago Préstamo", "Loan Payment" },
            { "Cobro programado", "Scheduled receivable" },
            { "Gasto programado", "Scheduled expense" },
            { "Cuota %d/%d", "Installment %d/%d" },
            { "Corte %@", "Cutoff %@" },
            { "Pago %@", "Payment %@" },
            { "Fecha de corte", "Cutoff date" },
            { "Sin obligaciones", "No obligations" },
            { "Todo al corriente", "All up to date" },
            { "Hoy", "Today" },
            { "Mañana", "Tomorrow" },
            { "En %d d", "In %d d" },
            { "Presupuestos", "Budgets" },
            { "Sin presupuestos activos", "No active budgets" },
            { "Crea presupuestos en la app para verlos aquí.", "Create budgets in the app to view them here." },
            { "Disponible: %@", "Available: %@" },
            { "Gastado: %@", "Spent: %@" },
            { "Límite: %@", "Limit: %@" },
            { "Sin Categoría", "No Category" },
            { "Objetivos", "Goals" },
            { "%d meta", "%d goal" },
            { "%d metas", "%d goals" },
            { "Sin objetivos financieros", "No financial goals" },
            { "Crea tus metas de ahorro en la app para ver su seguimiento aquí.",
                "Create your savings goals in the app to track them here." },
            { "Sin fecha límite", "No deadline" },
            { "Para el %@", "By %@" },
            { "de %@", "of %@" },
            { "¡Completado!", "Completed!" },
            { "Faltan %@", "%@ left" },
            { "Ninguno", "None" },
            { "Ingresos", "Income" },
            { "Egresos", "Expenses" },
            { "Pagos", "Payments" },
            { "Pendientes", "Pending" },
            { "Total", "Total" },
            { "Al corriente", "Up to date" },
            { "Sin compromisos pendientes", "No pending commitments" },
            { "Al corriente (0 pend.)", "Up to date (0 pend.)" },
            { "%d pendiente", "%d pending" },
            { "%d pendientes", "%d pending" },
            { "%d por confirmar", "%d to confirm" },
            { "Por cobrar", "To collect" },
            { "%d cobro programado", "%d scheduled receivable" },
            { "%d cobros programados", "%d scheduled receivables" },
            { "%d egreso previsto", "%d planned expense" },
            { "%d egresos previstos", "%d planned expenses" },
            { "%d pago de tarjeta/crédito", "%d card/loan payment" },
            { "%d pagos de tarjeta/crédito", "%d card/loan payments" },
            { "%d pago", "%d payment" },
            { "%d pagos", "%d payments" },
            { "%d egreso", "%d expense" },
            { "%d egresos", "%d expenses" },
            { "%d cobro", "%d receivable" },
            { "%d cobros", "%d receivables" },
            { "%d por confirmar • %@", "%d to confirm • %@" },
            { "%@: 0", "%@: 0" },
            { "%d %@ pend.", "%d %@ pend." },
        };
        QHash<QString, QString> out;
        // Keys are decoded as UTF-8, as in the `const char*` overload of widgetLoc(), so accented
        // ones such as "Débito" compare equal to what callers look up.
        for (const auto& pair : pairs)
            out.insert(QString::fromUtf8(pair[0]), QString::fromUtf8(pair[1]));
        return out;
    }();
    return table;
}

} // namespace

QString widgetEffectiveLanguageCode(const AppSettings& settings)
{
    using Key = AppSettings::Key;
    // The app's own key counts only when the shared one holds nothing. A shared "fr" is therefore
    // not replaced by an app value of "en": it fails the test below and the system's languages
    // decide. With neither stored, "system" takes the same route.
    const QString choice = settings.storedText(Key::sharedSelectedLanguage)
                               .value_or(settings.storedText(Key::appSelectedLanguage).value_or(QStringLiteral("system")));
    if (choice == QLatin1String("es") || choice == QLatin1String("en"))
        return choice;
    return TextLookup::resolvedSystemLanguageCode();
}

// Returns null for an unknown key. The pointer refers to the static table, so the caller must not
// delete it.
const QString* widgetBuiltInEnglish(const QString& key)
{
    const auto& table = englishTable();
    const auto it = table.constFind(key);
    return it == table.constEnd() ? nullptr : &it.value();
}

QString widgetLoc(const AppSettings& settings, const QString& key)
{
    const QString code = widgetEffectiveLanguageCode(settings);
    const QString fromTables = TextLookup::tableText(code, key);
    // A result equal to the key counts as a miss. A text that is the same in both languages, such
    // as "Total", also lands here, and the steps below still return it unchanged.
    if (fromTables != key)
        return fromTables;
    // The key is itself the Spanish text, so no built-in table is needed for that language.
    if (code != QLatin1String("en"))
        return key;
    if (const QString* english = widgetBuiltInEnglish(key))
        return *english;
    return key;
}

QString widgetLoc(const AppSettings& settings, const char* key)
{
    return widgetLoc(settings, QString::fromUtf8(key));
}

QString widgetLocaleIdentifier(const AppSettings& settings)
{
    return widgetEffectiveLanguageCode(settings) == QLatin1String("en") ? QStringLiteral("en_US") : QStringLiteral("es_MX");
}

icu::Locale widgetLocale(const AppSettings& settings)
{
    return icu::Locale(widgetLocaleIdentifier(settings).toLatin1().constData());
}

QString widgetLoc(const AppSettings& settings, const char* key, const QString& value)
{
    // The template is looked up before the value goes in, since the tables hold "Faltan %@" and
    // not the finished sentence. With the built-in English text, the value "$50" gives "$50 left".
    return Text::formatted(widgetLoc(settings, key), { value });
}

QString widgetFormatDate(const AppSettings& settings, Date date, const char* pattern)
{
    const icu::Locale locale = widgetLocale(settings);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> formatter;
    // US_INV makes ICU read the pattern as invariant characters, whatever the platform's default
    // codepage; -1 means it ends at its null byte.
    if (pattern)
        formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(pattern, -1, US_INV), locale, status);
    else
        formatter.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, locale));
    // createDateInstance() takes no status and reports failure by returning null, so both the
    // status and the pointer are tested before the formatter is used.
    if (U_FAILURE(status) || !formatter)
        return {};
    const QString zone = Clock::timeZoneId();
    // Ownership passes along here: the calendar adopts the released time zone and the formatter
    // adopts the calendar, so neither may be deleted in this function. Setting the calendar
    // explicitly also keeps the output Gregorian and in the zone Clock names, whatever the
    // formatter was created with.
    formatter->adoptCalendar(new icu::GregorianCalendar(
        Calendar::systemTimeZone(zone).release(), locale,
        status));
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString out;
    // UDate counts milliseconds since 1970 while Date gives seconds, so 1.5 becomes 1500.
    formatter->format(UDate(date.timeIntervalSince1970() * 1000.0), out);
    return IcuText::fromIcu(out);
}

QString widgetFormatDateFromSkeleton(const AppSettings& settings, Date date, const char* skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(widgetLocale(settings), status));
    if (U_FAILURE(status) || !generator)
        return {};
    // The skeleton only names the wanted fields. The generator returns the locale's pattern for
    // them, so the order of the letters in `skeleton` does not set the order in the result.
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton, -1, US_INV), status);
    if (U_FAILURE(status))
        return {};
    std::string bytes;
    pattern.toUTF8String(bytes);
    // Going through widgetFormatDate() gives the result the same calendar and time zone as the
    // other dates; `bytes` has to live until that call returns.
    return widgetFormatDate(settings, date, bytes.c_str());
}

QString widgetCapitalizedWords(const QString& text)
{
    // Lowering everything first leaves the loop with only capitals to set, so "PAGO tdc" becomes
    // "Pago Tdc"; acronyms lose their capitals too.
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isLetter() && wordStart)
            c = c.toUpper();
        // Only white space starts a new word. In "pago/corte" the slash does not, giving
        // "Pago/corte", and a word that opens with a bracket or digit keeps its first letter
        // small.
        wordStart = c.isSpace();
    }
    return out;
}
