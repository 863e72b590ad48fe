/*
 * Builds, stores and redisplays liquidity alerts, each held as a finished message plus, when it
 * comes from a rule, the template key and typed arguments behind it. make fills a template once
 * for the stored message, encode and decode carry the list through JSON, and displayMessage fills
 * the same template again at display time. Replies from a model go through the same decode and are
 * then filtered. Arguments are matched to placeholders by position alone, so a template and the
 * argument list given to make must agree in order. The JSON writers and readers here mirror each
 * other's member names and have to change together.
 */
#include "Assistant/LiquidityAlert.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

#include "Assistant/FinanceAIService.h"
#include "Language/Currency.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace LiquidityAlerts {

namespace {

struct AlertTemplate {
    const char* key;
    // Holds UTF-8, which templateText decodes as such because of the accents. The key is compared
    // as Latin-1 instead, so keys need to stay plain ASCII.
    const char* text;
};

// The risk rules' messages, by key.
constexpr AlertTemplate alertTemplates[] = {
    { "runwayBankrupt",
        "Quiebra financiera inmediata: Tu liquidez actual es de $0.00 o negativa y no registras ingresos. Tus compromisos del mes no podrán ser cubiertos sin financiamiento de emergencia." },
    { "runwayNoIncomeHigh",
        "Riesgo crítico de quiebra: Al no registrar ingresos y tener un gasto mensual de %@, tu liquidez se agotará en %@ (quedarás en $0). Es prioritario recortar egresos o generar ingresos urgentes." },
    { "runwayNoIncomeMedium",
        "Alerta de sostenibilidad: Sin ingresos registrados y con un consumo de %@ al mes, tus reservas solo te permitirán subsistir %@ antes de llegar a $0." },
    { "runwayDeficitHigh",
        "Riesgo de insolvencia: Tus gastos superan tus ingresos por %@ al mes. A este ritmo, tus reservas de liquidez se agotarán por completo en %@." },
    { "runwayDeficitMedium",
        "Alerta de déficit operativo: Tienes un desbalance mensual de %@. Tus reservas de liquidez se agotarán en %@ si no ajustas tus gastos o incrementas ingresos." },
    { "cardsAmountDue",
        "Riesgo de impago en tarjetas de crédito: El pago exigible de este periodo (%@) supera tu liquidez disponible (%@). Tienes un déficit de %@ para cubrir tu fecha de pago sin generar intereses." },
    { "cardOverLimit",
        "Límite de crédito excedido en %@: Tienes un sobregiro de %@ por encima de tu límite. Esto puede generar comisiones inmediatas y dañar tu historial." },
    { "cardCriticalUse",
        "Uso crítico de línea de crédito en %@ (%d%%): Has ocupado %@ de tu límite. Superar el 85%% deteriora gravemente tu score crediticio ante los bancos." },
    { "cardHighUse",
        "Utilización elevada en %@ (%d%%): Recomendamos mantener el uso por debajo del 50%% para maximizar tu capacidad crediticia." },
    { "cardPaymentSoon",
        "Pago próximo en %@ (en %d días): Te faltan %@ de liquidez para liquidar el saldo total sin generar intereses moratorios." },
    { "timingWeek",
        "Desfase de liquidez a 7 días: Tienes %@ en pagos programados durante la próxima semana pero tu saldo líquido disponible es insuficiente por %@. Anticipa fondos antes de los cobros automáticos." },
    { "subscriptions",
        "Fuga por suscripciones activas: Tienes %@ al mes comprometidos en servicios recurrentes, lo que representa más del 25%% de tus reservas líquidas actuales. Revisa si hay servicios que puedas pausar." },
    { "fixedCosts",
        "Inflexibilidad financiera alta: El %d%% de tus ingresos mensuales está pre-comprometido en gastos fijos. Una estructura por encima del 60%% te deja sin margen ante imprevistos." },
    { "cushion",
        "Ausencia de fondo de emergencia: Tu liquidez actual es menor a 1 mes de tus gastos fijos obligatorios. Cualquier retraso de ingresos o emergencia te obligará a recurrir a deuda cara." },
    { "installments",
        "Sobrecarga de compras a plazos (MSI): El %d%% de tus ingresos mensuales (%@) está atado a pagos diferidos futuros. Evita adquirir nuevas cuotas hasta liquidar las actuales." },
    { "objectiveBehind",
        "Meta \"%@\" en riesgo: Vence en %d días y aún te faltan %@ para alcanzarla. Considera incrementar tu ritmo de ahorro semanal para completarla a tiempo." },
};

// "3 meses y 4 días", "1 mes y 1 día": under a month, the days (at least one); whole months
// without days; one of either in the singular.
QString durationText(qint64 months, qint64 days)
{
    // The clamp makes 0 months and 0 days read "1 día" rather than "0 días".
    const QString dayText = Text::counted(loc("{count, plural, one {# día} other {# días}}"), std::max<qint64>(days, 1));
    if (months < 1)
        return dayText;
    const QString monthText = Text::counted(loc("{count, plural, one {# mes} other {# meses}}"), months);
    // Tests the raw day count, not the clamped one, so 2 months and 0 days give "2 meses" and not
    // "2 meses y 1 día".
    if (days < 1)
        return monthText;
    return Text::formatted(loc("%@ y %@"), { monthText, dayText });
}

// The argument's kind alone decides how it is written. forceShow reaches amounts only; texts,
// numbers and durations come out the same either way.
QString argumentText(const LiquidityAlertArgument& argument, bool forceShow)
{
    switch (argument.kind) {
    case LiquidityAlertArgument::Kind::text:
        return argument.text;
    case LiquidityAlertArgument::Kind::number:
        return QString::number(argument.number);
    case LiquidityAlertArgument::Kind::amount:
        return Currency::format(argument.amount, argument.currencyCode, forceShow);
    case LiquidityAlertArgument::Kind::duration:
        return durationText(argument.number, argument.days);
    }
    return {};
}

// A span that older versions stored as its Spanish text ("2 meses y 5 días", "1 mes", "12 días").
std::optional<LiquidityAlertArgument> durationFromSpanishText(const QString& text)
{
    // Groups 1 and 2 hold the months and the optional days, group 3 the days of a span without
    // months. The anchors reject any surrounding text, and the six-digit cap keeps every number
    // well inside qint64, so the conversions below cannot overflow.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(\\d{1,6}) mes(?:es)?(?: y (\\d{1,6}) días?)?|(\\d{1,6}) días?)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Group 3 takes part only in the days-only form: "12 días" becomes 0 months and 12 days.
    if (match.capturedLength(3) > 0)
        return LiquidityAlertArgument::ofDuration(0, match.captured(3).toLongLong());
    // For "1 mes" group 2 captured nothing, and converting its empty text yields 0, giving 1 month
    // and 0 days.
    return LiquidityAlertArgument::ofDuration(match.captured(1).toLongLong(), match.captured(2).toLongLong());
}

// The templates whose second argument is the runway's span.
bool isRunwayTemplate(const QString& key)
{
    // The prefixes cover the High and Medium variants of both rules and leave out
    // "runwayBankrupt", whose template has no placeholders.
    return key.startsWith(QLatin1String("runwayNoIncome")) || key.startsWith(QLatin1String("runwayDeficit"));
}

// printf-style filling: "%@" and "%d" take the next argument in order, "%%" is one "%".
QString fillTemplate(const QString& text, const QList<LiquidityAlertArgument>& arguments, bool forceShow)
{
    // Filled text goes straight to the output and is never scanned again, so a "%@" inside an
    // account name stays literal. With the arguments "Oro" and 90, "en %@ (%d%%)" becomes "en Oro
    // (90%)".
    QString out;
    out.reserve(text.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A "%" that ends the text has no specifier to read, so it is copied as it is.
        if (c != u'%' || i + 1 >= text.size()) {
            out.append(c);
            continue;
        }
        const QChar spec = text.at(i + 1);
        if (spec == u'%') {
            out.append(u'%');
            ++i;
        } else if (spec == u'@' || spec == u'd') {
            // "%@" and "%d" behave alike here, since the argument's kind picks the format. A
            // placeholder without an argument leaves nothing in the output, and surplus arguments
            // are ignored.
            if (next < arguments.size())
                out.append(argumentText(arguments.at(next), forceShow));
            ++next;
            ++i;
        } else {
            // With an unknown specifier only the "%" is written now; the character after it is
            // handled by the next pass, so "%x" comes out unchanged.
            out.append(c);
        }
    }
    return out;
}

// The kind itself is not stored. argumentFromJson infers it from which members are present, so
// each kind needs its own distinct member names.
OrderedJson argumentJson(const LiquidityAlertArgument& argument)
{
    switch (argument.kind) {
    case LiquidityAlertArgument::Kind::text:
        return { { "text", argument.text.toStdString() } };
    case LiquidityAlertArgument::Kind::number:
        return { { "number", argument.number } };
    case LiquidityAlertArgument::Kind::amount:
        return { { "amount", argument.amount }, { "currencyCode", argument.currencyCode.toStdString() } };
    case LiquidityAlertArgument::Kind::duration:
        return { { "months", argument.number }, { "days", argument.days } };
    }
    return OrderedJson::object();
}

// The first form that fits wins, in the order text, number, duration, amount. A member of the
// wrong type does not fail at once but lets the later forms be tried.
std::optional<LiquidityAlertArgument> argumentFromJson(const OrderedJson& json)
{
    if (!json.is_object())
        return std::nullopt;
    if (const auto t = json.find("text"); t != json.end() && t->is_string())
        return LiquidityAlertArgument::ofText(QString::fromStdString(t->get<std::string>()));
    if (const auto n = json.find("number"); n != json.end() && n->is_number_integer())
        return LiquidityAlertArgument::ofNumber(n->get<qint64>());
    const auto months = json.find("months");
    const auto days = json.find("days");
    // Both members are required; a span with only one of them is unreadable, even if the other
    // would be 0.
    if (months != json.end() && months->is_number_integer() && days != json.end() && days->is_number_integer())
        return LiquidityAlertArgument::ofDuration(months->get<qint64>(), days->get<qint64>());
    const auto a = json.find("amount");
    const auto c = json.find("currencyCode");
    // Accepts a whole number such as 500 as well as 500.0, unlike the counts above, which must be
    // integers.
    if (a != json.end() && a->is_number() && c != json.end() && c->is_string())
        return LiquidityAlertArgument::ofAmount(a->get<double>(), QString::fromStdString(c->get<std::string>()));
    return std::nullopt;
}

// The template key and arguments of a stored alert; both dropped when either is unreadable.
void readTemplate(const OrderedJson& element, LiquidityAlert& alert)
{
    const auto key = element.find("templateKey");
    const auto arguments = element.find("arguments");
    // Every early return in this function leaves the alert untouched, so it keeps its message and
    // is shown through that.
    if (key == element.end() || !key->is_string() || arguments == element.end() || !arguments->is_array())
        return;
    // Collected apart from the alert so that an unreadable element halfway leaves no partial
    // argument list behind.
    QList<LiquidityAlertArgument> read;
    for (const auto& a : *arguments) {
        const auto argument = argumentFromJson(a);
        if (!argument)
            return;
        read.append(*argument);
    }
    const QString k = QString::fromStdString(key->get<std::string>());
    // A key missing from the table is dropped with its arguments; if kept, displayMessage would
    // refill an empty template and lose the stored message.
    if (templateText(k).isEmpty())
        return;
    // A span stored as text would stay Spanish in every language. "2 meses y 5 días" is turned
    // into a duration of 2 and 5, while text that does not match the pattern is kept as text.
    if (isRunwayTemplate(k) && read.size() > 1 && read[1].kind == LiquidityAlertArgument::Kind::text) {
        if (const auto span = durationFromSpanishText(read[1].text))
            read[1] = *span;
    }
    alert.templateKey = k;
    alert.arguments = read;
}

} // namespace

QString templateText(const QString& key)
{
    for (const AlertTemplate& t : alertTemplates)
        if (key == QLatin1String(t.key))
            return QString::fromUtf8(t.text);
    // readTemplate relies on this empty result to recognise unknown keys.
    return {};
}

LiquidityAlert make(const QString& severity, const QString& key, const QList<LiquidityAlertArgument>& arguments)
{
    // The unfilled template is what goes through the lookup, because a filled text would differ
    // with every amount. The values follow the field order of LiquidityAlert.
    return { severity, fillTemplate(loc(templateText(key)), arguments, true), key, arguments };
}

QString displayMessage(const LiquidityAlert& alert)
{
    if (alert.templateKey.isEmpty())
        return alert.message;
    return fillTemplate(loc(templateText(alert.templateKey)), alert.arguments, false);
}

QStringList keys(const QList<LiquidityAlert>& alerts)
{
    QStringList out;
    out.reserve(alerts.size());
    QHash<QString, int> seen;
    for (const LiquidityAlert& alert : alerts) {
        // A new message starts at 0 in the hash, so its first occurrence counts as 1 and gets no
        // suffix: messages A, B, A give "A", "B", "A#2".
        const int n = ++seen[alert.message];
        out.append(n == 1 ? alert.message : alert.message + QLatin1Char('#') + QString::number(n));
    }
    return out;
}

OrderedJson toJson(const LiquidityAlert& alert)
{
    OrderedJson out { { "severity", alert.severity.toStdString() }, { "message", alert.message.toStdString() } };
    // The two template members are written together or not at all, as readTemplate needs both. A
    // rule without arguments therefore still stores an empty array.
    if (!alert.templateKey.isEmpty()) {
        out["templateKey"] = alert.templateKey.toStdString();
        auto arguments = OrderedJson::array();
        for (const LiquidityAlertArgument& a : alert.arguments)
            arguments.push_back(argumentJson(a));
        out["arguments"] = arguments;
    }
    return out;
}

// An empty list becomes "[]", which decode reads back as an empty list, distinct from the nothing
// it returns for unreadable bytes.
QByteArray encode(const QList<LiquidityAlert>& alerts)
{
    auto array = OrderedJson::array();
    for (const LiquidityAlert& alert : alerts)
        array.push_back(toJson(alert));
    return QByteArray::fromStdString(array.dump());
}

std::optional<QList<LiquidityAlert>> decode(const QByteArray& json)
{
    // The last argument turns parse exceptions off; malformed input yields a discarded value,
    // tested next.
    const auto parsed = OrderedJson::parse(json.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array())
        return std::nullopt;
    QList<LiquidityAlert> out;
    for (const auto& element : parsed) {
        if (!element.is_object())
            return std::nullopt;
        const auto severity = element.find("severity");
        const auto message = element.find("message");
        if (severity == element.end() || message == element.end() || !severity->is_string() || !message->is_string())
            return std::nullopt;
        LiquidityAlert alert { QString::fromStdString(severity->get<std::string>()),
            QString::fromStdString(message->get<std::string>()), {}, {} };
        // A bad template does not reject the list, unlike a bad severity or message: the alert
        // only loses its key and arguments.
        readTemplate(element, alert);
        out.append(alert);
    }
    return out;
}

QList<LiquidityAlert> alertsFromModelReply(const QString& reply, const QString& accountsText)
{
    const auto decoded = decode(FinanceAIService::extractJSON(reply).toUtf8());
    if (!decoded)
        return {};
    const bool hasCard = accountsText.contains(QStringLiteral("TDC '"));
    const bool mentionsAmount = accountsText.contains(QStringLiteral("35000")) || accountsText.contains(QStringLiteral("35,000"));
    // Written in lower case without accents because they are searched in the folded message, where
    // "Tarjeta de Crédito" reads "tarjeta de credito".
    static const QStringList cardWords { QStringLiteral("tdc"), QStringLiteral("tarjeta de credito"),
        QStringLiteral("fecha de corte"), QStringLiteral("corte de tu tarjeta"), QStringLiteral("limite de pago") };
    QList<LiquidityAlert> out;
    for (const LiquidityAlert& alert : *decoded) {
        const QString folded = Text::foldingCaseAndDiacritics(alert.message);
        if (folded.contains(QStringLiteral("35,000")) && !mentionsAmount)
            continue;
        if (!hasCard && std::any_of(cardWords.begin(), cardWords.end(), [&](const QString& w) { return folded.contains(w); }))
            continue;
        if (Text::trimmed(alert.message).isEmpty())
            continue;
        out.append(alert);
        // Counts kept alerts only, so dropped ones use up no place: if the first of four is
        // dropped, the next two that pass are returned. Reply order decides, not severity.
        if (out.size() == 2)
            break;
    }
    return out;
}

} // namespace LiquidityAlerts
