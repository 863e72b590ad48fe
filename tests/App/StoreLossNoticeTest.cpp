/*
 * Checks the notice shown for saves that were reported done and then lost, first as pure text and
 * then as a live object. A table feeds loss records to the static describe function under a fixed
 * Spanish language, and the same expected strings are reused afterwards. The second half opens a
 * store in a temporary folder, emits the context's loss signal by hand and follows how the notice
 * gathers, announces and clears its text.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "App/StoreLossNotice.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/TestLanguage.h"

namespace {

// 2026-01-05 10:02 and 10:03 in Mexico City.
constexpr Date first = Date::fromTimeIntervalSince1970(1767628920);
// One minute after the other, so a range shows two different minutes. It also serves as the time
// of the loss itself.
constexpr Date last = Date::fromTimeIntervalSince1970(1767628980);

} // namespace

// Saves reported done and then lost with the store's side files are told to the person: when
// they were made and what they held, each loss a paragraph of its own, until dismissed.
TEST(StoreLossNotice, TellsWhenTheLostSavesWereMadeAndWhatTheyHeld)
{
    testing_support::TestLanguage language;
    language.setLanguage(AppLanguage::Spanish);
    struct Case {
        const char* what;
        std::vector<StoreLoss::Save> saves;
        QString text;
    };
    const QString cause = QStringLiteral("Otro programa borró los archivos -wal y -shm de Cofrelo.sqlite y guardó sobre él antes de que esos "
                                         "cambios pasaran al archivo.");
    // With no saves the wording changes: the loss's own time, 10:03, becomes the upper bound, and
    // the closing request to record it again is left out.
    const Case cases[] = {
        { "one save", { { first, { QStringLiteral("FinanceTransaction") }, 1 } },
            QStringLiteral("Se perdió lo que guardaste el 5 ene 2026, 10:02 (movimientos). ") + cause
                + QStringLiteral(" Vuelve a registrarlo si lo necesitas.") },
        { "saves of several kinds, named in the schema's order",
            { { first, { QStringLiteral("FinanceTransaction") }, 2 }, { last, { QStringLiteral("FinanceAccount"), QStringLiteral("FinanceTransaction") }, 3 } },
            QStringLiteral("Se perdió lo que guardaste entre el 5 ene 2026, 10:02 y el 5 ene 2026, 10:03 (cuentas, movimientos). ") + cause
                + QStringLiteral(" Vuelve a registrarlo si lo necesitas.") },
        { "no save of this program", {},
            QStringLiteral("Pudieron perderse cambios guardados por otra ventana o herramienta de Cofrelo antes del 5 ene 2026, 10:03. ")
                + cause },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StoreLossNotice::describe({ QStringLiteral("Cofrelo.sqlite"), last, c.saves }), c.text);
    }

    QTemporaryDir dir;
    ModelConfiguration config;
    config.filePath = dir.filePath(QStringLiteral("Cofrelo.sqlite"));
    const auto container = ModelContainer::open(FinanceContainerProvider::schema(), config);
    ASSERT_TRUE(container);
    StoreLossNotice notice(container->mainContext());
    QSignalSpy changed(&notice, &StoreLossNotice::textChanged);
    EXPECT_TRUE(notice.text().isEmpty());
    const StoreLoss one { QStringLiteral("Cofrelo.sqlite"), last, cases[0].saves };
    const StoreLoss other { QStringLiteral("Cofrelo.sqlite"), last, {} };
    // No file has to be damaged, since a signal can be emitted from outside. The text is read with
    // no event loop in between, so the notice has to react during the emit.
    emit container->mainContext().savesLost(one);
    emit container->mainContext().savesLost(other);
    EXPECT_EQ(notice.text(), cases[0].text + QStringLiteral("\n\n") + cases[2].text);
    // One signal for each loss; the dismissal below brings the count to 3.
    EXPECT_EQ(changed.size(), 2);
    notice.dismiss();
    EXPECT_TRUE(notice.text().isEmpty());
    EXPECT_EQ(changed.size(), 3);
}
