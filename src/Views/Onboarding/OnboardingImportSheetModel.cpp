/*
 * Holds the movements of one file, read here or handed in ready, and writes the selected ones to
 * the store. present and read both begin with reset, which drops the previous file's state; read
 * then fills m_states from a worker, and importSelected passes the selection to the import actor.
 * Both background steps answer through a future watcher and remember m_generation as it was when
 * they began. An answer whose number no longer matches is ignored, which is how a cancelled or
 * replaced file stays silent.
 */
#include "Views/Onboarding/OnboardingImportSheetModel.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"
#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Views/Onboarding/OnboardingLogging.h"

// ImportError carries a text of its own for the person; other exceptions fall back to what(),
// taken as UTF-8.
QString OnboardingImportSheetModel::failureText(const std::exception& e)
{
    if (const auto* known = dynamic_cast<const ImportError*>(&e))
        return known->errorDescription();
    return QString::fromUtf8(e.what());
}

OnboardingImportSheetModel::OnboardingImportSheetModel(QPointer<ModelContext> context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
{
}

// Defined here, where FinanceImportActor is a complete type, because the unique_ptr member needs
// that to delete it.
OnboardingImportSheetModel::~OnboardingImportSheetModel() = default;

// Made on first use and then kept. The result is null when the context is gone before an actor was
// made, so callers check it.
FinanceImportActor* OnboardingImportSheetModel::actor()
{
    if (!m_actor && m_context)
        m_actor = std::make_unique<FinanceImportActor>(m_context->container());
    return m_actor.get();
}

void OnboardingImportSheetModel::reset(const QString& filePath, const QString& pickedName)
{
    ++m_generation;
    m_filePath = filePath;
    m_pickedName = pickedName;
    m_states.clear();
    setErrorText({});
    emit contentChanged();
    emit canImportChanged();
}

void OnboardingImportSheetModel::present(const QList<ImportTransactionReviewState>& states, const QString& filePath, const QString& pickedName)
{
    // Has to come before the assignment, since reset empties m_states.
    reset(filePath, pickedName);
    m_states = states;
    emit contentChanged();
    emit canImportChanged();
}

void OnboardingImportSheetModel::read(const QString& filePath, const QString& pickedName)
{
    reset(filePath, pickedName);
    FinanceImportActor* writer = actor();
    if (!writer) {
        setErrorText(loc("No se pudo abrir la base de datos."));
        return;
    }
    setWorking(true);
    // Read after reset has raised the number, so it stands for this file. If file A starts at 4
    // and file B raises it to 5, A's answer still carries 4 and is dropped.
    const int generation = m_generation;
    auto* watcher = new QFutureWatcher<ImportPipeline::ProcessResult>(this);
    connect(watcher, &QFutureWatcher<ImportPipeline::ProcessResult>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != m_generation)
            return;
        setWorking(false);
        // A failure on the worker is thrown again by result(). m_states then stays empty as reset
        // left it, and the sheet shows the error. The watcher is still usable here because
        // deleteLater waits for the event loop.
        try {
            m_states = watcher->result().states;
        } catch (const std::exception& e) {
            setErrorText(failureText(e));
        }
        emit contentChanged();
        emit canImportChanged();
    });
    // The hashes are passed on as a future, so this thread does not wait for the store before the
    // reading starts.
    QFuture<QSet<QString>> hashes = writer->fetchExistingHashes();
    watcher->setFuture(QtConcurrent::run([filePath, hashes] { return ImportPipeline().processAwaitingHashes(filePath, hashes); }));
}

QString OnboardingImportSheetModel::fileName() const
{
    return m_pickedName.isEmpty() ? QFileInfo(m_filePath).fileName() : m_pickedName;
}

int OnboardingImportSheetModel::selectedCount() const
{
    return int(std::count_if(m_states.begin(), m_states.end(), [](const ImportTransactionReviewState& s) { return s.isSelected; }));
}

// Counts by status alone, whether or not the movement is selected.
int OnboardingImportSheetModel::duplicateCount() const
{
    return int(std::count_if(m_states.begin(), m_states.end(),
        [](const ImportTransactionReviewState& s) { return s.duplicateStatus != DuplicateStatus::unique; }));
}

QString OnboardingImportSheetModel::summaryText() const
{
    if (m_working || m_states.isEmpty())
        return {};
    // With 10 selected and 2 that are not unique, the text has two lines, one for each count;
    // without duplicates the second line is left out.
    QString text = Text::formatted(loc("%d movimientos listos para importar"), { QString::number(selectedCount()) });
    if (duplicateCount() > 0)
        text += QLatin1Char('\n') + Text::formatted(loc("%d ya estaban registrados y se omitirán"), { QString::number(duplicateCount()) });
    return text;
}

void OnboardingImportSheetModel::importSelected()
{
    FinanceImportActor* writer = actor();
    // Also keeps a second tap from starting another write, because canImport is false while
    // working.
    if (!canImport() || !writer)
        return;
    QList<ImportedTransaction> selected;
    for (const ImportTransactionReviewState& state : std::as_const(m_states))
        if (state.isSelected)
            selected.append(state.transaction.get());
    ImportBatch batch;
    batch.source = QStringLiteral("CSV");
    batch.fileName = fileName();
    setWorking(true);
    setErrorText({});
    const int generation = m_generation;
    auto* watcher = new QFutureWatcher<ImportWriteResult>(this);
    connect(watcher, &QFutureWatcher<ImportWriteResult>::finished, this, [this, watcher, generation, count = int(selected.size())] {
        watcher->deleteLater();
        if (generation != m_generation)
            return;
        setWorking(false);
        try {
            // Called only to have a failed write throw here. The movements stay in m_states after
            // a failure, so the person can try again.
            watcher->result();
        } catch (const std::exception& e) {
            qCWarning(lcOnboarding).noquote() << QStringLiteral("The import wrote nothing:") << failureText(e);
            setErrorText(failureText(e));
            return;
        }
        emit imported(count);
    });
    watcher->setFuture(writer->importTransactions(selected, batch));
}

void OnboardingImportSheetModel::cancel()
{
    // Working with movements present means a write is under way, and that cannot be cancelled.
    // During a read the list is still empty, so closing is allowed then.
    if (m_working && !m_states.isEmpty())
        return;
    // Makes the pending read's answer stale. That answer then returns early, so the working flag
    // has to be cleared here.
    ++m_generation;
    setWorking(false);
    emit closed();
}

void OnboardingImportSheetModel::setWorking(bool working)
{
    if (m_working == working)
        return;
    m_working = working;
    // canImport and summaryText both depend on the working flag, so their signals go out with it.
    emit isWorkingChanged();
    emit canImportChanged();
    emit contentChanged();
}

void OnboardingImportSheetModel::setErrorText(const QString& text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

#include "moc_OnboardingImportSheetModel.cpp"
