/*
 * Fills a store with sample budgets and objectives, then checks the widgets built on it at three
 * levels: QML views loaded directly, real windows receiving synthetic mouse input, and the widget
 * program run as a separate process. In the in-process tests data goes from the seeded context
 * through a timeline provider's snapshot into a view model, which is then handed to a view or
 * window. Seeding and saving come before the snapshot, and an entry is set before its view is
 * created. The store, settings, engine, reader and styling come from the fixture, while the
 * process test fills the app group's store instead.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include "CofreloWidget/BudgetListWidgetViewModel.h"
#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/FinanceCardWidgetViewModel.h"
#include "CofreloWidget/ObjectiveListWidgetViewModel.h"
#include "CofreloWidget/PendingItemsWidgetViewModel.h"
#include "CofreloWidget/WidgetListConfigurationModel.h"
#include "CofreloWidget/WidgetRenderer.h"
#include "Models/Budget.h"
#include "Models/FinanceObjective.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppPaths.h"
#include "Support/QmlTesting.h"
#include "WidgetFixture.h"

namespace {

// Relies on the build defining COFRELO_BINARY_DIR as a string literal, because QStringLiteral
// cannot wrap a runtime value. The path is only composed; nothing checks that it exists.
QString buildPath(const QString& name)
{
    return QDir(QStringLiteral(COFRELO_BINARY_DIR)).filePath(name);
}

// Five budgets (one over, one light-coloured) and five objectives in two currencies.
void seed(ModelContext& context, const Date& now)
{
    // The one account in the sample data; every expense below is booked against it. This function
    // only inserts, so the caller has to save afterwards.
    auto* pesos = context.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 20000));
    // Spending covers distinct cases: Transporte is over its limit (2800 of 2500), Hogar is close
    // to it (1400 of 1500, about 93%) and Servicios has spent nothing.
    const struct {
        const char* name;
        const char* colorHex;
        const char* icon;
        double limit;
        double spent;
    } budgets[] = {
        { "Comida", "#FF9F0A", "cart.fill", 6000, 3450 },
        { "Transporte", "#0A84FF", "car.fill", 2500, 2800 },
        { "Ocio", "#FFD700", "🎬", 2000, 300 },
        { "Servicios", "#30D158", "bolt.fill", 3000, 0 },
        { "Hogar", "#BF5AF2", "house.fill", 1500, 1400 },
    };
    for (const auto& b : budgets) {
        // Names and icons go through fromUtf8 because they hold emoji or may hold accents, which
        // fromLatin1 would garble. The colours are plain ASCII.
        auto* category = context.insert(new TransactionCategory(QString::fromUtf8(b.name), TransactionType::expense,
            QString::fromLatin1(b.colorHex), QString::fromUtf8(b.icon)));
        context.insert(new Budget(category, b.limit));
        // A zero amount inserts no transaction, so Servicios is a budget whose category has no
        // expenses, not one with an expense of 0.
        if (b.spent > 0)
            context.insert(new FinanceTransaction(QStringLiteral("Gasto"), b.spent, now.addingTimeInterval(-3600), TransactionType::expense,
                category, pesos));
    }
    // Progress runs from nothing (Coche, 0 of 80000) through partial (Viaje, 32500 of 50000, or
    // 65%) to complete (Laptop, 45000 of 45000). Bici alone is in dollars.
    const struct {
        const char* title;
        const char* icon;
        const char* colorHex;
        double target;
        double current;
        const char* currency;
    } objectives[] = {
        { "Viaje a Japón con un título muy largo", "airplane", "#0A84FF", 50000, 32500, "MXN" },
        { "Fondo de Emergencia", "shield.fill", "#30D158", 30000, 18000, "MXN" },
        { "Laptop", "laptopcomputer", "#FF9F0A", 45000, 45000, "MXN" },
        { "Coche", "car.fill", "#BF5AF2", 80000, 0, "MXN" },
        { "Bici", "🚲", "#FF375F", 900, 120, "USD" },
    };
    // Position in the table; it spaces out the dates below and decides which objectives get a
    // deadline.
    int i = 0;
    for (const auto& o : objectives) {
        // Each objective gets its own date, one day later than the one before: the first is 10
        // days before now, the fifth 6 days.
        auto* objective = context.insert(new FinanceObjective(QString::fromUtf8(o.title), o.target, o.current,
            QString::fromUtf8(o.icon), QString::fromLatin1(o.colorHex), now.addingTimeInterval(-86400.0 * (10 - i))));
        objective->currencyCode = QString::fromLatin1(o.currency);
        // Rows 0, 2 and 4 (Viaje, Laptop, Bici) get a deadline 90 days ahead; the other two keep
        // none, so both forms are displayed.
        if (i % 2 == 0)
            objective->deadline = now.addingTimeInterval(86400.0 * 90);
        // One entry carries the whole current amount, dated i hours back. Coche gets one too, with
        // an amount of 0.
        context.insert(new ObjectiveProgressEntry(o.current, now.addingTimeInterval(-3600.0 * i), objective));
        ++i;
    }
}

} // namespace

class ListWidgetViewTest : public WidgetStoreTest {};

TEST_F(ListWidgetViewTest, ViewsAndSheetsLoadCleanlyInEveryFamily)
{
    seed(ctx(), Date::now());
    save();
    BudgetListWidgetViewModel budgets { settings };
    // The empty braces pass a default-constructed argument, so the snapshot is taken with no
    // particular configuration.
    budgets.setEntry(BudgetListTimelineProvider(engine, reader()).snapshot({}));
    ObjectiveListWidgetViewModel objectives { settings };
    objectives.setEntry(ObjectiveListTimelineProvider(engine.settings(), reader()).snapshot({}));
    // One model serves every family. The family is set before loading, so each view is built at
    // that family from the start, and the view goes away at the end of its iteration, before the
    // model does.
    for (const QString& family : BudgetListWidget::supportedFamilies()) {
        budgets.setFamily(family);
        auto loaded = testing_support::loadQml(QStringLiteral("Widget/BudgetListWidgetView.qml"), {},
            { { QStringLiteral("model"), QVariant::fromValue(&budgets) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
    }
    for (const QString& family : ObjectiveListWidget::supportedFamilies()) {
        objectives.setFamily(family);
        auto loaded = testing_support::loadQml(QStringLiteral("Widget/ObjectiveListWidgetView.qml"), {},
            { { QStringLiteral("model"), QVariant::fromValue(&objectives) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
    }
    // The empty and the unavailable states, in accented rendering.
    BudgetListWidgetViewModel empty { settings };
    empty.setEntry(BudgetListEntry { Date::now(), {}, QStringLiteral("MXN"), QStringLiteral("Junio"), {} });
    empty.setRenderingMode(QStringLiteral("accented"));
    auto emptyView = testing_support::loadQml(QStringLiteral("Widget/BudgetListWidgetView.qml"), {},
        { { QStringLiteral("model"), QVariant::fromValue(&empty) } });
    EXPECT_QML_LOADS_CLEANLY(emptyView);
    ObjectiveListWidgetViewModel unavailable { settings };
    unavailable.setEntry(ObjectiveListEntry { Date::now(), {}, QStringLiteral("#34C759"), QStringLiteral("Abre Cofrelo para actualizar") });
    auto unavailableView = testing_support::loadQml(QStringLiteral("Widget/ObjectiveListWidgetView.qml"), {},
        { { QStringLiteral("model"), QVariant::fromValue(&unavailable) } });
    EXPECT_QML_LOADS_CLEANLY(unavailableView);

    // Both factories start from the JSON of a default intent and return the same pointer type,
    // which the braced list needs. The loop owns each returned model and deletes it.
    for (auto* sheet : { WidgetListConfigurationModel::forBudgets(settings, BudgetListWidgetIntent().toJson(), reader()),
             WidgetListConfigurationModel::forObjectives(settings, ObjectiveListWidgetIntent().toJson(), reader()) }) {
        // Set before the dialog loads, so the dialog is created in this mode and not switched to
        // it later.
        sheet->setSelectionModeIndex(1);
        auto dialog = testing_support::loadQml(QStringLiteral("Widget/WidgetListConfigurationDialog.qml"), {},
            { { QStringLiteral("model"), QVariant::fromValue(sheet) } });
        EXPECT_QML_LOADS_CLEANLY(dialog);
        // Drawn with the app's own controls, as its sheets are.
        EXPECT_EQ(testing_support::qtStyledControls(dialog.object.get()), QStringList());
        delete sheet;
    }
}

TEST_F(ListWidgetViewTest, ATapAnywhereAsksForTheKindsScreen)
{
    seed(ctx(), Date::now());
    save();
    BudgetListWidgetViewModel budgets { settings };
    budgets.setEntry(BudgetListTimelineProvider(engine, reader()).snapshot({}));
    budgets.setFamily(QStringLiteral("systemLarge"));
    ObjectiveListWidgetViewModel objectives { settings };
    objectives.setEntry(ObjectiveListTimelineProvider(engine.settings(), reader()).snapshot({}));
    // The base-class pointer lets one loop drive both kinds.
    const struct {
        WidgetViewModel* model;
        QString kind;
        QString link;
    } widgets[] = {
        { &budgets, BudgetListWidget().kind, QStringLiteral("cofrelo://budgets") },
        { &objectives, ObjectiveListWidget().kind, QStringLiteral("cofrelo://objectives") },
    };
    for (const auto& w : widgets) {
        QStringList errors;
        auto window = WidgetRenderer::makeWindow(*styling, w.model, w.kind, &errors);
        ASSERT_TRUE(window) << errors.join('\n').toStdString();
        window->show();
        // Input is sent only once the window is on screen; show() alone returns before that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_EQ(window->size(), WidgetRenderer::familySize(w.model->family()));
        QSignalSpy links(w.model, &WidgetViewModel::linkRequested);
        // On the header and on the first row or card.
        for (const QPoint point : { QPoint(30, 24), QPoint(window->width() / 2, 70) })
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, point);
        // Must be an ASSERT: the next line reads the second emission, which would be out of range
        // if a click had gone unanswered.
        ASSERT_EQ(links.size(), 2) << w.kind.toStdString();
        EXPECT_EQ(links.at(1).at(0).toString(), w.link);
    }
}

// Every widget that has settings: a secondary click or a long press asks for them, a primary
// click opens the app and never asks for them, a middle click does neither.
TEST_F(ListWidgetViewTest, SecondaryClickOrLongPressAsksForTheSettings)
{
    seed(ctx(), Date::now());
    save();
    FinanceCardWidgetViewModel card { settings };
    card.setEntry(FinanceCardTimelineProvider(engine, reader()).snapshot({}));
    BudgetListWidgetViewModel budgets { settings };
    budgets.setEntry(BudgetListTimelineProvider(engine, reader()).snapshot({}));
    ObjectiveListWidgetViewModel objectives { settings };
    objectives.setEntry(ObjectiveListTimelineProvider(engine.settings(), reader()).snapshot({}));
    PendingItemsWidgetViewModel pending { settings };
    // Uses the ready-made placeholder entry, so this widget does not depend on the seeded data.
    pending.setEntry(PendingWidgetEntry::placeholder());
    const struct {
        WidgetViewModel* model;
        QString kind;
    } widgets[] = {
        { &card, FinanceCardWidget().kind },
        { &budgets, BudgetListWidget().kind },
        { &objectives, ObjectiveListWidget().kind },
        { &pending, PendingItemsWidget().kind },
    };
    for (const auto& w : widgets) {
        SCOPED_TRACE(w.kind.toStdString());
        ASSERT_TRUE(CofreloWidgetBundle::isConfigurable(w.kind));
        QStringList errors;
        auto window = WidgetRenderer::makeWindow(*styling, w.model, w.kind, &errors);
        ASSERT_TRUE(window) << errors.join('\n').toStdString();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QSignalSpy links(w.model, &WidgetViewModel::linkRequested);
        QSignalSpy settingsAsked(w.model, &WidgetViewModel::configurationRequested);
        // The middle, the corners and the edges.
        const int right = window->width() - 6;
        const int bottom = window->height() - 6;
        // Points sit 6 pixels inside the edges. A 300 by 200 window would give (150, 100), (6, 6),
        // (294, 6), (6, 194) and (294, 194).
        const QPoint points[] = { { window->width() / 2, window->height() / 2 }, { 6, 6 }, { right, 6 }, { 6, bottom }, { right, bottom } };
        for (const QPoint point : points) {
            QTest::mouseClick(window.get(), Qt::RightButton, {}, point);
            QTest::mouseClick(window.get(), Qt::MiddleButton, {}, point);
        }
        // Ten clicks were sent, two per point, but only the five right ones may count.
        EXPECT_EQ(settingsAsked.size(), std::size(points));
        EXPECT_EQ(links.size(), 0);
        for (const QPoint point : points)
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, point);
        EXPECT_EQ(links.size(), std::size(points));
        // Still five, the number from the right clicks, so the left clicks added none.
        EXPECT_EQ(settingsAsked.size(), std::size(points));
        // Held with either button until the long press is seen.
        for (const Qt::MouseButton button : { Qt::LeftButton, Qt::RightButton }) {
            // The spy keeps accumulating, so each hold is measured against the count just before
            // it: 5 to 6 for the left button, then 6 to 7 for the right.
            const qsizetype before = settingsAsked.size();
            QTest::mousePress(window.get(), button, {}, QPoint(6, 6));
            // qWaitFor keeps processing events, which the long press needs in order to be noticed,
            // and returns as soon as the signal arrives. Five seconds is only the upper bound.
            EXPECT_TRUE(QTest::qWaitFor([&] { return settingsAsked.size() == before + 1; }, 5000));
            QTest::mouseRelease(window.get(), button, {}, QPoint(6, 6));
        }
        // Unchanged since the left clicks: releasing the button after a long press must not also
        // count as a tap and open the app.
        EXPECT_EQ(links.size(), std::size(points));
    }
}

TEST_F(ListWidgetViewTest, BinaryRendersEveryKindInEveryFamily)
{
    {
        // The inner scope closes this container before any program is started, leaving the saved
        // data on disk for the other process.
        StoreError error;
        auto shared = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("app"), QDir(AppPaths::appGroupContainer()).filePath(FinanceContainerProvider::storeFileName()) },
            &error);
        ASSERT_TRUE(shared) << error.toString().toStdString();
        // The program runs on the real clock.
        seed(shared->mainContext(), Date::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch()));
        ASSERT_TRUE(shared->mainContext().save());
    }
    QDir().mkpath(buildPath(QStringLiteral("widget-shots")));
    for (const QString& kind : { FinanceCardWidget().kind, NextCommitmentWidget().kind, PendingItemsWidget().kind, BudgetListWidget().kind, ObjectiveListWidget().kind }) {
        for (const QString& family : CofreloWidgetBundle::supportedFamilies(kind)) {
            for (const QString& appearance : { QStringLiteral("light"), QStringLiteral("dark") }) {
                const QString out = buildPath(QStringLiteral("widget-shots/%1-%2-%3.png").arg(kind, family, appearance));
                // A picture left by an earlier run would otherwise satisfy the checks below even
                // if the program wrote nothing. Removing a missing file does no harm.
                QFile::remove(out);
                QProcess program;
                program.start(buildPath(QStringLiteral("src/CofreloWidget/cofrelo-widget")),
                    { QStringLiteral("--render"), kind, QStringLiteral("--family"), family, QStringLiteral("--appearance"), appearance,
                        QStringLiteral("--out"), out });
                // Also false when the program cannot be started, not only after the 60 seconds run
                // out.
                ASSERT_TRUE(program.waitForFinished(60000));
                EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
                const QImage image(out);
                ASSERT_FALSE(image.isNull()) << out.toStdString();
                const QSize size = WidgetRenderer::familySize(family);
                // Compares proportions by cross-multiplying, which avoids rounding and allows a
                // scaled image: 600 by 300 matches a 300 by 150 family, since 600 * 150 equals 300
                // * 300.
                EXPECT_EQ(image.width() * size.height(), image.height() * size.width()) << out.toStdString();
            }
        }
    }
}
