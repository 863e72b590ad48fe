/*
 * Tests the alerts sheet in three layers: static functions that filter, order, group and present
 * alerts, then actions that write to a store, and last the QML with a simulated swipe. Pure layout
 * cases use loose alerts that never enter the store, while action cases add records, save them,
 * and build the dashboard screen before the sheet that works through it. Results are read back
 * through a separate context, which tells saved changes from ones held in memory. Texts are
 * compared in Spanish, so the fixture fixes the language for each test.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Language/LocalizationManager.h"
#include "Models/AppAlert.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "Views/Home/Alerts/AlertsModalModel.h"
#include "Views/Home/Alerts/DashboardAlertRules.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/FinanceDashboardFixture.h"

namespace {

// Builds an alert that nobody owns yet: the caller either adds it to the store or puts it in the
// list freed by TearDown. The creation date is overwritten after construction so that tests can
// control how alerts with equal dates are ordered.
AppAlert* makeAlert(const QString& id, Date date, Date created, bool liquidity = false, bool cutoff = false)
{
    AppAlert::Params p;
    p.id = id;
    p.title = QStringLiteral("Tarjeta ") + id;
    p.message = QStringLiteral("Mensaje ") + id;
    p.severity = QStringLiteral("medium");
    p.date = date;
    p.isLiquidityAlert = liquidity;
    p.isCutoff = cutoff;
    auto* alert = new AppAlert(p);
    alert->creationDate = created;
    return alert;
}

QStringList ids(const QList<AppAlert*>& alerts)
{
    QStringList out;
    for (const AppAlert* a : alerts)
        out.append(a->id);
    return out;
}

// The notifications sheet over a real store: a visible credit card keeps its date alerts
// through the mirroring, so the records a test stores stay listed.
class AlertsModalTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the card is added to the store it prepares.
        FinanceDashboardFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        ASSERT_TRUE(context().save());
    }
    void TearDown() override
    {
        // Loose alerts belong to no context, so they are freed here by hand. The language is put
        // back too, or later tests would inherit Spanish.
        qDeleteAll(loose);
        appLanguage.setLanguage(AppLanguage::System);
        FinanceDashboardFixture::TearDown();
    }
    // A card alert of `card`, stored, dated days from now at an hour, unread.
    AppAlert* stored(const QString& id, int daysFromNow, int hour = 12)
    {
        // Counts from midnight of the local day, so one day ahead at the default hour is tomorrow
        // at noon, whatever the time now. The record is added but not saved, which lets a test
        // alter it through the returned pointer before saving.
        const Calendar cal = Calendar::current();
        const Date day = cal.addingDays(daysFromNow, cal.startOfDay(Date::now()));
        AppAlert* alert = makeAlert(id, Date(day.timeIntervalSinceReferenceDate() + hour * 3600.0), Date::now());
        alert->accountId = card->id;
        return add(alert);
    }
    // For alerts that skip the store; the list keeps the pointer until TearDown deletes it.
    AppAlert* loose1(const QString& id, Date date, Date created, bool liquidity = false, bool cutoff = false)
    {
        loose.append(makeAlert(id, date, created, liquidity, cutoff));
        return loose.last();
    }
    // Fetches through a fresh context, so the caller sees what was really saved. Sorting by id
    // gives fixed positions: "a" is 0, "b" is 1 and "c" is 2. Records flagged as deleted are
    // included. The context is held in a member so that the records outlast the call, and the next
    // call replaces it, so use the pointers before then.
    QList<AppAlert*> reread()
    {
        reader = freshContext();
        QList<AppAlert*> all = reader->fetch<AppAlert>();
        std::sort(all.begin(), all.end(), [](const AppAlert* a, const AppAlert* b) { return a->id < b->id; });
        return all;
    }

    FinanceAccount* card = nullptr;
    QList<AppAlert*> loose;
    std::unique_ptr<ModelContext> reader;
};

TEST_F(AlertsModalTest, OrderAndDayGroupsFollowTheLocalDayAcrossMidnightAndAhead)
{
    const Calendar cal = Calendar::current();
    const Date today = cal.startOfDay(Date::now());
    // Hours may be fractions: 23 + 59/60 on day -1 is 23:59 yesterday, and 1/60 on day 0 is 00:01
    // today. Those two alerts are two minutes apart but must land in different day groups.
    const auto at = [&](int days, double hours) { return Date(cal.addingDays(days, today).timeIntervalSinceReferenceDate() + hours * 3600); };
    const QList<AppAlert*> all {
        loose1(QStringLiteral("morning"), at(0, 9), at(0, 1)),
        loose1(QStringLiteral("evening"), at(0, 18), at(0, 1)),
        loose1(QStringLiteral("lateYesterday"), at(-1, 23 + 59.0 / 60), at(0, 1)),
        loose1(QStringLiteral("earlyToday"), at(0, 1.0 / 60), at(0, 1)),
        loose1(QStringLiteral("tomorrow"), at(1, 10), at(0, 1)),
        loose1(QStringLiteral("sameDateOld"), at(-3, 8), at(-5, 0)),
        loose1(QStringLiteral("sameDateNew"), at(-3, 8), at(-4, 0)),
        loose1(QStringLiteral("deleted"), at(0, 12), at(0, 1)),
    };
    all.last()->isDeleted = true;
    // "evening" is now read. It must keep its place in the list, because being read neither hides
    // nor moves an alert, whereas the deleted one disappears.
    all[1]->dismissedDate = Date::now();

    const QList<AppAlert*> listed = AlertsModalModel::listedAlerts(all);
    // Latest date first. The last two share a date, so the creation date decides: the one created
    // four days ago precedes the one created five days ago.
    EXPECT_EQ(ids(listed), (QStringList { "tomorrow", "evening", "morning", "earlyToday", "lateYesterday", "sameDateNew", "sameDateOld" }));

    const auto groups = AlertsModalModel::dayGroups(listed, cal);
    // Seven alerts form four groups: tomorrow has one, today three, yesterday one, and three days
    // ago two.
    ASSERT_EQ(groups.size(), 4);
    QStringList titles;
    for (const auto& g : groups)
        titles.append(DashboardAlertRules::alertGroupHeaderTitle(g.date, Date::now(), cal));
    EXPECT_EQ(titles.mid(0, 3), (QStringList { "Mañana", "Hoy", "Ayer" }));
    EXPECT_EQ(ids(groups[1].alerts), (QStringList { "evening", "morning", "earlyToday" }));
    EXPECT_EQ(ids(groups[2].alerts), QStringList { "lateYesterday" });
    EXPECT_EQ(ids(groups[3].alerts), (QStringList { "sameDateNew", "sameDateOld" }));
    // A group carries the start of its day, not the time of its first alert.
    EXPECT_EQ(groups[1].date, today);

    // The same instants in another zone fall on other days.
    testing_support::PinnedClock tokyo(Date::now(), QStringLiteral("Asia/Tokyo"));
    // The calendar is asked for again because the earlier one was taken before the zone changed.
    // How the alerts split now depends on the hour of the run, so the test checks a property
    // instead: each group's date is a midnight in the new zone.
    const auto shifted = AlertsModalModel::dayGroups(listed, Calendar::current());
    EXPECT_NE(shifted.size(), 0);
    for (const auto& g : shifted)
        EXPECT_EQ(Calendar::current().startOfDay(g.date), g.date);
}

TEST_F(AlertsModalTest, RowPresentationByKindSeverityAmountAndReadState)
{
    // The first fields describe the alert and those from symbol onwards the expected row. Kind
    // comes from the two flags together; with neither set, the alert is a payment limit.
    struct Case {
        bool liquidity, cutoff;
        QString severity;
        std::optional<QString> cardColor;
        std::optional<double> amount;
        bool read;
        QString symbol, headline, label, symbolColor, headlineColor;
        bool amountShown, analyze;
    };
    const QString red = QStringLiteral("#FF3B30");
    // Liquidity wins when both flags are set. Severity counts as high only when spelled exactly
    // "high", so "High" gets the ordinary yellow and no headline colour. A cutoff takes the card's
    // colour, or #FF9F0A without one, but high severity overrides it with red. Amounts show only
    // above zero: 0.01 does, while 0.0 and -5.0 do not.
    const QList<Case> cases {
        { true, true, "high", {}, {}, false, "exclamationmark.triangle.fill", "Alerta de Riesgo", "Liquidez y Flujo", red, red, false, true },
        { true, false, "medium", {}, 50.0, true, "exclamationmark.triangle.fill", "Alerta de Riesgo", "Liquidez y Flujo", "#FFCC00", "", true, true },
        { true, false, "High", {}, {}, false, "exclamationmark.triangle.fill", "Alerta de Riesgo", "Liquidez y Flujo", "#FFCC00", "", false, true },
        { false, true, "medium", QString("#0A84FF"), 0.0, false, "calendar.badge.clock", "Tarjeta a", "Corte del Periodo", "#0A84FF", "", false, false },
        { false, true, "high", QString("#0A84FF"), 0.01, false, "calendar.badge.clock", "Tarjeta a", "Corte del Periodo", red, red, true, false },
        { false, true, "low", {}, -5.0, false, "calendar.badge.clock", "Tarjeta a", "Corte del Periodo", "#FF9F0A", "", false, false },
        { false, false, "medium", {}, 10.0, true, "exclamationmark.circle.fill", "Tarjeta a", "Límite de Pago", "#FF9500", "", true, false },
        { false, false, "info", {}, {}, false, "exclamationmark.circle.fill", "Tarjeta a", "Límite de Pago", "#FF9500", "", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.symbol + " " + c.severity).toStdString());
        AppAlert* alert = loose1(QStringLiteral("a"), Date::now(), Date::now(), c.liquidity, c.cutoff);
        alert->severity = c.severity;
        alert->accountColorHex = c.cardColor;
        alert->amount = c.amount;
        // Amounts of zero or below get a text as well, so the empty amountText expected for them
        // shows that the row hides it by value and not for lack of text.
        alert->formattedAmount = c.amount ? std::optional<QString>(QStringLiteral("$%1").arg(*c.amount)) : std::nullopt;
        if (c.read)
            alert->dismissedDate = Date::now();
        const AlertsModalModel::Row row = AlertsModalModel::presentRow(*alert);
        EXPECT_EQ(row.symbol, c.symbol);
        EXPECT_EQ(row.headline, c.headline);
        EXPECT_EQ(row.kindLabel, c.label);
        EXPECT_EQ(row.symbolColor, c.symbolColor);
        EXPECT_EQ(row.headlineColor, c.headlineColor);
        EXPECT_EQ(row.showsAmount, c.amountShown);
        // Each case that shows an amount also has one, so the optional text is set wherever it is
        // dereferenced.
        EXPECT_EQ(row.amountText, c.amountShown ? *alert->formattedAmount : QString());
        EXPECT_EQ(row.showsAnalyzeButton, c.analyze);
        EXPECT_EQ(row.isRead, c.read);
        // The title names the action on offer, which is the opposite of the current state.
        EXPECT_EQ(row.toggleReadTitle, c.read ? QStringLiteral("Marcar como no leído") : QStringLiteral("Marcar como leído"));
    }
    // A positive amount without its text shows an empty text.
    AppAlert* bare = loose1(QStringLiteral("b"), Date::now(), Date::now());
    bare->amount = 3;
    EXPECT_TRUE(AlertsModalModel::presentRow(*bare).showsAmount);
    EXPECT_TRUE(AlertsModalModel::presentRow(*bare).amountText.isEmpty());
}

TEST_F(AlertsModalTest, RowActionsAndBulkActionsWriteTheStoreOnce)
{
    // Dates run from tomorrow back to two days ago, so the sheet's order equals the order by id
    // and the indices into reread() match it.
    AppAlert* a = stored(QStringLiteral("a"), 1);
    AppAlert* b = stored(QStringLiteral("b"), -1);
    stored(QStringLiteral("c"), -2);
    // An hour before now, so that a mark which was kept can be told from one stamped again by the
    // bulk action.
    const Date earlier = Date(Date::now().timeIntervalSinceReferenceDate() - 3600);
    b->dismissedDate = earlier;
    saveAndSettle();
    FinanceDashboardViewModel& screen = makeScreen();
    AlertsModalModel sheet(screen);
    sheet.appeared();
    settle();
    ASSERT_EQ(ids(sheet.listed()), (QStringList { "a", "b", "c" }));

    // Read, then unread; the first read brings the one-time explanation.
    sheet.markRead(QStringLiteral("a"));
    EXPECT_TRUE(screen.showingFirstAlertDismissalTutorial());
    // Exact equality with the current time works only while the clock stands still during the
    // test.
    EXPECT_EQ(reread()[0]->dismissedDate, Date::now());
    // The object in the screen's own context must change too, not just the saved record.
    EXPECT_TRUE(AlertsModalModel::presentRow(*a).isRead);
    sheet.markUnread(QStringLiteral("a"));
    EXPECT_FALSE(reread()[0]->dismissedDate.has_value());
    // Marking as unread has two things to undo: the date in the record and the id among the
    // remembered dismissals. A leftover id would contradict the record.
    EXPECT_FALSE(screen.alerts().dismissedAlertIds().contains(QStringLiteral("a")));

    // Delete keeps the record, flagged, and leaves the read state alone.
    sheet.deleteAlert(QStringLiteral("c"));
    settle();
    EXPECT_TRUE(reread()[2]->isDeleted);
    EXPECT_EQ(ids(sheet.listed()), (QStringList { "a", "b" }));

    // Mark all: unread ones stamped now, earlier marks kept, every id remembered.
    sheet.markAllRead();
    settle();
    const auto all = reread();
    EXPECT_EQ(all[0]->dismissedDate, Date::now());
    EXPECT_EQ(all[1]->dismissedDate, earlier);
    // "c" was deleted before the bulk action, so it gets neither a date nor a remembered id.
    EXPECT_FALSE(all[2]->dismissedDate.has_value());
    const QSet<QString> remembered = screen.alerts().dismissedAlertIds();
    EXPECT_TRUE(remembered.contains(QStringLiteral("a")) && remembered.contains(QStringLiteral("b")));
    EXPECT_FALSE(remembered.contains(QStringLiteral("c")));

    sheet.deleteAll();
    settle();
    for (const AppAlert* record : reread())
        EXPECT_TRUE(record->isDeleted);
    // Deleting flags records and removes none: all three are still in the store while the sheet is
    // empty.
    EXPECT_EQ(reread().size(), 3);
    EXPECT_TRUE(sheet.isEmpty());
    EXPECT_TRUE(sheet.sections().isEmpty());

    // Closing works through the screen's presentation state, so the flag is raised first to let
    // close() lower it.
    screen.presentation()->setShowingAlertsModal(true);
    sheet.close();
    EXPECT_FALSE(screen.presentation()->showingAlertsModal());
    (void)b;
}

TEST_F(AlertsModalTest, AFailedSaveRollsBackAndIsShown)
{
    stored(QStringLiteral("a"), 1);
    stored(QStringLiteral("b"), 2);
    // From here on saving fails. This comes after the records are added and before the screen is
    // built, so that the screen works on the store as reopened.
    reopenReadOnly();
    FinanceDashboardViewModel& screen = makeScreen();
    AlertsModalModel sheet(screen);
    ASSERT_EQ(sheet.listed().size(), 2);
    // Remembered ids live in the preferences, outside the store, so a store rollback does not
    // cover them. The copy shows whether a failed save changed them anyway.
    const QByteArray before = prefs().dismissedAlertIds();

    sheet.markAllRead();
    EXPECT_EQ(sheet.errorMessage(), QStringLiteral("No se pudieron guardar los cambios. Inténtalo de nuevo."));
    // The records in memory must be unread again as well, or the sheet would show a state that was
    // never saved.
    for (const AppAlert* record : sheet.listed())
        EXPECT_FALSE(record->dismissedDate.has_value());
    EXPECT_EQ(prefs().dismissedAlertIds(), before);

    // Without clearing, the message left by markAllRead would satisfy the next check even if
    // deleteAll reported nothing.
    sheet.clearError();
    sheet.deleteAll();
    EXPECT_FALSE(sheet.errorMessage().isEmpty());
    EXPECT_EQ(sheet.listed().size(), 2);
    sheet.deleteAlert(QStringLiteral("a"));
    EXPECT_EQ(sheet.listed().size(), 2);
}

TEST_F(AlertsModalTest, SheetLoadsAndASwipePastTheThresholdDeletes)
{
    stored(QStringLiteral("a"), 0, 20)->dismissedDate = Date::now();
    // The liquidity flag is what makes a row offer the analyze button looked up below.
    AppAlert* risk = stored(QStringLiteral("Riesgo de liquidez"), 1);
    risk->isLiquidityAlert = true;
    risk->severity = QStringLiteral("high");
    saveAndSettle();
    FinanceDashboardViewModel& screen = makeScreen();
    // Declared before the loaded QML, so the model is destroyed after the item that refers to it.
    AlertsModalModel sheet(screen);
    auto loaded = testing_support::loadQml(QStringLiteral("Home/AlertsModal.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&sheet) }, { QStringLiteral("width"), 390 },
            { QStringLiteral("height"), 844 } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("alerts-modal")));
    ASSERT_NE(testing_support::findItem(item, QStringLiteral("analyzeButton")), nullptr);

    QQuickItem* row = testing_support::findItem(item, QStringLiteral("alertRow_a"));
    ASSERT_NE(row, nullptr);
    // Starts 10 pixels inside the right edge at mid height. The point is converted to scene
    // coordinates because the mouse events are sent to the window, not to the row.
    const QPoint start = row->mapToScene(QPointF(row->width() - 10, row->height() / 2)).toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, start);
    // Moves left in steps of 10 pixels with a short delay, so the row sees a drag and not a jump.
    // For a row 390 wide the moves end at 350 and the release comes at 351, nine tenths of the
    // width.
    for (int dx = 10; dx <= int(row->width() * 0.9); dx += 10)
        QTest::mouseMove(&window, start - QPoint(dx, 0), 5);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, start - QPoint(int(row->width() * 0.9), 0));
    EXPECT_FALSE(ids(sheet.listed()).contains(QStringLiteral("a")));
    bool deleted = false;
    // Leaving the list is not enough: the record must still be in the store, flagged as deleted.
    for (const AppAlert* record : reread())
        deleted = deleted || (record->id == QLatin1String("a") && record->isDeleted);
    EXPECT_TRUE(deleted);
    settle();

    sheet.deleteAll();
    settle();
    // Gives the event loop time to update the QML after the model empties.
    QTest::qWait(50);
    QQuickItem* empty = testing_support::findItem(item, QStringLiteral("alertsEmptyState"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    // The menu button stays in the item tree and is merely hidden, so the lookup still returns it.
    EXPECT_FALSE(testing_support::findItem(item, QStringLiteral("alertsMenuButton"))->isVisible());
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace
