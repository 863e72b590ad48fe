#pragma once

#include <memory>

#include <QHash>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Assistant/OnDevice/AssistantGuidedTypes.h"
#include "Language/ExchangeRateService.h"
#include "Platform/LanguageModelSession.h"

class SessionEntityRegistry;

// What the tools of one request share: the context copy, the request's registry and the
// exchange rates in effect when the tools were made. Only the registry changes; it locks.
struct AssistantToolScope {
    SharedAIContext context;
    std::shared_ptr<SessionEntityRegistry> registry;
    std::shared_ptr<const ExchangeRateService::Table> rates;

    // A scope over a copy of `rates`.
    static AssistantToolScope make(
        SharedAIContext context, std::shared_ptr<SessionEntityRegistry> registry, const ExchangeRateService::Table& rates);
    // An amount of a record in `currencyCode` (empty: the base currency) in the base currency.
    double inBaseCurrency(double amount, const QString& currencyCode) const;
};

// Money as OrvikFinancialEngine::formatCurrency writes it, with the locale's marks read once
// for a whole answer.
class MoneyText {
public:
    explicit MoneyText(QString baseCurrencyCode);
    QString operator()(double amount) const { return in(amount, m_base); }
    QString in(double amount, const QString& currencyCode) const;

private:
    QString m_base;
    QString m_grouping;
    QString m_decimal;
};

// A tool that reads its arguments from the model's content. A call never fails on its own;
// only arguments of the wrong kind end it with the decoding error.
template<typename Arguments> class AssistantTool : public LanguageModelTool {
public:
    explicit AssistantTool(AssistantToolScope scope) : m_scope(std::move(scope)) {}
    GenerationSchema parameters() const final { return Guided::schema<Arguments>(); }
    ToolOutput call(const GeneratedContent& content) const final
    {
        const GuidedDecoding<Arguments> decoded = Guided::decode<Arguments>(content);
        if (!decoded.value)
            return { std::nullopt, decoded.error };
        return { run(*decoded.value), std::nullopt };
    }
    // The answer text; callable from any thread.
    virtual QString run(const Arguments& arguments) const = 0;

protected:
    const AIContextData& context() const { return *m_scope.context; }
    AssistantToolScope m_scope;
};

namespace AssistantText {

// Trimmed, diacritics folded and lower-cased: the form every text filter compares.
QString fold(const QString& text);
// fold() of an optional text; absent is empty.
QString fold(const std::optional<QString>& text);
// A number written with a fixed count of decimals and a point, whatever the locale.
QString fixed(double value, int decimals);
// A stored text quoted inside a tool's line.
QString stored(const QString& text);
// Capitalises each word ("marzo de 2025" -> "Marzo De 2025").
QString capitalisedWords(const QString& text);

} // namespace AssistantText
