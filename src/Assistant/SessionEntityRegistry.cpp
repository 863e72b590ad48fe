/*
 * Gives records short tags that a model can quote, and turns quoted tags back into record ids.
 * Registration fills a kind's two maps, its order list and, on request, its result list; the
 * resolve methods read them through find() for a single tag and scan() for free text. Methods that
 * reach this state take the mutex once and then call find() or scan(), which must not lock, since
 * std::mutex is not recursive.
 */
#include "Assistant/SessionEntityRegistry.h"

#include <algorithm>

#include <QRegularExpression>

#include "Platform/Text.h"

namespace {

// A negative count is raised to 0, because mid() reads a negative length as "everything to the
// end".
QList<QUuid> firstOf(const QList<QUuid>& ids, int maxCount)
{
    return ids.mid(0, std::max(0, maxCount));
}

} // namespace

// A known id keeps its tag. Entries are never removed, so the order's size plus one is an unused
// number: with two movements registered, the next one becomes "TX3".
QString SessionEntityRegistry::registerIn(Kind& kind, const QUuid& id, bool addToResults)
{
    std::lock_guard lock(m_mutex);
    QString tag = kind.tagById.value(id);
    if (tag.isEmpty()) {
        tag = kind.prefix + QString::number(kind.order.size() + 1);
        kind.tagById.insert(id, tag);
        kind.idByTag.insert(tag, id);
        kind.order.append(id);
    }
    // Stands outside the first-registration branch, so a record first tagged without the flag can
    // still join the results later. A call without the flag takes nothing out.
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

std::optional<QUuid> SessionEntityRegistry::find(const Kind& kind, const QString& tag)
{
    QString key = Text::trimmed(tag);
    key.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // The keys are built from upper-case prefixes, so "[tx3]" has to become "TX3" before the
    // lookup.
    const auto it = kind.idByTag.constFind(key.toUpper());
    if (it == kind.idByTag.cend())
        return std::nullopt;
    return *it;
}

// Adds to what `out` already holds and skips ids present there. With TX1 and TX2 registered, "tx2,
// TX9, TX2" adds one id, because the unregistered TX9 is passed over.
void SessionEntityRegistry::scan(const Kind& kind, const QString& text, QList<QUuid>& out)
{
    // The digits run up to a word boundary, so "TX12" is never read as "TX1", nor is a tag found
    // inside a longer word.
    const QRegularExpression pattern(QStringLiteral("\\b%1[0-9]+\\b").arg(kind.prefix), QRegularExpression::CaseInsensitiveOption);
    if (!pattern.isValid())
        return;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto found = kind.idByTag.constFind(it.next().captured(0).toUpper());
        if (found != kind.idByTag.cend() && !out.contains(*found))
            out.append(*found);
    }
}

std::optional<QUuid> SessionEntityRegistry::lookup(const Kind& kind, const QString& tag) const
{
    std::lock_guard lock(m_mutex);
    return find(kind, tag);
}

std::optional<QUuid> SessionEntityRegistry::uuidForTransactionTag(const QString& tag) const
{
    return lookup(m_transactions, tag);
}

std::optional<QUuid> SessionEntityRegistry::uuidForObjectiveTag(const QString& tag) const
{
    return lookup(m_objectives, tag);
}

QList<QUuid> SessionEntityRegistry::resolveGeminiTransactionIds(const QString& text, int maxCount) const
{
    if (text.isEmpty())
        return {};
    std::lock_guard lock(m_mutex);
    QList<QUuid> out;
    scan(m_transactions, text, out);
    return firstOf(out, maxCount);
}

QList<QUuid> SessionEntityRegistry::resolveGeminiObjectiveIds(const QString& text, int maxCount) const
{
    if (text.isEmpty())
        return {};
    std::lock_guard lock(m_mutex);
    QList<QUuid> out;
    scan(m_objectives, text, out);
    return firstOf(out, maxCount);
}

// Search results outrank what the model quoted: with 40 results and the tag "TX2", the default
// limit returns the first 30 results and the tag is not looked at.
QList<QUuid> SessionEntityRegistry::resolveTransactionIds(const QStringList& tags, const QString& responseText,
    bool allowFallback, int maxCount) const
{
    if (!allowFallback)
        return {};
    std::lock_guard lock(m_mutex);
    if (!m_transactions.results.isEmpty())
        return firstOf(m_transactions.results, maxCount);
    QList<QUuid> out;
    for (const QString& tag : tags)
        if (const auto id = find(m_transactions, tag); id && !out.contains(*id))
            out.append(*id);
    // One tag that resolves is enough to leave the text unread; tags that are all unknown count as
    // none.
    if (out.isEmpty() && !responseText.isEmpty())
        scan(m_transactions, responseText, out);
    return firstOf(out, maxCount);
}

// Results come last here, unlike for movements, so a quoted objective wins over what the tool
// listed.
QList<QUuid> SessionEntityRegistry::resolveObjectiveIds(const QStringList& tags, const QString& responseText,
    bool allowFallback, int maxCount) const
{
    if (!allowFallback)
        return {};
    std::lock_guard lock(m_mutex);
    QList<QUuid> out;
    for (const QString& tag : tags)
        if (const auto id = find(m_objectives, tag); id && !out.contains(*id))
            out.append(*id);
    if (out.isEmpty() && !responseText.isEmpty())
        scan(m_objectives, responseText, out);
    // The three is a cap of its own: a maxCount of 5 still gives at most three results, while a
    // maxCount of 2 cuts them to two.
    if (out.isEmpty())
        out = m_objectives.results.mid(0, 3);
    return firstOf(out, maxCount);
}

bool SessionEntityRegistry::hasSearchTransactionMatches() const
{
    std::lock_guard lock(m_mutex);
    return !m_transactions.results.isEmpty();
}

bool SessionEntityRegistry::hasObjectiveMatches() const
{
    std::lock_guard lock(m_mutex);
    return !m_objectives.results.isEmpty();
}

QString SessionEntityRegistry::debugSummary() const
{
    std::lock_guard lock(m_mutex);
    QStringList parts;
    const auto add = [&parts](const Kind& kind, const QString& label) {
        if (kind.idByTag.isEmpty())
            return;
        QStringList tags = kind.idByTag.keys();
        // QHash returns its keys in no fixed order, so sorting keeps the summary the same from one
        // call to the next.
        std::sort(tags.begin(), tags.end());
        parts.append(label + tags.join(QStringLiteral(", ")));
    };
    add(m_transactions, QStringLiteral("Movimientos: "));
    add(m_objectives, QStringLiteral("Objetivos: "));
    add(m_accounts, QStringLiteral("Cuentas: "));
    if (parts.isEmpty())
        return QStringLiteral("Ninguno registrado en este turno");
    return parts.join(QStringLiteral(" | "));
}
