#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"

// What the journeys through both import reviews share: a file stored once and read again for
// a card, whose rows carry every badge, and the checks of each row as a person meets it.
namespace import_review_rows {

// Imported first into "Cuenta Importada" (a debit account).
inline QString storedFile()
{
    return testing_support::fixturePath(QStringLiteral("import/mx-imported-into-another-account.csv"));
}

// Read again for "Tarjeta Oro" (a card): a row like a stored charge turned into a refund, a
// charge stored already, a refund, the same refund again and a new charge.
inline QString cardFile()
{
    return testing_support::fixturePath(QStringLiteral("import/mx-reimport-into-card.csv"));
}

// The badges the card file's rows show, in the app's language.
inline QStringList cardFileBadges(AppLanguage language)
{
    if (language == AppLanguage::English)
        return { QStringLiteral("Possible Duplicate: already in Cuenta Importada as expense"), QStringLiteral("Exact Duplicate (already exists)"),
            QString(), QStringLiteral("Possible Duplicate"), QString() };
    return { QStringLiteral("Posible Duplicado: ya está en Cuenta Importada como gasto"), QStringLiteral("Duplicado Exacto (ya existe)"),
        QString(), QStringLiteral("Posible Duplicado"), QString() };
}

inline QString languageName(AppLanguage language)
{
    return language == AppLanguage::English ? QStringLiteral("English") : QStringLiteral("Spanish");
}

// A journey in the app language it is given, on a pinned day.
class Journey : public ::testing::TestWithParam<AppLanguage> {
protected:
    testing_support::TestLanguage appLanguage;
    testing_support::PinnedClock clock { Date::fromTimeIntervalSince1970(1735408800.0) };
    void TearDown() override { appLanguage.setLanguage(AppLanguage::Spanish); }

    // The debit account the first file goes into and the card the second goes into; the card's id.
    static QUuid seedAccounts(ModelContext& store)
    {
        store.insert(new FinanceAccount(QStringLiteral("Cuenta Importada"), AccountType::debit, 0));
        auto* card = store.insert(new FinanceAccount(QStringLiteral("Tarjeta Oro"), AccountType::credit, 0));
        EXPECT_TRUE(store.save());
        return card->id;
    }

    QString importWord() const { return GetParam() == AppLanguage::English ? QStringLiteral("Import") : QStringLiteral("Importar"); }

    // After the card file's review with its first row switched on: that row, the refund and the
    // new charge are in the card, once; the charge stored already is not written again.
    static void expectTheSwitchedOnRowLandedOnce(ModelContext& store, const QUuid& cardId)
    {
        QStringList inCard;
        int oxxo = 0;
        for (const FinanceTransaction* movement : store.fetch<FinanceTransaction>()) {
            oxxo += movement->title == QStringLiteral("OXXO REFORMA") ? 1 : 0;
            if (movement->account.get() && movement->account.get()->id == cardId)
                inCard.append(movement->title + u' ' + movement->typeRaw + u' ' + QString::number(movement->totalAmount, 'f', 2));
        }
        inCard.sort();
        EXPECT_EQ(inCard, (QStringList { QStringLiteral("LIBRERIA GANDHI Gasto 310.00"), QStringLiteral("OXXO REFORMA Ingreso 85.50"),
                              QStringLiteral("RECREATIVOS DEL BAJIO Ingreso 120.00") }));
        EXPECT_EQ(oxxo, 2) << "once in each account";
        EXPECT_EQ(store.fetch<FinanceTransaction>().size(), 7);
    }
};

inline std::string paramName(const ::testing::TestParamInfo<AppLanguage>& info)
{
    return languageName(info.param).toStdString();
}

inline ::testing::AssertionResult within(const QQuickItem* item, const QQuickItem* box)
{
    if (!item || !box)
        return ::testing::AssertionFailure() << "no item";
    const QRectF inner = testing_support::GuiDriver::rect(item);
    if (testing_support::GuiDriver::rect(box).adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << item->objectName().toStdString() << " at " << inner.x() << "," << inner.y() << " "
                                         << inner.width() << "x" << inner.height() << " leaves " << box->objectName().toStdString();
}

inline ::testing::AssertionResult whole(const QQuickItem* text)
{
    if (!text)
        return ::testing::AssertionFailure() << "no text";
    // Elided, past its last line, or a line that does not wrap given less than it needs.
    const bool squeezed = text->property("wrapMode").toInt() == 0 && text->width() + 0.5 < text->implicitWidth();
    if (!text->property("truncated").toBool() && !squeezed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text->objectName().toStdString() << " \"" << text->property("text").toString().toStdString()
                                         << "\" is cut at width " << text->width();
}

// Each of the open review's first `count` rows, wheeled into reach of the list: its switch
// inside the window and the row and taking a click at its centre, its title, date line and
// badge inside the row, apart from each other and the switch, and none of them cut. The
// badges the rows show, in order.
inline QStringList expectRowsInReach(testing_support::GuiDriver& gui, int count)
{
    using testing_support::GuiDriver;
    QStringList badges;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const QString n = QString::number(i);
        QQuickItem* row = testing_support::wheelIntoReach(gui, QStringLiteral("importReviewList"),
            [&] { return gui.item(QStringLiteral("importReviewRow") + n); });
        if (!row)
            row = testing_support::wheelIntoReach(gui, QStringLiteral("importReviewList"),
                [&] { return gui.item(QStringLiteral("importReviewRow") + n); }, 120);
        EXPECT_NE(row, nullptr) << "the row cannot be reached";
        if (!row) {
            badges.append(QStringLiteral("(no row)"));
            continue;
        }
        // The whole row in view, not only its centre.
        QQuickItem* list = gui.item(QStringLiteral("importReviewList"));
        for (int turn = 0; turn < 6 && !within(row, list); ++turn)
            gui.wheel(GuiDriver::rect(list).center(), GuiDriver::rect(row).top() < GuiDriver::rect(list).top() ? 60 : -60);
        EXPECT_TRUE(within(row, list));
        QQuickItem* title = gui.item(QStringLiteral("importReviewRowTitle") + n);
        QQuickItem* subtitle = gui.item(QStringLiteral("importReviewSubtitle") + n);
        QQuickItem* toggle = gui.item(QStringLiteral("importReviewSwitch") + n);
        QQuickItem* badge = gui.item(QStringLiteral("importReviewBadge") + n);
        EXPECT_TRUE(testing_support::insideWindow(toggle));
        EXPECT_TRUE(within(toggle, row));
        EXPECT_TRUE(testing_support::reachable(gui, toggle));
        for (QQuickItem* text : { title, subtitle }) {
            EXPECT_TRUE(within(text, row));
            EXPECT_TRUE(whole(text));
            EXPECT_TRUE(testing_support::apart(text, toggle));
        }
        EXPECT_TRUE(testing_support::apart(title, subtitle));
        if (badge) {
            QQuickItem* badgeText = gui.item(QStringLiteral("importReviewBadgeText") + n);
            EXPECT_TRUE(within(badge, row));
            EXPECT_TRUE(whole(badgeText));
            EXPECT_TRUE(within(badgeText, badge));
            for (QQuickItem* other : { title, subtitle, toggle })
                EXPECT_TRUE(testing_support::apart(badge, other));
            badges.append(badgeText ? badgeText->property("text").toString() : QStringLiteral("(no text)"));
        } else {
            badges.append(QString());
        }
    }
    return badges;
}

// Opens the account picker `pickerName` with the mouse and clicks `account` in it; true once
// the picker reads it.
// Picks `account` in the picker, which lists it with its currency beside its name.
inline bool chooseAccount(testing_support::GuiDriver& gui, const QString& pickerName, const QString& account,
    const QString& currency = QStringLiteral("MXN"))
{
    const QString shown = account + QStringLiteral(" · ") + currency;
    using testing_support::GuiDriver;
    QQuickItem* picker = gui.waitForItem(pickerName);
    EXPECT_NE(picker, nullptr) << pickerName.toStdString();
    if (!picker)
        return false;
    GuiDriver::settle();
    gui.click(picker);
    QQuickItem* choice = gui.waitForUncoveredText(shown);
    EXPECT_NE(choice, nullptr) << shown.toStdString();
    if (!choice)
        return false;
    gui.click(choice);
    return GuiDriver::waitFor([&] { return picker->property("currentText").toString() == shown; });
}

// Clicks row `index`'s switch, off, and waits until it reads on.
inline bool switchOn(testing_support::GuiDriver& gui, int index)
{
    using testing_support::GuiDriver;
    const QString name = QStringLiteral("importReviewSwitch") + QString::number(index);
    QQuickItem* toggle = testing_support::wheelIntoReach(gui, QStringLiteral("importReviewList"), [&] { return gui.item(name); }, 120);
    EXPECT_NE(toggle, nullptr) << name.toStdString();
    if (!toggle)
        return false;
    EXPECT_FALSE(toggle->property("checked").toBool()) << name.toStdString() << " was on";
    gui.click(toggle);
    return GuiDriver::waitFor([&] {
        QQuickItem* shown = gui.item(name);
        return shown && shown->property("checked").toBool();
    });
}

} // namespace import_review_rows
