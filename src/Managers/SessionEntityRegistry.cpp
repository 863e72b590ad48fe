/*
 * Gives movements, objectives and accounts short tags and turns quoted tags back into ids. Each
 * kind has its own prefix, numbering and maps in both directions. Ids flagged at registration are
 * also kept as results, which can stand in when a reply names no known tag. One mutex covers the
 * three kinds; resolving takes it for each lookup, not for the whole run.
 */
#include "Managers/SessionEntityRegistry.h"

#include <QRegularExpression>

#include "Platform/Text.h"

QString SessionEntityRegistry::registerIn(Kind& kind, const QUuid& id, bool addToResults)
{
    std::lock_guard lock(m_mutex);
    QString tag = kind.tagById.value(id);
    if (tag.isEmpty()) {
        // Numbers follow first registration: after two ids, the next new one gets the prefix and
        // 3. A known id keeps its tag, and the maps and order must grow together for numbers to
        // stay unique.
        tag = kind.prefix + QString::number(kind.order.size() + 1);
        kind.tagById.insert(id, tag);
        kind.idByTag.insert(tag, id);
        kind.order.append(id);
    }
    // An id first registered without this flag can still join the results on a later call, and
    // repeats are left out.
    if (addToResults && !kind.results.contains(id))
        kind.results.append(id);
    return tag;
}

QString SessionEntityRegistry::registerTransaction(const QUuid& id, bool fromSearchTool)
{
    return registerIn(m_transactions, id, fromSearchTool);
}

QString SessionEntityRegistry::registerObjective(const QUuid& id, bool fromObjectivesTool)
{
    return registerIn(m_objectives, id, fromObjectivesTool);
}

QString SessionEntityRegistry::registerAccount(const QUuid& id)
{
    return registerIn(m_accounts, id, false);
}

std::optional<QUuid> SessionEntityRegistry::lookup(const Kind& kind, const QString& tag) const
{
    // Loosely written tags are accepted: with a prefix X, " [x3] " becomes "X3". Because of the
    // upper-casing, a prefix must be upper case for its tags to be found.
    QString key = Text::trimmed(tag);
    key.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    key = key.toUpper();
    std::lock_guard lock(m_mutex);
    const auto it = kind.idByTag.constFind(key);
    if (it == kind.idByTag.cend())
        return std::nullopt;
    return *it;
}

std::optional<QUuid> SessionEntityRegistry::uuidForTransactionTag(const QString& tag) const
{
    return lookup(m_transactions, tag);
}

std::optional<QUuid> SessionEntityRegistry::uuidForObjectiveTag(const QString& tag) const
{
    return lookup(m_objectives, tag);
}

QList<QUuid> SessionEntityRegistry::resolveIn(const Kind& kind, const QStringList& tags, const QString& text,
    bool allowFallback, int maxCount) const
{
    QList<QUuid> out;
    const auto add = [&](const QString& tag) {
        // The cap counts ids accepted, so unknown tags and repeats use up no place.
        if (out.size() >= maxCount)
            return;
        if (const auto id = lookup(kind, tag); id && !out.contains(*id))
            out.append(*id);
    };
    // Explicit tags go first and so win over tags in the text when the cap is tight.
    for (const QString& tag : tags)
        add(tag);
    // The word boundaries make whole tags match: with a prefix X, "X12" is not read as X1, and
    // "AX1" is passed over.
    const QRegularExpression pattern(QStringLiteral("\\b%1[0-9]+\\b").arg(kind.prefix));
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        add(it.next().captured(0));
    // The fallback also applies when tags were given but none is registered. A negative cap is
    // raised to 0, since mid would take a length of -1 as everything.
    if (out.isEmpty() && allowFallback) {
        std::lock_guard lock(m_mutex);
        out = kind.results.mid(0, std::max(0, maxCount));
    }
    return out;
}

QList<QUuid> SessionEntityRegistry::resolveGeminiTransactionIds(const QString& text, int maxCount) const
{
    return resolveIn(m_transactions, {}, text, false, maxCount);
}

QList<QUuid> SessionEntityRegistry::resolveGeminiObjectiveIds(const QString& text, int maxCount) const
{
    return resolveIn(m_objectives, {}, text, false, maxCount);
}

QList<QUuid> SessionEntityRegistry::resolveTransactionIds(const QStringList& tags, const QString& responseText,
    bool allowFallback, int maxCount) const
{
    return resolveIn(m_transactions, tags, responseText, allowFallback, maxCount);
}

QList<QUuid> SessionEntityRegistry::resolveObjectiveIds(const QStringList& tags, const QString& responseText,
    bool allowFallback, int maxCount) const
{
    return resolveIn(m_objectives, tags, responseText, allowFallback, maxCount);
}

QString SessionEntityRegistry::debugSummary() const
{
    std::lock_guard lock(m_mutex);
    QStringList parts;
    const auto list = [](const Kind& kind) {
        QStringList tags;
        // Going through order lists the tags by rising number.
        for (const QUuid& id : kind.order)
            tags.append(kind.tagById.value(id));
        return tags.join(QStringLiteral(", "));
    };
    if (!m_transactions.order.isEmpty())
        parts.append(QStringLiteral("Movimientos: ") + list(m_transactions));
    if (!m_objectives.order.isEmpty())
        parts.append(QStringLiteral("Objetivos: ") + list(m_objectives));
    if (!m_accounts.order.isEmpty())
        parts.append(QStringLiteral("Cuentas: ") + list(m_accounts));
    if (parts.isEmpty())
        return QStringLiteral("Ninguno registrado en este turno");
    return parts.join(QLatin1Char('\n'));
}
