#pragma once

#include <mutex>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

// Short entity tags of one assistant request: "TX<n>" for movements and instalment plans,
// "OBJ<n>" for objectives, "ACC<n>" for accounts, numbered from 1 per kind in the order of
// first registration. Model tools may call it from other threads; one lock guards it all.
class SessionEntityRegistry {
public:
    SessionEntityRegistry() = default;

    // The record's tag, handed out on first registration. With the flag set the record is
    // also appended (once) to the ordered list of search or objective results.
    QString registerTransaction(const QUuid& id, bool fromSearchTool);
    QString registerObjective(const QUuid& id, bool fromObjectivesTool);
    QString registerAccount(const QUuid& id);

    // The record behind a tag; the tag is trimmed, freed of brackets and upper-cased first.
    std::optional<QUuid> uuidForTransactionTag(const QString& tag) const;
    std::optional<QUuid> uuidForObjectiveTag(const QString& tag) const;

    // Registered "TX<digits>" / "OBJ<digits>" tags found in the text (any case, whole words),
    // each once, in order of first appearance, at most maxCount.
    QList<QUuid> resolveGeminiTransactionIds(const QString& text, int maxCount) const;
    QList<QUuid> resolveGeminiObjectiveIds(const QString& text, int maxCount) const;
    // Nothing without the fallback. Movements: the search results when there are any, else the
    // given tags, else the tags in the text. Objectives: the given tags, else the tags in the
    // text, else the first three results of the objectives tool.
    QList<QUuid> resolveTransactionIds(const QStringList& tags, const QString& responseText, bool allowFallback,
        int maxCount = 30) const;
    QList<QUuid> resolveObjectiveIds(const QStringList& tags, const QString& responseText, bool allowFallback,
        int maxCount = 3) const;

    bool hasSearchTransactionMatches() const;
    bool hasObjectiveMatches() const;

    // The registered tags by kind in plain text order ("Movimientos: TX1, TX10, TX2 | Cuentas:
    // ACC1"), or "Ninguno registrado en este turno".
    QString debugSummary() const;

private:
    struct Kind {
        explicit Kind(const QString& tagPrefix) : prefix(tagPrefix) {}
        QString prefix;
        QHash<QUuid, QString> tagById;
        QHash<QString, QUuid> idByTag;
        QList<QUuid> order;
        QList<QUuid> results;
    };
    QString registerIn(Kind& kind, const QUuid& id, bool addToResults);
    std::optional<QUuid> lookup(const Kind& kind, const QString& tag) const;
    // With the lock held: the normalised tag's record; the text's tags appended to `out`.
    static std::optional<QUuid> find(const Kind& kind, const QString& tag);
    static void scan(const Kind& kind, const QString& text, QList<QUuid>& out);

    mutable std::mutex m_mutex;
    Kind m_transactions { QStringLiteral("TX") };
    Kind m_objectives { QStringLiteral("OBJ") };
    Kind m_accounts { QStringLiteral("ACC") };
};
