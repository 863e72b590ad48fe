#include "Intents/AppIntent.h"

#include <charconv>
#include <cmath>

#include "Intents/RegistrarGastoInteligenteIntent.h"

AppIntent::~AppIntent() = default;

QList<IntentParameterInfo> AppIntent::parameters() const
{
    QList<IntentParameterInfo> out;
    for (const Slot& slot : m_slots)
        out.append(slot.info);
    return out;
}

void AppIntent::declare(const QString& name, const QString& title, std::optional<double>* value)
{
    m_slots.append({ { name, title, IntentValueType::number }, value, nullptr });
}

void AppIntent::declare(const QString& name, const QString& title, std::optional<QString>* value)
{
    m_slots.append({ { name, title, IntentValueType::text }, nullptr, value });
}

bool AppIntent::setParameter(const QString& name, const QString& text, QString* error)
{
    for (const Slot& slot : m_slots) {
        if (slot.info.name != name)
            continue;
        if (slot.text) {
            *slot.text = text;
            return true;
        }
        const QByteArray bytes = text.trimmed().toUtf8();
        double value = 0;
        const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
        if (bytes.isEmpty() || ec != std::errc() || end != bytes.constData() + bytes.size() || !std::isfinite(value)) {
            if (error)
                *error = QStringLiteral("\"%1\" needs a finite number such as 12.5").arg(name);
            return false;
        }
        *slot.number = value;
        return true;
    }
    if (error)
        *error = QStringLiteral("%1 has no parameter \"%2\"").arg(typeName(), name.left(100));
    return false;
}

namespace IntentRegistry {

QStringList typeNames()
{
    return { RegistrarGastoInteligenteIntent::staticTypeName() };
}

std::unique_ptr<AppIntent> make(const QString& typeName)
{
    if (typeName == RegistrarGastoInteligenteIntent::staticTypeName())
        return std::make_unique<RegistrarGastoInteligenteIntent>();
    return nullptr;
}

} // namespace IntentRegistry
