#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QSet>
#include <QString>

// Where secrets the user enters live: the system keyring, or a test's stand-in.
class CredentialBackend {
public:
    enum class Status { found, notFound, unavailable };
    struct ReadResult {
        Status status = Status::unavailable;
        QString value;
    };
    virtual ~CredentialBackend() = default;
    virtual ReadResult read(const QString& key) = 0;
    // True only when the keyring confirmed the write.
    virtual bool write(const QString& key, const QString& value) = 0;
};

// The keyring through QtKeychain, waiting for each answer; never falls back to a plain file.
class KeychainCredentialBackend : public CredentialBackend {
public:
    explicit KeychainCredentialBackend(QString service, int waitMs = 10000);
    ReadResult read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;

private:
    QString m_service;
    int m_waitMs;
};

// Secrets by key, read from the backend once and cached. Without a keyring a value written
// lives for this session only. Main thread.
class CredentialStore {
public:
    explicit CredentialStore(std::unique_ptr<CredentialBackend> backend);

    // Empty when nothing is stored.
    QString value(const QString& key);
    // Caches the value and writes it through; true when the keyring confirmed it, false when
    // it is kept for the session only.
    bool setValue(const QString& key, const QString& value);
    // Whether the keyring answered no for this key and values live in memory only.
    bool isSessionOnly(const QString& key) const { return m_sessionOnly.contains(key); }

private:
    std::unique_ptr<CredentialBackend> m_backend;
    QHash<QString, QString> m_cache;
    QSet<QString> m_sessionOnly;
};
