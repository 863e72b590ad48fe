// Reads a file of movements on the movements-only road, as the import screens do, and says how
// it ended. The memory-limit test runs it in a child process under an address-space limit:
// however the memory runs out, the program must end normally with the movements or the
// pipeline's error.
//
// usage: import_pipeline_program FILE
// Prints "base <bytes>" (address space in use before the file is read), then "read <movements>"
// or "error<TAB>description", then "peak <bytes>"; exit 0. Anything else thrown ends it.
#include <cstdio>

#include <QCoreApplication>

#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Support/ChildUnderLimit.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: import_pipeline_program FILE\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    std::printf("base %lld\n", testing_support::statusBytes("VmSize"));
    std::fflush(stdout);
    try {
        const ImportPipeline::ProcessResult result = ImportPipeline().process(path, {});
        std::printf("read %lld\n", static_cast<long long>(result.states.size()));
    } catch (const ImportError& e) {
        std::printf("error\t%s\n", qPrintable(e.errorDescription()));
    }
    std::printf("peak %lld\n", testing_support::statusBytes("VmPeak"));
    return 0;
}
