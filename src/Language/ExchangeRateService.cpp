/*
 * Keeps a table of units per US dollar and converts amounts through it, without waiting for a
 * request. The constructor takes the cached table if all of it passes validation, else the
 * built-in one, and queues a staleness check for the event loop. A fetch runs from
 * `syncRatesIfNeeded` through `fetchRates` to the installed fetcher, whose outcome returns through
 * `deliver` to `handleReply`. Only a reply that passes every check changes the rates and fetch
 * times, which are then stored before the signals go out.
 */
#include "Language/ExchangeRateService.h"

#include <atomic>
#include <cmath>

#include <QRegularExpression>
#include <QTimer>

#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Json.h"
#include "Platform/Log.h"

namespace {

std::atomic<bool> readOnlyProcess { false };
std::atomic<ExchangeRateService::FetcherFactory> fetcherFactory { nullptr };

bool isCurrencyCode(const QString& code)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z]{3}$"));
    return pattern.match(code).hasMatch();
}

// A usable table: three-letter codes, finite rates above 0, and the dollar at 1.
std::optional<ExchangeRateService::Table> validated(const ExchangeRateService::Table& table, QString* problem)
{
    // One bad entry rejects the whole table, so a caller gets all of it or nothing.
    for (const auto& [code, rate] : table) {
        if (!isCurrencyCode(code)) {
            *problem = QStringLiteral("unexpected currency code");
            return std::nullopt;
        }
        // `tryConvert` divides by the source rate, so a zero here would give an infinite amount.
        if (!std::isfinite(rate) || !(rate > 0)) {
            *problem = QStringLiteral("rate of %1 is not a positive number").arg(code);
            return std::nullopt;
        }
    }
    const auto usd = table.find(QStringLiteral("USD"));
    // Rates are units per dollar, so a table on another base shows itself by a USD rate other than
    // 1. An empty table fails here too.
    if (usd == table.end() || usd->second != 1.0) {
        *problem = QStringLiteral("USD is missing or not 1");
        return std::nullopt;
    }
    return table;
}

// Expects a host as QUrl gives it: lower-cased, and an IPv6 address without its brackets.
bool isLoopback(const QString& host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("localhost");
}

} // namespace

ExchangeRateService::ExchangeRateService(AppSettings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    // The factory runs before any rates are loaded, so a fetcher's constructor may keep the
    // reference but finds an empty table.
    if (const FetcherFactory factory = fetcherFactory.load())
        m_fetcher = factory(*this);
    loadCachedRates();
    // Deferred to the event loop, so the owner can connect to the signals, or mark the process
    // read-only, before the first check.
    QTimer::singleShot(0, this, [this] { syncRatesIfNeeded(false); });
}

ExchangeRateService::~ExchangeRateService()
{
    // A request still running ends here, reported like any failed one.
    m_fetcher.reset();
}

void ExchangeRateService::setFetcherFactory(FetcherFactory factory)
{
    fetcherFactory = factory;
}

// A nested class may call the private `handleReply`, but classes derived from it may not; this is
// their way in.
void ExchangeRateService::Fetcher::deliver(ExchangeRateService& service, const std::optional<QString>& networkError, int status,
    const QByteArray& body)
{
    service.handleReply(networkError, status, body);
}

const ExchangeRateService::Table& ExchangeRateService::builtInRates()
{
    static const Table table = {
        { "USD", 1.0 }, { "MXN", 20.0 }, { "EUR", 0.92 }, { "GBP", 0.79 }, { "COP", 4100.0 }, { "CLP", 940.0 },
        { "ARS", 1050.0 }, { "BRL", 5.5 }, { "PEN", 3.75 }, { "CAD", 1.38 }, { "JPY", 150.0 },
    };
    return table;
}

QUrl ExchangeRateService::requestUrl(const AppSettings& settings)
{
    QString base = settings.exchangeRatesBaseAddress().trimmed();
    // The appended path brings its own slash: a base ending in "/x//" gives "/x/v6/latest/USD".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + QStringLiteral("/v6/latest/USD"), QUrl::StrictMode);
    // A base with a query or fragment would take the appended path into that part and leave the
    // real path unchanged.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return {};
    const bool secure = url.scheme() == QLatin1String("https");
    const bool local = url.scheme() == QLatin1String("http") && isLoopback(url.host());
    return secure || local ? url : QUrl();
}

QVariantMap ExchangeRateService::ratesMap() const
{
    QVariantMap map;
    for (const auto& [code, rate] : m_rates)
        map.insert(code, rate);
    return map;
}

void ExchangeRateService::loadCachedRates()
{
    const auto stored = m_settings.stored(AppSettings::Key::cachedExchangeRates);
    if (stored) {
        const QVariantMap cached = stored->toMap();
        Table table;
        bool allNumbers = true;
        for (auto it = cached.cbegin(); it != cached.cend(); ++it) {
            const int type = it.value().typeId();
            if (type != QMetaType::Double && type != QMetaType::LongLong && type != QMetaType::Int) {
                allNumbers = false;
                break;
            }
            table[it.key()] = it.value().toDouble();
        }
        QString problem;
        if (allNumbers) {
            if (auto usable = validated(table, &problem)) {
                // The rates go in first: `loadFetchTimes` drops times whose currency isn't in
                // `m_rates`.
                m_rates = *usable;
                loadFetchTimes();
                return;
            }
        }
        logLine(QStringLiteral("⚠️ Cached exchange rates are unusable; using the built-in table"));
    }
    m_rates = builtInRates();
    // Built-in rates belong to no day, so without times `holdsRatesOf` is false for them.
    m_fetchTimes.clear();
}

void ExchangeRateService::loadFetchTimes()
{
    m_fetchTimes.clear();
    const QVariantMap times = m_settings.exchangeRatesFetchTimes();
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        const int type = it.value().typeId();
        const bool number = type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
        const double seconds = it.value().toDouble();
        // Unlike a bad rate, a bad time costs just its own entry; that currency's conversions then
        // count as approximate.
        if (number && std::isfinite(seconds) && seconds > 0 && m_rates.contains(it.key()))
            m_fetchTimes[it.key()] = Date::fromTimeIntervalSince1970(seconds);
    }
}

double ExchangeRateService::convert(double amount, const QString& from, const QString& to) const
{
    return convert(m_rates, amount, from, to);
}

std::optional<double> ExchangeRateService::tryConvert(double amount, const QString& from, const QString& to) const
{
    return tryConvert(m_rates, amount, from, to);
}

double ExchangeRateService::convert(const Table& rates, double amount, const QString& from, const QString& to)
{
    return tryConvert(rates, amount, from, to).value_or(amount);
}

std::optional<double> ExchangeRateService::tryConvert(const Table& rates, double amount, const QString& from, const QString& to)
{
    // Comes before the lookup, so equal codes convert even when the table doesn't know them.
    if (from == to)
        return amount;
    const auto fromRate = rates.find(from);
    const auto toRate = rates.find(to);
    if (fromRate == rates.end() || toRate == rates.end())
        return std::nullopt;
    // The table may come from a caller and not have passed `validated`; written this way the test
    // also stops NaN.
    if (!(fromRate->second > 0))
        return std::nullopt;
    // Goes through the dollar: with MXN at 20 and EUR at 0.92, 40 MXN is 40 / 20 = 2 dollars, then
    // 2 * 0.92 = 1.84 EUR.
    return amount / fromRate->second * toRate->second;
}

std::optional<Date> ExchangeRateService::lastUpdateDate() const
{
    const double seconds = m_settings.lastExchangeRatesUpdate();
    if (seconds > 0)
        return Date::fromTimeIntervalSince1970(seconds);
    return std::nullopt;
}

// Compares calendar days, not elapsed time: a rate fetched at 23:50 doesn't serve an amount of
// 00:10 the next day. USD needs a fetch time like any other currency, though its rate is fixed.
bool ExchangeRateService::holdsRatesOf(const FetchTimes& times, const QString& from, const QString& to, Date day)
{
    const Calendar calendar = Calendar::current();
    const Date wanted = calendar.startOfDay(day);
    for (const QString& code : { from, to }) {
        const auto fetched = times.find(code);
        if (fetched == times.end() || calendar.startOfDay(fetched->second) != wanted)
            return false;
    }
    return true;
}

void ExchangeRateService::setReadOnlyProcess(bool readOnly)
{
    readOnlyProcess = readOnly;
}

void ExchangeRateService::syncRatesIfNeeded(bool force)
{
    // The widget and the intent host use the rates the app cached and leave fetching and
    // storing to the app.
    if (readOnlyProcess)
        return;
    const double last = m_settings.lastExchangeRatesUpdate();
    const double now = Clock::now().timeIntervalSince1970();
    // With no fetch recorded `last` is 0 and the difference is huge, so the first check fetches. A
    // failed request leaves `last` as it was, so the next check tries again.
    if (force || now - last > staleAfterSeconds)
        fetchRates();
}

void ExchangeRateService::fetchRates()
{
    // The fetcher handles one request at a time, so a call during a running one is dropped, even
    // when forced. No early return here emits `fetchFinished`, as no request began.
    if (isFetching())
        return;
    const QUrl url = requestUrl(m_settings);
    if (url.isEmpty()) {
        logLine(QStringLiteral("⚠️ Exchange rates: the service address is not a usable HTTPS address"));
        return;
    }
    if (!m_fetcher) {
        logLine(QStringLiteral("⚠️ Exchange rates: this program does not fetch them"));
        return;
    }
    m_fetcher->get(url);
}

void ExchangeRateService::handleReply(const std::optional<QString>& networkError, int status, const QByteArray& body)
{
    const auto fail = [this](const QString& message) {
        logLine(QStringLiteral("⚠️ Error fetching exchange rates: ") + message);
        emit fetchFinished(false);
    };
    if (networkError)
        return fail(*networkError);
    // Catches replies that are no network error yet carry no table, such as a 204.
    if (status != 200)
        return fail(QStringLiteral("HTTP status %1").arg(status));

    OrderedJson json;
    try {
        json = OrderedJson::parse(body.constData(), body.constData() + body.size());
    } catch (const nlohmann::json::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    // The order matters: looking up a key in an array would throw, and this is outside the `try`.
    if (!json.is_object() || !json.contains("rates") || !json["rates"].is_object())
        return fail(QStringLiteral("the reply has no \"rates\" object"));
    // Collected apart from `m_rates`, so a bad value halfway through leaves the current table
    // whole.
    Table received;
    for (const auto& [key, value] : json["rates"].items()) {
        if (!value.is_number())
            return fail(QStringLiteral("a rate is not a number"));
        received[QString::fromStdString(key)] = value.get<double>();
    }
    QString problem;
    if (!validated(received, &problem))
        return fail(problem);

    // Codes the reply lacks keep their previous rate and the time it was fetched.
    const Date now = Clock::now();
    // With MXN 20 and ARS 1050 held, a reply of USD 1 and MXN 18 gives MXN 18 and keeps ARS 1050.
    // ARS also keeps its older fetch time, so its conversions don't pass for today's.
    Table merged = m_rates;
    for (const auto& [code, rate] : received) {
        merged[code] = rate;
        m_fetchTimes[code] = now;
    }
    m_rates = merged;
    QVariantMap times;
    for (const auto& [code, fetched] : m_fetchTimes)
        times.insert(code, fetched.timeIntervalSince1970());
    // Table, times and last update are stored before the signals, so a listener that reads the
    // settings finds the new values. All the times come from the one `now`.
    m_settings.setCachedExchangeRates(ratesMap());
    m_settings.setExchangeRatesFetchTimes(times);
    m_settings.setLastExchangeRatesUpdate(now.timeIntervalSince1970());
    emit ratesChanged();
    emit fetchFinished(true);
}

#include "moc_ExchangeRateService.cpp"
