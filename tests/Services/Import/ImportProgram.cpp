// Reads a file of movements on the movements-only road, as the import screens do, and says how
// it ended. The memory-limit tests run it in a child process under an address-space limit:
// however the memory runs out, the program must end normally with the movements or the
// import's error.
//
// usage: import_pipeline_program FILE
// Prints "base <bytes>" (address space in use before the file is read), then "read <movements>"
// or "error<TAB>description", then "peak <bytes>"; exit 0. Anything else thrown ends it.
//
// usage: import_pipeline_program FILE STORE
// Reads the file with no limit (the soft limit it was given is lifted), then writes every
// movement into a new store at STORE under that limit again. Prints "base <bytes>" (in use
// before the write), then "wrote <movements>" or "error<TAB>description", each followed by
// "<TAB>stored <movements>" (what a fresh connection reads from the store once the limit is
// lifted), then "peak <bytes>"; exit 0.
#include <cstdio>

#include <sys/resource.h>

#include <QCoreApplication>

#include "Platform/AppSettings.h"
#include "Platform/TextLookup.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Services/Import/Validation/ImportSlices.h"
#include "Support/ChildUnderLimit.h"

namespace {

std::unique_ptr<ModelContainer> openStore(const QString& path)
{
    ModelConfiguration config;
    config.filePath = path;
    return ModelContainer::open(FinanceContainerProvider::schema(), config);
}

void setSoftLimit(rlim_t limit)
{
    rlimit room {};
    getrlimit(RLIMIT_AS, &room);
    room.rlim_cur = limit;
    setrlimit(RLIMIT_AS, &room);
}

int writeUnderLimit(const QString& path, const QString& storePath, ImportCrew& crew)
{
    rlimit given {};
    getrlimit(RLIMIT_AS, &given);
    setSoftLimit(given.rlim_max);
    ImportPipeline::ProcessResult processed = ImportPipeline(crew).process(path, {});
    QList<ImportedTransaction> movements = std::move(processed.result.transactions);
    processed = {};
    long long stored = -1;
    QString outcome;
    {
        auto container = openStore(storePath);
        if (!container) {
            std::fputs("the store could not be opened\n", stderr);
            return 1;
        }
        AppSettings settings;
        const ExchangeRateService rates { settings };
        FinanceImportActor actor(*container, rates, crew);
        std::printf("base %lld\n", testing_support::statusBytes("VmSize"));
        std::fflush(stdout);
        setSoftLimit(given.rlim_cur);
        try {
            const ImportWriteResult written = actor.importTransactions(movements, ImportBatch {}).result();
            outcome = QStringLiteral("wrote %1").arg(written.written);
        } catch (const ImportError& e) {
            outcome = QStringLiteral("error\t") + e.errorDescription();
        }
        setSoftLimit(given.rlim_max);
    }
    movements = {};
    if (auto reader = openStore(storePath))
        stored = reader->mainContext().fetch<FinanceTransaction>().size();
    std::printf("%s\tstored %lld\n", qPrintable(outcome), stored);
    std::printf("peak %lld\n", testing_support::statusBytes("VmPeak"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fputs("usage: import_pipeline_program FILE [STORE]\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    // The texts the import or the restore writes, over the program's own settings.
    TextLookup::install(TextLookup::overOwnSettings());
    // The program's import crew, as a program builds one among its services.
    ImportCrew crew;
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (argc == 3)
        return writeUnderLimit(path, QString::fromLocal8Bit(argv[2]), crew);
    std::printf("base %lld\n", testing_support::statusBytes("VmSize"));
    std::fflush(stdout);
    try {
        const ImportPipeline::ProcessResult result = ImportPipeline(crew).process(path, {});
        std::printf("read %lld\n", static_cast<long long>(result.states.size()));
    } catch (const ImportError& e) {
        std::printf("error\t%s\n", qPrintable(e.errorDescription()));
    }
    std::printf("peak %lld\n", testing_support::statusBytes("VmPeak"));
    return 0;
}
