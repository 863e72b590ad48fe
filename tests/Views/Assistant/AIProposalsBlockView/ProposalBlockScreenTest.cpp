/*
 * Loads the proposal block's QML with a card of every kind and follows it from waiting to applied.
 * One view-model holds all the proposals, so cards, confirm button and banner share a single
 * screen. The confirmation is made on the view-model, and the screen has to follow it through its
 * bindings.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Support/QmlTesting.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalBlockFixture.h"

namespace {

using testing_support::findItem;

using ProposalBlockScreen = ProposalBlockFixture;

TEST_F(ProposalBlockScreen, EveryKindOfCardAndTheBannerLoadCleanly)
{
    // "Cartera" and "Comida" are stored first so that there is an account to register against and
    // the budget names an existing category.
    add(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 500));
    add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("#FF9F0A"), QStringLiteral("🍔")));
    AIProposedTransaction lunch = movement(QStringLiteral("Comida con el equipo"), 6000);
    lunch.installments = 6;
    AIProposedTransaction rent = movement(QStringLiteral("Renta"), 8000);
    rent.isFixed = true;
    rent.endDate = QStringLiteral("2026-12-31");
    AIProposedAccount card;
    card.name = QStringLiteral("Oro");
    card.type = QStringLiteral("Tarjeta de Crédito");
    card.creditLimit = 50000.9;
    card.cashbackPercentage = 1.5;
    card.reason = QStringLiteral("Te da puntos en cada compra y no cobra anualidad el primer año.");
    AIProposedCategory pets;
    pets.name = QStringLiteral("Mascotas");
    pets.reason = QStringLiteral("Gastos del perro");
    AIProposedGoal trip(QStringLiteral("Viaje"), 1500, std::nullopt, QStringLiteral("2026-12-15"), QStringLiteral("✈️"), std::nullopt,
        QStringLiteral("Para diciembre"));
    AIProposedBudget food;
    food.categoryName = QStringLiteral("Comida");
    food.monthlyLimit = 4000;
    food.action = QStringLiteral("update");
    food.previousLimit = 3000;
    const FinanceAIParser::DecodedProposals all = proposals({ lunch, rent }, { card }, { pets }, { trip }, { food });
    // The fixture owns this view-model until TearDown, so it outlives `loaded`, which is local to
    // the test and binds to it.
    AIProposalsBlockViewModel* b = wholeBlock(reply(fenced(all)), all);

    auto loaded = testing_support::loadQml(QStringLiteral("Assistant/AIProposalsBlockView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(b) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    // 358 wide in a window 390 wide leaves 32 to spare. The loop below requires a card's right
    // edge, in scene coordinates, to stay within those 390.
    item->setWidth(358);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("assistant-proposal-block"), QSizeF(390, 844)));
    for (const char* kind : { "transaction", "account", "category", "goal", "budget" }) {
        // There are two movements but `findItem` returns one item, so a single movement card is
        // measured.
        QQuickItem* c = findItem(item, QStringLiteral("proposalCard_") + QString::fromLatin1(kind));
        ASSERT_NE(c, nullptr) << kind;
        EXPECT_GT(c->height(), 50) << kind;
        EXPECT_LE(c->mapToScene(QPointF(c->width(), 0)).x(), 390) << kind;
    }
    QQuickItem* button = findItem(item, QStringLiteral("confirmProposalsButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());

    // Called directly, without the alert that `requestConfirmation` would open first.
    ASSERT_TRUE(b->confirmAllProposals()) << b->errorMessage().toStdString();
    QQuickItem* banner = findItem(item, QStringLiteral("appliedBanner"));
    ASSERT_NE(banner, nullptr);
    // Both changes must hold at the same moment; the wait leaves up to two seconds for the
    // bindings and any transition.
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner->isVisible() && !button->isVisible(); }, 2000));
    // The edit button stays in the item tree after confirmation and is merely hidden, which is why
    // it is still found here.
    EXPECT_FALSE(findItem(item, QStringLiteral("proposalEditButton"))->isVisible());
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("assistant-proposal-block-applied"), QSizeF(390, 844)));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
