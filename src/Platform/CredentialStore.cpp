/*
 * Reads and writes secrets through the keyring, blocking the caller in a local event loop until
 * the job ends or the wait runs out, and keeps a cache over it. The cache is filled on the first
 * read or write of a key, and later reads are served from it. A key the keyring could not read or
 * write joins the session-only set, and from then on its values go to the cache alone.
 */
#include "Platform/CredentialStore.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include "Platform/Log.h"

namespace {

// Runs one job to its end (or the wait limit) in a local event loop.
bool runJob(QKeychain::Job& job, int waitMs)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    job.start();
    // A job may finish inside start(). Quitting a loop that is not running does nothing, so exec()
    // would then wait out the full limit.
    if (!finished)
        loop.exec();
    return finished;
}

} // namespace

KeychainCredentialBackend::KeychainCredentialBackend(QString service, int waitMs)
    : m_service(std::move(service))
    , m_waitMs(waitMs)
{
}

CredentialBackend::ReadResult KeychainCredentialBackend::read(const QString& key)
{
    QKeychain::ReadPasswordJob job(m_service);
    // The job lives on the stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    if (!runJob(job, m_waitMs))
        return { Status::unavailable, {} };
    if (job.error() == QKeychain::NoError)
        return { Status::found, job.textData() };
    if (job.error() == QKeychain::EntryNotFound)
        return { Status::notFound, {} };
    return { Status::unavailable, {} };
}

bool KeychainCredentialBackend::write(const QString& key, const QString& value)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    job.setTextData(value);
    return runJob(job, m_waitMs) && job.error() == QKeychain::NoError;
}

CredentialStore::CredentialStore(std::unique_ptr<CredentialBackend> backend)
    : m_backend(std::move(backend))
{
}

QString CredentialStore::value(const QString& key)
{
    if (const auto it = m_cache.constFind(key); it != m_cache.constEnd())
        return *it;
    const auto result = m_backend->read(key);
    if (result.status == CredentialBackend::Status::unavailable) {
        m_sessionOnly.insert(key);
        logLine(QStringLiteral("⚠️ [CredentialStore] No keyring answered for ") + key
            + QStringLiteral("; a value entered now lasts for this session only"));
    }
    // An absent entry is cached as an empty text too, so the backend is not asked again.
    m_cache.insert(key, result.status == CredentialBackend::Status::found ? result.value : QString());
    return m_cache.value(key);
}

bool CredentialStore::setValue(const QString& key, const QString& value)
{
    // Cached before the write, so value() returns the new text even when the keyring refuses it.
    m_cache.insert(key, value);
    if (m_sessionOnly.contains(key))
        return false;
    if (m_backend->write(key, value))
        return true;
    m_sessionOnly.insert(key);
    logLine(QStringLiteral("⚠️ [CredentialStore] The keyring did not keep ") + key
        + QStringLiteral("; it lasts for this session only"));
    return false;
}
