/*
 * Keeps the objective editor's form in memory, tells QML of changes through signals and writes the
 * form to the store on save. The constructor fills the form from the presets, then the record,
 * then defaults; appear() loads it again from the stored record and takes the snapshot that
 * hasUnsavedChanges() compares with. Taps and focus changes pass through applyModes(), which runs
 * one ObjectiveInputModes trigger and turns the difference into signals. Saving and deleting look
 * the record up by id, roll the context back when the store refuses, and end in dismiss() when
 * they succeed.
 */
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"

#include <QScopeGuard>

#include <cmath>

#include <QTimer>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceObjective.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"
#include "UI/Emoji.h"
#include "UI/FormSnapshot.h"
#include "UI/HexColor.h"
#include "Views/Objectives/ObjectivesLogging.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

constexpr int focusDelayMilliseconds = 300;
constexpr double defaultDeadlineSeconds = 2592000; // 30 days
const QString defaultIcon = QStringLiteral("target");
const QString defaultColor = QStringLiteral("#34C759");
const QString fallbackEmoji = QStringLiteral("🎯");

bool isBlankEdge(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

AddObjectiveViewModel::AddObjectiveViewModel(ModelContext& context, AppSettings& settings, Inputs inputs, QObject* parent)
    : RecordEditorModel(inputs.objectiveToEdit != nullptr, parent)
    , m_context(context)
    , m_settings(settings)
    , m_inputs(std::move(inputs))
{
    const FinanceObjective* record = m_inputs.objectiveToEdit;
    // The id, not the pointer, is what storedObjective() uses later to find the record again.
    if (record)
        m_editedId = record->id;
    // Presets win over the record, field by field: an opener that passes just a title for a stored
    // objective still gets the record's amount and deadline.
    m_title = !m_inputs.initialTitle.isEmpty() ? m_inputs.initialTitle : (record ? record->title.get() : QString());
    const double amount = m_inputs.initialTargetAmount > 0 ? m_inputs.initialTargetAmount : (record ? record->targetAmount : 0);
    m_amountText = presetAmountText(amount);
    m_currencyCode = record ? record->currencyCode.get() : m_settings.baseCurrencyCode();
    m_icon = record ? record->icon : defaultIcon;
    m_colorHex = record ? record->colorHex : defaultColor;
    const std::optional<Date> deadline = m_inputs.initialDeadline ? m_inputs.initialDeadline : (record ? record->deadline.get() : std::nullopt);
    // Taken from the record and not from a preset, so a proposed deadline that has passed still
    // counts as past in deadlineInPast().
    m_storedDeadline = record ? record->deadline.get() : std::nullopt;
    m_modes.hasDeadline = deadline.has_value();
    // The date has a value even while the deadline is off, so switching it on starts from a day 30
    // days ahead instead of an empty date.
    m_deadline = deadline.value_or(Date::now().addingTimeInterval(defaultDeadlineSeconds));

    m_focusTimer = new QTimer(this);
    m_focusTimer->setSingleShot(true);
    // Uses applyModes() directly, because applyChosenModes() is for the user's own choices and
    // cancels this timer.
    connect(m_focusTimer, &QTimer::timeout, this, [this] { applyModes([](ObjectiveInputModes& m) { m.appeared(); }); });
    // savedAmountText is notified by formChanged, so a masking change makes QML read the amount
    // again.
    ServicesLookup::followMasking(*this, [this] { emit formChanged(); });
    // Must stay last: the snapshot reads the members set above.
    m_openedForm = formValues();
}

// Reads the listed properties by name. An editable property left out of this list would never
// count as an unsaved change. Since values are compared, switching the deadline on and off again
// brings the form back to unchanged.
QVariantList AddObjectiveViewModel::formValues() const
{
    return formSnapshot(*this, { "title", "targetAmountString", "currencyCode", "icon", "colorHex", "hasDeadline", "deadline" });
}

bool AddObjectiveViewModel::hasUnsavedChanges() const
{
    // After a save the form still differs from the opening snapshot, so a dismissed editor has to
    // answer false explicitly.
    return !isDismissed() && formValues() != m_openedForm;
}

AddObjectiveViewModel::~AddObjectiveViewModel() = default;

QString AddObjectiveViewModel::presetAmountText(double amount)
{
    return amount > 0 ? plainAmountText(amount) : QString();
}

// Moves both ends inwards past blanks. For two spaces, "Viaje" and a tab, start stops at 2 and end
// at 7, so mid(2, 5) gives "Viaje". A title of blanks alone drives start up to end and gives an
// empty string, which canSave() rejects.
QString AddObjectiveViewModel::trimmedTitle(const QString& title)
{
    qsizetype start = 0;
    qsizetype end = title.size();
    while (start < end && isBlankEdge(title.at(start)))
        ++start;
    while (end > start && isBlankEdge(title.at(end - 1)))
        --end;
    return title.mid(start, end - start);
}

// --- Form ---

void AddObjectiveViewModel::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit formChanged();
}

void AddObjectiveViewModel::setHasDeadline(bool on)
{
    if (on == m_modes.hasDeadline)
        return;
    // The flag lives in m_modes, so applyModes() emits modesChanged; formChanged is still needed
    // because the hasDeadline property and the chip text are notified by it.
    applyModes([on](ObjectiveInputModes& m) { m.deadlineToggled(on); });
    emit formChanged();
}

void AddObjectiveViewModel::setDeadline(Date deadline)
{
    if (deadline == m_deadline)
        return;
    m_deadline = deadline;
    emit formChanged();
}

QDateTime AddObjectiveViewModel::deadlineDateTime() const
{
    // The instant is passed in UTC with its milliseconds, so a round trip through
    // setDeadlineDateTime() gives an equal Date and no formChanged.
    return QDateTime::fromMSecsSinceEpoch(m_deadline.msecsSinceEpoch(), Qt::UTC);
}

void AddObjectiveViewModel::setDeadlineDateTime(const QDateTime& value)
{
    // An invalid QDateTime is dropped and the current deadline stays.
    if (value.isValid())
        setDeadline(Date::fromMSecsSinceEpoch(value.toMSecsSinceEpoch()));
}

QVariantMap AddObjectiveViewModel::deadlineParts() const
{
    const Calendar calendar = Calendar::current();
    return { { QStringLiteral("year"), calendar.component(CalendarComponent::Year, m_deadline) },
        { QStringLiteral("month"), calendar.component(CalendarComponent::Month, m_deadline) },
        { QStringLiteral("day"), calendar.component(CalendarComponent::Day, m_deadline) } };
}

void AddObjectiveViewModel::pickDeadlineDay(int year, int month, int day)
{
    const Calendar calendar = Calendar::current();
    // Takes the hour, minute and second from the current deadline: with a deadline at 18:30:00,
    // picking the 5th gives the 5th at 18:30:00.
    const std::optional<Date> picked = calendar.date(year, month, day, calendar.component(CalendarComponent::Hour, m_deadline),
        calendar.component(CalendarComponent::Minute, m_deadline), calendar.component(CalendarComponent::Second, m_deadline));
    if (picked && isDeadlineDayChoosable(year, month, day))
        setDeadline(*picked);
}

bool AddObjectiveViewModel::isDeadlineDayChoosable(int year, int month, int day) const
{
    const Calendar calendar = Calendar::current();
    const std::optional<Date> start = calendar.date(year, month, day);
    // Both sides are reduced to the start of their day, so today is accepted at any hour. Parts
    // that give no date are refused.
    return start && calendar.startOfDay(*start) >= calendar.startOfDay(Clock::now());
}

bool AddObjectiveViewModel::deadlineInPast() const
{
    // An objective whose deadline passed last month can still have its title edited and saved, as
    // long as the deadline is exactly the stored one. Moving it to another past day blocks the
    // save.
    if (!m_modes.hasDeadline || (m_storedDeadline && *m_storedDeadline == m_deadline))
        return false;
    const Calendar calendar = Calendar::current();
    return calendar.startOfDay(m_deadline) < calendar.startOfDay(Clock::now());
}

// --- Input modes ---

void AddObjectiveViewModel::applyModes(const std::function<void(ObjectiveInputModes&)>& change)
{
    const ObjectiveInputModes before = m_modes;
    change(m_modes);
    // A counter is compared because a flag could not show a repeat: tapping the amount while the
    // number mode is already on still raises the count, so the focused field is asked again.
    if (m_modes.endEditingCount != before.endEditingCount)
        emit endEditingRequested();
    if (!(m_modes == before))
        emit modesChanged();
}

void AddObjectiveViewModel::applyChosenModes(const std::function<void(ObjectiveInputModes&)>& change)
{
    m_focusTimer->stop();
    applyModes(change);
}

QString AddObjectiveViewModel::activeKeyboardName() const
{
    switch (m_modes.activeKeyboard) {
    case Keyboard::text: return QStringLiteral("text");
    case Keyboard::number: return QStringLiteral("number");
    case Keyboard::emoji: return QStringLiteral("emoji");
    }
    return {};
}

void AddObjectiveViewModel::setTitleFocused(bool focused)
{
    // QML writes the focus back after the model has changed it; stopping here keeps that echo from
    // cancelling the timer or running the focus reaction twice.
    if (focused == m_modes.isTitleFocused)
        return;
    applyChosenModes([focused](ObjectiveInputModes& m) { m.titleFocusChanged(focused); });
}

void AddObjectiveViewModel::setEmojiKeyboardPresented(bool presented)
{
    // Leaves the focus timer running, unlike the tap handlers, since the keyboard can report this
    // without a choice by the user.
    applyModes([presented](ObjectiveInputModes& m) { m.isEmojiKeyboardPresented = presented; });
}

void AddObjectiveViewModel::setShowingCurrencyPicker(bool showing)
{
    applyModes([showing](ObjectiveInputModes& m) { m.showingCurrencyPicker = showing; });
}

void AddObjectiveViewModel::returnKeyPressed()
{
    applyChosenModes([](ObjectiveInputModes& m) { m.returnKeyPressed(); });
}

void AddObjectiveViewModel::amountTapped()
{
    applyChosenModes([](ObjectiveInputModes& m) { m.amountTapped(); });
}

void AddObjectiveViewModel::iconTapped()
{
    applyChosenModes([](ObjectiveInputModes& m) { m.iconTapped(); });
}

void AddObjectiveViewModel::currencyChipTapped()
{
    applyChosenModes([](ObjectiveInputModes& m) { m.currencyChipTapped(); });
}

void AddObjectiveViewModel::backgroundTapped()
{
    applyChosenModes([](ObjectiveInputModes& m) { m.backgroundTapped(); });
}

void AddObjectiveViewModel::deadlineChipTapped()
{
    applyChosenModes([](ObjectiveInputModes& m) { m.deadlineChipTapped(); });
}

void AddObjectiveViewModel::colorButtonTapped()
{
    applyChosenModes([](ObjectiveInputModes& m) { m.colorButtonTapped(); });
}

void AddObjectiveViewModel::swatchTapped(const QString& hex)
{
    // The colour is stored before the palette closes, so the form is already current when
    // modesChanged arrives.
    setColorHex(hex);
    applyChosenModes([](ObjectiveInputModes& m) { m.swatchPicked(); });
}

void AddObjectiveViewModel::panelCloseTapped()
{
    applyChosenModes([](ObjectiveInputModes& m) { m.panelCloseTapped(); });
}

// --- Pickers ---

void AddObjectiveViewModel::pickCurrency(const QString& code)
{
    // An empty or unchanged code leaves the form alone, but the picker closes in either case.
    if (!code.isEmpty() && code != m_currencyCode) {
        m_currencyCode = code;
        emit formChanged();
    }
    setShowingCurrencyPicker(false);
}

// --- Presentation ---

void AddObjectiveViewModel::setShowingDeleteAlert(bool showing)
{
    if (storeDeleteAlert(showing))
        emit presentationChanged();
}

void AddObjectiveViewModel::setPresentingDark(bool dark)
{
    if (dark == m_presentingDark)
        return;
    m_presentingDark = dark;
    emit presentationChanged();
    // effectiveForegroundDark depends on this flag but is notified by formChanged, so both signals
    // are needed.
    emit formChanged();
}

// --- Derived ---

QString AddObjectiveViewModel::screenTitle() const
{
    return isEditing() ? loc("Editar Objetivo") : loc("Crear Objetivo");
}

bool AddObjectiveViewModel::canSave() const
{
    const double amount = Currency::parseAmount(m_amountText);
    // NaN fails the comparison with 0, while infinity passes it and needs the isfinite check.
    // saveObjective() repeats these conditions, so a change here belongs there too.
    return !trimmedTitle(m_title).isEmpty() && amount > 0 && std::isfinite(amount) && !deadlineInPast();
}

QString AddObjectiveViewModel::currencySymbol() const
{
    return listedCurrencySymbol(m_currencyCode);
}

QString AddObjectiveViewModel::savedAmountText() const
{
    const FinanceObjective* record = m_inputs.objectiveToEdit;
    // Written as a negated comparison so that NaN also gives an empty text.
    if (!record || !(record->currentAmount > 0))
        return {};
    // The same number in the form's currency: a currency change relabels, it does not convert.
    return filled(loc("Ahorrado: %@"), Currency::format(record->currentAmount, m_currencyCode));
}

QString AddObjectiveViewModel::deadlineChipText() const
{
    if (!m_modes.hasDeadline)
        return loc("Fecha límite");
    return formatDate(m_deadline, icu::UnicodeString(u"d MMM yyyy"), SystemLocale::formatLocale());
}

bool AddObjectiveViewModel::effectiveForegroundDark() const
{
    return m_presentingDark || !HexColor::isLight(m_colorHex);
}

QString AddObjectiveViewModel::deleteAlertMessage() const
{
    // The title comes from the stored record, so the alert names the objective as it was saved,
    // not as it is being typed.
    const FinanceObjective* record = storedObjective();
    return filled(loc("¿Estás seguro de que deseas eliminar el objetivo '%@'? Esta acción no se puede deshacer."),
        record ? record->title.get() : QString());
}

// --- Actions ---

FinanceObjective* AddObjectiveViewModel::storedObjective() const
{
    // Looked up on each call, so a record deleted while the editor is open shows up as null
    // instead of a stale pointer.
    return isEditing() ? m_context.fetchById<FinanceObjective>(m_editedId) : nullptr;
}

void AddObjectiveViewModel::appear()
{
    // What the appearance fills in is where the form starts.
    const auto opened = qScopeGuard([this] {
        // The guard runs on return, after the loading and the icon replacement below, so neither
        // counts as a change by the user.
        m_openedForm = formValues();
        emit formChanged();
    });
    if (m_appeared)
        return;
    m_appeared = true;
    // When editing a record that is gone, neither branch runs: the values from the constructor
    // stay and saveObjective() reports the missing record.
    if (const FinanceObjective* record = storedObjective()) {
        m_title = record->title;
        m_amountText = Currency::formatForEditing(record->targetAmount);
        m_currencyCode = record->currencyCode;
        m_icon = record->icon;
        m_colorHex = record->colorHex;
        if (record->deadline) {
            // Written straight into m_modes, because deadlineToggled() would also end editing.
            // That is why modesChanged is emitted by hand below.
            m_modes.hasDeadline = true;
            m_deadline = *record->deadline;
        }
        // What the opener proposed together with the record is what the user confirms.
        if (!m_inputs.initialTitle.isEmpty())
            m_title = m_inputs.initialTitle;
        if (m_inputs.initialTargetAmount > 0)
            m_amountText = presetAmountText(m_inputs.initialTargetAmount);
        if (m_inputs.initialDeadline) {
            m_modes.hasDeadline = true;
            m_deadline = *m_inputs.initialDeadline;
        }
    } else if (!isEditing()) {
        m_currencyCode = m_settings.baseCurrencyCode();
    }
    // The default icon is the word "target", not an emoji, so a new objective starts with the
    // fallback.
    if (!Emoji::isSingleEmoji(m_icon))
        m_icon = fallbackEmoji;
    emit formChanged();
    emit modesChanged();
    // A scale of 1 waits 300 ms; with 0 the timer fires on the next pass of the event loop, still
    // after this call has returned.
    m_focusTimer->start(int(focusDelayMilliseconds * m_delayScale));
}

bool AddObjectiveViewModel::saveObjective()
{
    const double amount = Currency::parseAmount(m_amountText);
    const QString title = trimmedTitle(m_title);
    if (title.isEmpty() || !(amount > 0) || !std::isfinite(amount) || deadlineInPast())
        return false;
    // Switching the deadline off keeps m_deadline in the form but stores no date.
    const std::optional<Date> deadline = m_modes.hasDeadline ? std::optional<Date>(m_deadline) : std::nullopt;

    FinanceObjective* record = nullptr;
    if (isEditing()) {
        record = storedObjective();
        if (!record) {
            setError(loc("Este objetivo ya no existe."));
            return false;
        }
        record->title = title;
        record->targetAmount = amount;
        record->currencyCode = m_currencyCode;
        record->icon = m_icon;
        record->colorHex = m_colorHex;
        record->deadline = deadline;
    } else {
        record = m_context.insert(new FinanceObjective(title, amount, 0, m_icon, m_colorHex, Date::now(), deadline, m_currencyCode));
    }

    StoreError error;
    if (!m_context.save(&error)) {
        // A new record leaves the context with the rollback; an edited one gets its stored values back.
        m_context.rollback();
        qCWarning(lcObjectives).noquote() << QStringLiteral("❌ Saving objective: %1").arg(error.toString());
        setError(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
        return false;
    }
    setError({});
    // Called once the store has accepted the save and before dismiss(), so the opener receives the
    // saved record while the editor is still open.
    if (m_inputs.onObjectiveSaved)
        m_inputs.onObjectiveSaved(*record);
    dismiss();
    return true;
}

bool AddObjectiveViewModel::deleteObjective()
{
    // The alert closes first, whatever the outcome, so an error message is not shown beneath it.
    setShowingDeleteAlert(false);
    FinanceObjective* record = storedObjective();
    if (!record)
        return false;
    m_context.remove(record);
    StoreError error;
    if (!m_context.save(&error)) {
        m_context.rollback();
        qCWarning(lcObjectives).noquote() << QStringLiteral("❌ Deleting objective: %1").arg(error.toString());
        setError(loc("No se pudo eliminar el objetivo. Inténtalo de nuevo."));
        return false;
    }
    dismiss();
    return true;
}

void AddObjectiveViewModel::dismiss()
{
    // Without this, a focus still pending would raise the keyboard for an editor that is closing.
    m_focusTimer->stop();
    markDismissed();
}

#include "moc_AddObjectiveViewModel.cpp"
