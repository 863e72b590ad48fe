/*
 * Exercises the view model behind the list of savings objectives and the QML screen it drives,
 * from the figures on one card to deletion, search selection and the text given to the assistant.
 * Tests add objectives through the fixture's context, call saveSetup, and then either build the
 * view model or, when one already exists, run settle before reading it again. Commands from the
 * rest of the app arrive as posts on the shared board. Outcomes are compared in the view model, in
 * a fresh context over the file and in the search index. The privacy mask is a global hook, so a
 * test that turns it on relies on TearDown to clear it.
 */
#include <QCoreApplication>

#include "App/SpotlightManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Views/Objectives/ObjectiveFixture.h"
#include "Views/Objectives/ObjectivesListView/ObjectivesListViewModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

// Closing paragraph of the assistant text. ScreenContextText compares the complete string, so a
// change of wording in the view model has to be repeated here.
const QString rule = QStringLiteral(
    "• REGLA Y CONTEXTO OPERATIVO DE COFRELO: En Cofrelo los objetivos son una herramienta visual de planeación y motivación personal. "
    "Están totalmente separados de las cuentas bancarias; las aportaciones NO descuentan saldo de cuentas ni afectan la liquidez "
    "real en mano. Tocar un objetivo abre la vista para agregar aportaciones de progreso directamente.");

} // namespace

class ObjectivesList : public ObjectiveFixture {
protected:
    // The assistant input is handed over after construction, so a view model built without this
    // helper lacks it. Objectives saved before the call are there from the start; later ones need
    // settle.
    std::unique_ptr<ObjectivesListViewModel> list()
    {
        auto vm = std::make_unique<ObjectivesListViewModel>(engine, context(), board);
        handInput(*vm);
        return vm;
    }
    // Runs the events already queued. A view model that exists when a save happens is read only
    // after this, as its list and texts may still be the old ones.
    static void settle() { QCoreApplication::processEvents(); }
    // The view model takes ids as text in selectObjective, editObjective and requestDelete, so the
    // tests convert them in one place.
    static QString id(const FinanceObjective* o) { return Text::uuidString(o->id); }
};

// Each control character becomes a space of its own, so "\r\n" leaves two. The cut comes after 80
// characters as a reader counts them, not after 80 UTF-16 units.
TEST(SingleLineText, ControlCharactersBecomeSpacesAndTheLineIsCut)
{
    // Three emoji held together by joiners: eight UTF-16 units but one visible character. After 79
    // letters it is the 80th, so it must survive whole while the "y" behind it is dropped.
    const QString family = QStringLiteral("👨‍👩‍👧");
    const std::vector<std::pair<QString, QString>> cases {
        { QStringLiteral("Viaje\n• Pantalla: Falsa"), QStringLiteral("Viaje • Pantalla: Falsa") },
        { QStringLiteral("a\r\nb\tc\u2028d\u0007e"), QStringLiteral("a  b c d e") },
        { QString(81, QLatin1Char('x')), QString(80, QLatin1Char('x')) },
        { QString(79, QLatin1Char('x')) + family + QStringLiteral("y"), QString(79, QLatin1Char('x')) + family },
        { QString(), QString() },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(Text::singleLine(input), expected) << input.toStdString();
}

TEST_F(ObjectivesList, CardFigures)
{
    struct Case {
        double current;
        double target;
        double progress;
        const char* percent;
        bool complete;
    };
    // Progress stops at 1 (1500 of 1000), and the per cent is cut rather than rounded: 0.999 gives
    // 99%, so 100% never appears before the target is met. A target of 0 counts as complete, yet
    // its progress is 0 because there is nothing to divide by.
    const std::vector<Case> cases {
        { 1500, 1000, 1, "100%", true },
        { 1000, 1000, 1, "100%", true },
        { 0, 500, 0, "0%", false },
        { 999, 1000, 0.999, "99%", false },
        { 29.99, 100, 0.2999, "29%", false },
        { 0, 0, 0, "0%", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.target));
        const FinanceObjective o(QStringLiteral("Meta"), c.target, c.current);
        const ObjectiveCardFigures f = ObjectivesListViewModel::cardFigures(o);
        EXPECT_NEAR(f.progress, c.progress, 1e-9);
        EXPECT_EQ(f.percentText, QString::fromUtf8(c.percent));
        EXPECT_EQ(f.isComplete, c.complete);
        // An open objective names what is missing, for example 1000 - 999 = 1; one over its target
        // shows the completed text instead of a negative amount.
        EXPECT_EQ(f.footerText, c.complete ? QStringLiteral("¡Completado!") : QStringLiteral("Faltan ") + Currency::format(c.target - c.current, QStringLiteral("MXN")));
    }

    // Thirty days after the pinned 15 June is 15 July, which is why the deadline text is searched
    // for "Jul" below.
    FinanceObjective dated(QStringLiteral("Meta"), 1000, 250, QStringLiteral("target"), QStringLiteral("#34C759"), Date::now(),
        Date::now().addingTimeInterval(86400 * 30), QStringLiteral("USD"));
    ObjectiveCardFigures f = ObjectivesListViewModel::cardFigures(dated);
    EXPECT_EQ(f.deadlineText, QStringLiteral("Para el ") + formattedCapitalizedMonth(*dated.deadline));
    EXPECT_TRUE(f.deadlineText.contains(QStringLiteral("Jul"))) << f.deadlineText.toStdString();
    EXPECT_EQ(f.savedText, Currency::format(250, QStringLiteral("USD")));
    EXPECT_EQ(f.targetText, QStringLiteral("de ") + Currency::format(1000, QStringLiteral("USD")));
    dated.deadline = std::nullopt;
    EXPECT_EQ(ObjectivesListViewModel::cardFigures(dated).deadlineText, QStringLiteral("Sin fecha límite"));

    // Masking replaces the amounts but leaves the ratio visible: 250 of 1000 still reads 25%. The
    // dots have a fixed length, so they do not hint at the size of the amount.
    Currency::setPrivacyMaskingHook([] { return true; });
    f = ObjectivesListViewModel::cardFigures(dated);
    EXPECT_EQ(f.savedText, QStringLiteral("••••••"));
    EXPECT_EQ(f.targetText, QStringLiteral("de ••••••"));
    EXPECT_EQ(f.footerText, QStringLiteral("Faltan ••••••"));
    EXPECT_EQ(f.percentText, QStringLiteral("25%"));
}

TEST_F(ObjectivesList, NewestFirstAndFollowsTheStore)
{
    // Added with ages of 30, 1 and 10 days, so neither insertion order nor its reverse matches the
    // expected order.
    objective(QStringLiteral("Antiguo"), 100, 0, QStringLiteral("MXN"), 30);
    objective(QStringLiteral("Reciente"), 100, 0, QStringLiteral("MXN"), 1);
    objective(QStringLiteral("Medio"), 100, 0, QStringLiteral("MXN"), 10);
    saveSetup();
    auto vm = list();
    // Reads the list anew on each call, so the same lambda serves before and after the store
    // changes.
    const auto titles = [&] {
        QStringList out;
        for (const FinanceObjective* o : vm->objectiveList())
            out << o->title;
        return out;
    };
    EXPECT_EQ(titles(), (QStringList { QStringLiteral("Reciente"), QStringLiteral("Medio"), QStringLiteral("Antiguo") }));

    // With no age given the objective is created at the pinned now, which makes it the newest. The
    // view model already exists, so this covers the update path and not the first load.
    objective(QStringLiteral("Nuevo"), 100);
    saveSetup();
    settle();
    EXPECT_EQ(titles().first(), QStringLiteral("Nuevo"));
    EXPECT_EQ(vm->objectives()->count(), 4);
}

// A reset closes the contributions sheet and the editor in both its modes, while a pending delete
// question stays on screen.
TEST_F(ObjectivesList, ResetClosesSheetsButKeepsTheDeleteAlert)
{
    FinanceObjective* o = objective(QStringLiteral("Viaje"), 1000);
    saveSetup();
    auto vm = list();
    vm->selectObjective(id(o));
    vm->editObjective(id(o));
    ASSERT_NE(vm->editor(), nullptr);
    EXPECT_TRUE(vm->editor()->isEditing());
    vm->requestDelete(id(o));

    // The checks follow without settle, so the post has to act before it returns.
    board.post(ShellNotifications::resetObjectivesToRoot);
    EXPECT_FALSE(vm->hasSelectedObjective());
    EXPECT_EQ(vm->editor(), nullptr);
    EXPECT_TRUE(vm->objectiveToEditId().isNull());
    EXPECT_TRUE(vm->showingDeleteAlert());

    // Adding has its own flag and no objective id, so it needs its own pass through the reset.
    vm->addObjective();
    ASSERT_NE(vm->editor(), nullptr);
    EXPECT_TRUE(vm->showingAddObjective());
    board.post(ShellNotifications::resetObjectivesToRoot);
    EXPECT_FALSE(vm->showingAddObjective());
}

TEST_F(ObjectivesList, SearchSelectionOpensOnlyAStoredObjective)
{
    FinanceObjective* kept = objective(QStringLiteral("Viaje"), 1000);
    FinanceObjective* gone = objective(QStringLiteral("Casa"), 1000);
    saveSetup();
    // Taken while the objective still exists; after the removal the pointer must not be read.
    const QString goneId = id(gone);
    context().remove(gone);
    saveSetup();
    auto vm = list();

    // In turn: no payload, a number, text that is no id, a well-formed id nobody has, and the id
    // of a deleted objective. Each must leave the selection empty.
    for (const QVariant& object : { QVariant(), QVariant(42), QVariant(QStringLiteral("no es un id")),
             QVariant(Text::newUuidString()), QVariant(goneId) }) {
        board.post(ShellNotifications::selectObjectiveFromSpotlight, object);
        EXPECT_FALSE(vm->hasSelectedObjective()) << object.toString().toStdString();
    }
    // The id is matched by value and not by spelling, so lower case finds the same objective.
    board.post(ShellNotifications::selectObjectiveFromSpotlight, id(kept).toLower());
    EXPECT_EQ(vm->selectedObjectiveId(), kept->id);
    vm->closeContributions();
    EXPECT_FALSE(vm->hasSelectedObjective());
}

TEST_F(ObjectivesList, DeleteAlertActsOnTheStoredObjective)
{
    // The title contains "%1" on purpose: if the finished message went through another
    // QString::arg call, that marker would be replaced and the name shown would be wrong.
    FinanceObjective* o = objective(QStringLiteral("100% viaje %1"), 1000, 200);
    add(new ObjectiveProgressEntry(200, o));
    saveSetup();
    // Indexed by hand so that its absence after the delete proves the view model removed it.
    search.indexObjective(*o);
    auto vm = list();

    vm->requestDelete(id(o));
    EXPECT_EQ(vm->deleteAlertMessage(),
        QStringLiteral("¿Estás seguro de que deseas eliminar el objetivo '100% viaje %1'? Esta acción no se puede deshacer."));
    // Cancelling leaves the file and the index alone. The id also stays set, so a non-null
    // objectiveToDeleteId does not mean that the alert is open.
    vm->cancelDelete();
    EXPECT_EQ(storedCount(), 1);
    EXPECT_TRUE(search.isObjectiveIndexed(o->id));
    EXPECT_EQ(vm->objectiveToDeleteId(), o->id);

    vm->requestDelete(id(o));
    EXPECT_TRUE(vm->confirmDelete());
    EXPECT_FALSE(vm->showingDeleteAlert());
    EXPECT_EQ(storedCount(), 0);
    // The contribution goes with its objective; no orphan entry is left in the file.
    EXPECT_TRUE(freshContext()->fetch<ObjectiveProgressEntry>().isEmpty());
    EXPECT_FALSE(search.isObjectiveIndexed(o->id));
    EXPECT_EQ(dataChanges, 1);
    settle();
    EXPECT_TRUE(vm->isEmpty());

    // The alert's objective went away meanwhile: nothing happens.
    FinanceObjective* other = objective(QStringLiteral("Casa"), 500);
    saveSetup();
    // The alert holds on to an id, and confirmDelete looks it up again. With the record gone it
    // returns false and dataChanges stays at 1.
    vm->requestDelete(id(other));
    context().remove(other);
    saveSetup();
    EXPECT_FALSE(vm->confirmDelete());
    EXPECT_EQ(dataChanges, 1);
}

TEST_F(ObjectivesList, AFailedDeleteKeepsTheObjectiveAndSaysSo)
{
    objective(QStringLiteral("Viaje"), 1000);
    reopenReadOnly();
    // Fetched again because the store has been reopened; the pointer returned by objective()
    // belongs to the earlier context.
    FinanceObjective* o = context().fetch<FinanceObjective>().first();
    search.indexObjective(*o);
    auto vm = list();
    vm->requestDelete(id(o));
    EXPECT_FALSE(vm->confirmDelete());
    // The failed save is undone in memory too, so the objective is still fetched. Index and change
    // counter must stay untouched, which means they may only be updated after a successful save.
    EXPECT_EQ(context().fetch<FinanceObjective>().size(), 1);
    EXPECT_TRUE(search.isObjectiveIndexed(o->id));
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(ObjectivesList, ScreenContextText)
{
    // With no objectives the section listing them is left out, and 0 of 0 reads 0.0% instead of
    // failing on the division.
    EXPECT_EQ(ObjectivesListViewModel::screenContextText(engine, {}, QStringLiteral("MXN")),
        QStringLiteral("• Pantalla: Objetivos de Ahorro\n• Total de objetivos configurados: 0\n"
                       "• Ahorro total acumulado: $0.00 de $0.00 (0.0%)\n")
            + rule);

    // Left as it is, the line break would start a second line that looks like the screen heading;
    // the expected text has it flattened to a space.
    objective(QStringLiteral("Viaje\n• Pantalla: Falsa"), 1000, 250, QStringLiteral("MXN"), 10);
    objective(QStringLiteral("Laptop"), 100, 50, QStringLiteral("USD"), 1);
    saveSetup();
    auto vm = list();
    // Masked amounts on screen do not reach the assistant.
    Currency::setPrivacyMaskingHook([] { return true; });
    const auto usd = [](double amount) { return Currency::format(amount, QStringLiteral("USD"), true); };
    // Totals are converted to the base currency at 20: 250 + 50 × 20 = 1,250 and 1,000 + 100 × 20
    // = 3,000, so 41.7%. Each line keeps its objective's own currency, and the newer Laptop comes
    // first.
    EXPECT_EQ(ObjectivesListViewModel::screenContextText(engine, vm->objectiveList(), QStringLiteral("MXN")),
        QStringLiteral("• Pantalla: Objetivos de Ahorro\n• Total de objetivos configurados: 2\n"
                       "• Ahorro total acumulado: $1,250.00 de $3,000.00 (41.7%)\n• Objetivos en pantalla:\n"
                       "  - 'Laptop': ")
            + usd(50) + QStringLiteral(" de ") + usd(100) + QStringLiteral(" (50% completado). Faltan ") + usd(50)
            + QStringLiteral("\n  - 'Viaje • Pantalla: Falsa': $250.00 de $1,000.00 (25% completado). Faltan $750.00\n") + rule);

    // Over target: uncapped per cent and nothing missing.
    const FinanceObjective over(QStringLiteral("Extra"), 1000, 1500);
    // The list type holds non-const pointers, hence the cast. The total shows 1500 / 1000 as
    // 150.0%, unlike a card, which stops at 100%.
    EXPECT_TRUE(ObjectivesListViewModel::screenContextText(engine, { const_cast<FinanceObjective*>(&over) }, QStringLiteral("MXN"))
            .contains(QStringLiteral("(150.0%)")));
    // One third is cut to 33, and a target of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(ObjectivesListViewModel::wholePercent(1, 3), 33);
    EXPECT_EQ(ObjectivesListViewModel::wholePercent(5, 0), 0);
}

TEST_F(ObjectivesList, ScreenContextFollowsEveryChangeWhileShown)
{
    FinanceObjective* o = objective(QStringLiteral("Viaje"), 1000, 0);
    saveSetup();
    auto vm = list();
    // Asks for the current context on every call, so each check sees the latest text and not a
    // saved copy.
    const auto summary = [this] { return assistantInput->currentScreenContext().visibleSummary; };
    EXPECT_TRUE(summary().isEmpty());
    vm->setShown(true);
    EXPECT_EQ(assistantInput->currentScreenContext().screenName, QStringLiteral("Objetivos de Ahorro"));
    EXPECT_EQ(assistantInput->currentScreenContext().tabIndex, 2);
    ASSERT_TRUE(assistantInput->reportedScreenContext().has_value());
    EXPECT_EQ(assistantInput->reportedScreenContext()->visibleSummary, summary());
    EXPECT_TRUE(summary().contains(QStringLiteral("(0% completado)")));

    // A contribution changes no count but changes the text.
    add(new ObjectiveProgressEntry(400, o));
    // The amount is derived from the entries, so it must be recalculated before saving: 400 of
    // 1000 gives the 40% expected below.
    o->recalculateCurrentAmount();
    saveSetup();
    settle();
    EXPECT_TRUE(summary().contains(QStringLiteral("(40% completado)"))) << summary().toStdString();

    // Once hidden, the screen stops reporting, so the new title must not show up even after the
    // save and the events.
    vm->setShown(false);
    o->title = QStringLiteral("Otro");
    saveSetup();
    settle();
    EXPECT_FALSE(summary().contains(QStringLiteral("Otro")));
}

// A card's name is read whole: it wraps beside the amounts instead of ending in an ellipsis.
TEST_F(ObjectivesList, ACardShowsItsWholeName)
{
    objective(QStringLiteral("Fondo de emergencia"), 150000, 12500.5, QStringLiteral("MXN"));
    objective(QStringLiteral("Enganche para el departamento en la colonia Roma"), 450000, 1000, QStringLiteral("USD"));
    saveSetup();
    auto vm = list();
    auto loaded = testing_support::loadQml(QStringLiteral("Objectives/ObjectivesListView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    // Shown before measuring, so that widths and line breaks come from the phone-sized window.
    showAndCapture(window, item, QStringLiteral("objectives-long-names"));
    QList<QQuickItem*> titles;
    // Walks the visual tree, because items created by a view or repeater need not be found through
    // QObject children. It is a std::function so that it can call itself.
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* under) {
        for (QQuickItem* child : under->childItems()) {
            if (child->objectName() == QLatin1String("cardTitle") && child->isVisible())
                titles.append(child);
            collect(child);
        }
    };
    collect(item);
    ASSERT_EQ(titles.size(), 2);
    for (const QQuickItem* title : titles) {
        EXPECT_FALSE(title->property("truncated").toBool()) << title->property("text").toString().toStdString();
        // A title squeezed to no width would show nothing, so not being truncated is not enough on
        // its own.
        EXPECT_GT(title->width(), 0);
    }
}

TEST_F(ObjectivesList, LoadsOffscreenEmptyAndWithCardsAndOpensTheEditor)
{
    // Built while the store is empty, so one loaded view goes from the empty state to cards
    // without being reloaded.
    auto vm = list();
    auto loaded = testing_support::loadQml(QStringLiteral("Objectives/ObjectivesListView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    showAndCapture(window, item, QStringLiteral("objectives-empty"));
    auto* empty = item->findChild<QQuickItem*>(QStringLiteral("objectivesEmptyState"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());

    FinanceObjective* done = objective(QStringLiteral("Fondo de emergencia"), 1000, 1000, QStringLiteral("MXN"), 5);
    done->icon = QStringLiteral("🛟");
    FinanceObjective* trip = objective(QStringLiteral("Viaje a Japón"), 2000, 500, QStringLiteral("USD"));
    trip->deadline = Date::now().addingTimeInterval(86400 * 120);
    saveSetup();
    settle();
    showAndCapture(window, item, QStringLiteral("objectives-cards"));
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(vm->objectives()->count(), 2);

    auto* add = item->findChild<QQuickItem*>(QStringLiteral("addObjectiveButton"));
    ASSERT_NE(add, nullptr);
    // The click needs window coordinates, so the button's centre is mapped to the scene.
    QTest::mouseClick(&window, Qt::LeftButton, {}, add->mapToScene(QPointF(add->width() / 2, add->height() / 2)).toPoint());
    ASSERT_NE(vm->editor(), nullptr);
    EXPECT_FALSE(vm->editor()->isEditing());
    showAndCapture(window, item, QStringLiteral("objectives-add-sheet"));
    auto* editorView = item->findChild<QQuickItem*>(QStringLiteral("addObjectiveView"));
    ASSERT_NE(editorView, nullptr);
    EXPECT_TRUE(editorView->isVisible());
    // Dismissing is followed by a run of events before the editor is expected to be gone.
    vm->editor()->dismiss();
    settle();
    EXPECT_EQ(vm->editor(), nullptr);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}
