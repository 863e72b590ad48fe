/*
 * Drives the contributions sheet of one objective: its summary, the two-page paging, the add form,
 * the edit sheet and the delete alert. The objective is held by id and fetched again when the
 * store changes and before a write, so a record that has gone shows up as null. Writes change
 * records in the context and then go through commit, which saves or rolls back, refetches and sets
 * or clears the error. Gestures are judged by ContributionPaging from the page and offsets kept
 * here. Each group of state has its own change signal, which setters emit only on a real change.
 */
#include "Views/Objectives/UpdateObjectiveProgressView/UpdateObjectiveProgressViewModel.h"

#include "Engine/ObjectiveContributions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <unicode/unistr.h>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"
#include "Views/Objectives/ObjectivesLogging.h"
#include "Views/Objectives/UpdateObjectiveProgressView/ContributionPaging.h"
#include "Views/Objectives/UpdateObjectiveProgressView/ContributionServices.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// A localised format with its "%d" replaced by the number and "%%" by "%".
QString filledCount(const QString& format, qint64 number)
{
    // With 45, "%d%% completado" becomes "45%% completado" first and "45% completado" after the
    // second replacement.
    QString out = format;
    out.replace(QLatin1String("%d"), QString::number(number));
    out.replace(QLatin1String("%%"), QLatin1String("%"));
    return out;
}

QVariantMap dayParts(Date date)
{
    const Calendar calendar = Calendar::current();
    return { { QStringLiteral("year"), calendar.component(CalendarComponent::Year, date) },
        { QStringLiteral("month"), calendar.component(CalendarComponent::Month, date) },
        { QStringLiteral("day"), calendar.component(CalendarComponent::Day, date) } };
}

// The same time of day on another day; none for a day that does not exist.
std::optional<Date> onDay(Date date, int year, int month, int day)
{
    const Calendar calendar = Calendar::current();
    // Hour, minute and second carry over, so a contribution moved to another day still has a time
    // to be sorted by within that day.
    return calendar.date(year, month, day, calendar.component(CalendarComponent::Hour, date),
        calendar.component(CalendarComponent::Minute, date), calendar.component(CalendarComponent::Second, date));
}

bool isValidAmount(double amount)
{
    // NaN fails the comparison and infinity fails isfinite, so only finite amounts above zero
    // pass. The add form and the edit sheet share this rule, both for enabling their buttons and
    // for saving.
    return amount > 0 && std::isfinite(amount);
}

} // namespace

UpdateObjectiveProgressViewModel::UpdateObjectiveProgressViewModel(QObject* parent)
    : QObject(parent)
{
}

void UpdateObjectiveProgressViewModel::classBegin()
{
    // QML calls classBegin after construction and before it assigns properties, so the context is
    // in place when the objective id arrives. If no container is opened, m_context stays null and
    // the fetches below return null.
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init();
}

UpdateObjectiveProgressViewModel::UpdateObjectiveProgressViewModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    init();
}

void UpdateObjectiveProgressViewModel::init()
{
    m_entryDate = Date::now();
    m_editDate = m_entryDate;
    // Runs on store changes and on masking changes. The record is fetched before the signals go
    // out, so bindings read the new one; presentationChanged is included because the delete
    // alert's message contains an amount.
    const auto reload = [this] {
        refetchObjective();
        emit objectiveChanged();
        emit presentationChanged();
    };
    if (m_context)
        connect(m_context, &ModelContext::objectsDidChange, this, reload);
    ServicesLookup::followMasking(*this, reload);
}

UpdateObjectiveProgressViewModel::~UpdateObjectiveProgressViewModel() = default;

// --- Objective ---

QString UpdateObjectiveProgressViewModel::objectiveIdText() const
{
    return m_objectiveId.isNull() ? QString() : Text::uuidString(m_objectiveId);
}

void UpdateObjectiveProgressViewModel::setObjectiveIdText(const QString& id)
{
    // Text that is not a UUID becomes the null id instead of keeping the previous objective.
    setObjectiveId(Text::parseUuid(id).value_or(QUuid()));
}

void UpdateObjectiveProgressViewModel::setObjectiveId(const QUuid& id)
{
    // The same id is skipped only while its record is held. If the earlier fetch found nothing,
    // setting the id again retries, which picks up an objective stored in the meantime.
    if (id == m_objectiveId && (m_objective || id.isNull()))
        return;
    m_objectiveId = id;
    refetchObjective();
    emit objectiveChanged();
}

void UpdateObjectiveProgressViewModel::refetchObjective()
{
    // Null is a normal result here, for no context or no such record; the getters below answer
    // with defaults for it.
    m_objective = m_context ? m_context->fetchById<FinanceObjective>(m_objectiveId) : nullptr;
}

QString UpdateObjectiveProgressViewModel::title() const
{
    return m_objective ? m_objective->title : QString();
}

QString UpdateObjectiveProgressViewModel::icon() const
{
    const QString icon = m_objective ? m_objective->icon.trimmed() : QString();
    return icon.isEmpty() ? QStringLiteral("target") : icon;
}

QString UpdateObjectiveProgressViewModel::colorHex() const
{
    return m_objective ? m_objective->colorHex : QStringLiteral("#34C759");
}

QString UpdateObjectiveProgressViewModel::currencyCode() const
{
    return m_objective ? m_objective->currencyCode : QString();
}

QString UpdateObjectiveProgressViewModel::badgeSymbol() const
{
    // Unlike currencySymbol, this searches only the list of known currencies and shows "$" for a
    // code that is not in it.
    const QString code = currencyCode();
    for (const Currency& currency : Currency::allCurrencies())
        if (currency.code == code)
            return currency.symbol;
    return QStringLiteral("$");
}

QString UpdateObjectiveProgressViewModel::currencySymbol() const
{
    return Currency::symbolFor(currencyCode());
}

QVariantMap UpdateObjectiveProgressViewModel::summary() const
{
    const double current = m_objective ? m_objective->currentAmount : 0;
    const double target = m_objective ? m_objective->targetAmount : 0;
    const double remaining = m_objective ? m_objective->remainingAmount() : 0;
    // A fraction that is not a number (a stored amount that is not finite) counts as 0; the
    // percentage is taken from the fraction clamped to 0…1, so it always fits.
    const double progress = m_objective ? m_objective->progressPercentage() : 0;
    const double fraction = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0;
    // Written as a negation so that a remaining amount of 0, below 0 or not a number counts as
    // completed. With no objective the remaining amount is 0, which gives the same answer.
    const bool completed = !(remaining > 0);
    // The percentage is truncated, not rounded, so 100 appears only for a full fraction: 0.999
    // gives 99.9 and reads as 99.
    return {
        { QStringLiteral("accumulatedText"), formatCurrency(current) },
        { QStringLiteral("targetText"), formatCurrency(target) },
        { QStringLiteral("fraction"), fraction },
        { QStringLiteral("percentText"), filledCount(loc("%d%% completado"), qint64(std::trunc(fraction * 100))) },
        { QStringLiteral("remainingText"), completed ? QString() : AddObjectiveViewModel::filled(loc("Faltan %@"), formatCurrency(remaining)) },
        { QStringLiteral("isCompleted"), completed },
        { QStringLiteral("countText"), Text::counted(loc("{count, plural, one {# aportación} other {# aportaciones}}"), entryCount()) },
    };
}

QList<ObjectiveProgressEntry*> UpdateObjectiveProgressViewModel::sortedEntries() const
{
    if (!m_objective)
        return {};
    QList<ObjectiveProgressEntry*> out = m_objective->progressEntries.items();
    // Newest first; the stable sort keeps entries with equal dates in their stored order. It works
    // on a local list, so the objective's own order is untouched.
    std::stable_sort(out.begin(), out.end(), [](const ObjectiveProgressEntry* a, const ObjectiveProgressEntry* b) { return a->date > b->date; });
    return out;
}

QVariantList UpdateObjectiveProgressViewModel::entries() const
{
    QVariantList out;
    // Rows carry the entry's id and ready-made text, never a pointer. Editing and deleting come
    // back with the id and fetch the entry again, so a row that outlives its entry does no harm.
    for (const ObjectiveProgressEntry* entry : sortedEntries())
        out.append(QVariantMap { { QStringLiteral("entryId"), Text::uuidString(entry->id) },
            { QStringLiteral("dateText"), formattedCapitalizedMonth(entry->date, DateTextStyle::Long) },
            { QStringLiteral("amountText"), QStringLiteral("+") + formatCurrency(entry->amount) } });
    return out;
}

int UpdateObjectiveProgressViewModel::entryCount() const
{
    return m_objective ? int(m_objective->progressEntries.size()) : 0;
}

// --- Paging ---

void UpdateObjectiveProgressViewModel::setCurrentPage(int page)
{
    // Any value other than 1 means the add page, so m_currentPage is only ever 0 or 1.
    page = page == 1 ? 1 : 0;
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    // The history drag returns only with the list within 2 points of its top. An offset of 120
    // left over from the last visit would block that gesture until the list reported its position
    // again.
    if (page == 0)
        m_listScrollOffsetY = 0;
    emit pagingChanged();
}

void UpdateObjectiveProgressViewModel::setListScrollOffsetY(double offset)
{
    // NaN differs even from itself, so without the finite check it would be stored and signalled
    // on every call.
    if (offset == m_listScrollOffsetY || !std::isfinite(offset))
        return;
    m_listScrollOffsetY = offset;
    emit pagingChanged();
}

void UpdateObjectiveProgressViewModel::setDragOffset(double offset)
{
    if (offset == m_dragOffset)
        return;
    m_dragOffset = offset;
    emit pagingChanged();
}

void UpdateObjectiveProgressViewModel::setPageHeight(double height)
{
    if (height == m_pageHeight || !std::isfinite(height))
        return;
    m_pageHeight = height;
    emit pagingChanged();
}

QVariantMap UpdateObjectiveProgressViewModel::pagePlacement() const
{
    // At rest with height 600, page 0 gives addY 0 and historyY 600 with opacities 1 and 0; page 1
    // gives addY -600 and historyY 0 with the opacities swapped.
    return { { QStringLiteral("addY"), pageOffset(0, m_pageHeight) }, { QStringLiteral("historyY"), pageOffset(1, m_pageHeight) },
        { QStringLiteral("addOpacity"), pageOpacity(0) }, { QStringLiteral("historyOpacity"), pageOpacity(1) } };
}

double UpdateObjectiveProgressViewModel::pageOffset(int page, double height) const
{
    return ContributionPaging::pageOffset(page, m_currentPage, m_dragOffset, height);
}

double UpdateObjectiveProgressViewModel::pageOpacity(int page) const
{
    return ContributionPaging::pageOpacity(page, m_currentPage, m_dragOffset);
}

void UpdateObjectiveProgressViewModel::pageDragChanged(double dx, double dy)
{
    // A step that does not qualify keeps the last offset: after dy -50, a move back to dy -5
    // leaves the page at -50 until the drag ends or is cancelled.
    if (const std::optional<double> offset = ContributionPaging::pageDragOffset(m_currentPage, dx, dy))
        setDragOffset(*offset);
}

void UpdateObjectiveProgressViewModel::pageDragEnded(double dx, double dy, double predictedDy)
{
    // The page turns before the offset is reset. At height 600 and offset -50 the history page
    // then goes from 550 straight to 0; resetting first would announce it at 600 in between. The
    // reset runs whether or not the page turned.
    if (ContributionPaging::pageDragTurnsToHistory(m_currentPage, dx, dy, predictedDy))
        showHistory();
    setDragOffset(0);
}

void UpdateObjectiveProgressViewModel::pageDragCancelled()
{
    setDragOffset(0);
}

void UpdateObjectiveProgressViewModel::headerDragEnded(double dx, double dy)
{
    if (ContributionPaging::headerDragReturns(m_currentPage, dx, dy))
        returnToAddPage();
}

void UpdateObjectiveProgressViewModel::historyDragEnded(double dx, double dy)
{
    if (ContributionPaging::historyDragReturns(m_currentPage, m_listScrollOffsetY, dx, dy))
        returnToAddPage();
}

void UpdateObjectiveProgressViewModel::emptyHistoryDragEnded(double dy)
{
    // The page is checked here because emptyHistoryDragReturns looks at the distance alone.
    if (m_currentPage == 1 && ContributionPaging::emptyHistoryDragReturns(dy))
        returnToAddPage();
}

void UpdateObjectiveProgressViewModel::amountSwipeEnded(double dx, double dy)
{
    if (ContributionPaging::swipeUpOpensHistory(ContributionPaging::SwipeUpSource::AmountBlock, dx, dy))
        showHistory();
}

void UpdateObjectiveProgressViewModel::hintSwipeEnded(double dx, double dy)
{
    if (ContributionPaging::swipeUpOpensHistory(ContributionPaging::SwipeUpSource::SwipeHint, dx, dy))
        showHistory();
}

void UpdateObjectiveProgressViewModel::showHistory()
{
    // The date picker belongs to the add form, so it is closed before that page leaves the screen.
    setShowingDatePicker(false);
    setCurrentPage(1);
}

void UpdateObjectiveProgressViewModel::returnToAddPage()
{
    setCurrentPage(0);
}

// --- Add page ---

void UpdateObjectiveProgressViewModel::setAddedAmountString(const QString& text)
{
    if (text == m_addedAmountString)
        return;
    m_addedAmountString = text;
    emit addFormChanged();
}

bool UpdateObjectiveProgressViewModel::canAdd() const
{
    // Parses and checks exactly as registerNewEntry does, so the two agree on which texts are
    // amounts.
    return isValidAmount(Currency::parseAmount(m_addedAmountString));
}

void UpdateObjectiveProgressViewModel::setEntryDate(Date date)
{
    if (date == m_entryDate)
        return;
    m_entryDate = date;
    emit addFormChanged();
}

QVariantMap UpdateObjectiveProgressViewModel::entryDateParts() const
{
    return dayParts(m_entryDate);
}

void UpdateObjectiveProgressViewModel::setShowingDatePicker(bool showing)
{
    if (showing == m_showingDatePicker)
        return;
    m_showingDatePicker = showing;
    emit addFormChanged();
}

void UpdateObjectiveProgressViewModel::pickEntryDay(int year, int month, int day)
{
    // A day such as 31 February yields no date, and the chosen one stays without a signal.
    if (const std::optional<Date> picked = onDay(m_entryDate, year, month, day))
        setEntryDate(*picked);
}

// --- Edit sheet ---

void UpdateObjectiveProgressViewModel::setEditAmountString(const QString& text)
{
    if (text == m_editAmountString)
        return;
    m_editAmountString = text;
    emit editFormChanged();
}

bool UpdateObjectiveProgressViewModel::canSaveEdit() const
{
    return isValidAmount(Currency::parseAmount(m_editAmountString));
}

void UpdateObjectiveProgressViewModel::setEditDate(Date date)
{
    if (date == m_editDate)
        return;
    m_editDate = date;
    emit editFormChanged();
}

QVariantMap UpdateObjectiveProgressViewModel::editDateParts() const
{
    return dayParts(m_editDate);
}

void UpdateObjectiveProgressViewModel::setShowingEditDatePicker(bool showing)
{
    if (showing == m_showingEditDatePicker)
        return;
    m_showingEditDatePicker = showing;
    emit editFormChanged();
}

void UpdateObjectiveProgressViewModel::pickEditDay(int year, int month, int day)
{
    if (const std::optional<Date> picked = onDay(m_editDate, year, month, day))
        setEditDate(*picked);
}

void UpdateObjectiveProgressViewModel::closeEditSheet()
{
    // Closing only hides the sheet: the amount, date and entry id stay until startEditing replaces
    // them, and nothing is written to the entry.
    if (!m_showingEditSheet)
        return;
    m_showingEditSheet = false;
    emit editFormChanged();
}

// --- Delete confirmation ---

QString UpdateObjectiveProgressViewModel::deleteAlertMessage() const
{
    // The entry is fetched on each read, so the text is empty when the alert is closed or the
    // entry has gone since it opened.
    const ObjectiveProgressEntry* entry = m_showingDeleteAlert ? fetchEntry(m_entryToDeleteId) : nullptr;
    if (!entry)
        return {};
    return AddObjectiveViewModel::filled(
        loc("¿Estás seguro de que deseas eliminar esta aportación de %@? Se recalculará el progreso de tu objetivo."),
        formatCurrency(entry->amount));
}

void UpdateObjectiveProgressViewModel::requestDelete(const QString& entryId)
{
    const std::optional<QUuid> id = Text::parseUuid(entryId);
    // An unreadable id or an entry that no longer exists opens no alert.
    if (!id || !fetchEntry(*id))
        return;
    m_entryToDeleteId = *id;
    m_showingDeleteAlert = true;
    emit presentationChanged();
}

void UpdateObjectiveProgressViewModel::cancelDelete()
{
    if (!m_showingDeleteAlert)
        return;
    m_showingDeleteAlert = false;
    emit presentationChanged();
}

bool UpdateObjectiveProgressViewModel::confirmDelete()
{
    // The flag is read first because cancelDelete clears it. The alert is closed before the
    // deletion starts, so a second confirmation finds it closed and deletes nothing; the entry id
    // survives cancelDelete and is still usable here.
    const bool showing = m_showingDeleteAlert;
    cancelDelete();
    ObjectiveProgressEntry* entry = showing ? fetchEntry(m_entryToDeleteId) : nullptr;
    return entry && deleteEntry(*entry);
}

void UpdateObjectiveProgressViewModel::setError(const QString& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit presentationChanged();
}

void UpdateObjectiveProgressViewModel::clearError()
{
    setError({});
}

// --- Operations ---

ObjectiveProgressEntry* UpdateObjectiveProgressViewModel::fetchEntry(const QUuid& id) const
{
    return m_context ? m_context->fetchById<ObjectiveProgressEntry>(id) : nullptr;
}

// Needs a context: callers get here only after fetching a record through it or checking it
// themselves. The text in what goes to the log, while failureText is shown to the user.
bool UpdateObjectiveProgressViewModel::commit(const char* what, const QString& failureText)
{
    StoreError error;
    const bool saved = m_context->save(&error);
    if (!saved) {
        // Inserted entries leave, deleted ones come back, amounts and dates return.
        m_context->rollback();
        qCWarning(lcObjectives).noquote() << QStringLiteral("❌ %1: %2").arg(QLatin1String(what), error.toString());
    }
    // Done after success and failure alike, since a rollback also changes what the sheet must
    // show. The signal precedes the error text, so the figures are already back when the message
    // appears.
    refetchObjective();
    emit objectiveChanged();
    if (!saved) {
        setError(failureText);
        return false;
    }
    // A successful write also removes the message of an earlier failed one.
    setError({});
    return true;
}

void UpdateObjectiveProgressViewModel::appear()
{
    migrateInitialProgressIfNeeded();
}

bool UpdateObjectiveProgressViewModel::migrateInitialProgressIfNeeded()
{
    refetchObjective();
    // Covers an objective that has an amount but no entries: with 250 saved, it gets one entry of
    // 250 dated at its creation, and the history then accounts for the amount. Once an entry
    // exists this condition stops the method, so calling it on each appearance adds no second one.
    if (!m_objective || !m_objective->progressEntries.isEmpty() || !(m_objective->currentAmount > 0))
        return false;
    auto* entry = new ObjectiveProgressEntry(m_objective->currentAmount, m_objective->creationDate, m_objective);
    // Inserting into the context and appending to the objective come before the single commit, so
    // both belong to the same save.
    m_context->insert(entry);
    m_objective->progressEntries.append(entry);
    return commit("Migrating objective progress", loc("No se pudo guardar la aportación. Inténtalo de nuevo."));
}

bool UpdateObjectiveProgressViewModel::registerNewEntry()
{
    const double amount = Currency::parseAmount(m_addedAmountString);
    refetchObjective();
    // An invalid amount or a vanished objective ends here with false, with no error message and
    // the form unchanged.
    if (!isValidAmount(amount) || !m_objective)
        return false;
    ObjectiveContributions::add(*m_context, *m_objective, amount, m_entryDate);
    if (!commit("Registering contribution", loc("No se pudo guardar la aportación. Inténtalo de nuevo.")))
        return false;
    // The form is emptied only after the save succeeded, so after a failure the typed amount and
    // date are still there for another try. The fields are set directly to send one signal for all
    // three.
    m_addedAmountString.clear();
    m_entryDate = Date::now();
    m_showingDatePicker = false;
    emit addFormChanged();
    m_services.get().successNotification();
    return true;
}

void UpdateObjectiveProgressViewModel::startEditing(const QString& entryId)
{
    const std::optional<QUuid> id = Text::parseUuid(entryId);
    if (const ObjectiveProgressEntry* entry = id ? fetchEntry(*id) : nullptr)
        startEditing(*entry);
}

void UpdateObjectiveProgressViewModel::startEditing(const ObjectiveProgressEntry& entry)
{
    // The sheet works on copies of the amount and date, so typing does not touch the record;
    // saveEditedEntry writes them back. The id is kept instead of the entry, which may be gone by
    // then.
    m_entryToEditId = entry.id;
    m_editAmountString = Currency::formatForEditing(entry.amount);
    m_editDate = entry.date;
    m_showingEditDatePicker = false;
    m_showingEditSheet = true;
    emit editFormChanged();
}

bool UpdateObjectiveProgressViewModel::saveEditedEntry()
{
    ObjectiveProgressEntry* entry = fetchEntry(m_entryToEditId);
    const double amount = Currency::parseAmount(m_editAmountString);
    if (!entry || !isValidAmount(amount))
        return false;
    // The new amount must be on the entry before recalculateCurrentAmount runs, or the total would
    // be worked out from the old one. If the objective cannot be found, the entry is still saved
    // on its own.
    entry->amount = amount;
    entry->date = m_editDate;
    refetchObjective();
    if (m_objective)
        m_objective->recalculateCurrentAmount();
    if (!commit("Saving contribution", loc("No se pudo guardar la aportación. Inténtalo de nuevo.")))
        return false;
    // Reached only after a successful save. On failure the sheet stays open with its text, date
    // and entry id, so saving can be repeated.
    m_showingEditSheet = false;
    m_entryToEditId = QUuid();
    emit editFormChanged();
    m_services.get().successNotification();
    return true;
}

bool UpdateObjectiveProgressViewModel::deleteEntry(ObjectiveProgressEntry& entry)
{
    if (!m_context)
        return false;
    refetchObjective();
    // The entry leaves the objective's list before the recalculation below, so the new total is
    // taken without it. The list change, the removal and the total are saved together by the one
    // commit.
    if (m_objective)
        m_objective->progressEntries.remove(&entry);
    m_context->remove(&entry);
    if (m_objective)
        m_objective->recalculateCurrentAmount();
    if (!commit("Deleting contribution", loc("No se pudo eliminar la aportación. Inténtalo de nuevo.")))
        return false;
    m_services.get().mediumImpact();
    return true;
}

void UpdateObjectiveProgressViewModel::dismiss()
{
    emit dismissRequested();
}

QString UpdateObjectiveProgressViewModel::formatCurrency(double amount) const
{
    return Currency::format(amount, currencyCode());
}

QString UpdateObjectiveProgressViewModel::formatDateButton(Date date)
{
    const Calendar calendar = Calendar::current();
    const Date now = Date::now();
    // Compares calendar days, not elapsed hours: at 00:10, a date only 20 minutes back at 23:50
    // reads "Ayer". Both checks use the same now, so midnight passing between them cannot mix two
    // days. Other dates, future ones included, are written as day and short month.
    if (calendar.isSameDay(date, now))
        return loc("Hoy");
    if (calendar.isSameDay(date, calendar.addingDays(-1, now)))
        return loc("Ayer");
    return formatDate(date, icu::UnicodeString(u"d MMM"), SystemLocale::formatLocale());
}

#include "moc_UpdateObjectiveProgressViewModel.cpp"
