#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThreadPool>

#include "CofreloWidget/BudgetListWidgetViewModel.h"
#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/FinanceCardWidgetConfigurationModel.h"
#include "CofreloWidget/FinanceCardWidgetViewModel.h"
#include "CofreloWidget/WidgetFontWeights.h"
#include "CofreloWidget/WidgetPng.h"
#include "CofreloWidget/WidgetRenderer.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppPaths.h"
#include "Platform/Text.h"
#include "Support/ChildUnderLimit.h"
#include "Support/QmlTesting.h"
#include "WidgetFixture.h"

namespace {

QString buildFile(const QString& name)
{
    return QDir(QStringLiteral(COFRELO_BINARY_DIR)).filePath(name);
}

// The colour of the pixel at a point of the widget, whatever the device pixel ratio.
QColor pixelAt(const QImage& image, int x, int y)
{
    const double ratio = image.width() / 170.0;
    return image.pixelColor(int(x * ratio), int(y * ratio));
}

} // namespace

class WidgetViewTest : public WidgetStoreTest {
protected:
    // Three accounts with a card debt, a negative balance and a settled card.
    void fill()
    {
        auto* nomina = account(QStringLiteral("Nómina con un nombre muy largo"), AccountType::debit, 12000);
        nomina->colorHex = QStringLiteral("#34C759");
        auto* card = account(QStringLiteral("Oro"), AccountType::credit);
        card->statementDay = 5;
        card->paymentDay = 25;
        card->colorHex = QStringLiteral("#007AFF");
        auto* settled = account(QStringLiteral("Platino"), AccountType::credit);
        settled->statementDay = 5;
        settled->colorHex = QStringLiteral("#FF9500");
        movement(2500, at(2026, 5, 20), card);
        movement(300, at(2026, 6, 2), nomina);
        save();
    }

    // fill(), and `model` showing its three accounts, the most used first.
    void showThreeCards(FinanceCardWidgetViewModel& model)
    {
        fill();
        FinanceCardWidgetIntent configuration;
        configuration.selectionMode = WidgetAccountSelectionMode::mostUsed;
        model.setEntry(FinanceCardTimelineProvider(engine, reader()).snapshot(configuration));
    }
};

TEST_F(WidgetViewTest, ViewLoadsCleanlyWithAndWithoutAccounts)
{
    FinanceCardWidgetViewModel empty { settings };
    empty.setEntry(FinanceCardTimelineProvider(engine, reader()).snapshot({}));
    auto loaded = testing_support::loadQml(QStringLiteral("Widget/FinanceCardWidgetView.qml"), {},
        { { QStringLiteral("model"), QVariant::fromValue(&empty) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);

    fill();
    FinanceCardWidgetViewModel model { settings };
    model.setEntry(FinanceCardTimelineProvider(engine, reader()).snapshot({}));
    model.setDark(true);
    model.setRenderingMode(QStringLiteral("accented"));
    auto full = testing_support::loadQml(QStringLiteral("Widget/FinanceCardWidgetView.qml"), {},
        { { QStringLiteral("model"), QVariant::fromValue(&model) } });
    EXPECT_QML_LOADS_CLEANLY(full);
}

// The headline is the one of the entry last given, whether or not the one before was read.
TEST_F(WidgetViewTest, TheHeadlineIsTheLastEntrys)
{
    FinanceCardWidgetViewModel model { settings };
    const QString first = model.integerPart();
    showThreeCards(model);
    const FinanceCardWidgetViewModel::AmountSplit shown { model.integerPart(), model.decimalPart() };
    EXPECT_EQ(shown, FinanceCardWidgetViewModel::splitAmount(settings, model.entry().mainAmount, model.entry().currencyCode));
    EXPECT_NE(shown.integerPart, first);
    // Given and replaced before any read: the last one shows.
    FinanceCardWidgetViewModel unread { settings };
    unread.setEntry(model.entry());
    unread.setEntry(CardWidgetEntry());
    EXPECT_EQ(unread.integerPart(), first);
}

// A card row makes the parts of its kind only, in light and dark: the amount with "Por pagar"
// for a card that owes, the check for a settled card, the plain amount for any other account.
TEST_F(WidgetViewTest, CardRowsMakeOnlyTheirKindsParts)
{
    FinanceCardWidgetViewModel model { settings };
    showThreeCards(model);
    const QList<WidgetCardAccountData> cards = model.entry().cards();
    ASSERT_EQ(cards.size(), 3);
    QString owedText;
    QString plainText;
    for (const WidgetCardAccountData& card : cards) {
        if (card.isCreditCard && !card.isLiquidated)
            owedText = card.valueText;
        if (!card.isCreditCard)
            plainText = card.valueText;
    }
    ASSERT_FALSE(owedText.isEmpty());
    ASSERT_FALSE(plainText.isEmpty());

    for (const bool dark : { false, true }) {
        SCOPED_TRACE(dark);
        model.setDark(dark);
        auto loaded = testing_support::loadQml(QStringLiteral("Widget/FinanceCardWidgetView.qml"), {},
            { { QStringLiteral("model"), QVariant::fromValue(&model) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* root = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_TRUE(root);
        // Every text and image made, shown or not.
        QList<QQuickItem*> texts;
        QList<QQuickItem*> images;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->inherits("QQuickText"))
                texts.append(item);
            if (item->inherits("QQuickImage"))
                images.append(item);
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(root);
        const auto made = [&](const QString& text) {
            QList<QQuickItem*> found;
            for (QQuickItem* item : texts)
                if (item->property("text").toString() == text)
                    found.append(item);
            return found;
        };
        const QList<QQuickItem*> due = made(QStringLiteral("Por pagar"));
        ASSERT_EQ(due.size(), 1);
        EXPECT_TRUE(due.first()->isVisible());
        const auto shown = [](const QList<QQuickItem*>& items) {
            QList<QQuickItem*> visible;
            for (QQuickItem* item : items)
                if (item->isVisible())
                    visible.append(item);
            return visible;
        };
        const QList<QQuickItem*> owed = shown(made(owedText));
        ASSERT_EQ(owed.size(), 1);
        EXPECT_EQ(owed.first()->property("font").value<QFont>().pixelSize(), 11);
        EXPECT_EQ(owed.first()->property("color").value<QColor>(), QColor(Qt::white));
        const QList<QQuickItem*> plain = shown(made(plainText));
        ASSERT_EQ(plain.size(), 1);
        EXPECT_EQ(plain.first()->property("font").value<QFont>().pixelSize(), 12);
        ASSERT_EQ(images.size(), 1);
        EXPECT_TRUE(images.first()->isVisible());
        EXPECT_TRUE(images.first()->property("source").toUrl().toString().contains(QStringLiteral("checkmark.circle.fill")))
            << images.first()->property("source").toUrl().toString().toStdString();
    }
}

// A card imports the modules it draws with: never the layouts nor the shapes, and the app's components with
// a settled card's check alone.
TEST_F(WidgetViewTest, ACardImportsOnlyTheModulesItDrawsWith)
{
    // Types of the modules registered from C++: registered as a module is imported.
    const auto componentsImported = [] { return qmlTypeId("Cofrelo.Components", 1, 0, "KeyboardObserver") >= 0; };
    const auto layoutsImported = [] { return qmlTypeId("QtQuick.Layouts", 6, 0, "ColumnLayout") >= 0; };
    const auto shapesImported = [] { return qmlTypeId("QtQuick.Shapes", 6, 0, "Shape") >= 0; };
    ASSERT_FALSE(componentsImported());
    ASSERT_FALSE(layoutsImported());
    ASSERT_FALSE(shapesImported());
    auto* nomina = account(QStringLiteral("Nómina"), AccountType::debit, 12000);
    auto* card = account(QStringLiteral("Oro"), AccountType::credit);
    card->statementDay = 5;
    card->paymentDay = 25;
    movement(2500, at(2026, 5, 20), card);
    movement(300, at(2026, 6, 2), nomina);
    save();
    FinanceCardWidgetIntent configuration;
    configuration.selectionMode = WidgetAccountSelectionMode::mostUsed;
    FinanceCardWidgetViewModel model { settings };
    model.setEntry(FinanceCardTimelineProvider(engine, reader()).snapshot(configuration));
    ASSERT_EQ(model.entry().cards().size(), 2);
    QStringList errors;
    EXPECT_FALSE(WidgetRenderer::render(*styling, &model, FinanceCardWidget().kind, &errors).isNull()) << errors.join('\n').toStdString();
    EXPECT_FALSE(componentsImported());
    EXPECT_FALSE(layoutsImported());
    EXPECT_FALSE(shapesImported());

    auto* settled = account(QStringLiteral("Platino"), AccountType::credit);
    settled->statementDay = 5;
    save();
    model.setEntry(FinanceCardTimelineProvider(engine, reader()).snapshot(configuration));
    ASSERT_EQ(model.entry().cards().size(), 3);
    auto loaded = testing_support::loadQml(QStringLiteral("Widget/FinanceCardWidgetView.qml"), {},
        { { QStringLiteral("model"), QVariant::fromValue(&model) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    EXPECT_TRUE(componentsImported());
    EXPECT_FALSE(layoutsImported());
    EXPECT_FALSE(shapesImported());
    const QList<QQuickItem*> items = loaded.object->findChildren<QQuickItem*>();
    const auto check = std::find_if(items.begin(), items.end(), [](QQuickItem* item) {
        return item->inherits("QQuickImage") && item->property("source").toUrl().toString().contains(QStringLiteral("checkmark.circle.fill"));
    });
    ASSERT_NE(check, items.end());
    EXPECT_TRUE((*check)->isVisible());
}

// A card's outline draws the pixels Qt Quick's shapes draw for its path, fill and stroke, and
// loads no shapes module for it.
TEST_F(WidgetViewTest, ACardOutlineDrawsAsTheShapeOfItsPath)
{
    struct Outline {
        const char* name;
        double width, height, radius, y, opacity;
        QString fill; // a colour, or empty for the sheen's gradient
        QString stroke;
        double strokeWidth;
    };
    const QString stops[] = { QStringLiteral("0"), QStringLiteral("Qt.rgba(1, 1, 1, 0.24)"), QStringLiteral("0.22"),
        QStringLiteral("Qt.rgba(1, 1, 1, 0.06)"), QStringLiteral("0.45"), QStringLiteral("Qt.rgba(1, 1, 1, 0)") };
    const Outline outlines[] = {
        { "colour", 146, 94, 10, 20, 1, QStringLiteral("'#34C759'"), QStringLiteral("'transparent'"), -1 },
        { "shadow", 146, 94, 10, 18, 0.5, QStringLiteral("Qt.rgba(0, 0, 0, 0.3)"), QStringLiteral("'transparent'"), -1 },
        { "sheen and edge", 146, 94, 10, 20, 1, QString(), QStringLiteral("Qt.rgba(1, 1, 1, 0.18)"), 0.75 },
        { "glass", 145.5, 60.25, 10, 20.5, 1, QStringLiteral("Qt.rgba(0, 0, 0, 0.12)"), QStringLiteral("Qt.rgba(0, 0, 0, 0.24)"), 0.8 },
        { "thick edge, small corners", 120.75, 50, 4.5, 12, 1, QStringLiteral("'#FF9500'"), QStringLiteral("'black'"), 2 },
    };
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const auto draw = [&](const QString& imports, const QString& item) {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\n%1\nRectangle { width: 170; height: 120; color: '#3A6EA5'\n%2\n}").arg(imports, item).toUtf8(),
            QUrl(QStringLiteral("qrc:/outline.qml")));
        std::unique_ptr<QObject> made(component.create());
        EXPECT_TRUE(made) << component.errorString().toStdString();
        QQuickWindow window;
        window.resize(170, 120);
        if (auto* root = qobject_cast<QQuickItem*>(made.get()))
            root->setParentItem(window.contentItem());
        window.show();
        QCoreApplication::processEvents();
        return window.grabWindow();
    };
    for (const Outline& outline : outlines) {
        SCOPED_TRACE(outline.name);
        const QString w = QString::number(outline.width);
        const QString h = QString::number(outline.height);
        const QString r = QString::number(outline.radius);
        const QString placed = QStringLiteral("x: 12; y: %1; width: %2; height: %3; opacity: %4; strokeColor: %5; strokeWidth: %6")
                                   .arg(QString::number(outline.y), w, h, QString::number(outline.opacity), outline.stroke,
                                       QString::number(outline.strokeWidth));
        QString gradient;
        QString listed;
        for (int i = 0; i < 6; i += 2) {
            gradient += QStringLiteral("GradientStop { position: %1; color: %2 }\n").arg(stops[i], stops[i + 1]);
            listed += QStringLiteral("{ position: %1, color: %2 },").arg(stops[i], stops[i + 1]);
        }
        const QString fill = outline.fill.isEmpty()
            ? QStringLiteral("fillGradient: LinearGradient { x1: 0; y1: 0; x2: %1; y2: %2\n%3 }").arg(w, h, gradient)
            : QStringLiteral("fillColor: %1").arg(outline.fill);
        const QString shapePlaced = QString(placed).replace(QStringLiteral("strokeColor"), QStringLiteral("property color s")).replace(QStringLiteral("strokeWidth"), QStringLiteral("property real sw"));
        const QImage shape = draw(QStringLiteral("import QtQuick.Shapes"),
            QStringLiteral("Shape { id: shape; %1\nShapePath { %2\nstrokeColor: shape.s; strokeWidth: shape.sw; startX: 0; startY: %4\n"
                           "PathLine { x: 0; y: %5 } PathArc { x: %5; y: 0; radiusX: %5; radiusY: %5 }\n"
                           "PathLine { x: %3 - %5; y: 0 } PathArc { x: %3; y: %5; radiusX: %5; radiusY: %5 }\n"
                           "PathLine { x: %3; y: %4 } PathLine { x: 0; y: %4 } } }")
                .arg(shapePlaced, fill, w, h, r));
        const QImage ours = draw(QStringLiteral("import Cofrelo.Widget"),
            QStringLiteral("WidgetCardOutline { %1; radius: %2; %3 }")
                .arg(placed, r,
                    outline.fill.isEmpty() ? QStringLiteral("gradientStops: [%1]").arg(listed) : QStringLiteral("fillColor: %1").arg(outline.fill)));
        ASSERT_FALSE(shape.isNull());
        ASSERT_EQ(shape.size(), ours.size());
        // Something is drawn, and drawn alike to the last bit.
        EXPECT_NE(ours.pixel(20, int(outline.y + outline.height / 2)), ours.pixel(2, 2));
        int differing = 0;
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x)
                differing += shape.pixel(x, y) != ours.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// Qt's raster engine fills a tall area with help from its thread pool; a card's outlines
// (fill, gradient and edge) are drawn by the thread drawing the window, which starts none.
TEST_F(WidgetViewTest, ACardOutlineIsDrawnWithoutStartingThreads)
{
    // The pool's threads are named after it; those it has now are let go, so that any it
    // starts for the fills carries the name.
    QThreadPool* pool = QThreadPool::globalInstance();
    const QString poolName = pool->objectName();
    pool->waitForDone();
    pool->setObjectName(QStringLiteral("outline fills"));
    const auto poolThreads = [] {
        int named = 0;
        for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
            named += comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "outline fills";
        }
        return named;
    };
    const QString outlines[] = {
        QStringLiteral("x: 4.5; y: 3.25; width: 160.5; height: 163; radius: 14; fillColor: '#34C759'"),
        QStringLiteral("x: 4; y: 2; width: 160; height: 164; radius: 10; strokeColor: Qt.rgba(1, 1, 1, 0.18); strokeWidth: 0.75\n"
                       "gradientStops: [{ position: 0, color: Qt.rgba(1, 1, 1, 0.24) }, { position: 0.45, color: Qt.rgba(1, 1, 1, 0) }]"),
    };
    for (const QString& outline : outlines) {
        SCOPED_TRACE(outline.toStdString());
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(
            QStringLiteral("import QtQuick\nimport Cofrelo.Widget\nRectangle { width: 170; height: 170; color: '#3A6EA5'\nWidgetCardOutline { %1 }\n}")
                .arg(outline)
                .toUtf8(),
            QUrl(QStringLiteral("qrc:/tall.qml")));
        std::unique_ptr<QObject> made(component.create());
        ASSERT_TRUE(made) << component.errorString().toStdString();
        QQuickWindow window;
        window.resize(170, 170);
        qobject_cast<QQuickItem*>(made.get())->setParentItem(window.contentItem());
        window.show();
        QCoreApplication::processEvents();
        const QImage image = window.grabWindow();
        ASSERT_FALSE(image.isNull());
        // Drawn, and by this thread alone.
        EXPECT_NE(image.pixel(20, 20), image.pixel(1, 168));
        EXPECT_EQ(poolThreads(), 0);
    }
    pool->setObjectName(poolName);
}

TEST_F(WidgetViewTest, ConfigurationDialogShowsAccountsOnlyWhenManual)
{
    fill();
    FinanceCardWidgetConfigurationModel model(settings, FinanceCardWidgetIntent(), reader());
    EXPECT_FALSE(model.showsAccounts());
    EXPECT_EQ(model.accountOptions().size(), 3);
    EXPECT_EQ(model.metricIndex(), 1);
    model.setSelectionModeIndex(2);
    EXPECT_TRUE(model.showsAccounts());
    model.setAccountIndex(0, 2);
    model.setSelectionModeIndex(0);
    QSignalSpy saved(&model, &FinanceCardWidgetConfigurationModel::saved);
    model.save();
    ASSERT_EQ(saved.size(), 1);
    const auto configuration = saved.at(0).at(0).value<FinanceCardWidgetIntent>();
    EXPECT_EQ(configuration.selectionMode, WidgetAccountSelectionMode::recent);
    ASSERT_TRUE(configuration.account1);
    EXPECT_EQ(configuration.account1->name, model.accountOptions().at(2).toMap().value(QStringLiteral("name")).toString());

    auto dialog = testing_support::loadQml(QStringLiteral("Widget/FinanceCardWidgetConfigurationDialog.qml"), {},
        { { QStringLiteral("model"), QVariant::fromValue(&model) } });
    EXPECT_QML_LOADS_CLEANLY(dialog);
    // Drawn with the app's own controls, as its sheets are.
    EXPECT_EQ(testing_support::qtStyledControls(dialog.object.get()), QStringList());
}

TEST_F(WidgetViewTest, RendersLightAndDark)
{
    FinanceCardWidgetViewModel model { settings };
    showThreeCards(model);
    ASSERT_EQ(model.entry().cards().size(), 3);

    for (const bool dark : { false, true }) {
        model.setDark(dark);
        QStringList errors;
        const QImage image = WidgetRenderer::render(*styling, &model, FinanceCardWidget().kind, &errors);
        ASSERT_FALSE(image.isNull()) << errors.join('\n').toStdString();
        EXPECT_TRUE(image.save(buildFile(dark ? QStringLiteral("widget-finance-card-dark.png") : QStringLiteral("widget-finance-card-light.png"))));
        // The background's gradient: white at the top in light, dark grey in dark; the bottom
        // edge under the cards is the front card's.
        const QColor top = pixelAt(image, 4, 2);
        if (dark) {
            EXPECT_NEAR(top.redF(), 0.13, 0.03);
            EXPECT_NEAR(top.blueF(), 0.16, 0.03);
        } else {
            EXPECT_GT(top.lightness(), 245);
        }
    }
}

// A weight stands for another only where the faces draw both alike: the nearest face wins,
// an even tie or bold asked of a lighter face keeps the weight asked for.
TEST_F(WidgetViewTest, FontWeightsFoldOnlyWhereTheFacesDrawThemAlike)
{
    struct Case {
        QList<int> faces;
        int asked;
        int drawn;
    };
    const Case cases[] {
        { { 400, 700 }, 500, 400 },
        { { 400, 700 }, 600, 700 },
        { { 400, 700 }, 900, 700 },
        { { 400, 700 }, 700, 700 },
        { { 400, 700 }, 300, 400 },
        { { 400, 500, 600, 700 }, 500, 500 },
        { { 400, 500, 600, 700 }, 600, 600 },
        { { 400 }, 600, 400 },
        { { 400 }, 700, 700 },
        { { 400 }, 900, 900 },
        { { 400, 600 }, 500, 500 },
        { { 300, 700 }, 500, 500 },
        { {}, 500, 500 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidgetFontWeights::drawnAmong(c.asked, c.faces), c.drawn) << c.asked;

    // With the faces installed here, text at the weight asked for and at the one drawn instead
    // comes out the same, pixel for pixel.
    const auto draw = [](int weight) {
        QImage image(160, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font = QGuiApplication::font();
        font.setPixelSize(13);
        font.setWeight(QFont::Weight(weight));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Saldo 1.234,56 € ÁgÑ"));
        return image;
    };
    for (int weight = 100; weight <= 900; weight += 100)
        EXPECT_EQ(draw(WidgetFontWeights::drawn(weight)), draw(weight)) << weight;
}

// A title too wide for the card shrinks as a text fitted from its full size does: the same
// size (down to 10 pixels, then cut), the same lines and the same height in the headline.
TEST_F(WidgetViewTest, ATitleShrinksAsATextFittedFromItsFullSize)
{
    const QString titles[] {
        QString(),
        QStringLiteral("Saldo"),
        QStringLiteral("Disponible en cuentas"),
        QStringLiteral("Proyección de cierre del mes"),
        QStringLiteral("Disponible en cuentas de ahorro"),
        QStringLiteral("Disponible en todas las cuentas de ahorro e inversión del hogar"),
    };
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        FinanceCardWidgetViewModel model { settings };
        CardWidgetEntry entry;
        entry.mainTitle = title;
        model.setEntry(entry);
        auto loaded = testing_support::loadQml(QStringLiteral("Widget/FinanceCardWidgetView.qml"), {},
            { { QStringLiteral("model"), QVariant::fromValue(&model) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* root = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_TRUE(root);
        root->setSize(QSizeF(170, 170));
        QQuickItem* shown = nullptr;
        for (QQuickItem* item : root->findChildren<QQuickItem*>())
            if (item->inherits("QQuickText") && item->isVisible() && item->property("fontSizeMode").toInt() != 0)
                shown = item;
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->property("text").toString(), title);

        QQmlComponent component(loaded.engine.get());
        // A text fitted from its full size, in a column as the headline's.
        component.setData("import QtQuick\nimport Cofrelo.Widget\n"
                          "Column { property string title; property Item fitted: text\n"
                          " Text { id: text; width: parent.width; text: parent.title; font.pixelSize: 13; font.weight: WidgetFontWeights.drawn(Font.DemiBold);"
                          " fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10; elide: Text.ElideRight; maximumLineCount: 1;"
                          " horizontalAlignment: Text.AlignHCenter } }",
            QUrl(QStringLiteral("qrc:/fitted.qml")));
        // Laid out first without room, as the headline is before the card has its size.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({ { QStringLiteral("title"), title } }));
        ASSERT_TRUE(made) << component.errorString().toStdString();
        made->setProperty("width", shown->width());
        auto* fitted = made->property("fitted").value<QQuickItem*>();
        ASSERT_TRUE(fitted);
        EXPECT_EQ(shown->height(), fitted->height());
        for (const char* property : { "contentWidth", "contentHeight", "truncated", "lineCount" })
            EXPECT_EQ(shown->property(property), fitted->property(property)) << property;
    }
}

// The card asks the font database for the sizes and weights its texts draw with alone (and
// the application's font, which Qt Quick reads): each other one would be a font engine of its
// own, a fontconfig match over every installed font.
TEST_F(WidgetViewTest, TheCardLoadsOnlyTheFontsItsTextsDrawWith)
{
    static QStringList* requests = nullptr;
    QStringList asked;
    requests = &asked;
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (qstrcmp(context.category, "qt.text.font.match") == 0) {
            if (message.contains(QLatin1String("request:")))
                requests->append(message.simplified());
            return;
        }
        previous(type, context, message);
    });
    // Accounts of one kind: no card's amount draws at a size a fitted title merely tries.
    account(QStringLiteral("Nómina"), AccountType::debit, 12000);
    account(QStringLiteral("Ahorro"), AccountType::digital, 3000);
    account(QStringLiteral("Cartera"), AccountType::cash, 500);
    save();
    FinanceCardWidgetViewModel model { settings };
    model.setEntry(FinanceCardTimelineProvider(engine, reader()).snapshot({}));
    ASSERT_EQ(model.entry().cards().size(), 3);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
    QStringList errors;
    const std::unique_ptr<QQuickView> window = WidgetRenderer::makeWindow(*styling, &model, FinanceCardWidget().kind, &errors);
    ASSERT_TRUE(window) << errors.join('\n').toStdString();
    const QImage image = WidgetRenderer::snapshot(*window);
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    ASSERT_FALSE(image.isNull());

    QSet<QString> drawn;
    const auto add = [&drawn](const QFont& font) {
        drawn.insert(QStringLiteral("%1/%2").arg(QFontInfo(font).pixelSize()).arg(font.weight()));
    };
    add(QGuiApplication::font());
    for (QQuickItem* item : window->rootObject()->findChildren<QQuickItem*>())
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
            add(item->property("font").value<QFont>());
    static const QRegularExpression request(QStringLiteral("weight: (\\d+).* pixelSize: (\\d+)"));
    QSet<QString> loaded;
    for (const QString& line : asked) {
        const QRegularExpressionMatch match = request.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        loaded.insert(match.captured(2) + QLatin1Char('/') + match.captured(1));
    }
    // What the font database says it was asked for, or this test sees nothing.
    ASSERT_FALSE(loaded.isEmpty());
    EXPECT_TRUE(drawn.contains(loaded)) << QStringList(loaded.begin(), loaded.end()).join(' ').toStdString() << " of "
                                        << QStringList(drawn.begin(), drawn.end()).join(' ').toStdString();
}

// The snapshot's PNG holds the pixels QImage::save() writes, translucent ones and the
// resolution included; a file that cannot be written is a failure.
TEST_F(WidgetViewTest, PngHoldsThePixelsQImageWrites)
{
    fill();
    FinanceCardWidgetViewModel model { settings };
    model.setEntry(FinanceCardTimelineProvider(engine, reader()).snapshot({}));
    QStringList errors;
    const QImage drawn = WidgetRenderer::render(*styling, &model, FinanceCardWidget().kind, &errors);
    ASSERT_FALSE(drawn.isNull()) << errors.join('\n').toStdString();
    // Premultiplied, with every alpha and colours that do not survive unpremultiplying exactly.
    QImage translucent(61, 7, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < translucent.height(); ++y)
        for (int x = 0; x < translucent.width(); ++x) {
            const int alpha = (x * 37 + y * 11) % 256;
            translucent.setPixel(x, y, qRgba(alpha * x / 60, alpha * y / 6, alpha / 3, alpha));
        }
    translucent.setDotsPerMeterX(5669);
    translucent.setDotsPerMeterY(2835);
    // Pixels deflate cannot shrink, from a fixed sequence: more than the first guess of room.
    QImage noise(97, 33, QImage::Format_ARGB32);
    quint32 state = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525U + 1013904223U;
            noise.setPixel(x, y, state);
        }
    // The rows go to RGBA a few at a time: from a palette's colours too, and as they are when RGBA.
    const std::pair<const char*, QImage> cases[] { { "drawn", drawn }, { "translucent", translucent }, { "noise", noise },
        { "opaque", drawn.convertToFormat(QImage::Format_RGB32) }, { "palette", drawn.convertToFormat(QImage::Format_Indexed8) },
        { "rgba", drawn.convertToFormat(QImage::Format_RGBA8888) } };
    for (const auto& [name, image] : cases) {
        const QString ours = buildFile(QStringLiteral("widget-png-ours.png"));
        const QString qts = buildFile(QStringLiteral("widget-png-qt.png"));
        ASSERT_TRUE(WidgetPng::write(image, ours)) << name;
        ASSERT_TRUE(image.save(qts, "PNG")) << name;
        const QImage read(ours);
        const QImage expected(qts);
        ASSERT_FALSE(read.isNull()) << name;
        EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32)) << name;
        EXPECT_EQ(read.dotsPerMeterX(), image.dotsPerMeterX()) << name;
        EXPECT_EQ(read.dotsPerMeterY(), image.dotsPerMeterY()) << name;
    }
    EXPECT_FALSE(WidgetPng::write(drawn, buildFile(QStringLiteral("no-such-folder/w.png"))));
    EXPECT_FALSE(WidgetPng::write(QImage(), buildFile(QStringLiteral("widget-png-null.png"))));
}

// A snapshot's PNG is compressed: each drawn family's file holds a small part of its pixels' bytes.
TEST_F(WidgetViewTest, SnapshotPngIsCompressed)
{
    fill();
    FinanceCardWidgetViewModel model { settings };
    model.setEntry(FinanceCardTimelineProvider(engine, reader()).snapshot({}));
    QStringList errors;
    const QImage drawn = WidgetRenderer::render(*styling, &model, FinanceCardWidget().kind, &errors);
    ASSERT_FALSE(drawn.isNull()) << errors.join('\n').toStdString();
    const QString path = buildFile(QStringLiteral("widget-png-size.png"));
    for (const QImage& image : { drawn, drawn.scaled(drawn.size() * 2) }) {
        ASSERT_TRUE(WidgetPng::write(image, path));
        const qint64 pixelBytes = qint64(image.width()) * image.height() * 4;
        EXPECT_LT(QFileInfo(path).size(), pixelBytes / 4) << image.width() << "x" << image.height();
        EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(WidgetViewTest, AWindowIsSizedForItsFamilyAndAModelTheViewCannotTakeGivesNone)
{
    fill();
    FinanceCardWidgetViewModel model { settings };
    model.setEntry(FinanceCardTimelineProvider(engine, reader()).snapshot({}));
    model.setDark(true);
    QStringList errors;
    std::unique_ptr<QQuickView> window = WidgetRenderer::makeWindow(*styling, &model, FinanceCardWidget().kind, &errors);
    ASSERT_TRUE(window) << errors.join('\n').toStdString();
    EXPECT_EQ(window->size(), WidgetRenderer::familySize(model.family()));
    const QImage shown = WidgetRenderer::snapshot(*window);
    ASSERT_FALSE(shown.isNull());
    const QImage rendered = WidgetRenderer::render(*styling, &model, FinanceCardWidget().kind, &errors);
    ASSERT_FALSE(rendered.isNull()) << errors.join('\n').toStdString();
    EXPECT_EQ(shown, rendered);

    // A model the view cannot take gives no window and says why.
    BudgetListWidgetViewModel other { settings };
    errors.clear();
    EXPECT_FALSE(WidgetRenderer::makeWindow(*styling, &other, FinanceCardWidget().kind, &errors));
    EXPECT_FALSE(errors.isEmpty());
}

TEST_F(WidgetViewTest, BinaryRendersTheFixtureStore)
{
    // The store the program reads: the app-group container of this test's home.
    {
        StoreError error;
        auto shared = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("app"), QDir(AppPaths::appGroupContainer()).filePath(FinanceContainerProvider::storeFileName()) },
            &error);
        ASSERT_TRUE(shared) << error.toString().toStdString();
        shared->mainContext().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 500));
        ASSERT_TRUE(shared->mainContext().save());
    }
    const QString out = buildFile(QStringLiteral("widget-render-binary.png"));
    QFile::remove(out);
    QProcess program;
    program.start(buildFile(QStringLiteral("src/CofreloWidget/cofrelo-widget")),
        { QStringLiteral("--render"), QStringLiteral("FinanceCardWidget"), QStringLiteral("--family"), QStringLiteral("systemSmall"),
            QStringLiteral("--out"), out, QStringLiteral("--appearance"), QStringLiteral("dark") });
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QImage image(out);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    EXPECT_NEAR(pixelAt(image, 4, 2).redF(), 0.13, 0.03);

    // The help names every kind with every family it offers, lock-screen accessories too.
    program.start(buildFile(QStringLiteral("src/CofreloWidget/cofrelo-widget")), { QStringLiteral("--help") });
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString help = QString::fromUtf8(program.readAllStandardOutput()).simplified();
    for (const QString& kind : CofreloWidgetBundle::kinds())
        EXPECT_TRUE(help.contains(kind + QStringLiteral(" (") + CofreloWidgetBundle::supportedFamilies(kind).join(QStringLiteral(", ")) + QLatin1Char(')')))
            << kind.toStdString() << "\n" << help.toStdString();
    EXPECT_TRUE(help.contains(QLatin1String("accessoryInline")));

    // An unknown kind, or a family the kind does not offer, is refused.
    program.start(buildFile(QStringLiteral("src/CofreloWidget/cofrelo-widget")),
        { QStringLiteral("--render"), QStringLiteral("NoSuchWidget"), QStringLiteral("--out"), out });
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_NE(program.exitCode(), 0);
    program.start(buildFile(QStringLiteral("src/CofreloWidget/cofrelo-widget")),
        { QStringLiteral("--render"), QStringLiteral("BudgetListWidget"), QStringLiteral("--family"), QStringLiteral("systemSmall"),
            QStringLiteral("--out"), out });
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_NE(program.exitCode(), 0);
    // A file that cannot be written is a failure, said on the error output.
    program.start(buildFile(QStringLiteral("src/CofreloWidget/cofrelo-widget")),
        { QStringLiteral("--render"), QStringLiteral("FinanceCardWidget"), QStringLiteral("--out"), buildFile(QStringLiteral("no-such-folder/w.png")) });
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().contains("could not write"));
}

// Under limits from just under to just over what its check asks for, and at 300 MiB, a snapshot
// ends at once with its one line or draws: never a signal, and the check asks for no more than
// the largest snapshot needs.
TEST_F(WidgetViewTest, BinaryUnderLimitsAroundItsCheckEndsWithTheLineOrDraws)
{
#ifdef COFRELO_ADDRESS_SANITIZER
    GTEST_SKIP() << "an address-space limit does not mix with the address sanitizer";
#else
    {
        StoreError error;
        auto shared = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("app"), QDir(AppPaths::appGroupContainer()).filePath(FinanceContainerProvider::storeFileName()) },
            &error);
        ASSERT_TRUE(shared) << error.toString().toStdString();
        ModelContext& context = shared->mainContext();
        auto* cash = context.insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 500));
        context.insert(new FinanceObjective(QStringLiteral("Viaje"), 1000));
        for (int i = 0; i < 200; ++i)
            context.insert(new FinanceTransaction(QStringLiteral("Café %1").arg(i), 40, at(2026, 6, 1 + i % 28), TransactionType::expense, nullptr, cash));
        ASSERT_TRUE(context.save());
    }
    const QString program = buildFile(QStringLiteral("src/CofreloWidget/cofrelo-widget"));
    const QString out = buildFile(QStringLiteral("widget-render-capped.png"));
    const auto render = [&](const QString& kind, rlim_t limit) {
        QFile::remove(out);
        return testing_support::runUnderLimit(program, { QStringLiteral("--render"), kind, QStringLiteral("--out"), out }, limit);
    };
    constexpr rlim_t mib = 1 << 20;
    for (const QString& kind : { QStringLiteral("FinanceCardWidget"), QStringLiteral("ObjectiveListWidget") }) {
        SCOPED_TRACE(kind.toStdString());
        const testing_support::ChildRun refused = render(kind, 120 * mib);
        const QRegularExpressionMatch needs = QRegularExpression(QStringLiteral("it needs about (\\d+) MiB")).match(refused.errors);
        ASSERT_TRUE(needs.hasMatch()) << refused.errors.toStdString();
        const rlim_t checked = rlim_t(needs.captured(1).toULongLong()) * mib;
        // A snapshot drew under 300 MiB before the check: it still does.
        EXPECT_LE(checked, 300 * mib) << "the check asks for more than a snapshot needs";
        for (const rlim_t limit : { checked - 4 * mib, checked + 4 * mib, 300 * mib }) {
            SCOPED_TRACE(limit / mib);
            const testing_support::ChildRun run = render(kind, limit);
            ASSERT_TRUE(run.exitedNormally) << "ended by a signal: " << run.errors.toStdString();
            if (limit < checked) {
                EXPECT_EQ(run.exitCode, 1);
                EXPECT_TRUE(run.errors.startsWith(QLatin1String("cofrelo-widget: not enough memory"))) << run.errors.toStdString();
                EXPECT_EQ(run.errors.count(QLatin1Char('\n')), 1) << run.errors.toStdString();
                EXPECT_FALSE(QFile::exists(out));
                continue;
            }
            EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
            EXPECT_FALSE(QImage(out).isNull()) << run.errors.toStdString();
        }
    }
#endif
}

// Under a tight address-space limit a snapshot ends soon with one line on the error output:
// it neither waits for good nor aborts.
TEST_F(WidgetViewTest, BinaryUnderATightMemoryLimitEndsWithOneLine)
{
#ifdef COFRELO_ADDRESS_SANITIZER
    GTEST_SKIP() << "an address-space limit does not mix with the address sanitizer";
#else
    const QString out = buildFile(QStringLiteral("widget-render-limited.png"));
    for (const rlim_t mib : { 100, 150, 200 }) {
        SCOPED_TRACE(mib);
        QFile::remove(out);
        QProcess program;
        const rlim_t limit = mib << 20;
        program.setChildProcessModifier([limit] {
            const rlimit room { limit, limit };
            setrlimit(RLIMIT_AS, &room);
        });
        QElapsedTimer timer;
        timer.start();
        program.start(buildFile(QStringLiteral("src/CofreloWidget/cofrelo-widget")),
            { QStringLiteral("--render"), QStringLiteral("FinanceCardWidget"), QStringLiteral("--out"), out });
        // Past the render's deadline of 20 s, with time to spare on a loaded machine.
        const bool finished = program.waitForFinished(35000);
        if (!finished) {
            program.kill();
            program.waitForFinished();
        }
        ASSERT_TRUE(finished) << "still running after " << timer.elapsed() << " ms";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QStringList lines = QString::fromUtf8(program.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lines[0].startsWith(QLatin1String("cofrelo-widget: "))) << lines[0].toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
#endif
}
