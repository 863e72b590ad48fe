/*
 * Drives one search index, stored in a temporary folder, through its whole life: searching before
 * anything is written, adding, replacing, deleting by identifier and type, deleting by domain, and
 * emptying. The steps share that index and build on each other, so the expected counts and orders
 * depend on what earlier steps left behind. Small helpers build items from a few inputs and reduce
 * results to their identifiers.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Platform/SearchableIndex.h"

namespace {

SearchableItem item(const QString& id, const QString& type, const QString& title, const QStringList& keywords = {}, const QString& domain = {})
{
    // Subtitle and link are derived from title and id, so two calls with the same arguments give
    // equal items; the comparison with a search result below relies on this.
    return { id, domain, type, title, QStringLiteral("Sub ") + title, QStringLiteral("icon"), keywords, QStringLiteral("cofrelo://x/") + id };
}

QStringList ids(const QList<SearchableItem>& items)
{
    QStringList out;
    for (const auto& i : items)
        out.append(i.uniqueIdentifier);
    return out;
}

TEST(SearchableIndex, IndexesReplacesDeletesAndSearches)
{
    QTemporaryDir dir;
    SearchableIndex index(dir.filePath(QStringLiteral("SearchIndex.sqlite")));
    EXPECT_TRUE(index.search(QStringLiteral("nada")).isEmpty()) << "no file yet";
    // Identifier A appears twice with different types and both entries are kept, hence four items.
    // L is the only one with a domain, which lets the later delete by domain single it out.
    ASSERT_TRUE(index.indexItems({ item(QStringLiteral("A"), QStringLiteral("Account"), QStringLiteral("Nómina BBVA"), { QStringLiteral("Cuenta") }),
        item(QStringLiteral("B"), QStringLiteral("Account"), QStringLiteral("Ahorro")),
        item(QStringLiteral("A"), QStringLiteral("Objective"), QStringLiteral("Viaje a Japón"), { QStringLiteral("Meta") }),
        item(QStringLiteral("L"), QStringLiteral("Old"), QStringLiteral("Nómina vieja"), {}, QStringLiteral("legacy.accounts")) }));
    EXPECT_EQ(index.allItems().size(), 4);

    struct Case {
        const char* query;
        QStringList expected;
    };
    const Case cases[] = {
        { "nomina", { QStringLiteral("A"), QStringLiteral("L") } }, // accents and case do not matter
        { "nóm bb", { QStringLiteral("A") } }, // every word, each as a prefix
        { "japon", { QStringLiteral("A") } },
        { "meta", { QStringLiteral("A") } }, // keywords count
        { "\"Ahorro\" OR x*", {} }, // query syntax is plain text
        { "  ", {} },
    };
    for (const Case& c : cases) {
        QStringList found = ids(index.search(QString::fromUtf8(c.query)));
        // Sorting makes the check independent of result order, so each expected list must itself
        // be written in sorted order.
        found.sort();
        EXPECT_EQ(found, c.expected) << c.query;
    }
    const auto objective = index.search(QStringLiteral("viaje"));
    // Stops the test here on a wrong count, since the next line reads element 0.
    ASSERT_EQ(objective.size(), 1);
    EXPECT_EQ(objective[0], item(QStringLiteral("A"), QStringLiteral("Objective"), QStringLiteral("Viaje a Japón"), { QStringLiteral("Meta") }));

    // The same identifier and type replaces; another type with that identifier stays.
    ASSERT_TRUE(index.indexItems({ item(QStringLiteral("A"), QStringLiteral("Account"), QStringLiteral("Sueldo")) }));
    // Replacing must also drop the old searchable text: the title "Nómina BBVA" became "Sueldo",
    // so its former words find nothing.
    EXPECT_TRUE(ids(index.search(QStringLiteral("bbva"))).isEmpty());
    EXPECT_EQ(ids(index.search(QStringLiteral("sueldo"))), QStringList { QStringLiteral("A") });
    EXPECT_EQ(index.allItems().size(), 4);

    ASSERT_TRUE(index.deleteItems({ QStringLiteral("A") }, QStringLiteral("Objective")));
    EXPECT_TRUE(index.search(QStringLiteral("viaje")).isEmpty());
    EXPECT_EQ(ids(index.search(QStringLiteral("sueldo"))), QStringList { QStringLiteral("A") });
    ASSERT_TRUE(index.deleteItems(QStringList { QStringLiteral("legacy.accounts") }));
    // B comes first because A's account entry was written again after it. The parentheses keep the
    // macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(ids(index.allItems()), (QStringList { QStringLiteral("B"), QStringLiteral("A") }));
    ASSERT_TRUE(index.deleteAllItems());
    EXPECT_TRUE(index.allItems().isEmpty());

    // The parent folders do not exist, so writing must report failure through its return value.
    SearchableIndex unwritable(dir.filePath(QStringLiteral("missing/folder/index.sqlite")));
    EXPECT_FALSE(unwritable.indexItems({ item(QStringLiteral("Z"), QStringLiteral("Account"), QStringLiteral("Z")) }));
}

} // namespace
