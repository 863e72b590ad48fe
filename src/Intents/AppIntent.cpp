/*
 * Gives intents their shared base: access to host services, a list of declared parameters, and a
 * registry that builds an intent from its type name. Each declared parameter is a slot with its
 * description, a reader and a test for whether it is set. The host's text goes through
 * setParameter, which cleans it and passes it to the matching slot's reader, and that reader fills
 * the intent's own member. Slots keep the order of declaration, which is also the order in which
 * parameters are listed.
 */
#include "Intents/AppIntent.h"

#include <charconv>
#include <cmath>

#include <QRegularExpression>

#include "Engine/InputBounds.h"
#include "Intents/AddTransactionIntent.h"
#include "Intents/ExportBackupIntent.h"
#include "Intents/GetBalanceIntent.h"
#include "Intents/InquiryIntents.h"
#include "Intents/RegistrarGastoInteligenteIntent.h"
#include "Intents/WidgetNavigationIntents.h"
#include "Platform/Calendar.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

AppIntent::~AppIntent() = default;

// qFatal ends the program, so a caller either gets a valid reference or does not return. The other
// service getters follow the same rule.
const FinanceManager& AppIntent::engine() const
{
    if (!m_engine)
        qFatal("Service \"engine\" was asked for by %s but its host handed none", qPrintable(typeName()));
    return *m_engine;
}

FinanceContainerProvider& AppIntent::store() const
{
    if (!m_store)
        qFatal("Service \"store\" was asked for by %s but its host handed none", qPrintable(typeName()));
    return *m_store;
}

UserNotificationCenter& AppIntent::notificationCenter() const
{
    if (!m_notificationCenter)
        qFatal("Service \"notificationCenter\" was asked for by %s but its host handed none", qPrintable(typeName()));
    return *m_notificationCenter;
}

NotificationCenter& AppIntent::messageBoard() const
{
    if (!m_messageBoard)
        qFatal("Service \"message board\" was asked for by %s but its host handed none", qPrintable(typeName()));
    return *m_messageBoard;
}

QList<IntentParameterInfo> AppIntent::parameters() const
{
    QList<IntentParameterInfo> out;
    for (const Slot& slot : m_slots)
        out.append(slot.info);
    return out;
}

// A required parameter drops out of this list once its reader has stored a value, so the result
// changes as setParameter is called.
QList<IntentParameterInfo> AppIntent::missingRequiredParameters() const
{
    QList<IntentParameterInfo> out;
    for (const Slot& slot : m_slots)
        if (slot.info.required && !slot.isSet())
            out.append(slot.info);
    return out;
}

void AppIntent::declare(const QString& name, const QString& title, std::optional<double>* value, bool required, const QString& prompt)
{
    // The slot keeps the raw pointer to the caller's optional, so that optional must live at the
    // same address for as long as the slot is used.
    declare(IntentParameterInfo::make(name, title, IntentValueType::number, required, prompt), [title, value](const QString& text, QString* error) {
        const QByteArray bytes = text.trimmed().toUtf8();
        double number = 0;
        const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), number);
        // The whole text must be consumed: "12.5" is read, while "12,5" stops at the comma and is
        // refused. from_chars also reads "inf" and "nan", which is why the value must be finite.
        if (bytes.isEmpty() || ec != std::errc() || end != bytes.constData() + bytes.size() || !std::isfinite(number)) {
            if (error)
                *error = parameterRefusal(title, loc("«%@» debe ser un número, como 12.5."));
            return false;
        }
        *value = number;
        return true;
    }, [value] { return value->has_value(); });
}

void AppIntent::declare(const QString& name, const QString& title, std::optional<QString>* value, bool required, const QString& prompt)
{
    declare(IntentParameterInfo::make(name, title, IntentValueType::text, required, prompt), [value](const QString& text, QString*) {
        *value = text;
        return true;
    }, [value] { return value->has_value(); });
}

QString AppIntent::parameterRefusal(const QString& title, const QString& sentence)
{
    return Text::formatted(sentence, { loc(title) });
}

void AppIntent::declare(const IntentParameterInfo& info, Reader read, std::function<bool()> isSet)
{
    m_slots.append({ info, std::move(read), std::move(isSet) });
}

bool AppIntent::setParameter(const QString& name, const QString& text, QString* error)
{
    for (const Slot& slot : m_slots) {
        if (slot.info.name != name)
            continue;
        // Bidirectional controls never reach what the intent keeps or says.
        bool removed = false;
        // The reader sees only the cleaned text. A refusal returns here, before a note about
        // removed characters can be added.
        if (!slot.read(InputBounds::withoutBidirectionalControls(text, &removed), error))
            return false;
        const QString note = Text::formatted(loc("Quité de «%@» los caracteres que cambian la dirección del texto."), { loc(slot.info.title) });
        // Setting the same parameter twice leaves one note, not two.
        if (removed && !m_inputNotes.contains(note))
            m_inputNotes.append(note);
        return true;
    }
    if (error) {
        QStringList names;
        for (const Slot& slot : m_slots)
            names.append(slot.info.name);
        *error = names.isEmpty() ? Text::formatted(loc("%@ no tiene parámetros; no tiene «%@»."), { typeName(), name.left(100) })
                                 : Text::formatted(loc("%@ no tiene el parámetro «%@»; los que tiene: %@."),
                                       { typeName(), name.left(100), names.join(QStringLiteral(", ")) });
    }
    return false;
}

std::optional<Date> AppIntent::parseDate(const QString& text)
{
    // The time is optional and so are its seconds: "2026-06-15", "2026-06-15T13:30" and
    // "2026-06-15 13:30:45" all match, but an hour without minutes does not.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Groups that took no part in the match are empty and read as 0, so a date alone means
    // midnight.
    const auto part = [&](int i) { return match.captured(i).isEmpty() ? 0 : match.captured(i).toInt(); };
    const int month = part(2);
    const int day = part(3);
    const int hour = part(4);
    const int minute = part(5);
    const int second = part(6);
    // The month is checked before daysInMonth is asked about it below.
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const Calendar calendar = Calendar::current();
    // Needs the year as well: 2028-02-29 passes and 2026-02-29 is refused.
    if (day > calendar.daysInMonth(part(1), month))
        return std::nullopt;
    return calendar.date(part(1), month, day, hour, minute, second);
}

namespace IntentRegistry {

namespace {

struct Entry {
    QString name;
    // A plain function pointer is enough, because the lambda in entry() captures nothing.
    std::unique_ptr<AppIntent> (*make)();
};

template<class Intent>
Entry entry()
{
    return { Intent::staticTypeName(), [] { return std::unique_ptr<AppIntent>(std::make_unique<Intent>()); } };
}

// Built on the first call and kept. An intent can be made by name only if it is listed here.
const QList<Entry>& entries()
{
    static const QList<Entry> list { entry<AddTransactionIntent>(), entry<ExportBackupIntent>(), entry<GetAvailableMoneyIntent>(),
        entry<GetBalanceIntent>(), entry<GetBudgetStatusIntent>(), entry<GetCreditCardCutoffIntent>(), entry<GetCreditCardLimitIntent>(),
        entry<GetCreditCardPaymentIntent>(), entry<GetCurrentBalanceIntent>(), entry<GetObjectiveProgressIntent>(),
        entry<GetRecurringExpenseIntent>(), entry<OpenAccountEntityIntent>(), entry<OpenAccountIntent>(), entry<OpenBasisIntent>(),
        entry<OpenObjectiveEntityIntent>(), entry<RegistrarGastoInteligenteIntent>() };
    return list;
}

} // namespace

QStringList typeNames()
{
    QStringList out;
    for (const Entry& e : entries())
        out.append(e.name);
    return out;
}

// The name must match exactly, including case; an unknown one gives null. Each call makes a new
// intent that the caller owns.
std::unique_ptr<AppIntent> make(const QString& typeName)
{
    for (const Entry& e : entries())
        if (e.name == typeName)
            return e.make();
    return nullptr;
}

} // namespace IntentRegistry
