/*
 * Pins down the symbol catalogue from its data up to the sheet that displays it. Category
 * contents, their flat list and the quick suggestions are checked first, because the filter tests
 * depend on those names and on their order. The filter is then called as a static function, with a
 * predicate standing in for the icon set, so no sheet is needed. The last test loads the QML sheet
 * and drives the model behind it, following a search, a category choice and a pick through to the
 * signals the caller receives.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>

#include "Engine/EditorHooks.h"
#include "Support/QmlTesting.h"
#include "Views/FormComponents/SFSymbolsCatalog.h"
#include "Views/FormComponents/SFSymbolsCatalogSheetModel.h"
#include "Views/Styling/SymbolIcons.h"

using SFSymbolsCatalog::Context;

TEST(SymbolCatalog, CategoriesAndFlatList)
{
    const auto& categories = SFSymbolsCatalog::categories();
    struct Expected {
        const char* id;
        const char* name;
        const char* icon;
        int count;
    };
    // The rows are in display order, and the counts add up to the 174 names expected of the flat
    // list below. Adding a symbol to a category means changing its row, the total and perhaps the
    // filter results that match it.
    const Expected expected[] = { { "finance", "Finanzas", "dollarsign.circle.fill", 35 }, { "home", "Hogar", "house.fill", 22 },
        { "transport", "Transporte", "car.fill", 22 }, { "food", "Comida", "fork.knife", 10 },
        { "leisure", "Ocio", "gamecontroller.fill", 19 }, { "tech", "Tecnología", "display", 19 },
        { "health", "Salud", "heart.fill", 14 }, { "work", "Trabajo", "graduationcap.fill", 16 },
        { "objects", "Varios", "star.fill", 17 } };
    // Fatal on a mismatch, because the loop indexes both lists up to nine.
    ASSERT_EQ(categories.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(categories[i].id, QString::fromUtf8(expected[i].id));
        EXPECT_EQ(categories[i].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(categories[i].icon, QString::fromUtf8(expected[i].icon));
        EXPECT_EQ(categories[i].symbols.size(), expected[i].count) << expected[i].id;
        EXPECT_TRUE(categories[i].symbols.contains(categories[i].icon));
    }
    // Two calls must return the same object, so a reference to the categories stays valid and the
    // list is not rebuilt on each call.
    EXPECT_EQ(&SFSymbolsCatalog::categories(), &categories);

    const QStringList all = SFSymbolsCatalog::allCuratedSymbols();
    ASSERT_EQ(all.size(), 174);
    // A set as large as the list proves that no name occurs twice, not even in two different
    // categories.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 174);
    EXPECT_EQ(all.mid(0, 3), (QStringList { "creditcard.fill", "banknote.fill", "dollarsign.circle.fill" }));
    EXPECT_EQ(all.last(), QStringLiteral("pawprint.fill"));
    // Every curated name is drawn by the icon set.
    for (const QString& name : all)
        EXPECT_TRUE(SymbolIcons::hasSymbol(name)) << name.toStdString();
}

TEST(SymbolCatalog, QuickSuggestions)
{
    const QStringList all = SFSymbolsCatalog::allCuratedSymbols();
    const std::pair<Context, int> counts[] = { { Context::account, 10 }, { Context::objective, 12 }, { Context::category, 15 },
        { Context::general, 12 } };
    for (const auto& [context, count] : counts) {
        const QStringList list = SFSymbolsCatalog::quickSuggestions(context);
        EXPECT_EQ(list.size(), count);
        EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), count) << "no repeats";
        for (const QString& name : list)
            EXPECT_TRUE(all.contains(name)) << name.toStdString();
    }
    // The general suggestions are simply the head of the flat list, so reordering its first twelve
    // names changes what the picker offers.
    EXPECT_EQ(SFSymbolsCatalog::quickSuggestions(Context::general), all.mid(0, 12));
    EXPECT_EQ(SFSymbolsCatalog::quickSuggestions(Context::account).first(), QStringLiteral("creditcard.fill"));
    EXPECT_EQ(SFSymbolsCatalog::quickSuggestions(Context::account).last(), QStringLiteral("percent"));
    EXPECT_EQ(SFSymbolsCatalog::quickSuggestions(Context::objective).first(), QStringLiteral("target"));
}

TEST(SymbolCatalog, SheetFilterByCategorySearchAndExactName)
{
    // These predicates answer whether a name exists in the icon set: the first knows no name, the
    // second exactly one. They separate curated matches from the exact-name lookup.
    const auto none = [](const QString&) { return false; };
    const auto only = [](const char* known) { return [known](const QString& n) { return n == QLatin1String(known); }; };
    // The search matches anywhere in a name, whatever the case: "CAR" finds "creditcard.fill" and
    // "simcard.fill" as well as "car.fill". The matches are listed in this fixed order.
    const QStringList car { "creditcard.fill", "cart.fill", "giftcard.fill", "car.fill", "car.side.fill", "cablecar.fill",
        "carrot.fill", "simcard.fill" };
    EXPECT_EQ(SFSymbolsCatalogSheetModel::displayedSymbols(QStringLiteral("CAR"), QStringLiteral("all"), none), car);
    // The predicate compares exactly with "car", so this passes only if the search text is trimmed
    // and lowercased before the lookup. The name found that way goes ahead of the eight curated
    // matches.
    EXPECT_EQ(SFSymbolsCatalogSheetModel::displayedSymbols(QStringLiteral(" CAR "), QStringLiteral("all"), only("car")),
        QStringList { "car" } + car);
    // Within "Hogar", "fill" keeps the 21 names that hold it and nothing else.
    const QStringList home = SFSymbolsCatalogSheetModel::displayedSymbols(QStringLiteral("fill"), QStringLiteral("home"), none);
    EXPECT_EQ(home.size(), 21);
    EXPECT_FALSE(home.contains(QStringLiteral("door.left.hand.open")));
    // Blank search: the whole category; an unknown id: every curated symbol.
    EXPECT_EQ(SFSymbolsCatalogSheetModel::displayedSymbols(QStringLiteral(" \n"), QStringLiteral("food"), none).size(), 10);
    EXPECT_EQ(SFSymbolsCatalogSheetModel::displayedSymbols({}, QStringLiteral("nope"), none).size(), 174);
    // An exact name of the icon set outside the catalogue comes first under any category; a
    // curated name among the matches is not repeated.
    EXPECT_EQ(SFSymbolsCatalogSheetModel::displayedSymbols(QStringLiteral("Xmark"), QStringLiteral("food"), only("xmark")),
        QStringList { "xmark" });
    EXPECT_EQ(SFSymbolsCatalogSheetModel::displayedSymbols(QStringLiteral("cart.fill"), QStringLiteral("all"), only("cart.fill")),
        QStringList { "cart.fill" });
    EXPECT_TRUE(SFSymbolsCatalogSheetModel::displayedSymbols(QStringLiteral("zzz"), QStringLiteral("all"), none).isEmpty());
}

TEST(SymbolCatalog, SheetPillsPickAndLoad)
{
    int haptics = 0;
    // The hook holds a reference to a local counter, which is why it is replaced at the end of the
    // test, before that counter goes out of scope.
    EditorHooks::setLightImpactHook([&] { ++haptics; });
    auto result = testing_support::loadQml(QStringLiteral("FormComponents/SFSymbolsCatalogSheet.qml"), {},
        { { QStringLiteral("selectedIcon"), QStringLiteral("cart.fill") } });
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("form-symbol-catalog")));
    // This is the very model the loaded sheet is bound to, so changes made through it show up in
    // the window.
    auto* model = qobject_cast<SFSymbolsCatalogSheetModel*>(result.object->property("model").value<QObject*>());
    ASSERT_TRUE(model);
    // Collects the ids of all selected pills instead of the first, so two pills selected at once
    // would fail the comparison.
    const auto selectedPills = [&] {
        QStringList ids;
        for (const QVariant& p : model->pills())
            if (p.toMap().value(QStringLiteral("selected")).toBool())
                ids.append(p.toMap().value(QStringLiteral("id")).toString());
        return ids;
    };
    EXPECT_EQ(selectedPills(), QStringList { "all" });
    // The trailing space is deliberate input: matching ignores surrounding blanks, but the search
    // text and the empty message must keep what was typed.
    model->setSearchText(QStringLiteral("zzz "));
    model->setSelectedCategoryId(QStringLiteral("food"));
    EXPECT_EQ(selectedPills(), QStringList { "food" });
    EXPECT_EQ(model->searchText(), QStringLiteral("zzz ")) << "choosing a category keeps the search";
    EXPECT_TRUE(model->emptyMessage().endsWith(QStringLiteral("\"zzz \"")));
    // Rendering a frame brings the scene up to date with the model before the message's visibility
    // is read.
    window.grabWindow();
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("emptyMessage"))->isVisible());

    QSignalSpy picked(result.object.get(), SIGNAL(picked(QString)));
    QSignalSpy dismissed(result.object.get(), SIGNAL(dismissed()));
    // The search still matches nothing, so this name is not among the displayed ones; pick takes
    // the name it is given. One call must give one tap, one picked signal and one dismissal.
    model->pick(QStringLiteral("fork.knife"));
    EXPECT_EQ(haptics, 1);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.at(0).at(0).toString(), QStringLiteral("fork.knife"));
    EXPECT_EQ(dismissed.size(), 1);
    EditorHooks::setLightImpactHook({});
}
