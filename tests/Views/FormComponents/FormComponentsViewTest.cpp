/*
 * Loads the form components from QML and drives them as their screens would: keys are pressed,
 * properties are set from outside, and the emitted signals are read. The components report edits
 * and picks by signal and leave it to the owner to write the new value back, so the tests play the
 * owner's part where a sequence needs it. show() puts an item in a window of its own, while the
 * recurrence sheet is a popup and gets its window inside its test.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Engine/EditorHooks.h"
#include "Support/QmlTesting.h"

namespace {

class FormComponentsViewTest : public ::testing::Test {
protected:
    void SetUp() override { EditorHooks::setLightImpactHook([this] { ++haptics; }); }
    // The hook captures this fixture, which is destroyed after the test, so it must not stay
    // installed.
    void TearDown() override { EditorHooks::setLightImpactHook({}); }

    // Keeps a loaded component and its window alive together. Members are destroyed in reverse
    // order, so the window goes before the item owned by the load result. The window sits behind a
    // pointer because a QQuickWindow can be neither copied nor moved when the struct is returned.
    struct Shown {
        testing_support::QmlLoadResult result;
        std::unique_ptr<QQuickWindow> window;
        QQuickItem* item = nullptr;
    };
    // Loads a component and captures it in a window of the given size. It returns a value, which
    // rules out the ASSERT macros, so failures are recorded with EXPECT; if the root is not an
    // item, item stays null and there is no window. Callers therefore have to assert item before
    // using the rest.
    Shown show(const QString& file, const QVariantMap& properties, const QString& screenshot, QSizeF size = QSizeF(390, 300))
    {
        Shown s;
        s.result = testing_support::loadQml(QStringLiteral("FormComponents/") + file, {}, properties);
        EXPECT_QML_LOADS_CLEANLY(s.result);
        s.item = qobject_cast<QQuickItem*>(s.result.object.get());
        if (!s.item)
            return s;
        s.window = std::make_unique<QQuickWindow>();
        EXPECT_TRUE(testing_support::showAndCapture(*s.window, s.item, screenshot, size));
        return s;
    }
    int haptics = 0;
};

} // namespace

TEST_F(FormComponentsViewTest, NumberPadKeysEditTheBoundText)
{
    Shown s = show(QStringLiteral("CustomNumberPad.qml"), { { QStringLiteral("text"), QString() } }, QStringLiteral("form-number-pad"));
    ASSERT_TRUE(s.item);
    QSignalSpy edited(s.item, SIGNAL(edited(QString)));
    // The screen hands each written text back in, as the editor's binding does.
    for (const char* key : { "1", "2", "3", "4", "decimal", "5" }) {
        // An untyped parameter of a QML function is a QVariant to the meta-object system, so the
        // key is passed as one.
        QMetaObject::invokeMethod(s.item, "press", Q_ARG(QVariant, QString::fromLatin1(key)));
        if (!edited.isEmpty())
            s.item->setProperty("text", edited.last().at(0));
    }
    // The text handed back is already grouped, and the pad goes on editing it: the digits 1234
    // read 1,234 and the last two keys add .5. Without handing it back, each key would act on the
    // empty text.
    EXPECT_EQ(s.item->property("text").toString(), QStringLiteral("1,234.5"));
    // A refused key emits nothing.
    s.item->setProperty("text", QStringLiteral("0"));
    // The earlier keys have left signals in the spy, so the refused key is judged by an unchanged
    // count and not by zero.
    const qsizetype before = edited.size();
    QMetaObject::invokeMethod(s.item, "press", Q_ARG(QVariant, QStringLiteral("0")));
    EXPECT_EQ(edited.size(), before);
    // Twelve keys, the decimal key showing the locale's mark.
    EXPECT_TRUE(testing_support::findItem(s.item, QStringLiteral("padKey_delete")));
    auto* decimal = testing_support::findItem(s.item, QStringLiteral("padKey_decimal"));
    ASSERT_TRUE(decimal);
    EXPECT_EQ(decimal->property("title").toString(), QStringLiteral("."));
}

TEST_F(FormComponentsViewTest, TypeSelectorShowsTheSelectedName)
{
    Shown s = show(QStringLiteral("TransactionTypeSelector.qml"), { { QStringLiteral("selection"), QStringLiteral("Gasto") } },
        QStringLiteral("form-type-selector"), QSizeF(320, 44));
    ASSERT_TRUE(s.item);
    auto* expense = testing_support::findItem(s.item, QStringLiteral("typeSegment_Gasto"));
    auto* income = testing_support::findItem(s.item, QStringLiteral("typeSegment_Ingreso"));
    ASSERT_TRUE(expense && income);
    EXPECT_TRUE(expense->property("isSelected").toBool());
    EXPECT_FALSE(income->property("isSelected").toBool());
    // Only the selected segment carries its name, so it is the widest.
    EXPECT_GT(expense->width(), income->width());
    s.item->setProperty("selection", QStringLiteral("Ingreso"));
    // Rendering a frame brings the layout up to date, so the widths read next belong to the new
    // selection.
    s.window->grabWindow();
    EXPECT_TRUE(income->property("isSelected").toBool());
    EXPECT_GT(income->width(), expense->width());
}

// The type control takes the keys once Tab reaches it: from none chosen (an editor a sentence
// opened), the right arrow picks the first type and the left one the last; from a chosen one,
// the type beside it.
TEST_F(FormComponentsViewTest, TypeSelectorPicksWithTheArrowsFromNoneChosen)
{
    Shown s = show(QStringLiteral("TransactionTypeSelector.qml"), { { QStringLiteral("selection"), QString() } },
        QStringLiteral("form-type-selector-none"), QSizeF(320, 44));
    ASSERT_TRUE(s.item);
    EXPECT_TRUE(s.item->activeFocusOnTab());
    QSignalSpy picked(s.item, SIGNAL(selected(QString)));
    s.item->forceActiveFocus();
    ASSERT_TRUE(s.item->hasActiveFocus());
    // Sends a real key event and returns the type picked, or an empty string if nothing was
    // emitted. The signal is taken out of the spy, so the next press cannot report an old pick.
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(s.window.get(), key);
        return picked.isEmpty() ? QString() : picked.takeLast().at(0).toString();
    };
    EXPECT_EQ(press(Qt::Key_Right), QStringLiteral("Ingreso"));
    // The left arrow still starts from none chosen after the pick above, because the control only
    // reports a pick and its selection changes when the owner sets it.
    EXPECT_EQ(press(Qt::Key_Left), QStringLiteral("Transferencia"));
    s.item->setProperty("selection", QStringLiteral("Gasto"));
    // The order is Ingreso, Gasto, Transferencia, so Gasto has a neighbour on either side.
    EXPECT_EQ(press(Qt::Key_Right), QStringLiteral("Transferencia"));
    EXPECT_EQ(press(Qt::Key_Left), QStringLiteral("Ingreso"));
    s.item->setProperty("selection", QStringLiteral("Ingreso"));
    // Ingreso is the first type and the arrows don't wrap around, so nothing is picked.
    EXPECT_EQ(press(Qt::Key_Left), QString());
}

TEST_F(FormComponentsViewTest, DashedLineAndRecurrenceSheetLoad)
{
    Shown line = show(QStringLiteral("DashedLine.qml"), {}, QStringLiteral("form-dashed-line"), QSizeF(100, 1));
    ASSERT_TRUE(line.item);

    // A popup: shown over a window of its own once its flag turns true.
    auto sheet = testing_support::loadQml(QStringLiteral("FormComponents/CustomRecurrenceSheet.qml"), {},
        { { QStringLiteral("frequency"), QStringLiteral("custom_2_week") } });
    EXPECT_QML_LOADS_CLEANLY(sheet);
    ASSERT_TRUE(sheet.object);
    // The smallest window: the title shows whole between "Cancelar" and "Guardar".
    QQuickWindow window;
    window.resize(320, 400);
    window.show();
    // The parent comes first, since the popup can only open inside a window.
    sheet.object->setProperty("parent", QVariant::fromValue(window.contentItem()));
    sheet.object->setProperty("presented", true);
    // A popup counts as opened only once its enter transition has ended, so being visible is
    // accepted too.
    EXPECT_TRUE(sheet.object->property("opened").toBool() || sheet.object->property("visible").toBool());
    {
        window.grabWindow();
        // Gives an item's rectangle in window coordinates, so items with different parents can be
        // compared.
        const auto scene = [](const QQuickItem* i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        auto* title = sheet.object->findChild<QQuickItem*>(QStringLiteral("recurrenceTitle"));
        auto* cancel = sheet.object->findChild<QQuickItem*>(QStringLiteral("recurrenceCancelButton"));
        auto* saveButton = sheet.object->findChild<QQuickItem*>(QStringLiteral("recurrenceSaveButton"));
        ASSERT_TRUE(title && cancel && saveButton);
        EXPECT_FALSE(title->property("truncated").toBool());
        // The title item may be wider than its text, so the drawn width around the centre is what
        // must clear the buttons. A text 120 wide centred at 160 covers 100 to 220, so "Cancelar"
        // must end by 100 and "Guardar" start no earlier than 220.
        const double drawn = title->property("contentWidth").toDouble();
        const double middle = scene(title).center().x();
        EXPECT_LE(scene(cancel).right(), middle - drawn / 2);
        EXPECT_LE(middle + drawn / 2, scene(saveButton).left());
    }
    auto* model = sheet.object->property("model").value<QObject*>();
    ASSERT_TRUE(model);
    // The count and unit come from the raw value "custom_2_week".
    EXPECT_EQ(model->property("count").toInt(), 2);
    EXPECT_EQ(model->property("summaryText").toString(), QStringLiteral("Cada 2 semanas"));
    // "Guardar" with untouched wheels writes nothing and closes.
    QSignalSpy saved(sheet.object.get(), SIGNAL(saved(QString)));
    QSignalSpy dismissed(sheet.object.get(), SIGNAL(dismissed()));
    auto* save = sheet.object->findChild<QObject*>(QStringLiteral("recurrenceSaveButton"));
    ASSERT_TRUE(save);
    QMetaObject::invokeMethod(save, "clicked");
    EXPECT_EQ(saved.size(), 0);
    EXPECT_EQ(dismissed.size(), 1);
    // A moved wheel writes the mapping.
    auto* wheel = sheet.object->findChild<QObject*>(QStringLiteral("countWheel"));
    ASSERT_TRUE(wheel);
    // Index 0 stands for a count of 1, so 2 weeks becomes 1 week, which is saved as the named
    // weekly frequency.
    wheel->setProperty("currentIndex", 0);
    QMetaObject::invokeMethod(save, "clicked");
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).at(0).toString(), QStringLiteral("Semanal"));
}
