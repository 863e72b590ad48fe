/*
 * Drives the import feature end to end with real files, a real store and real QML. A fixture
 * builds a launcher over a store in a temporary home. Opening a file makes the launcher's mapping
 * model and run controller available, and these feed the list screen and the page for one kind of
 * record. The tests then read items by name and compare their Spanish texts and visibility with
 * what the file holds. Both pages share the launcher's mapping model, so a change on one shows on
 * the other.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Language/ExchangeRateService.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/Import/ImportEntityDetailModel.h"
#include "Views/Import/ImportScreenLauncher.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using testing_support::findItem;
using testing_support::loadQml;

// The import screens over a real store, opened the way the settings open them: a picked file
// copied and analysed by the launcher.
class ImportScreens : public ::testing::Test {
protected:
    ImportScreens()
    {
        // The store is a file in the temporary home, not memory, so that a second container can
        // open the same path later and see what was really written.
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("test"), home.path() + QStringLiteral("/Cofrelo.sqlite") });
        launcher = std::make_unique<ImportScreenLauncher>(*container);
        // Both hand-overs happen here, before a file is opened or a page is loaded.
        ServicesLookup::hand(*launcher, rates);
        ServicesLookup::hand(*launcher, testing_support::importCrew());
    }

    // Waits up to 10 seconds for either outcome, presentation or an error message, so a file that
    // fails ends the wait at once. Returns true just when the screen is presented. Callers stream
    // the launcher's error into their assertion to tell a refusal from a timeout.
    bool openFixture(const QString& name)
    {
        launcher->openFile(QUrl::fromLocalFile(testing_support::fixturePath(QStringLiteral("import-screen/") + name)));
        return QTest::qWaitFor([&] { return launcher->isPresented() || !launcher->errorMessage().isEmpty(); }, 10000)
            && launcher->isPresented();
    }

    // Needs a successful openFixture() first, because the mapping model and the run controller are
    // taken from the launcher at the moment of the call. Both go in as QObject pointers, so the
    // page works on the launcher's own objects.
    testing_support::QmlLoadResult screen()
    {
        return loadQml(QStringLiteral("Import/ImportFieldMappingView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(launcher->mappingModel()) },
                { QStringLiteral("run"), QVariant::fromValue<QObject*>(launcher->runController()) }, { QStringLiteral("width"), 390 },
                { QStringLiteral("height"), 844 } });
    }

    // Takes the kind's name as the list shows it, such as "Cuentas", and the same mapping model as
    // screen(). It needs an opened file for the same reason.
    testing_support::QmlLoadResult detail(const QString& kind)
    {
        return loadQml(QStringLiteral("Import/ImportEntityMappingDetailView.qml"), {},
            { { QStringLiteral("mappingModel"), QVariant::fromValue<QObject*>(launcher->mappingModel()) },
                { QStringLiteral("activeEntityId"), kind }, { QStringLiteral("width"), 390 }, { QStringLiteral("height"), 844 } });
    }

    // A missing item is recorded as a failure with its name and gives an empty string, so the test
    // carries on with its other checks instead of dereferencing null.
    static QString text(QQuickItem* root, const char* name)
    {
        QQuickItem* item = findItem(root, QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item ? item->property("text").toString() : QString();
    }

    // The order of these members matters. The rates are built from the settings, and destruction
    // runs backwards: the launcher goes before the container it refers to, and the container
    // before the home that holds its file.
    testing_support::TempHome home;
    AppSettings settings;
    ExchangeRateService rates { settings };
    testing_support::PinnedClock clock;
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<ImportScreenLauncher> launcher;
};

} // namespace

TEST_F(ImportScreens, CsvFileLoadsTheListTheColumnPageAndTheProgressView)
{
    ASSERT_TRUE(openFixture(QStringLiteral("movimientos.csv"))) << launcher->errorMessage().toStdString();
    auto loaded = screen();
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("import-csv-list")));
    EXPECT_EQ(text(item, "importFileName"), QStringLiteral("movimientos.csv"));
    EXPECT_EQ(text(item, "importSummaryLine"), QStringLiteral("6 registros · 4 columnas · CSV"));
    EXPECT_EQ(text(item, "importEntityDetail_Movimientos"), QStringLiteral("6 registros detectados"));
    EXPECT_EQ(findItem(item, QStringLiteral("importStart"))->property("text").toString(), QStringLiteral("Importar (6)"));
    // With a single kind there is nothing to select in bulk. The JSON test below expects the same
    // control to be visible for three kinds.
    EXPECT_FALSE(findItem(item, QStringLiteral("importSelectAll"))->isVisible());

    auto page = detail(QStringLiteral("Movimientos"));
    EXPECT_QML_LOADS_CLEANLY(page);
    auto* pageItem = qobject_cast<QQuickItem*>(page.object.get());
    ASSERT_NE(pageItem, nullptr);
    QQuickWindow pageWindow;
    EXPECT_TRUE(testing_support::showAndCapture(pageWindow, pageItem, QStringLiteral("import-csv-detail")));
    EXPECT_FALSE(findItem(pageItem, QStringLiteral("importChips"))->isVisible());
    // The preview stops at five rows, so this file of six is just long enough to show that the
    // counter gives both figures.
    EXPECT_EQ(text(pageItem, "importPreviewCounter"), QStringLiteral("5 de 6 filas"));
    EXPECT_EQ(text(pageItem, "importFieldMenuText_Monto"), QStringLiteral("Monto"));
    EXPECT_FALSE(findItem(pageItem, QStringLiteral("importPreviewEmpty"))->isVisible());
    EXPECT_TRUE(findItem(pageItem, QStringLiteral("importPreviewTable"))->isVisible());

    // The run shows its progress view in the list's place until it ends.
    ImportRunController* run = launcher->runController();
    // The three checks after this follow with no wait, so start() itself has to switch the views.
    // The disabled button keeps a second run from being started on top of this one.
    run->start();
    EXPECT_TRUE(findItem(item, QStringLiteral("importProgressView"))->isVisible());
    EXPECT_FALSE(findItem(item, QStringLiteral("importList"))->isVisible());
    EXPECT_FALSE(findItem(item, QStringLiteral("importStart"))->isEnabled());
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("import-csv-progress")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run->isRunning(); }, 10000));
    EXPECT_TRUE(run->showingSuccessAlert()) << run->errorMessage().toStdString();
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("import-csv-success")));
    EXPECT_EQ(text(item, "importSuccessText"), QStringLiteral("Se importaron 6 movimientos correctamente."));
    // The warnings are looked at again because the progress and success views appeared after the
    // first check of the load.
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(ImportScreens, JsonFileLoadsSeveralKindsAndTheirChips)
{
    ASSERT_TRUE(openFixture(QStringLiteral("datos.json"))) << launcher->errorMessage().toStdString();
    auto loaded = screen();
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("import-json-list")));
    EXPECT_EQ(text(item, "importSummaryLine"), QStringLiteral("3 tipos de datos · 7 registros · JSON"));
    EXPECT_TRUE(findItem(item, QStringLiteral("importSelectAll"))->isVisible());
    EXPECT_NE(findItem(item, QStringLiteral("importEntityRow_Cuentas")), nullptr);

    auto page = detail(QStringLiteral("Cuentas"));
    EXPECT_QML_LOADS_CLEANLY(page);
    auto* pageItem = qobject_cast<QQuickItem*>(page.object.get());
    ASSERT_NE(pageItem, nullptr);
    QQuickWindow pageWindow;
    EXPECT_TRUE(testing_support::showAndCapture(pageWindow, pageItem, QStringLiteral("import-json-detail")));
    EXPECT_TRUE(findItem(pageItem, QStringLiteral("importChips"))->isVisible());
    EXPECT_EQ(text(pageItem, "importDetailTitle"), QStringLiteral("Cuentas"));

    // Switching the kind off on the page is the list's state.
    auto* page_model = pageItem->property("viewModel").value<ImportEntityDetailModel*>();
    // The property's value comes back as null if it holds another type, so this stops the test
    // before the pointer is used.
    ASSERT_NE(page_model, nullptr);
    page_model->setIncluded(false);
    EXPECT_FALSE(launcher->mappingModel()->isSelected(ImportEntityType::account));
    EXPECT_TRUE(findItem(pageItem, QStringLiteral("importNotSelectedNote"))->isVisible());
    // The file has 7 records. Leaving out the 2 accounts gives 7 - 2 = 5, and the list's button
    // follows although the change was made on the other page.
    EXPECT_EQ(findItem(item, QStringLiteral("importStart"))->property("text").toString(), QStringLiteral("Importar (5)"));
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join('\n').toStdString();
}

TEST_F(ImportScreens, AFileThatCannotBeReadSaysSoAndPresentsNothing)
{
    launcher->openFile(QUrl::fromLocalFile(home.path() + QStringLiteral("/no-existe.csv")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher->errorMessage().isEmpty(); }, 5000));
    EXPECT_FALSE(launcher->isPresented());
    EXPECT_EQ(launcher->errorMessage(), QStringLiteral("No se pudo leer el archivo seleccionado."));
}

TEST_F(ImportScreens, ClosingTheScreenStopsTheRunAndDropsTheCopy)
{
    ASSERT_TRUE(openFixture(QStringLiteral("movimientos.csv"))) << launcher->errorMessage().toStdString();
    // Read while the screen is open; the path is needed after close() to look for the file.
    const QString copy = launcher->mappingModel()->filePath();
    EXPECT_TRUE(QFile::exists(copy));
    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without owning the controller.
    QPointer<ImportRunController> run = launcher->runController();
    run->start();
    // Nothing runs the event loop between start() and close(), so the run is closed before its end
    // could be delivered through the loop.
    launcher->close();
    EXPECT_FALSE(launcher->isPresented());
    EXPECT_EQ(launcher->runController(), nullptr);
    // The controller goes once the event loop runs; its writer finishes first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.isNull(); }, 10000));
    // A separate container reads what reached the file, not what the launcher's own context may
    // hold. It is opened after the wait, when the writer has finished.
    auto reader = ModelContainer::open(FinanceContainerProvider::schema(),
        ModelConfiguration { QStringLiteral("reader"), home.path() + QStringLiteral("/Cofrelo.sqlite") });
    EXPECT_TRUE(reader->mainContext().fetch<FinanceTransaction>().isEmpty());
    EXPECT_FALSE(QFile::exists(copy));
    // Closing is the user's choice, so the stopped run leaves no notice behind.
    EXPECT_TRUE(launcher->noticeMessage().isEmpty());
}
