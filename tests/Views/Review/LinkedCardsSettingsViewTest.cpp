/*
 * Loads the page's real QML over a view model on the fixture's store and works it with mouse and
 * key events. An event reaches a QML item, the item calls the view model, and the test reads the
 * outcome from the view model, the store or the items on screen. The store is saved before the
 * view model is built, and the page is shown in a window before anything is clicked, because
 * clicks are aimed at scene positions. Sheets and swipe actions move into place, so they are
 * fetched through waitFor() before they are used. Warnings gathered from the page are checked
 * again at the end of each test, which covers what happens after loading.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Models/MerchantCategoryRule.h"
#include "Models/WalletCardMapping.h"
#include "Support/QmlTesting.h"
#include "Views/Review/LinkedCardsSettings/LinkedCardsSettingsViewModel.h"
#include "Views/Review/ReviewFixture.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Helpers for loading the page, clicking an item and waiting for one that appears late.
class LinkedCardsSettingsPage : public ReviewFixture {
protected:
    // The page over `vm`, which is handed the engine first.
    testing_support::QmlLoadResult load(LinkedCardsSettingsViewModel& vm)
    {
        ServicesLookup::hand(vm, engine);
        // The QML side gets a plain pointer to the view model. Tests therefore declare the view
        // model before the load result, so that the page is destroyed first.
        return testing_support::loadQml(QStringLiteral("Review/LinkedCardsSettingsView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
    }
    // Clicks the middle of the item. A failed ASSERT leaves this helper only, and the calling test
    // goes on with its next line, so tests check the click's effect themselves.
    void click(QQuickWindow& window, QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible());
        QTest::mouseClick(&window, Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    // Waits in two stages: until the item exists and is visible, then until it has stopped moving.
    // A time-out in the first gives nullptr; a time-out in the second is ignored and the item is
    // returned as it stands.
    QQuickItem* waitFor(QQuickItem* root, const QString& name)
    {
        QQuickItem* found = nullptr;
        // The lookup is repeated on each poll because a sheet may not have been created yet when
        // the wait begins.
        const bool shown = QTest::qWaitFor([&] {
            found = testing_support::findItem(root, name);
            return found && found->isVisible();
        });
        if (!shown)
            return nullptr;
        // A sheet slides in: its rows are clicked once they hold still over two frames.
        const auto place = [&] { return found->mapRectToScene(QRectF(0, 0, found->width(), found->height())); };
        QRectF last = place();
        // Counts polls in a row with an unchanged rectangle and starts over at any movement. With
        // positions A, then B, B, B, the count goes 0, 1, 2 and the wait ends.
        int still = 0;
        (void)QTest::qWaitFor([&] {
            const QRectF now = place();
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 2;
        });
        return found;
    }
};

// One long walk through the page, where later steps rely on what earlier ones left: the unlinked
// card is still stored when the add sheet brings the count to three, and the rules part needs the
// segment switched.
TEST_F(LinkedCardsSettingsPage, BothSegmentsAndTheFourSheetsLoad)
{
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AccountType::debit);
    account(QStringLiteral("Amex"), AccountType::credit);
    TransactionCategory* food = category(QStringLiteral("Comida"));
    add(new WalletCardMapping(QStringLiteral("BBVA Azul"), bbva, on(2026, 6, 1)));
    // This link is the newer of the two, so it becomes cardRow0 and the linked "BBVA Azul" becomes
    // cardRow1.
    add(new WalletCardMapping(QStringLiteral("Visa Oro"), nullptr, on(2026, 6, 2)));
    add(new MerchantCategoryRule(QStringLiteral("oxxo"), food, on(2026, 6, 1)));
    ASSERT_TRUE(context().save());
    LinkedCardsSettingsViewModel vm(context());
    auto loaded = load(vm);
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* page = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(page, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, page, QStringLiteral("linked-cards-settings")));
    EXPECT_EQ(testing_support::findItem(testing_support::findItem(page, QStringLiteral("cardRow0")), QStringLiteral("recordMissingText"))
                  ->property("text").toString(),
        QStringLiteral("Pendiente de vincular"));

    // The guide opens with its five steps and the command.
    click(window, testing_support::findItem(page, QStringLiteral("instructionsToggle")));
    EXPECT_TRUE(vm.isShowingInstructions());
    EXPECT_TRUE(waitFor(page, QStringLiteral("shortcutCommand")) != nullptr);
    EXPECT_TRUE(testing_support::showAndCapture(window, page, QStringLiteral("linked-cards-settings-guide"), QSizeF(390, 1300)));

    // Swiped left, the linked row offers "Desvincular" and "Eliminar"; the first unlinks it.
    QQuickItem* linked = testing_support::findItem(page, QStringLiteral("cardRow1"));
    ASSERT_NE(linked, nullptr);
    // The drag starts 20 pixels inside the right edge, so there is room to pull left.
    const QPoint from = linked->mapToScene(QPointF(linked->width() - 20, linked->height() / 2)).toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    // Thirteen moves of 20 pixels with a short delay between them: the row sees a drag that grows
    // to 260 pixels, not one jump.
    for (int dx = 20; dx <= 260; dx += 20)
        QTest::mouseMove(&window, from - QPoint(dx, 0), 10);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, from - QPoint(260, 0));
    QQuickItem* unlink = waitFor(linked, QStringLiteral("unlinkAction"));
    ASSERT_NE(unlink, nullptr);
    // The action can be visible while the row is still sliding; the click waits until the swipe
    // reports itself complete.
    EXPECT_TRUE(QTest::qWaitFor([&] { return linked->property("swipe").value<QObject*>()->property("complete").toBool(); }));
    click(window, unlink);
    // The row is still at index 1, since the order follows the creation date and unlinking does
    // not touch it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vm.mappingRows().at(1).toMap().value(QStringLiteral("linked")).toBool(); }));
    EXPECT_EQ(context().fetch<WalletCardMapping>().size(), 2);

    // The card link sheet: a pick links and closes.
    click(window, testing_support::findItem(page, QStringLiteral("cardRow0")));
    EXPECT_FALSE(vm.mappingToEdit().isEmpty()) << "the row's click did not reach the page";
    // Sheets are searched for from the window's content item, which also reaches items that are
    // not below the page.
    QQuickItem* linkSheet = waitFor(window.contentItem(), QStringLiteral("editMappingSheet"));
    ASSERT_NE(linkSheet, nullptr);
    EXPECT_TRUE(testing_support::showAndCapture(window, page, QStringLiteral("linked-cards-edit-mapping")));
    click(window, waitFor(linkSheet, QStringLiteral("pick_BBVA")));
    EXPECT_TRUE(vm.mappingToEdit().isEmpty());
    // Still two links: picking an account changed the waiting one and made no new one.
    EXPECT_EQ(context().fetch<WalletCardMapping>().size(), 2);

    // The add-card sheet: "Guardar" waits for a name and an account.
    click(window, testing_support::findItem(page, QStringLiteral("linkedCardsAddButton")));
    QQuickItem* addCard = waitFor(window.contentItem(), QStringLiteral("addCardSheet"));
    ASSERT_NE(addCard, nullptr);
    EXPECT_TRUE(testing_support::showAndCapture(window, page, QStringLiteral("linked-cards-add-card")));
    // Nothing has been typed or chosen yet, so this click must leave the sheet open.
    click(window, testing_support::findItem(addCard, QStringLiteral("sheetSaveButton")));
    EXPECT_TRUE(vm.showingAddCardSheet());
    // Key events sent to a window go to the item with active focus, so the name field has to take
    // it before typing starts.
    testing_support::findItem(addCard, QStringLiteral("sheetNameField"))->forceActiveFocus();
    for (const char c : std::string("Mi Tarjeta"))
        QTest::keyClick(&window, c);
    // The account is chosen through the sheet's property instead of its list; the Save click that
    // follows still goes through the button.
    addCard->setProperty("chosenId", idOf(bbva));
    click(window, testing_support::findItem(addCard, QStringLiteral("sheetSaveButton")));
    EXPECT_FALSE(vm.showingAddCardSheet());
    EXPECT_EQ(context().fetch<WalletCardMapping>().size(), 3);

    // The rules segment, its rule sheet and its add sheet.
    click(window, testing_support::findItem(page, QStringLiteral("segmentRules")));
    EXPECT_EQ(vm.selectedTab(), 1);
    QQuickItem* ruleRow = waitFor(page, QStringLiteral("ruleRow0"));
    ASSERT_NE(ruleRow, nullptr);
    // The stored pattern is "oxxo"; the row shows it in title case.
    EXPECT_EQ(testing_support::findItem(ruleRow, QStringLiteral("recordTitle"))->property("text").toString(), QStringLiteral("Oxxo"));
    EXPECT_TRUE(testing_support::showAndCapture(window, page, QStringLiteral("linked-cards-settings-rules")));
    click(window, ruleRow);
    QQuickItem* ruleSheet = waitFor(window.contentItem(), QStringLiteral("editRuleSheet"));
    ASSERT_NE(ruleSheet, nullptr);
    EXPECT_TRUE(testing_support::showAndCapture(window, page, QStringLiteral("linked-cards-edit-rule")));
    click(window, testing_support::findItem(ruleSheet, QStringLiteral("sheetDoneButton")));
    EXPECT_TRUE(vm.ruleToEdit().isEmpty());
    // The same button as before opens the rule sheet this time, because the rules segment is now
    // selected.
    click(window, testing_support::findItem(page, QStringLiteral("linkedCardsAddButton")));
    QQuickItem* addRule = waitFor(window.contentItem(), QStringLiteral("addRuleSheet"));
    ASSERT_NE(addRule, nullptr);
    EXPECT_TRUE(testing_support::showAndCapture(window, page, QStringLiteral("linked-cards-add-rule")));
    testing_support::findItem(addRule, QStringLiteral("sheetNameField"))->forceActiveFocus();
    QTest::keyClick(&window, 'a');
    QTest::keyClick(&window, 'b');
    // With a category chosen, the two-letter pattern "ab" is the one thing left to refuse.
    addRule->setProperty("chosenId", idOf(food));
    click(window, testing_support::findItem(addRule, QStringLiteral("sheetSaveButton")));
    // Too short: the sheet stays with the message.
    EXPECT_TRUE(vm.showingAddRuleSheet());
    EXPECT_TRUE(waitFor(addRule, QStringLiteral("sheetMessage")) != nullptr);
    click(window, testing_support::findItem(addRule, QStringLiteral("sheetCancelButton")));
    EXPECT_FALSE(vm.showingAddRuleSheet());
    // The load check ran before any click; this one covers warnings raised by the sheets, the
    // swipe and the segment switch.
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// Nothing is stored, so both segments show their placeholder row. The rules one is waited for, as
// it appears after the segment changes.
TEST_F(LinkedCardsSettingsPage, EmptyListsShowTheirEmptyRows)
{
    LinkedCardsSettingsViewModel vm(context());
    auto loaded = load(vm);
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* page = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(page, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, page, QStringLiteral("linked-cards-settings-empty")));
    EXPECT_TRUE(testing_support::findItem(page, QStringLiteral("cardsEmptyRow"))->isVisible());
    vm.setSelectedTab(1);
    EXPECT_TRUE(waitFor(page, QStringLiteral("rulesEmptyRow")) != nullptr);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// There is no phone wallet here: past its title, the page and its sheets speak of the shortcut
// this computer runs and of the movements it leaves to review, in either language.
TEST_F(LinkedCardsSettingsPage, ItsTextsNameTheShortcutsCaptureNotAPhoneWallet)
{
    // One linked card and one rule are enough to give the page, the link sheet and the rules
    // segment a row to show in each language.
    FinanceAccount* bbva = account(QStringLiteral("BBVA"), AccountType::debit);
    add(new WalletCardMapping(QStringLiteral("BBVA Azul"), bbva, on(2026, 6, 1)));
    add(new MerchantCategoryRule(QStringLiteral("oxxo"), category(QStringLiteral("Comida")), on(2026, 6, 1)));
    ASSERT_TRUE(context().save());
    // Collects the visible texts depth first. An invisible item ends its branch, so the texts of
    // closed parts are not counted as shown.
    const auto shownTexts = [](QQuickItem* root) {
        QStringList out;
        // A std::function because the walk calls itself by name, which a lambda held in an auto
        // variable cannot do.
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (!item->isVisible())
                return;
            // An item without a text property gives an invalid QVariant, and the type check skips
            // it.
            const QVariant text = item->property("text");
            if (text.typeId() == QMetaType::QString && !text.toString().isEmpty())
                out.append(text.toString());
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(root);
        return out;
    };
    for (const AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        SCOPED_TRACE(language == AppLanguage::Spanish ? "Spanish" : "English");
        // Set before the view model and the page exist, so both are built in the language under
        // test.
        appLanguage.setLanguage(language);
        LinkedCardsSettingsViewModel vm(context());
        auto loaded = load(vm);
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* page = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_NE(page, nullptr);
        QQuickWindow window;
        ASSERT_TRUE(testing_support::showAndCapture(window, page, QStringLiteral("linked-cards-settings-texts"), QSizeF(390, 1300)));
        vm.setShowingInstructions(true);
        ASSERT_NE(waitFor(page, QStringLiteral("shortcutCommand")), nullptr);
        // Texts are gathered in four states: guide open, add sheet, link sheet and rules segment.
        // Repeats do no harm, as the checks look at one text at a time.
        QStringList texts = shownTexts(window.contentItem());
        vm.add();
        ASSERT_NE(waitFor(window.contentItem(), QStringLiteral("addCardSheet")), nullptr);
        texts += shownTexts(window.contentItem());
        // The add sheet is closed first so that the link sheet's texts are not collected with it
        // still open.
        vm.cancelAddCard();
        vm.editMapping(vm.mappingRows().at(0).toMap().value(QStringLiteral("id")).toString());
        ASSERT_NE(waitFor(window.contentItem(), QStringLiteral("editMappingSheet")), nullptr);
        texts += shownTexts(window.contentItem());
        vm.dismissMappingSheet();
        vm.setSelectedTab(1);
        ASSERT_NE(waitFor(page, QStringLiteral("ruleRow0")), nullptr);
        texts += shownTexts(window.contentItem());
        // The one text allowed to contain the word. It is looked up in the current language, so
        // the exception holds for both.
        const QString title = loc("Wallet y Atajos");
        EXPECT_TRUE(texts.contains(title));
        // Finding the title and the command shows that the walk did reach the page; with an empty
        // list the loop below would pass without checking anything.
        EXPECT_TRUE(texts.contains(vm.shortcutCommand()));
        for (const QString& text : texts)
            EXPECT_TRUE(text == title || !text.contains(QStringLiteral("Wallet"), Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
    }
}

} // namespace
