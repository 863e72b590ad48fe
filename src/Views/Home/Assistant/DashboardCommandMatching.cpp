#include "Views/Home/Assistant/DashboardCommandMatching.h"

#include <charconv>

#include <QHash>
#include <QRegularExpression>

#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Engine/InputBounds.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"

namespace DashboardCommandMatching {

namespace {

using Words = std::initializer_list<const char*>;

bool has(const QString& haystack, const QString& needle)
{
    return !needle.isEmpty() && haystack.contains(needle);
}

bool hasAny(const QString& haystack, Words needles)
{
    for (const char* n : needles)
        if (has(haystack, QString::fromUtf8(n)))
            return true;
    return false;
}

QString lowered(const QString& text)
{
    return text.toLower();
}

QString removingAll(QString text, Words phrases)
{
    for (const char* p : phrases)
        text.remove(QString::fromUtf8(p));
    return text;
}

// --- The classifier's word lists.
const Words questionStarters = { "qué ", "que ", "cómo ", "como ", "cuánto ", "cuanto ", "cuántos ", "cuantos ", "cuánta ",
    "cuanta ", "cuál ", "cual ", "cuáles ", "cuales ", "por qué ", "porque ", "dónde ", "donde ", "quién ", "quien ",
    "para qué ", "para que " };
const Words conversationWords = { "explica", "explícame", "explicame", "analiza", "analízame", "analizame", "háblame",
    "hablame", "dime", "muéstrame", "muestrame", "cuéntame", "cuentame", "recomienda", "recomiéndame", "recomiendame",
    "opinas", "qué opinas", "que opinas", "consejo", "consejos", "ayuda", "ayúdame", "ayudame", "resumen", "diagnóstico",
    "diagnostico", "qué estoy viendo", "que estoy viendo", "qué veo", "que veo", "qué significa", "que significa", "hola",
    "buenos días", "buenos dias", "buenas tardes", "buenas noches", "saludos", "gracias" };
const Words recordWords = { "gasto", "gasté", "gaste", "ingreso", "ingresé", "ingrese", "pago", "pagué", "pague", "compré",
    "compre", "compra", "transferir", "transferencia", "meta", "presupuesto", "tarjeta", "cuenta" };

// --- Account and category names.
const Words queryGenericWords = { "tdc", "tarjeta de crédito", "tarjeta de credito", "tarjeta de débito", "tarjeta de debito",
    "tarjeta", "cuenta", "mi" };
const Words accountGenericWords = { "tdc", "tarjeta de crédito", "tarjeta de credito", "tarjeta", "cuenta", "mi" };

struct CategoryBucket {
    Words keywords;
    Words categoryWords;
};
const CategoryBucket categoryBuckets[] = {
    { { "pizza", "hamburguesa", "tacos", "comida", "cena", "almuerzo", "desayuno", "restaurante", "despensa", "super", "mercado",
          "alimento", "uber eats", "rappi", "didi food", "starbucks", "cafe", "café", "panaderia", "panadería" },
        { "despensa", "alimento", "comida", "restaurante", "super" } },
    { { "uber", "didi", "gasolina", "combustible", "taxi", "metro", "pasaje", "estacionamiento", "casetas", "vuelo", "avion", "avión" },
        { "transporte", "gasolina", "viaje", "auto" } },
    { { "cine", "pelicula", "película", "salida", "concierto", "fiesta", "bar", "cerveza", "juego", "ocio", "diversion", "diversión" },
        { "entretenimiento", "ocio", "diversion", "diversión" } },
    { { "netflix", "spotify", "apple", "icloud", "google", "prime", "youtube", "disney", "hbo", "gym", "gimnasio", "suscripcion",
          "suscripción", "membresia", "membresía" },
        { "suscrip", "servicio", "membres" } },
    { { "farmacia", "medicina", "doctor", "consulta", "hospital", "dentista", "analisis", "análisis" }, { "salud", "farmacia", "médic" } },
};

// --- A proposal's type texts.
struct AccountTypeRule {
    Words keywords;
    AccountType type;
};
const AccountTypeRule accountTypeRules[] = {
    { { "crédito", "credito", "tdc" }, AccountType::credit },
    { { "préstamo", "prestamo" }, AccountType::loan },
    { { "digital", "inversión" }, AccountType::digital },
    { { "efectivo" }, AccountType::cash },
};

struct RecurrenceRule {
    const char* keyword;
    RecurrenceFrequency::Kind frequency;
};
// "cuatrimestral" holds "trimestral": read as quarterly, the nearest the records have.
const RecurrenceRule recurrenceRules[] = {
    { "semanal", RecurrenceFrequency::weekly },
    { "catorcenal", RecurrenceFrequency::biweekly },
    { "quincenal", RecurrenceFrequency::semiMonthly },
    { "bimestral", RecurrenceFrequency::bimonthly },
    { "trimestral", RecurrenceFrequency::quarterly },
    { "semestral", RecurrenceFrequency::biannual },
    { "anual", RecurrenceFrequency::annual },
};

// --- The local extractor. A figure is grouped by commas or plain, with at most two decimals
// (as the instant parser reads amounts).
#define COFRELO_LOCAL_FIGURE "([0-9]{1,3}(?:,[0-9]{3})+(?:\\.[0-9]{1,2})?|[0-9]+(?:\\.[0-9]{1,2})?)"
const char* const amountPatterns[] = {
    "\\$\\s*" COFRELO_LOCAL_FIGURE,
    "(?:de|por|monto|cantidad)\\s*\\$?\\s*" COFRELO_LOCAL_FIGURE,
    COFRELO_LOCAL_FIGURE "\\s*(?:pesos|mxn|usd|dólares|dolares)",
};
#undef COFRELO_LOCAL_FIGURE
const Words titleStopWords = { "compré", "compre", "un", "una", "de", "por", "con", "mi", "en", "el", "la" };

const QRegularExpression& compiled(const char* source)
{
    thread_local QHash<const char*, QRegularExpression> cache;
    auto it = cache.find(source);
    if (it == cache.end())
        it = cache.insert(source,
            QRegularExpression(QString::fromUtf8(source),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption));
    return *it;
}

std::optional<double> readFigure(QString figure)
{
    figure.remove(QLatin1Char(','));
    const QByteArray ascii = figure.toLatin1();
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (ec != std::errc() || end != ascii.constData() + ascii.size())
        return std::nullopt;
    return value;
}

QString capitalized(const QString& text)
{
    QString out;
    bool start = true;
    for (const QChar c : text) {
        out += start ? c.toUpper() : c.toLower();
        start = c.isSpace();
    }
    return out;
}

bool readsAsNumber(const QString& piece)
{
    const QByteArray ascii = piece.toUtf8();
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    return ec == std::errc() && end == ascii.constData() + ascii.size();
}

} // namespace

bool isConversationalOrQuestion(const QString& text)
{
    const QString t = lowered(Text::trimmed(text));
    if (t.contains(QLatin1Char('?')) || t.contains(QChar(0x00BF)))
        return true;
    for (const char* s : questionStarters) {
        const QString starter = QString::fromUtf8(s);
        if (t.startsWith(starter) || t.contains(QLatin1Char(' ') + starter))
            return true;
    }
    if (hasAny(t, conversationWords))
        return true;
    for (const QChar c : t)
        if (c.category() == QChar::Number_DecimalDigit)
            return false;
    return !hasAny(t, recordWords);
}

FinanceAccount* findMatchingAccount(const std::optional<QString>& named, const QList<FinanceAccount*>& accounts)
{
    if (!named)
        return nullptr;
    const QString q = lowered(Text::trimmed(*named));
    if (q.isEmpty())
        return nullptr;
    for (FinanceAccount* a : accounts)
        if (lowered(a->name) == q)
            return a;
    const QString c = Text::trimmed(removingAll(q, queryGenericWords));
    if (!c.isEmpty()) {
        for (FinanceAccount* a : accounts) {
            const QString cleaned = Text::trimmed(removingAll(lowered(a->name), accountGenericWords));
            if (!cleaned.isEmpty() && (cleaned == c || cleaned.contains(c) || c.contains(cleaned)))
                return a;
        }
    }
    for (FinanceAccount* a : accounts) {
        const QString name = lowered(a->name);
        if (has(name, q) || has(q, name))
            return a;
    }
    return nullptr;
}

TransactionCategory* findMatchingCategory(const std::optional<QString>& named, const std::optional<QString>& description,
    TransactionType type, const QList<TransactionCategory*>& categories)
{
    if (type == TransactionType::transfer)
        return nullptr;
    QList<TransactionCategory*> pool;
    for (TransactionCategory* c : categories)
        if (c->type() == type)
            pool << c;
    if (pool.isEmpty())
        pool = categories;
    if (named) {
        const QString q = lowered(Text::trimmed(*named));
        if (!q.isEmpty()) {
            for (TransactionCategory* c : pool)
                if (lowered(c->name) == q)
                    return c;
            for (TransactionCategory* c : pool) {
                const QString name = lowered(c->name);
                if (has(name, q) || has(q, name))
                    return c;
            }
        }
    }
    const QString t = lowered(named.value_or(QString()) + QLatin1Char(' ') + description.value_or(QString()));
    for (const CategoryBucket& bucket : categoryBuckets) {
        if (!hasAny(t, bucket.keywords))
            continue;
        for (TransactionCategory* c : pool)
            if (hasAny(lowered(c->name), bucket.categoryWords))
                return c;
    }
    return nullptr;
}

QString cashAccountName(const QList<FinanceAccount*>& accounts)
{
    for (FinanceAccount* a : accounts)
        if (a->type() == AccountType::cash)
            return a->name;
    for (FinanceAccount* a : accounts)
        if (hasAny(lowered(a->name), { "cartera", "efectivo" }))
            return a->name;
    return QStringLiteral("Cartera");
}

TransactionType movementType(const QString& typeText)
{
    const QString t = lowered(typeText);
    if (has(t, QStringLiteral("ingreso")))
        return TransactionType::income;
    if (has(t, QStringLiteral("transfer")))
        return TransactionType::transfer;
    return TransactionType::expense;
}

AccountType accountType(const QString& typeText)
{
    const QString t = lowered(typeText);
    for (const AccountTypeRule& rule : accountTypeRules)
        if (hasAny(t, rule.keywords))
            return rule.type;
    return AccountType::debit;
}

RecurrenceFrequency recurrence(const std::optional<QString>& frequencyText)
{
    const QString t = lowered(frequencyText.value_or(QString()));
    for (const RecurrenceRule& rule : recurrenceRules)
        if (has(t, QString::fromUtf8(rule.keyword)))
            return rule.frequency;
    return RecurrenceFrequency::monthly;
}

std::optional<Date> readDay(const QString& text)
{
    static const QRegularExpression day(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch m = day.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int y = m.captured(1).toInt();
    const int mo = m.captured(2).toInt();
    const int d = m.captured(3).toInt();
    if (mo < 1 || mo > 12 || d < 1 || d > 31)
        return std::nullopt;
    const std::optional<Date> date = Calendar::current().date(y, mo, d);
    // A day the month lacks (Feb 30) would carry over: refuse it.
    if (!date || Calendar::current().dayKey(*date) != text || !InputBounds::isDateInRange(*date))
        return std::nullopt;
    return date;
}

std::optional<AIProposedTransaction> tryExtractTransactionLocally(const QString& text, const QList<FinanceAccount*>& accounts,
    const QString& today)
{
    std::optional<double> amount;
    // The currency the amount's own words name, as the instant parser reads it.
    std::optional<QString> currency;
    for (const char* source : amountPatterns) {
        const QRegularExpressionMatch m = compiled(source).match(text);
        if (!m.hasMatch() || m.capturedStart(1) < 0)
            continue;
        const std::optional<double> value = readFigure(m.captured(1));
        if (value && *value > 0 && InputBounds::isAmountInRange(*value)) {
            amount = value;
            const QRegularExpressionMatch unit = compiled("\\G\\s*(?:pesos|mxn|usd|dólares|dolares|euros)\\b").match(text, m.capturedEnd(0));
            currency = FastActionText::currencyNamed(m.captured(0) + (unit.hasMatch() ? unit.captured(0) : QString()));
            break;
        }
    }
    if (!amount)
        return std::nullopt;

    // The type and a transfer's accounts are read as the instant parser reads them: no word of
    // an account's name is a type word, and "de X a Y" between two accounts is a transfer.
    QList<AIAccountDTO> named;
    for (FinanceAccount* a : accounts) {
        AIAccountDTO dto;
        dto.name = a->name;
        dto.type = a->type().rawValue();
        named.append(dto);
    }
    const QString command = Text::normalized(text);
    const FastActionParser::MovementReading reading
        = FastActionParser::readMovement(FastActionText::folded(command), command, named, cashAccountName(accounts));
    const QString& type = reading.type;

    // An account the sentence does not name is left to the editor.
    const FastActionParser::TransferMatch& m = reading.accounts;
    const std::optional<QString> accountName = m.origin.phrase ? std::optional(m.origin.accountName) : std::nullopt;
    const std::optional<QString>& destinationName = m.destination;
    // The text the title is read from: without the accounts a transfer names.
    QString titleText = text;
    if (type == QLatin1String("Transferencia")) {
        titleText = command;
        for (const std::optional<QString>& phrase : { m.origin.phrase, m.destinationPhrase })
            if (phrase)
                titleText = FastActionText::replacingPhrase(titleText, *phrase);
    }

    QString title = QStringLiteral("Movimiento");
    static const char* const titlePattern
        = "(?:compré|compre|pagué|pague|gasto en|compra de|un|una)\\s+([a-zA-ZáéíóúÁÉÍÓÚñÑ\\s]+?)(?:\\s+(?:de|por|con|en|el|la|\\$))";
    const QRegularExpressionMatch tm = compiled(titlePattern).match(titleText);
    if (tm.hasMatch() && tm.capturedStart(1) >= 0) {
        const QString found = Text::trimmed(tm.captured(1));
        if (!found.isEmpty() && found.size() < 30)
            title = capitalized(found);
    }
    if (title == QLatin1String("Movimiento")) {
        static const QRegularExpression spaces(QStringLiteral("\\s"));
        for (const QString& piece : titleText.split(spaces, Qt::SkipEmptyParts)) {
            const QString lp = lowered(piece);
            if (lp.contains(QLatin1Char('$')) || readsAsNumber(piece))
                continue;
            bool stop = false;
            for (const char* w : titleStopWords)
                stop = stop || lp == QString::fromUtf8(w);
            if (stop)
                continue;
            title = capitalized(piece);
            break;
        }
    }

    AIProposedTransaction proposal;
    proposal.title = title;
    proposal.amount = *amount;
    proposal.currency = currency;
    proposal.type = type;
    proposal.accountName = accountName;
    proposal.destinationAccountName = destinationName;
    proposal.date = today;
    return proposal;
}

} // namespace DashboardCommandMatching
