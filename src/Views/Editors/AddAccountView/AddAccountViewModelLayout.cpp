// What the account editor's layout reads of its state, and the taps of its chips, colour strip
// and currency chip.
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

#include <cmath>

#include "Managers/EditorHooks.h"
#include "Managers/LocalizationManager.h"
#include "Managers/NotificationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Editors/AddAccountView/AccountEditorLayout.h"

using namespace AccountEditorLayout;

QString AddAccountViewModel::title() const { return isEditing() ? loc("Editar Cuenta") : loc("Nueva Cuenta"); }

// Each entry pairs the type's stored text, which QML hands back as it is, with the translated name
// it shows; the order comes from typeMenuOrder alone.
QVariantList AddAccountViewModel::typeMenu() const
{
    QVariantList out;
    for (AccountType type : typeMenuOrder())
        out.append(QVariantMap { { QStringLiteral("type"), type.rawValue() }, { QStringLiteral("text"), accountTypeDisplayName(type) } });
    return out;
}

// The namespace has to be spelled out here and in the functions below that share a name with a
// free function. Inside the class the unqualified name finds the member first, in spite of the
// using directive.
QString AddAccountViewModel::mainValueLabel() const { return AccountEditorLayout::mainValueLabel(accountType, rewardUnitType); }

// The prefix and amountSuffix ask the same amountInPoints question, so an amount shows either a
// currency symbol before it or a points suffix after it, never both.
QString AddAccountViewModel::amountPrefix() const
{
    return amountInPoints(accountType, rewardUnitType) ? QString() : AccountEditorLayout::currencySymbol(currencyCode);
}

QString AddAccountViewModel::amountSuffix() const
{
    return amountInPoints(accountType, rewardUnitType) ? pointsSuffix(rewardUnitName) : QString();
}

QString AddAccountViewModel::currencySymbol() const { return AccountEditorLayout::currencySymbol(currencyCode); }

bool AddAccountViewModel::hasDetailsSection() const { return AccountEditorLayout::hasDetailsSection(accountType, yieldEnabled); }

QString AddAccountViewModel::detailsKind() const { return AccountEditorLayout::detailsKind(accountType, yieldEnabled); }

// The detents depend on the details section, so switching the yield on or off can change the
// sheet's heights as well as its content.
QStringList AddAccountViewModel::sheetDetents() const { return AccountEditorLayout::sheetDetents(accountType, hasDetailsSection()); }

// The layout decides which chips a type has, and this adds their state. The names must match those
// toggleChip handles: a chip whose name is not in this chain is shown as off, whatever its field
// holds.
QVariantList AddAccountViewModel::chips() const
{
    QVariantList out;
    for (const Chip& chip : AccountEditorLayout::chips(accountType)) {
        bool on = false;
        if (chip.name == QLatin1String("yield"))
            on = yieldEnabled;
        else if (chip.name == QLatin1String("cashback"))
            on = hasCashbackEnabled;
        else if (chip.name == QLatin1String("reminders"))
            on = notifyStatementAndPayment;
        else if (chip.name == QLatin1String("hideAccount"))
            on = isHidden;
        else if (chip.name == QLatin1String("defaultAccount"))
            on = isDefault;
        // The second argument is true just for the chip whose label is temporarily expanded.
        out.append(chip.toMap(on, temporaryExpandedButtonName() == chip.name));
    }
    return out;
}

// The first entry, with an empty id, stands for no destination. The rest are the accounts of the
// cashback type, in the order the store returns them.
QVariantList AddAccountViewModel::cashbackDestinations() const
{
    QVariantList out { QVariantMap { { QStringLiteral("id"), QString() }, { QStringLiteral("name"), loc("Ninguna") } } };
    for (const FinanceAccount* a : m_context.fetch<FinanceAccount>()) {
        if (a->type() == AccountType::cashback)
            out.append(QVariantMap { { QStringLiteral("id"), Text::uuidString(a->id) }, { QStringLiteral("name"), a->name } });
    }
    return out;
}

// Looks through accounts of every type, not just those cashbackDestinations offers, so a
// destination whose type has changed still shows its name. An id that matches no account reads the
// same as no destination.
QString AddAccountViewModel::cashbackDestinationName() const
{
    if (cashbackDestinationAccountId) {
        for (const FinanceAccount* a : m_context.fetch<FinanceAccount>()) {
            if (a->id == *cashbackDestinationAccountId)
                return a->name;
        }
    }
    return loc("Ninguna");
}

QString AddAccountViewModel::pointValueCaption() const { return Text::formatted(loc("VALOR ESTIMADO EN %@ POR PUNTO"), { currencyCode }); }

QString AddAccountViewModel::loanMonthWord() const { return AccountEditorLayout::loanMonthWord(loanMonths); }

QString AddAccountViewModel::cardDatesText() const { return AccountEditorLayout::cardDatesText(statementDay, paymentDay); }

QString AddAccountViewModel::loanStartText() const { return formatShortDate(loanStartDate); }

// Splits the date in the current calendar, the one pickLoanStartDay uses to put it together again.
// The fallback numbers count only when the calendar leaves a part out.
QVariantMap AddAccountViewModel::loanStartDay() const
{
    const DateComponents parts = Calendar::current().components(loanStartDate);
    return {
        { QStringLiteral("year"), parts.year.value_or(2001) },
        { QStringLiteral("month"), parts.month.value_or(1) },
        { QStringLiteral("day"), parts.day.value_or(1) },
    };
}

// Changes the day and keeps the time of day already held: 3 March 14:30:05 with 10 April of that
// year picked becomes 10 April 14:30:05. When the calendar can make no date from the parts, the
// old one stays and no signal is sent.
void AddAccountViewModel::pickLoanStartDay(int year, int month, int day)
{
    const Calendar calendar = Calendar::current();
    const DateComponents time = calendar.components(loanStartDate);
    if (const auto date = calendar.date(year, month, day, time.hour.value_or(0), time.minute.value_or(0), time.second.value_or(0))) {
        loanStartDate = *date;
        emit formChanged();
    }
}

// Formats noon on the first, an hour that stays inside the month even where clocks change at
// midnight. Gives an empty text when the calendar cannot make the date.
QString AddAccountViewModel::monthTitle(int year, int month) const
{
    const auto first = Calendar::current().date(year, month, 1, 12);
    return first ? capitalizingFirstLetterOfMonths(formatDate(*first, QStringLiteral("MMMM yyyy"))) : QString();
}

int AddAccountViewModel::selectedSwatch() const { return AccountEditorLayout::selectedSwatch(colorHex); }

// --- Number fields ---

QString AddAccountViewModel::annualInterestText() const { return numberText(annualInterestRate, 1, 2, SystemLocale::formatLocale()); }

// This rate is optional, unlike the other number fields: blank text clears it, while text that is
// not a number keeps the former rate. The signal goes out in all three cases.
void AddAccountViewModel::setAnnualInterestText(const QString& text)
{
    if (Text::trimmed(text).isEmpty())
        annualInterestRate.reset();
    else if (const auto value = parseNumber(text, SystemLocale::formatLocale()))
        annualInterestRate = *value;
    emit formChanged();
}

QString AddAccountViewModel::cashbackPercentageText() const { return numberText(cashbackPercentage, 1, 2, SystemLocale::formatLocale()); }

// Text that does not parse leaves the percentage alone and sends no signal. A negative number is
// accepted here and refused by validationMessage, for a credit account with cashback on.
void AddAccountViewModel::setCashbackPercentageText(const QString& text)
{
    if (const auto value = parseNumber(text, SystemLocale::formatLocale())) {
        cashbackPercentage = *value;
        emit formChanged();
    }
}

QString AddAccountViewModel::pointValueText() const { return numberText(estimatedPointValue, 2, 4, SystemLocale::formatLocale()); }

void AddAccountViewModel::setPointValueText(const QString& text)
{
    if (const auto value = parseNumber(text, SystemLocale::formatLocale())) {
        estimatedPointValue = *value;
        emit formChanged();
    }
}

QString AddAccountViewModel::yieldRateText() const { return numberText(yieldRate, 1, 2, SystemLocale::formatLocale()); }

// Works like the cashback percentage; the sign is checked by validationMessage, for a digital
// account with the yield on.
void AddAccountViewModel::setYieldRateText(const QString& text)
{
    if (const auto value = parseNumber(text, SystemLocale::formatLocale())) {
        yieldRate = *value;
        emit formChanged();
    }
}

QString AddAccountViewModel::loanMonthsText() const { return numberText(double(loanMonths), 0, 0, SystemLocale::formatLocale()); }

// 12 is stored, while 12.5 is dropped because its floor is 12. The size limit also keeps the
// conversion to int defined. Zero and negative terms do get through, and validationMessage refuses
// them for a loan.
void AddAccountViewModel::setLoanMonthsText(const QString& text)
{
    const auto value = parseNumber(text, SystemLocale::formatLocale());
    // Whole months only, within what a term can hold.
    if (!value || *value != std::floor(*value) || std::fabs(*value) > 100000)
        return;
    loanMonths = int(*value);
    emit formChanged();
}

// --- Taps ---

void AddAccountViewModel::toggleChip(const QString& chipName)
{
    // Stays empty for a name no branch knows, and the function then ends without a change, an
    // impact or a label.
    std::optional<ToolbarButton> button;
    if (chipName == QLatin1String("yield")) {
        yieldEnabled = !yieldEnabled;
        button = ToolbarButton::yield;
    } else if (chipName == QLatin1String("cashback")) {
        hasCashbackEnabled = !hasCashbackEnabled;
        button = ToolbarButton::cashback;
    } else if (chipName == QLatin1String("reminders")) {
        // Permission to notify is asked for when the reminders go on, not when they go off.
        notifyStatementAndPayment = !notifyStatementAndPayment;
        if (notifyStatementAndPayment)
            NotificationManager::shared().requestAuthorization();
        button = ToolbarButton::reminders;
    } else if (chipName == QLatin1String("hideAccount")) {
        isHidden = !isHidden;
        button = ToolbarButton::hideAccount;
    } else if (chipName == QLatin1String("defaultAccount")) {
        isDefault = !isDefault;
        button = ToolbarButton::defaultAccount;
    }
    if (!button)
        return;
    // Using a chip closes the colour strip.
    isColorPickerExpanded = false;
    EditorHooks::lightImpact();
    triggerButtonFeedback(*button);
}

void AddAccountViewModel::openColorStrip()
{
    isColorPickerExpanded = true;
    emit formChanged();
}

void AddAccountViewModel::pickSwatch(const QString& hex)
{
    EditorHooks::lightImpact();
    colorHex = hex;
    isColorPickerExpanded = false;
    emit formChanged();
}

// The currency is fixed once the account has transactions, so the picker does not open then; a
// second tap while it is open sends no signal.
void AddAccountViewModel::openCurrencyPicker()
{
    if (hasTransactions() || showingCurrencyPicker)
        return;
    showingCurrencyPicker = true;
    emit formChanged();
}

// The picker closes whatever was chosen. The transactions are checked again here, so this path
// cannot change a fixed currency either, and an empty code keeps the current one.
void AddAccountViewModel::chooseCurrency(const QString& code)
{
    showingCurrencyPicker = false;
    if (!hasTransactions() && !code.isEmpty())
        currencyCode = code;
    emit formChanged();
}

// --- Checks before saving ---

QString AddAccountViewModel::validationMessage() const
{
    // Each rule applies only while its field belongs to the chosen type and its switch is on: a
    // yield rate of -1 left over from a digital account does not block a credit account. The first
    // broken rule gives the message. Zero passes everywhere except in the loan's term.
    const bool isCredit = accountType == AccountType::credit;
    if (accountType == AccountType::loan && loanMonths < 1)
        return loc("El plazo del préstamo debe ser de al menos 1 mes.");
    if (isCredit && annualInterestRate && *annualInterestRate < 0)
        return loc("La tasa de interés no puede ser negativa.");
    if (isCredit && hasCashbackEnabled && cashbackPercentage < 0)
        return loc("El porcentaje de cashback no puede ser negativo.");
    if (accountType == AccountType::cashback && rewardUnitType == RewardUnitType::points && estimatedPointValue < 0)
        return loc("El valor del punto no puede ser negativo.");
    if (accountType == AccountType::digital && yieldEnabled && yieldRate < 0)
        return loc("La tasa de rendimiento no puede ser negativa.");
    return {};
}
