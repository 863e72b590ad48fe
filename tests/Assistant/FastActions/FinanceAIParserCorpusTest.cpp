/*
 * Parses the reply files of a fixture directory and compares the result with one golden JSON file
 * keyed by file name. Segments are flattened to short text lines first, so a mismatch reads as a
 * diff of lines rather than of structures. Record ids are left out of those lines because a parse
 * mints new ones; they are gathered separately and checked to differ between two parses of the
 * same reply.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "Assistant/FastActions/FinanceAIParser.h"
#include "Platform/Json.h"
#include "Platform/Text.h"
#include "Support/TestEnvironment.h"

namespace {

using namespace FinanceAIParser;
using Json = OrderedJson;

QString number(double value)
{
    return Text::shortestDouble(value);
}

// One line per segment, and one more per proposed record of a block.
QStringList described(const QList<MessageSegment>& segments)
{
    QStringList out;
    for (const MessageSegment& s : segments) {
        switch (s.kind) {
        case MessageSegment::Kind::text:
            out.append(QStringLiteral("text: ") + s.text);
            break;
        case MessageSegment::Kind::quote:
            out.append(QStringLiteral("quote: ") + s.text);
            break;
        case MessageSegment::Kind::divider:
            out.append(QStringLiteral("divider"));
            break;
        case MessageSegment::Kind::referencedTransaction:
            out.append(QStringLiteral("tx-ref: ") + Text::uuidString(s.recordId));
            break;
        case MessageSegment::Kind::referencedObjective:
            out.append(QStringLiteral("obj-ref: ") + Text::uuidString(s.recordId) + u' ' + rawValue(s.action));
            break;
        case MessageSegment::Kind::proposalBlock:
            // A negative rawBlockStart means the records were rescued from prose and have no block
            // text in the reply, which the golden line shows as " rescued".
            out.append(QStringLiteral("block ") + s.blockId + (s.rawBlockStart < 0 ? QStringLiteral(" rescued") : QString()));
            for (const auto& t : s.proposals.transactions)
                out.append(QStringLiteral("  tx ") + t.title + QStringLiteral(" | ") + number(t.amount) + QStringLiteral(" | ") + t.type
                    + QStringLiteral(" | ") + t.accountName.value_or(QString()));
            for (const auto& a : s.proposals.accounts)
                out.append(QStringLiteral("  acc ") + a.name + QStringLiteral(" | ") + a.type);
            for (const auto& c : s.proposals.categories)
                out.append(QStringLiteral("  cat ") + c.name + QStringLiteral(" | ") + c.type);
            for (const auto& g : s.proposals.goals)
                out.append(QStringLiteral("  goal ") + g.title + QStringLiteral(" | ") + number(g.targetAmount) + QStringLiteral(" | ")
                    + g.deadline.value_or(QString()));
            // An unset optional prints as an empty last field, so a budget without a previous
            // limit ends in " | ".
            for (const auto& b : s.proposals.budgets)
                out.append(QStringLiteral("  bud ") + b.categoryName + QStringLiteral(" | ") + number(b.monthlyLimit)
                    + QStringLiteral(" | ") + (b.previousLimit ? number(*b.previousLimit) : QString()));
            break;
        }
    }
    return out;
}

// Collects the ids of proposed records only. The recordId of a reference tag is left out: it is
// read from the reply text and is therefore the same on both parses.
QSet<QUuid> recordIds(const QList<MessageSegment>& segments)
{
    QSet<QUuid> ids;
    for (const MessageSegment& s : segments) {
        for (const auto& r : s.proposals.transactions)
            ids.insert(r.id);
        for (const auto& r : s.proposals.accounts)
            ids.insert(r.id);
        for (const auto& r : s.proposals.categories)
            ids.insert(r.id);
        for (const auto& r : s.proposals.goals)
            ids.insert(r.id);
        for (const auto& r : s.proposals.budgets)
            ids.insert(r.id);
    }
    return ids;
}

// EXPECT is used because ASSERT returns void and can't stand in a function with a result. A file
// that fails to open records a failure and yields an empty text.
QString readText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

Json toJson(const QStringList& lines)
{
    // Starting from an explicit array makes a reply without segments give [] instead of null.
    Json out = Json::array();
    for (const QString& line : lines)
        out.push_back(line.toStdString());
    return out;
}

// Every reply of the corpus: its segments with their records, its display text and its
// stripped prose, the same on every parse.
TEST(FinanceAIParserCorpus, RepliesGiveTheirGoldenSegments)
{
    const QString dir = testing_support::fixturePath(QStringLiteral("assistant/replies"));
    const Json expected = Json::parse(readText(dir + QStringLiteral("/expected.json")).toStdString());
    const QStringList files = QDir(dir).entryList({ QStringLiteral("*.md") }, QDir::Files, QDir::Name);
    // Equal counts here, together with the key lookup for each file below, make the match one to
    // one: a golden entry whose reply file is gone fails the test too.
    ASSERT_EQ(files.size(), qsizetype(expected.size()));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString reply = readText(dir + u'/' + file);
        const QList<MessageSegment> first = parseSegments(reply);
        const QList<MessageSegment> second = parseSegments(reply);
        const Json actual = { { "segments", toJson(described(first)) },
            { "display", parseAllProposals(reply).displayText.toStdString() },
            { "stripped", stripAllRawJSON(reply).toStdString() } };
        // Must stop the test before the lookup, since operator[] on a const JSON object needs the
        // key to exist.
        ASSERT_TRUE(expected.contains(file.toStdString()));
        EXPECT_EQ(actual, expected[file.toStdString()]) << actual.dump(2);

        // Ids stay, records are new.
        EXPECT_EQ(described(second), described(first));
        // The described lines carry block ids but no record ids, so their equality says nothing
        // about records; the two id sets must have no member in common.
        const QSet<QUuid> ids = recordIds(first);
        EXPECT_FALSE(ids.intersects(recordIds(second)));
        for (const MessageSegment& s : first) {
            // Where a block comes from the text, its start and its raw text must agree with the
            // untouched reply, counted in QString's UTF-16 units. Rescued blocks have no position
            // to check.
            if (s.kind == MessageSegment::Kind::proposalBlock && s.rawBlockStart >= 0) {
                EXPECT_EQ(reply.mid(s.rawBlockStart, s.rawBlock.size()), s.rawBlock);
            }
        }
    }
}

} // namespace
