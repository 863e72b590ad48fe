/*
 * Maps the assistant's back ends to their stored text, their shown names and JSON, which carries
 * that same stored text.
 */
#include "Models/AIProvider.h"

#include "Models/ProposalDecoding.h"
#include "Platform/TextLookup.h"

namespace AIProviders {

// fromRawValue searches this list, so a back end left out here could not be read back.
QList<AIProvider> allCases()
{
    return { AIProvider::Apple, AIProvider::Gemini };
}

// A two-way choice: whatever is not Apple counts as Gemini, here and in both name functions below.
QString rawValue(AIProvider provider)
{
    return provider == AIProvider::Apple ? QStringLiteral("apple") : QStringLiteral("gemini");
}

std::optional<AIProvider> fromRawValue(const QString& raw)
{
    for (AIProvider provider : allCases()) {
        if (rawValue(provider) == raw)
            return provider;
    }
    return std::nullopt;
}

QString displayName(AIProvider provider)
{
    return provider == AIProvider::Apple ? loc("Apple LLM") : loc("Google Gemini (Flash)");
}

QString modelBadgeName(AIProvider provider)
{
    return provider == AIProvider::Apple ? QStringLiteral("Apple LLM") : QStringLiteral("Google Gemini (Flash)");
}

OrderedJson toJson(AIProvider provider)
{
    return rawValue(provider).toStdString();
}

AIProvider fromJson(const OrderedJson& json)
{
    QString raw;
    SyncJson::readJsonValue(json, [&](SyncJson::Reader& in) { raw = in.string(); });
    if (auto provider = fromRawValue(raw))
        return *provider;
    // This throws, which is why no return follows.
    ProposalJson::failCorrupted(QStringLiteral("Cannot initialize AIProvider from invalid String value ") + raw);
}

} // namespace AIProviders
