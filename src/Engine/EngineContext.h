#pragma once

#include <functional>

#include <QString>

class AppSettings;
class ExchangeRateService;
class ModelContext;

// What the engine's parts share: the currency converter and the save that ends a pass. A part
// is handed one and makes the parts it calls over it; the façade (FinanceManager) is one.
// Main thread only.
class EngineContext {
public:
    explicit EngineContext(const ExchangeRateService& rates)
        : m_rates(rates)
    {
    }
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The program's preferences, those its exchange rates are cached in.
    AppSettings& settings() const;
    // The exchange rates the engine converts with.
    const ExchangeRateService& exchangeRates() const { return m_rates; }
    // Amount conversion between currency codes: the exchange rates' table, unless a converter
    // is set (tests pin rates with one).
    using CurrencyConverter = std::function<double(double amount, const QString& from, const QString& to)>;
    void setCurrencyConverter(CurrencyConverter converter) { m_converter = std::move(converter); }
    double convert(double amount, const QString& from, const QString& to) const;
    // The same, rounded to `to`'s minor unit as the figure is shown: a total of such figures
    // is the sum of the figures shown, to the cent.
    double convertShown(double amount, const QString& from, const QString& to) const;
    // Saves once at the end of a pass; a failed save rolls the context back and is logged.
    bool saveAfterPass(ModelContext& context, const QString& pass) const;

private:
    const ExchangeRateService& m_rates;
    CurrencyConverter m_converter;
};
