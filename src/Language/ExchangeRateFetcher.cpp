/*
 * Performs the rates service's requests over Qt's network stack and hands each outcome back
 * through `deliver`. `installExchangeRateFetcher` registers a factory, and each service built
 * afterwards gets its own fetcher, which also asks for a staleness check when the app becomes
 * active.
 */
#include "Language/ExchangeRateFetcher.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include "Language/ExchangeRateService.h"

namespace {

class NetworkRateFetcher final : public ExchangeRateService::Fetcher {
public:
    explicit NetworkRateFetcher(ExchangeRateService& service)
        : m_service(service)
    {
        m_network.setTransferTimeout(60000);
        // A desktop session can run for days: check again whenever the app comes to the front.
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            // The service is the context object, so the connection ends with it and the captured
            // reference can't outlive it.
            QObject::connect(app, &QGuiApplication::applicationStateChanged, &service, [&service](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    service.syncRatesIfNeeded(false);
            });
        }
    }

    ~NetworkRateFetcher() override
    {
        // `abort` emits `finished`, so the handler below still runs and delivers an error while
        // the service exists.
        if (m_reply)
            m_reply->abort();
    }

    void get(const QUrl& url) override
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        m_reply = m_network.get(request);
        QNetworkReply* reply = m_reply;
        QObject::connect(reply, &QNetworkReply::finished, &m_network, [this, reply] {
            reply->deleteLater();
            // Cleared before `deliver`, so `isRunning` is already false when listeners hear the
            // outcome and one of them can start another request.
            m_reply.clear();
            std::optional<QString> error;
            if (reply->error() != QNetworkReply::NoError)
                error = reply->errorString();
            // Without an HTTP response the attribute is empty and this gives 0.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            deliver(m_service, error, status, error ? QByteArray() : reply->readAll());
        });
    }

    bool isRunning() const override { return !m_reply.isNull(); }

private:
    ExchangeRateService& m_service;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
};

} // namespace

void installExchangeRateFetcher()
{
    ExchangeRateService::setFetcherFactory(
        [](ExchangeRateService& service) -> std::unique_ptr<ExchangeRateService::Fetcher> { return std::make_unique<NetworkRateFetcher>(service); });
}
