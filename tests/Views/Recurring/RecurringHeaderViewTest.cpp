/*
 * Loads the header's QML components over a live view model and checks what they show, how they
 * react to clicks and keys, and what they write back. A test loads a component, shows it in a
 * window, sends input, then compares items found by object name with the view model and its header
 * controller. The view model opened in SetUp() is the one state behind the components, so a change
 * made in one shows in another. Components and windows are locals of the test body and are gone
 * before TearDown() resets the view model.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Support/QmlTesting.h"
#include "Views/Recurring/RecurringHeaderController.h"
#include "Views/Recurring/RecurringHeaderFixture.h"

namespace {

// The header components loaded on their own, each over a small fixture store.
class RecurringHeaderViewTest : public RecurringHeaderFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as series() needs its store, and open() last, as it saves
        // the series and builds the view model. The insurance makes 6000 / 12 = 500 a month, the
        // impact expected in the long-term scope.
        RecurringHeaderFixture::SetUp();
        series("Sueldo", 20000, RecurrenceFrequency::monthly, TransactionType::income);
        series("Renta", 8000, RecurrenceFrequency::monthly);
        series("Seguro del auto", 6000, RecurrenceFrequency::annual);
        vm = open();
    }
    void TearDown() override
    {
        // The view model was built on the base fixture's engine and context, so it goes before the
        // base is torn down.
        vm.reset();
        RecurringHeaderFixture::TearDown();
    }
    // Loads a component over the screen; bars take the phone's width, a button its own.
    testing_support::QmlLoadResult load(const char* file, bool phoneWidth = true)
    {
        // The component gets a plain pointer and vm keeps the ownership, so a loaded object must
        // not be used once vm is reset.
        QVariantMap properties { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } };
        if (phoneWidth)
            properties.insert(QStringLiteral("width"), 390);
        return testing_support::loadQml(QStringLiteral("Recurring/") + QString::fromLatin1(file), {}, properties);
    }
    // Checks that the component loaded cleanly and shows it, with a screenshot.
    static QQuickItem* show(const testing_support::QmlLoadResult& loaded, QQuickWindow& window, const char* shot, QSizeF size)
    {
        // Failures here do not stop the test: the ASSERT macros return without a value, so they
        // cannot be used in a function with a result. Callers have to assert the returned item,
        // which is null when the root is not a QQuickItem.
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        if (item) {
            EXPECT_TRUE(testing_support::showAndCapture(window, item, QString::fromLatin1(shot), size));
        }
        return item;
    }
    static void click(QQuickWindow& window, QQuickItem* item)
    {
        // Returns from click() only; the calling test goes on after the failure is recorded.
        ASSERT_TRUE(item);
        // The event needs window coordinates, so the item's centre is mapped to the scene. The
        // item must already be laid out in this window, or the click lands elsewhere.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    static QString text(QQuickItem* root, const char* name)
    {
        QQuickItem* item = testing_support::findItem(root, QString::fromLatin1(name));
        // A missing item yields a text that names it, so the comparison fails with a clear message
        // instead of reading through a null pointer.
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
    }

    std::unique_ptr<RecurringTransactionsViewModel> vm;
};

} // namespace

TEST_F(RecurringHeaderViewTest, DarkHeaderShowsTheScopeFiguresAndMeasuresItself)
{
    auto loaded = load("RecurringDarkHeader.qml");
    QQuickWindow window;
    window.setColor(Qt::black); // the screen's dark background
    QQuickItem* item = show(loaded, window, "recurring-dark-header-monthly", QSizeF(390, 360));
    ASSERT_TRUE(item);
    RecurringHeaderController& header = *vm->header();

    EXPECT_EQ(text(item, "darkHeaderTitle"), QStringLiteral("Restante"));
    EXPECT_EQ(text(item, "darkHeaderAmount"), header.amountText());
    EXPECT_EQ(text(item, "darkHeaderDetail_income"), Currency::format(20000, QStringLiteral("MXN")));
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("darkLongTermSlot"))->isVisible());
    // The component measures itself: its height reaches the controller without a call from the
    // test, and the 6 is added there.
    EXPECT_EQ(header.darkSectionHeight(), item->implicitHeight() + 6);

    // The long-term pill: the figures switch, the button leaves, the height is measured again.
    click(window, testing_support::findItem(item, QStringLiteral("scopePill_dark_A largo plazo")));
    EXPECT_EQ(vm->scope(), RecurringScope::longTerm);
    EXPECT_EQ(lightImpacts, 1);
    EXPECT_EQ(text(item, "darkHeaderTitle"), QStringLiteral("Compromisos totales"));
    // The insurance alone: 6000 / 12 = 500.
    EXPECT_EQ(text(item, "darkHeaderDetail_impact"), Currency::format(500, QStringLiteral("MXN")));
    // The slot need not disappear at once, so it is polled for up to 2 s. The height is compared
    // only after that, when the layout without the button is in place.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !testing_support::findItem(item, QStringLiteral("darkLongTermSlot"))->isVisible(); }, 2000));
    EXPECT_EQ(header.darkSectionHeight(), item->implicitHeight() + 6);
    QTest::qWait(300);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("recurring-dark-header-longterm"), QSizeF(390, 360)));
    // Checked again at the end because show() looked at the warnings before the tap.
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(RecurringHeaderViewTest, LongTermButtonTogglesAndShowsItsFeedback)
{
    // No width is passed, as the button's implicit width is what the test follows: 42 when closed,
    // more than 100 with the text.
    auto loaded = load("RecurringLongTermButton.qml", false);
    QQuickWindow window;
    QQuickItem* item = show(loaded, window, "recurring-longterm-button", QSizeF(390, 60));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->implicitWidth(), 42);

    click(window, item);
    // The fixture starts with the inclusion on, so one click turns it off.
    EXPECT_FALSE(settings.includeLongTermInRecurringMonthly());
    EXPECT_EQ(mediumImpacts, 1);
    EXPECT_EQ(text(item, "longTermFeedback"), QStringLiteral("No incluir gastos a largo plazo"));
    // Polled, as the button need not reach its new width at once. The 100 is a bound well above
    // 42, not the final width.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item->implicitWidth() > 100; }, 2000));
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("recurring-longterm-button-feedback"), QSizeF(390, 60)));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(RecurringHeaderViewTest, SearchRowWritesTheSharedSearchTextAndClearsIt)
{
    auto loaded = load("RecurringSearchRow.qml");
    QQuickWindow window;
    QQuickItem* item = show(loaded, window, "recurring-search-row", QSizeF(390, 60));
    ASSERT_TRUE(item);

    QQuickItem* clear = testing_support::findItem(item, QStringLiteral("recurringSearchClear"));
    ASSERT_TRUE(clear);
    // Nothing has been typed yet, so there is nothing to clear.
    EXPECT_FALSE(clear->isVisible());
    // Focus is asked by the screen and reported back by the field.
    QSignalSpy reported(item, SIGNAL(searchFocusEdited(bool)));
    // The spy above names the signal by its text signature because it is declared in QML and has
    // no C++ member to point to. It is in place before the focus is set, so an echo would be
    // caught.
    item->setProperty("searchFocused", true);
    QQuickItem* field = testing_support::findItem(item, QStringLiteral("recurringSearchField"));
    ASSERT_TRUE(field);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 1000));
    EXPECT_EQ(reported.count(), 0); // the screen asked: nothing to report back
    // Keys go to the window, which passes them to the item with active focus; that is why the
    // focus is waited for first.
    for (const char key : { 'r', 'e', 'n' })
        QTest::keyClick(&window, key);
    EXPECT_EQ(vm->searchText(), QStringLiteral("ren"));
    EXPECT_TRUE(clear->isVisible());
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("recurring-search-row-text"), QSizeF(390, 60)));

    click(window, clear);
    EXPECT_TRUE(vm->searchText().isEmpty());
    EXPECT_FALSE(clear->isVisible());
    // Clicking the clear button must not take the keyboard away, so typing can go on.
    EXPECT_TRUE(field->hasActiveFocus());
    // The field losing the keyboard by itself tells the screen.
    field->setFocus(false);
    // Still the first report: typing and clearing raised none.
    ASSERT_EQ(reported.count(), 1);
    EXPECT_FALSE(reported.first().first().toBool());
    // Text set elsewhere (the other copy of the row) shows here.
    vm->setSearchText(QStringLiteral("Seguro"));
    // The field was edited by keys and by the clear button before this, and it must still follow
    // the view model afterwards.
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Seguro"));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(RecurringHeaderViewTest, FilterMenuListsTheScopeItemsAndLightsTheIcon)
{
    auto loaded = load("RecurringFilterMenu.qml");
    QQuickWindow window;
    QQuickItem* item = show(loaded, window, "recurring-filter-button", QSizeF(120, 60));
    ASSERT_TRUE(item);
    // Reads the property afresh on each call, since the list changes with the scope. Section
    // titles are entries too, so they appear among the texts.
    const auto entries = [&] {
        QStringList out;
        for (const QVariant& e : item->property("entries").toList())
            out.append(e.toMap().value(QStringLiteral("text")).toString());
        return out;
    };
    EXPECT_EQ(entries(), QStringList({ "Tipo", "Todos", "Ingresos", "Gastos", "Frecuencia", "Todas las frecuencias", "Diario", "Semanal",
                             "Cada 2 semanas", "Quincena", "Mensual" }));
    QQuickItem* icon = testing_support::findItem(item, QStringLiteral("recurringFilterIcon"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->property("icon").toString(), QStringLiteral("line.3.horizontal.decrease.circle"));
    // Chosen on the controller and not through the menu, so the icon has to follow the change by
    // itself.
    vm->header()->chooseFrequency(QStringLiteral("Mensual"));
    EXPECT_EQ(icon->property("icon").toString(), QStringLiteral("line.3.horizontal.decrease.circle.fill"));
    // The new scope drops Mensual, so the icon goes back to its outline.
    vm->header()->selectScope(QStringLiteral("A largo plazo"));
    EXPECT_EQ(icon->property("icon").toString(), QStringLiteral("line.3.horizontal.decrease.circle"));
    // The first five entries are Tipo, its three items and Frecuencia, so mid(5) starts at the
    // frequency items.
    EXPECT_EQ(entries().mid(5), QStringList({ "Todas las frecuencias", "Bimestral", "Trimestral", "Cuatrimestral", "Semestral", "Anual" }));

    click(window, item);
    QTest::qWait(300);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("recurring-filter-menu"), QSizeF(390, 600)));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(RecurringHeaderViewTest, StickyHeaderSharesTheScopeAndStepsAsideWhileScrollingDown)
{
    // The dark header is loaded but never put in the window; its texts can still be read, as
    // bindings work without being shown.
    auto dark = load("RecurringDarkHeader.qml");
    auto loaded = load("RecurringStickyHeader.qml");
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    auto* darkItem = qobject_cast<QQuickItem*>(dark.object.get());
    ASSERT_TRUE(item && darkItem);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("recurring-sticky-header"), QSizeF(390, 260)));
    EXPECT_EQ(text(item, "stickyAmount"), vm->header()->amountText());

    // A scope chosen in the sticky selector shows in the dark header's too.
    click(window, testing_support::findItem(item, QStringLiteral("scopePill_sticky_A largo plazo")));
    EXPECT_EQ(vm->scope(), RecurringScope::longTerm);
    // This component was not clicked, so its title can only have changed through the shared view
    // model.
    EXPECT_EQ(text(darkItem, "darkHeaderTitle"), QStringLiteral("Compromisos totales"));
    EXPECT_EQ(text(item, "stickyDetail_impact"), Currency::format(500, QStringLiteral("MXN")));
    QTest::qWait(400);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("recurring-sticky-header-longterm"), QSizeF(390, 260)));

    // Scrolling down leaves only the capsule.
    item->setProperty("scrollingDown", true);
    // The controls and the search row may go in their own time, so each is polled; the capsule is
    // checked once both have gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !testing_support::findItem(item, QStringLiteral("stickyControls"))->isVisible(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !testing_support::findItem(item, QStringLiteral("stickySearchSlot"))->isVisible(); }, 2000));
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("stickySummaryCapsule"))->isVisible());
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
    // The dark header's warnings are looked at only here, so this covers its loading as well as
    // the scope change.
    EXPECT_TRUE(dark.warnings.isEmpty()) << dark.warnings.join('\n').toStdString();
}
