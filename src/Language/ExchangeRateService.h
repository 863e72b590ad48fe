#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include "Platform/Date.h"

class AppSettings;

// One table of exchange rates against the US dollar (units of each currency per dollar),
// from the cached table in the preferences or the built-in one, refreshed from the rates
// service when the last fetch is older than 12 hours. Conversions never wait for the network.
// Lives on the main thread. Each program builds one (App/AppServices) and hands it to what
// converts. The requests are made by the fetcher the program installs at start-up
// (ExchangeRateFetcher.h), so code that only converts links no network code.
class ExchangeRateService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap rates READ ratesMap NOTIFY ratesChanged)
public:
    using Table = std::map<QString, double>;

    // Makes one request at a time for its service and hands each outcome to deliver().
    class Fetcher {
    public:
        virtual ~Fetcher() = default;
        virtual void get(const QUrl& url) = 0;
        virtual bool isRunning() const = 0;

    protected:
        // `networkError` is set when the exchange itself failed; else the reply's status and body.
        static void deliver(ExchangeRateService& service, const std::optional<QString>& networkError, int status,
            const QByteArray& body);
    };
    // Called for every instance made afterwards; without one, nothing is fetched.
    using FetcherFactory = std::unique_ptr<Fetcher> (*)(ExchangeRateService& service);
    static void setFetcherFactory(FetcherFactory factory);

    // Marks this process as one that only converts (the widget, the intent host): it reads the
    // rates the app cached and never fetches or stores them, so it starts no network request
    // and writes none of the rates' preferences.
    static void setReadOnlyProcess(bool readOnly);
    // Loads the cached table from `settings`, and fetches once the event loop runs when it is old.
    explicit ExchangeRateService(AppSettings& settings, QObject* parent = nullptr);
    ~ExchangeRateService() override;

    static const Table& builtInRates();
    // The service's base address (of `settings`) plus "/v6/latest/USD"; empty when the address is
    // not usable (only HTTPS, or plain HTTP to this machine).
    static QUrl requestUrl(const AppSettings& settings);
    // The settings the table is cached in.
    AppSettings& settings() const { return m_settings; }
    static constexpr double staleAfterSeconds = 43200.0;

    const Table& rates() const { return m_rates; }
    QVariantMap ratesMap() const;

    // The amount in `to` for an amount in `from`; unchanged when a code is unknown or the
    // source rate is not above 0. Codes compare exactly.
    Q_INVOKABLE double convert(double amount, const QString& from, const QString& to) const;
    // The same conversion, empty when the table has no usable rate for the pair.
    std::optional<double> tryConvert(double amount, const QString& from, const QString& to) const;
    // The same rule over a copy of a table (work off the main thread converts with a copy).
    static double convert(const Table& rates, double amount, const QString& from, const QString& to);
    static std::optional<double> tryConvert(const Table& rates, double amount, const QString& from, const QString& to);
    std::optional<Date> lastUpdateDate() const;
    // When each currency's rate was fetched: the last reply that carried it. A rate of the
    // built-in table, or one kept from before fetch times were stored, has none.
    using FetchTimes = std::map<QString, Date>;
    const FetchTimes& fetchTimes() const { return m_fetchTimes; }
    // Whether an amount of `day` converts from `from` into `to` at that day's rates: both
    // currencies' rates were fetched on that day, in the person's calendar. Any other
    // conversion (the built-in table, a currency the day's reply lacked, the latest rates of
    // another day) is approximate.
    bool holdsRatesOf(const QString& from, const QString& to, Date day) const { return holdsRatesOf(m_fetchTimes, from, to, day); }
    static bool holdsRatesOf(const FetchTimes& times, const QString& from, const QString& to, Date day);

    // Fetches when forced or when the last fetch is more than 12 hours old.
    Q_INVOKABLE void syncRatesIfNeeded(bool force = false);
    // One request; a valid reply replaces the rates it carries, anything else changes nothing.
    void fetchRates();
    bool isFetching() const { return m_fetcher && m_fetcher->isRunning(); }

signals:
    void ratesChanged();
    // A request ended; `applied` when its rates were taken.
    void fetchFinished(bool applied);

private:
    void loadCachedRates();
    // The stored fetch times of the cached table's currencies.
    void loadFetchTimes();
    void handleReply(const std::optional<QString>& networkError, int status, const QByteArray& body);

    AppSettings& m_settings;
    Table m_rates;
    FetchTimes m_fetchTimes;
    std::unique_ptr<Fetcher> m_fetcher;
};
