/*
 * Supplies the date, recurrence and instalment menus with texts and items read from the editor's
 * form, and writes the choices back into it. Most setters change the editor's fields and then call
 * notify, whose formChanged signal returns as changed and refreshes the bound view. A frequency is
 * chosen by its index in the preset list; an index outside it opens a custom sheet, shared by
 * recurrence and instalments, with two flags telling which of them it serves. Two more flags
 * decide whether the end date moves along with the start.
 */
#include "Views/Editors/AddTransactionView/TransactionEditorMenus.h"

#include <algorithm>

#include "Engine/EditorHooks.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/RecurrenceFrequency.h"
#include "Platform/Calendar.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Editors/AddTransactionView/TransactionEditorTexts.h"
#include "Views/FormComponents/CustomRecurrenceSheetModel.h"

namespace {

// Lists the presets in order and puts the custom entry last, so a row's position is the index that
// preset() expects. Both must read the same list.
QVariantList frequencyItems(const RecurrenceFrequency& current)
{
    QVariantList items;
    const auto presets = RecurrenceFrequency::cleanEssentialCases();
    for (const RecurrenceFrequency& f : presets)
        items.append(QVariantMap { { QStringLiteral("title"), f.frequencyTitle() }, { QStringLiteral("checked"), f == current } });
    // Checked when the current frequency is none of the presets, so a custom value still shows a
    // tick.
    items.append(QVariantMap { { QStringLiteral("title"), loc("Personalizado...") },
        { QStringLiteral("checked"), !presets.contains(current) } });
    return items;
}

std::optional<RecurrenceFrequency> preset(int index)
{
    const auto presets = RecurrenceFrequency::cleanEssentialCases();
    // With n presets, 0 to n - 1 are presets and n is the custom row. A negative index also gives
    // nullopt, which callers treat as a request for the custom sheet.
    if (index < 0 || index >= presets.size())
        return std::nullopt;
    return presets.at(index);
}

} // namespace

using TransactionEditorTexts::onDay;

TransactionEditorMenus::TransactionEditorMenus(AddTransactionViewModel& editor)
    : QObject(&editor)
    , m_editor(editor)
{
    connect(&editor, &AddTransactionViewModel::formChanged, this, &TransactionEditorMenus::changed);
}

void TransactionEditorMenus::notify()
{
    // Emitted on the editor and not on this object, so the toolbar chips, which listen to the same
    // signal, refresh too.
    emit m_editor.formChanged();
}

// --- Date ---

QString TransactionEditorMenus::dateChipText() const
{
    return TransactionEditorTexts::formatDateButton(m_editor.date);
}

QVariantMap TransactionEditorMenus::dateParts() const
{
    return TransactionEditorTexts::dayParts(m_editor.date);
}

void TransactionEditorMenus::pickDay(int year, int month, int day)
{
    m_editor.date = onDay(m_editor.date, year, month, day);
    // A following end stays one day after the start: moving the start from the 10th to the 20th
    // puts the end on the 21st. An end the person picked is not touched.
    if (m_editor.hasEndDate && m_endFollowsStart)
        m_editor.endDate = Calendar::current().addingDays(1, m_editor.date);
    notify();
}

// --- Recurrence ---

QString TransactionEditorMenus::recurrenceTitle() const
{
    return m_editor.type == TransactionType::income ? loc("Ingreso Recurrente") : loc("Gasto Recurrente");
}

QString TransactionEditorMenus::recurringKind() const
{
    return m_editor.recurringKind == RecurringKind::variable ? QStringLiteral("variable") : QStringLiteral("fixed");
}

void TransactionEditorMenus::setRecurringKind(const QString& kind)
{
    // Any other string is ignored and the kind stays as it was.
    if (kind == QLatin1String("variable"))
        m_editor.setRecurringKind(RecurringKind::variable);
    else if (kind == QLatin1String("fixed"))
        m_editor.setRecurringKind(RecurringKind::fixed);
}

QString TransactionEditorMenus::recurrenceFrequencyTitle() const
{
    return m_editor.recurrenceFrequency.frequencyTitle();
}

QVariantList TransactionEditorMenus::recurrenceFrequencyItems() const
{
    return frequencyItems(m_editor.recurrenceFrequency);
}

void TransactionEditorMenus::chooseRecurrenceFrequency(int index)
{
    if (const auto f = preset(index)) {
        m_editor.recurrenceFrequency = *f;
    } else {
        // The frequency itself is unchanged until the sheet is saved, so cancelling needs no undo.
        m_customRecurrence = true;
    }
    notify();
}

bool TransactionEditorMenus::hasEndDate() const
{
    return m_editor.hasEndDate;
}

void TransactionEditorMenus::setHasEndDate(bool value)
{
    // Turned on, an end that is not after the start (today's, while the start lies ahead)
    // becomes the day after the start; one the person picked later stays.
    // Until the person picks one, the end follows the start.
    const Calendar calendar = Calendar::current();
    // Only a real change from off to on adjusts the end; setting the value it already has just
    // notifies.
    if (value && !m_editor.hasEndDate) {
        // Whole days are compared, so an end at 23:00 on the start's own day counts as not after
        // it. With a start on 10 May, an end on 8 May becomes 11 May and one on 20 May stays.
        if (calendar.startOfDay(m_editor.endDate) <= calendar.startOfDay(m_editor.date))
            m_editor.endDate = calendar.addingDays(1, m_editor.date);
        m_endFollowsStart = !m_endChosen;
    } else if (!value && m_editor.hasEndDate && !m_endFollowsStart) {
        // An end that was on without following the start is remembered as chosen, so switching it
        // off and on again does not make it follow.
        m_endChosen = true;
    }
    m_editor.hasEndDate = value;
    notify();
}

QString TransactionEditorMenus::endDateText() const
{
    return formatDate(m_editor.endDate, QStringLiteral("d MMM yyyy"));
}

QVariantMap TransactionEditorMenus::endDateParts() const
{
    return TransactionEditorTexts::dayParts(m_editor.endDate);
}

void TransactionEditorMenus::pickEndDay(int year, int month, int day)
{
    m_editor.endDate = onDay(m_editor.endDate, year, month, day);
    // Two flags are needed: this one survives switching the end off and on, while the next stops
    // pickDay from moving the end at once.
    m_endChosen = true;
    m_endFollowsStart = false;
    notify();
}

bool TransactionEditorMenus::requiresManualConfirmation() const
{
    return m_editor.requiresManualConfirmation;
}

void TransactionEditorMenus::setRequiresManualConfirmation(bool value)
{
    m_editor.requiresManualConfirmation = value;
    notify();
}

void TransactionEditorMenus::disableRecurrence()
{
    m_editor.isFixed = false;
    m_editor.isVariableRecurring = false;
    // The submenu must close too, because the recurrence chip stays tinted while its submenu is
    // open, even with both flags off.
    m_editor.activeSubmenu.reset();
    notify();
}

// --- Instalments ---

int TransactionEditorMenus::installmentsCount() const
{
    return m_editor.installmentsCount;
}

void TransactionEditorMenus::setInstallmentsCount(int count)
{
    // Keeps the count between 1 and 120: 0 becomes 1 and 500 becomes 120.
    m_editor.setInstallmentsCount(std::clamp(count, 1, 120));
}

QString TransactionEditorMenus::installmentCountText() const
{
    return TransactionEditorTexts::installmentCountText(m_editor.installmentsCount);
}

QString TransactionEditorMenus::installmentFrequencyTitle() const
{
    return m_editor.installmentFrequency.frequencyTitle();
}

QVariantList TransactionEditorMenus::installmentFrequencyItems() const
{
    return frequencyItems(m_editor.installmentFrequency);
}

void TransactionEditorMenus::chooseInstallmentFrequency(int index)
{
    if (const auto f = preset(index)) {
        // A preset applies at once and gives a light tap; the custom row only raises the sheet's
        // flag.
        m_editor.installmentFrequency = *f;
        notify();
        EditorHooks::lightImpact();
        return;
    }
    m_customInstallments = true;
    notify();
}

QString TransactionEditorMenus::estimatedPaymentText() const
{
    return TransactionEditorTexts::estimatedPaymentText(Currency::parseAmount(m_editor.amountString),
        m_editor.installmentsCount, m_editor.transactionCurrency);
}

QString TransactionEditorMenus::lastPaymentText() const
{
    return TransactionEditorTexts::lastPaymentText(m_editor.date, m_editor.installmentsCount, m_editor.installmentFrequency,
        Currency::parseAmount(m_editor.amountString));
}

void TransactionEditorMenus::disableInstallments()
{
    m_editor.enableInstallments = false;
    // Back to 1, since the recurrence chip reads a higher count as a conflict even when
    // instalments are off.
    m_editor.installmentsCount = 1;
    m_editor.activeSubmenu.reset();
    notify();
}

// --- Custom frequency sheets ---

const RecurrenceFrequency& TransactionEditorMenus::customSheetTarget() const
{
    // Instalments win if both flags are up, the same precedence the two writers below use. With
    // neither up, the recurrence frequency is returned.
    return m_customInstallments ? m_editor.installmentFrequency : m_editor.recurrenceFrequency;
}

QVariantMap TransactionEditorMenus::customSheetSeed() const
{
    // Opens the wheels on the current frequency. The unit travels as a plain int, the form in
    // which saveCustomFrequency takes it back.
    const auto wheels = CustomRecurrenceSheetModel::wheelsFor(customSheetTarget());
    return { { QStringLiteral("count"), wheels.count }, { QStringLiteral("unit"), int(wheels.unit) } };
}

QString TransactionEditorMenus::customSheetFrequency() const
{
    return customSheetTarget().rawValue();
}

RecurrenceFrequency TransactionEditorMenus::customFrequency(int count, int unit)
{
    // Both wheel values are clamped before use, so a count of 0 becomes 1 and a unit of 7 becomes
    // 3; the cast thus receives only 0 to 3.
    return CustomRecurrenceSheetModel::frequencyFor(std::clamp(count, 1, CustomRecurrenceSheetModel::maxCount),
        RecurrenceUnit::Value(std::clamp(unit, 0, 3)));
}

void TransactionEditorMenus::applyCustomFrequency(const QString& frequencyRaw)
{
    // Only a frequency the sheet can write; anything else closes the sheet unchanged.
    if (const auto f = RecurrenceFrequency::fromRawValue(frequencyRaw)) {
        // The flags choose the field to write, so they may be lowered only afterwards. If neither
        // is up, the frequency is dropped.
        if (m_customInstallments)
            m_editor.installmentFrequency = *f;
        else if (m_customRecurrence)
            m_editor.recurrenceFrequency = *f;
    }
    m_customRecurrence = m_customInstallments = false;
    notify();
}

void TransactionEditorMenus::saveCustomFrequency(int count, int unit)
{
    // Unlike applyCustomFrequency, which can reject its text, this has a frequency for any pair of
    // numbers because of the clamping.
    const RecurrenceFrequency f = customFrequency(count, unit);
    if (m_customInstallments)
        m_editor.installmentFrequency = f;
    else if (m_customRecurrence)
        m_editor.recurrenceFrequency = f;
    m_customRecurrence = m_customInstallments = false;
    notify();
}

void TransactionEditorMenus::cancelCustomFrequency()
{
    // Lowering both flags is enough, as the sheet's choice reaches the form only through the apply
    // and save methods.
    m_customRecurrence = m_customInstallments = false;
    notify();
}

#include "moc_TransactionEditorMenus.cpp"
