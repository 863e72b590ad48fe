#include "Sync/FinanceBackupManager.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <unicode/calendar.h>
#include <unicode/numberformatter.h>

#include "Engine/DefaultCategories.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/AppAlert.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppIdentity.h"
#include "Platform/AppPaths.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/IcuText.h"
#include "Platform/Log.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/PickedFiles.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/SyncJson.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"
#include "Sync/SyncPayloadStore.h"

// ---- BackupPeriodOption ----

QString BackupPeriodOption::rawValue() const
{
    switch (m_value) {
    case all: return QStringLiteral("all");
    case day: return QStringLiteral("day");
    case week: return QStringLiteral("week");
    case month: return QStringLiteral("month");
    }
    return QStringLiteral("all");
}

std::optional<BackupPeriodOption> BackupPeriodOption::fromRawValue(const QString& text)
{
    for (BackupPeriodOption option : allCases())
        if (option.rawValue() == text)
            return option;
    return std::nullopt;
}

QList<BackupPeriodOption> BackupPeriodOption::allCases() { return { all, day, week, month }; }

QString BackupPeriodOption::title() const
{
    switch (m_value) {
    case all: return loc("Todo (Historial completo)");
    case day: return loc("Día (Hoy)");
    case week: return loc("Semana (Esta semana)");
    case month: return loc("Mes (Este mes)");
    }
    return {};
}

QString BackupPeriodOption::typeDisplayName() { return loc("Periodo"); }

namespace {

// The first day of the week in the device's region, 1 (Sunday) to 7 (Saturday).
int firstWeekday()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(SystemLocale::formatLocale(), status));
    if (U_FAILURE(status) || !calendar)
        return 1;
    return int(calendar->getFirstDayOfWeek(status));
}

struct Interval {
    Date start;
    Date end;
};

Interval weekInterval(const Calendar& calendar, Date now)
{
    const int weekday = calendar.component(CalendarComponent::Weekday, now);
    const int back = (weekday - firstWeekday() + 7) % 7;
    const Date start = calendar.startOfDay(calendar.addingDays(-back, now));
    return { start, calendar.startOfDay(calendar.addingDays(7, start)) };
}

// Longest custom file name, in characters as a person sees them.
constexpr int maxFileNameCharacters = 100;

// Control characters (a newline, a tab, NUL) and format characters: the marks that reorder
// text on screen and the zero-width ones (U+200B..U+200D, U+2060, U+FEFF), which could show a
// name other than the file's or two names that look the same.
bool hasControlOrFormatCharacter(const QString& name)
{
    const QList<uint> points = name.toUcs4();
    return std::any_of(points.cbegin(), points.cend(), [](uint point) {
        const QChar::Category category = QChar::category(char32_t(point));
        return category == QChar::Other_Control || category == QChar::Other_Format;
    });
}

std::optional<QString> usableCustomName(const std::optional<QString>& custom)
{
    if (!custom)
        return std::nullopt;
    const QString name = Text::trimmed(*custom);
    // A leading dot hides the file from folder listings.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || hasControlOrFormatCharacter(name) || Text::characterCount(name) > maxFileNameCharacters)
        return std::nullopt;
    if (name.toLower().endsWith(QLatin1String(".json")))
        return name;
    return name + QStringLiteral(".json");
}

// An export under way is written to a hidden file of this form in the backups folder,
// locked while its writer lives, and takes its name only once it is whole on the disk.
constexpr char partialPattern[] = ".export-XXXXXX.partial";
constexpr int partialSuffixLength = 8;

QString systemReason(int error, const QString& folder)
{
    if (error == EACCES || error == EPERM || error == EROFS)
        return QStringLiteral("the folder %1 cannot be written").arg(folder);
    return QString::fromLocal8Bit(std::strerror(error)) + QStringLiteral(" in ") + folder;
}

// Removes the files of exports cut short (a kill, a crash, a power cut): no writer holds their
// lock any more.
void removeStalePartials(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({ QStringLiteral(".export-*.partial") }, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// A new locked owner-only file for an export in `folder`, or -1 with `reason` set. A cleaner
// that took the file between its making and its lock removed it: another is made.
int makePartial(const QString& folder, QByteArray& path, QString* reason)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        path = QFile::encodeName(QDir(folder).filePath(QLatin1String(partialPattern)));
        const int fd = ::mkostemps(path.data(), partialSuffixLength, O_CLOEXEC);
        if (fd < 0) {
            *reason = systemReason(errno, folder);
            return -1;
        }
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_ino == named.st_ino
            && held.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
    *reason = QStringLiteral("no file of its own could be made in %1").arg(folder);
    return -1;
}

bool writeAllTo(int fd, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Gives the whole file at `from` the name `to` unless a file already has it: false with
// EEXIST then.
bool nameWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    // A file system without hard links may still rename without replacing.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
}

// Writes the backup in `folder` under `name` (which ends in ".json"), or with "_2", "_3", ...
// before the extension while a file of that name exists, so that no earlier backup is
// replaced; the path, or empty with `reason` set. The backup is written whole and synced
// under a hidden name first and then named, so that no moment leaves a file under the
// backup's name that does not restore, whatever stops the export.
QString writeUnderFreeName(const QString& folder, const QString& name, const SyncPayload& payload, QString* reason)
{
    removeStalePartials(folder);
    // Gone with its lock however the export ends, unless it was named.
    struct Partial {
        QByteArray path;
        int fd = -1;
        bool named = false;
        ~Partial()
        {
            if (fd < 0)
                return;
            if (!named)
                ::unlink(path.constData());
            ::close(fd);
        }
    } partial;
    partial.fd = makePartial(folder, partial.path, reason);
    if (partial.fd < 0)
        return {};
    int writeError = 0;
    QString encoding;
    const bool written = SyncPayloadStore::writeBackup(
        payload,
        [&](QByteArrayView piece) {
            if (writeAllTo(partial.fd, piece))
                return true;
            writeError = errno;
            return false;
        },
        &encoding);
    if (!written) {
        *reason = encoding.isEmpty() ? systemReason(writeError, folder) : encoding;
        return {};
    }
    if (::fsync(partial.fd) != 0) {
        *reason = systemReason(errno, folder);
        return {};
    }
    const QString stem = name.chopped(5);
    const QString extension = name.right(5);
    for (int n = 1; n <= 9999; ++n) {
        const QString candidate = QDir(folder).filePath(n == 1 ? name : stem + QLatin1Char('_') + QString::number(n) + extension);
        if (nameWithoutReplacing(partial.path, QFile::encodeName(candidate))) {
            partial.named = true;
            // The new name reaches the disk too.
            if (const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
            return candidate;
        }
        if (errno != EEXIST) {
            *reason = systemReason(errno, folder);
            return {};
        }
    }
    *reason = QStringLiteral("no free file name in %1").arg(folder);
    return {};
}

template<class T>
void removeAll(ModelContext& context)
{
    for (T* record : context.fetch<T>())
        context.remove(record);
}

// What a restore replaces: every account, category, movement, objective, budget, variable
// expense and alert.
void removeReplaced(ModelContext& context)
{
    removeAll<TransactionCategory>(context);
    removeAll<FinanceAccount>(context);
    removeAll<FinanceTransaction>(context);
    removeAll<FinanceObjective>(context);
    removeAll<Budget>(context);
    removeAll<VariableRecurringExpense>(context);
    removeAll<AppAlert>(context);
}

// Reads the store before a replace. A first read that failed (memory ran out) leaves the
// context with part of the records: deleting "every" record of it would keep the rest.
bool readStoreWhole(ModelContext& context, QString* error)
{
    context.fetch<TransactionCategory>();
    if (context.readError().isNull())
        return true;
    if (error)
        *error = SyncPayloadStore::reasonOf(context.readError());
    return false;
}

void logFailure(const char* prefix, const QString& reason) { logLine(QString::fromUtf8(prefix) + reason); }

} // namespace

// ---- BackupPreviewData ----

BackupPreviewData BackupPreviewData::summarize(SyncPayload payload, std::optional<qint64> fileSize)
{
    BackupPreviewData p;
    p.id = QUuid::createUuid();
    p.createdAt = payload.timestamp;
    p.accountsCount = int(payload.accounts.size());
    QSet<QUuid> accountIds;
    for (const AccountDTO& a : payload.accounts) {
        p.accountNames.append(a.name);
        accountIds.insert(a.id);
    }
    p.transactionsCount = int(payload.transactions.size());
    QSet<QUuid> categoryIds;
    for (const CategoryDTO& c : payload.categories)
        categoryIds.insert(c.id);
    const auto missing = [](const QSet<QUuid>& ids, const std::optional<QUuid>& ref) { return ref && !ids.contains(*ref); };
    int fixedSeries = 0;
    int fixedAny = 0;
    int purchases = 0;
    for (const TransactionDTO& t : payload.transactions) {
        if (missing(categoryIds, t.categoryId) || missing(accountIds, t.accountId) || missing(accountIds, t.destinationAccountId))
            ++p.unlinkedTransactionsCount;
        if (!p.earliestTransactionDate || t.date < *p.earliestTransactionDate)
            p.earliestTransactionDate = t.date;
        if (!p.latestTransactionDate || t.date > *p.latestTransactionDate)
            p.latestTransactionDate = t.date;
        if (t.isFixed) {
            ++fixedAny;
            if (!t.parentTransactionID && !t.isConfirmedOccurrence)
                ++fixedSeries;
        } else if (t.installments > 1 && !t.parentTransactionID && !t.isConfirmedOccurrence) {
            ++purchases;
        }
    }
    p.categoriesCount = int(payload.categories.size());
    p.budgetsCount = int(payload.budgets.size());
    for (const BudgetDTO& b : payload.budgets)
        if (!b.categoryId || !categoryIds.contains(*b.categoryId))
            p.droppedBudgets.append(loc("Presupuesto de %@").replace(QStringLiteral("%@"), Currency::format(b.monthlyLimit)));
    p.objectivesCount = int(payload.objectives.size());
    p.recurringCount = (fixedSeries > 0 ? fixedSeries : fixedAny) + int(payload.variableExpenses.size()) + purchases;
    p.fileSize = fileSize;
    p.payload = std::move(payload);
    return p;
}

std::optional<QString> BackupPreviewData::formattedDateRange() const
{
    if (!earliestTransactionDate || !latestTransactionDate)
        return std::nullopt;
    return formattedDate(*earliestTransactionDate, DateTextStyle::Abbreviated) + QStringLiteral(" – ")
        + formattedDate(*latestTransactionDate, DateTextStyle::Abbreviated);
}

QString BackupPreviewData::formattedCreatedAt() const
{
    if (!createdAt)
        return loc("Fecha desconocida");
    return formattedDate(*createdAt, DateTextStyle::Abbreviated, TimeTextStyle::Shortened);
}

std::optional<QString> BackupPreviewData::formattedFileSize() const
{
    if (!fileSize || *fileSize <= 0)
        return std::nullopt;
    // Decimal units as a file size is usually shown; kilobytes whole, megabytes with one
    // decimal at most, never below 1 KB.
    const double bytes = double(*fileSize);
    const bool megabytes = bytes >= 1000.0 * 1000.0;
    const double value = megabytes ? bytes / 1.0e6 : std::max(1.0, std::round(bytes / 1000.0));
    UErrorCode status = U_ZERO_ERROR;
    const auto formatter = icu::number::NumberFormatter::withLocale(appLocale())
                               .precision(megabytes ? icu::number::Precision::maxFraction(1) : icu::number::Precision::integer());
    const icu::UnicodeString number = formatter.formatDouble(value, status).toString(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return IcuText::fromIcu(number) + (megabytes ? QStringLiteral(" MB") : QStringLiteral(" KB"));
}

std::optional<BackupPeriodOption> BackupPreviewData::period() const
{
    if (!payload.backupPeriod)
        return std::nullopt;
    const auto option = BackupPeriodOption::fromRawValue(*payload.backupPeriod);
    if (!option || *option == BackupPeriodOption::all)
        return std::nullopt;
    return option;
}

// ---- FinanceBackupManager ----

QString FinanceBackupManager::backupFolder() { return AppPaths::home() + QStringLiteral("/Backups"); }

void FinanceBackupManager::removeDeadExports()
{
    removeStalePartials(backupFolder());
}

bool FinanceBackupManager::isInPeriod(BackupPeriodOption period, Date date, Date now)
{
    const Calendar calendar = Calendar::current();
    switch (period) {
    case BackupPeriodOption::all: return true;
    case BackupPeriodOption::day: return calendar.isSameDay(date, now);
    case BackupPeriodOption::week: {
        const Interval week = weekInterval(calendar, now);
        return date >= week.start && date <= week.end;
    }
    case BackupPeriodOption::month: return date >= calendar.startOfMonth(now) && date <= calendar.startOfNextMonth(now);
    }
    return true;
}

bool FinanceBackupManager::isUsableCustomName(const QString& customFileName)
{
    return usableCustomName(customFileName).has_value();
}

QString FinanceBackupManager::fileName(BackupPeriodOption period, const std::optional<QString>& customFileName, Date now)
{
    if (const auto custom = usableCustomName(customFileName))
        return *custom;
    const icu::Locale locale = SystemLocale::formatLocale();
    QString part;
    switch (period) {
    case BackupPeriodOption::all: part = QStringLiteral("Todo_") + formatDate(now, IcuText::toIcu(QStringLiteral("yyyy-MM-dd_HHmmss")), locale); break;
    case BackupPeriodOption::day: part = QStringLiteral("Dia_") + formatDate(now, IcuText::toIcu(QStringLiteral("yyyy-MM-dd")), locale); break;
    case BackupPeriodOption::week:
        part = QStringLiteral("Semana_") + formatDate(weekInterval(Calendar::current(), now).start, IcuText::toIcu(QStringLiteral("yyyy-MM-dd")), locale);
        break;
    case BackupPeriodOption::month: part = QStringLiteral("Mes_") + formatDate(now, IcuText::toIcu(QStringLiteral("yyyy-MM")), locale); break;
    }
    return AppIdentity::name() + QStringLiteral("_Backup_") + part + QStringLiteral(".json");
}

std::optional<QString> FinanceBackupManager::exportData(ModelContext& context, BackupPeriodOption period,
    const std::optional<QString>& customFileName)
{
    const Date now = Date::now();
    SyncPayloadStore::BuildOptions options;
    if (period != BackupPeriodOption::all) {
        options.includeTransaction = [period, now](const FinanceTransaction& t) { return isInPeriod(period, t.date, now); };
        options.backupPeriod = period.rawValue();
    }
    options.timestamp = now;
    options.keepBackupFields = true;
    try {
        const SyncPayload payload = SyncPayloadStore::buildPayload(context, options);
        // A context that could not read the store lists part of the records or none: such a
        // backup would miss data.
        if (!context.readError().isNull()) {
            logFailure("Error exporting data: ", SyncPayloadStore::reasonOf(context.readError()));
            return std::nullopt;
        }
        const QString folder = backupFolder();
        if (!AppPaths::makeOwnerOnlyFolder(folder)) {
            logFailure("Error exporting data: ", QStringLiteral("the folder %1 cannot be made").arg(folder));
            return std::nullopt;
        }
        QString error;
        const QString path = writeUnderFreeName(folder, fileName(period, customFileName, now), payload, &error);
        if (path.isEmpty()) {
            logFailure("Error exporting data: ", error);
            return std::nullopt;
        }
        return path;
    } catch (const std::bad_alloc&) {
        logFailure("Error exporting data: ", QStringLiteral("there is not enough memory to write the backup"));
        return std::nullopt;
    }
}

QFuture<std::optional<QString>> FinanceBackupManager::exportInBackground(MemoryAdvice::WorkerThread& worker, ModelContainer& container,
    BackupPeriodOption period, const std::optional<QString>& customFileName)
{
    return worker.run<std::optional<QString>>([&container, period, customFileName]() -> std::optional<QString> {
        try {
            StoreError error;
            const std::unique_ptr<ModelContext> context = container.makeContext(&error);
            if (!context) {
                logFailure("Error exporting data: ", QStringLiteral("the store could not be read: ") + error.description);
                return std::nullopt;
            }
            return exportData(*context, period, customFileName);
        } catch (const std::exception& e) {
            // No context could be had for it (memory ran out, the store did not open).
            logFailure("Error exporting data: ", QString::fromUtf8(e.what()));
            return std::nullopt;
        }
    });
}

namespace {

// Says why a file gave no backup. Runs only after the reading failed, so reading the head of
// the file once more costs nothing in the common case.
FinanceBackupManager::ReadFailure readFailureOf(const QString& path)
{
    using Failure = FinanceBackupManager::ReadFailure;
    QFile file(path);
    if (!PickedFiles::openRegularFile(file))
        return Failure::unreadable;
    if (file.size() > SyncJson::maxDocumentBytes)
        return Failure::tooLarge;
    // A backup is one JSON object whose first keys name the record lists; a document that
    // starts that way is a backup that cannot be read, whatever is wrong further on.
    const QByteArray head = file.read(4096);
    if (file.error() != QFileDevice::NoError)
        return Failure::unreadable;
    const QByteArray text = head.startsWith("\xEF\xBB\xBF") ? head.mid(3).trimmed() : head.trimmed();
    const bool namesRecords = text.contains("\"accounts\"") || text.contains("\"transactions\"") || text.contains("\"categories\"");
    return text.startsWith('{') && namesRecords ? Failure::damaged : Failure::notABackup;
}

} // namespace

std::optional<BackupPreviewData> FinanceBackupManager::parseBackup(const QString& path, QString* error, ReadFailure* failure)
{
    qint64 size = 0;
    QString reason;
    std::optional<SyncPayload> payload = SyncPayloadStore::readBackupFile(path, &reason, &size);
    if (error)
        *error = reason;
    if (!payload) {
        if (failure)
            *failure = reason == SyncPayloadStore::outOfMemoryReason() ? ReadFailure::outOfMemory : readFailureOf(path);
        return std::nullopt;
    }
    try {
        return BackupPreviewData::summarize(std::move(*payload), size);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = SyncPayloadStore::outOfMemoryReason();
        if (failure)
            *failure = ReadFailure::outOfMemory;
        return std::nullopt;
    }
}

std::optional<QString> FinanceBackupManager::restoreProblem(const SyncPayload& p)
{
    using Check = SyncPayloadStore::RestoreCheck;
    Check check;
    for (const AccountDTO& a : p.accounts)
        check.noteId(Check::account, a.id);
    for (const CategoryDTO& c : p.categories)
        check.noteId(Check::category, c.id);
    for (const TransactionDTO& t : p.transactions)
        check.noteId(Check::movement, t.id);
    for (const ObjectiveDTO& o : p.objectives) {
        check.noteId(Check::objective, o.id);
        if (o.entries)
            for (const ObjectiveProgressEntryDTO& e : *o.entries)
                check.noteId(Check::contribution, e.id);
    }
    for (const BudgetDTO& b : p.budgets)
        check.noteId(Check::budget, b.id);
    for (const VariableExpenseDTO& v : p.variableExpenses)
        check.noteId(Check::variableExpense, v.id);

    // A movement or variable expense whose category or account is missing goes in without that
    // link; a budget whose category is missing is left out by the restore, not a reason to
    // refuse it.
    const auto noteNotFinite = [&check](Check::Kind kind, const auto& records) {
        for (qsizetype i = 0; i < records.size(); ++i)
            if (!records[i].numbersAreFinite())
                check.noteNotFinite(kind, i);
    };
    noteNotFinite(Check::movement, p.transactions);
    noteNotFinite(Check::variableExpense, p.variableExpenses);
    noteNotFinite(Check::budget, p.budgets);
    noteNotFinite(Check::account, p.accounts);
    for (qsizetype i = 0; i < p.objectives.size(); ++i) {
        const ObjectiveDTO& o = p.objectives[i];
        bool ok = o.numbersAreFinite();
        if (o.entries)
            for (const ObjectiveProgressEntryDTO& e : *o.entries)
                ok = ok && e.numbersAreFinite();
        if (!ok)
            check.noteNotFinite(Check::objective, i);
    }
    return check.problem();
}

bool FinanceBackupManager::replaceAllRecords(const SyncPayload& payload, ModelContext& context, QString* error)
{
    if (const auto problem = restoreProblem(payload)) {
        if (error)
            *error = *problem;
        return false;
    }
    // One transaction: until it commits, the file keeps the previous data.
    return SyncPayloadStore::insertAndSave(
        context,
        [&](QString* reason) {
            if (!readStoreWhole(context, reason))
                return false;
            removeReplaced(context);
            SyncPayloadStore::insertPayloadRecords(payload, context);
            context.markNextSave(RecordChanges::Scope::storeReplaced);
            return true;
        },
        error);
}

bool FinanceBackupManager::replaceAllFromFile(const QString& path, ModelContext& context, QString* error, SyncPayloadStore::RestoreCounts* counts)
{
    SyncPayloadStore::RestoreCounts made;
    SyncPayloadStore::StreamOptions options;
    options.before = removeReplaced;
    options.checked = true;
    const bool saved = SyncPayloadStore::insertAndSave(
        context,
        [&](QString* reason) {
            if (!readStoreWhole(context, reason) || !SyncPayloadStore::insertBackupFile(path, context, options, &made, reason))
                return false;
            context.markNextSave(RecordChanges::Scope::storeReplaced);
            return true;
        },
        error);
    if (saved && counts)
        *counts = made;
    return saved;
}

bool FinanceBackupManager::finishRestore(ModelContext& context, AppSettings& settings)
{
    settings.reset(AppSettings::Key::liquidityAlertsData);
    settings.reset(AppSettings::Key::lastLiquidityCheckDate);
    settings.reset(AppSettings::Key::lastLiquidityCheckHash);

    // A context that learnt of the restore from another one's save and could not merge it
    // reads the store again here.
    if (context.isBehindStore())
        context.refreshIfStoreChanged();
    if (context.isBehindStore()) {
        logLine(QStringLiteral("Restored, but there is not enough memory to read the restored data again"));
        return false;
    }
    return true;
}

bool FinanceBackupManager::importPayload(const SyncPayload& payload, ModelContext& context, AppSettings& settings, QString* error)
{
    QString reason;
    if (!replaceAllRecords(payload, context, &reason)) {
        logFailure("Error importing payload: ", reason);
        if (error)
            *error = reason;
        return false;
    }
    finishRestore(context, settings);
    return true;
}

bool FinanceBackupManager::importData(const QString& path, ModelContext& context, AppSettings& settings)
{
    QString error;
    if (!replaceAllFromFile(path, context, &error)) {
        logFailure("Error importing data: ", error);
        return false;
    }
    finishRestore(context, settings);
    return true;
}

bool FinanceBackupManager::resetAppToFactory(ModelContext& context, AppSettings& settings, QString* error)
{
    try {
        removeAll<FinanceTransaction>(context);
        removeAll<FinanceAccount>(context);
        removeAll<TransactionCategory>(context);
        removeAll<FinanceObjective>(context);
        removeAll<ObjectiveProgressEntry>(context);
        removeAll<Budget>(context);
        removeAll<VariableRecurringExpense>(context);
        removeAll<AIChatMessage>(context);
        removeAll<AIChatSession>(context);
        DefaultCategories::insertInto(context);
        context.markNextSave(RecordChanges::Scope::storeErased);
        StoreError failure;
        if (!context.save(&failure)) {
            context.rollback();
            logFailure("Error resetting app to factory: ", failure.toString());
            if (error)
                *error = failure.toString();
            return false;
        }
    } catch (const std::bad_alloc&) {
        context.rollback();
        logFailure("Error resetting app to factory: ", QStringLiteral("there is not enough memory"));
        if (error)
            *error = QStringLiteral("there is not enough memory");
        return false;
    }

    settings.setValues({
        { AppSettings::Key::appThemeColor, QStringLiteral("#34C759") },
        { AppSettings::Key::enableCardTiltEffect, true },
        { AppSettings::Key::baseCurrencyCode, QStringLiteral("MXN") },
        { AppSettings::Key::showVariableEstimates, true },
        { AppSettings::Key::enableCloudKitSync, false },
        { AppSettings::Key::hasCompletedOnboarding, false },
    });
    return true;
}
