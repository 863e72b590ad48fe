/*
 * Takes one picked file at a time: openFile copies and analyses it on a pool thread, the watcher's
 * finished signal hands the outcome to present, and presentAnalysis builds the mapping and run
 * that QML reads. A non-null m_mapping is what counts as presented, so the guards test it. The
 * copied file belongs to this flow, and a failed analysis, a refused presentation and close() each
 * remove it.
 */
#include "Views/Import/ImportScreenLauncher.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include "Language/LocalizationManager.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextTemplate.h"
#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Persistence/ImportFileCopy.h"
#include "Views/Styling/ServicesLookup.h"

ImportScreenLauncher::ImportScreenLauncher(QObject* parent)
    : QObject(parent)
{
    connect(&m_analysis, &QFutureWatcher<Analysed>::finished, this, [this] {
        emit isAnalyzingChanged();
        present(m_analysis.result());
    });
}

// Delegates so that the watcher is connected here too.
ImportScreenLauncher::ImportScreenLauncher(ModelContainer& container, QObject* parent)
    : ImportScreenLauncher(parent)
{
    m_container = &container;
}

ImportScreenLauncher::~ImportScreenLauncher()
{
    // Blocks until the worker ends, so it does not outlive the launcher.
    m_analysis.waitForFinished();
}

void ImportScreenLauncher::openFile(const QUrl& file)
{
    if (isAnalyzing() || isPresented())
        return;
    const QString source = file.isLocalFile() ? file.toLocalFile() : file.toString();
    // Looked up before the worker starts; the worker holds only a reference, so the crew must
    // outlive the run.
    ImportCrew& crew = ServicesLookup::get<ImportCrew>(this);
    m_analysis.setFuture(QtConcurrent::run([source, &crew] {
        Analysed analysed;
        analysed.copyPath = ImportFileCopy::copyIn(source, &analysed.error);
        analysed.pickedName = QFileInfo(source).fileName();
        if (analysed.copyPath.isEmpty())
            return analysed;
        // An exception leaving the worker would resurface from result() in the finished handler,
        // so failures travel as text in `error`.
        try {
            analysed.result = ImportPipeline(crew).analyzeFile(analysed.copyPath);
        } catch (const ImportError& e) {
            analysed.error = e.errorDescription();
        } catch (const std::exception&) {
            analysed.error = loc("No se pudo leer el archivo seleccionado.");
        }
        return analysed;
    }));
    emit isAnalyzingChanged();
}

void ImportScreenLauncher::present(Analysed analysed)
{
    // An analysis without a container ends here too, with the general message because its error is
    // empty.
    if (!analysed.result || !m_container) {
        ImportFileCopy::removeCopy(analysed.copyPath);
        setError(analysed.error.isEmpty() ? loc("No se pudo leer el archivo seleccionado.") : analysed.error);
        return;
    }
    presentAnalysis(analysed.copyPath, std::move(*analysed.result), analysed.pickedName);
}

void ImportScreenLauncher::presentAnalysis(const QString& copyPath, UniversalAnalysisResult analysis, const QString& pickedName)
{
    if (isPresented() || !m_container) {
        ImportFileCopy::removeCopy(copyPath);
        return;
    }
    m_mapping = new ImportMappingModel(copyPath, std::move(analysis), this);
    m_mapping->setPickedName(pickedName);
    // The analysis was moved into the mapping, so it is read back from there.
    const UniversalAnalysisResult& analysed = m_mapping->analysis();
    m_mapping->accountPicker()->load(m_container->mainContext(), analysed.config.hasHeaderRow ? analysed.headers : QStringList {},
        ServicesLookup::settings(this));
    m_run = new ImportRunController(*m_mapping, *m_container, this);
    // Queued, so close() does not retire the run while the run is still emitting.
    connect(m_run, &ImportRunController::closeRequested, this, &ImportScreenLauncher::close, Qt::QueuedConnection);
    connect(m_run, &ImportRunController::importSucceeded, this, [this](int count, const QStringList& kinds) {
        // The kinds in the app's language, as the import's screens name them.
        QStringList named;
        for (const QString& kind : kinds)
            named.append(loc(kind));
        // The plural form is chosen before the names go in, so nothing in a name is read as plural
        // syntax. Three records of kinds A and B give "Se importaron 3 registros: A, B."
        m_noticeMessage
            = Text::formatted(Text::counted(loc("{count, plural, one {Se importó # registro: %@.} other {Se importaron # registros: %@.}}"), count), { named.join(QStringLiteral(", ")) });
        emit noticeMessageChanged();
        emit imported(count, kinds);
    });
    // Sent once both pointers are set, since both properties notify through it.
    emit isPresentedChanged();
}

void ImportScreenLauncher::close()
{
    if (!isPresented())
        return;
    m_run->cancel();
    ImportRunController* run = m_run;
    ImportMappingModel* mapping = m_mapping;
    m_run = nullptr;
    m_mapping = nullptr;
    // The copy was made for this screen; after a success it is already gone.
    ImportFileCopy::removeCopy(mapping->filePath());
    emit isPresentedChanged();
    // After QML has let go of them.
    run->deleteLater();
    // Posted after the run's deletion because the run was built on a reference to the mapping.
    mapping->deleteLater();
}

void ImportScreenLauncher::dismissError()
{
    setError({});
}

void ImportScreenLauncher::dismissNotice()
{
    if (m_noticeMessage.isEmpty())
        return;
    m_noticeMessage.clear();
    emit noticeMessageChanged();
}

void ImportScreenLauncher::setError(const QString& message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

#include "moc_ImportScreenLauncher.cpp"
