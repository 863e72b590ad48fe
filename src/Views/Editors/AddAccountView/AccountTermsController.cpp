/*
 * Holds the interest, loan and yield terms while the form is open, and turns them into text, dates
 * and QML values and back. Values enter through seed() at construction and load() on appearance,
 * then through setters that end in formChanged(). AddAccountViewModel::saveAccount() reads them
 * and decides by account type which ones are stored, so terms of another type may stay here
 * unused. An absent interest rate is distinct from a rate of 0.
 */
#include "Views/Editors/AddAccountView/AccountTermsController.h"

#include <cmath>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/Calendar.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "UI/DateWheels.h"
#include "Views/Editors/AddAccountView/AccountEditorLayout.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

using AccountEditorLayout::numberText;
using AccountEditorLayout::parseNumber;

// The start date has no default in the class, so it is set here; a new account's loan starts from
// the current moment.
AccountTermsController::AccountTermsController(AddAccountViewModel& editor)
    : AccountEditorSection(editor)
    , m_loanStartDate(Date::now())
{
}

// Only the interest rate is needed before the form appears; load() sets it again with the other
// terms. A new account has no accountToEdit and keeps the rate absent.
void AccountTermsController::seed(const AddAccountInputs& inputs)
{
    if (inputs.accountToEdit)
        m_annualInterestRate = inputs.accountToEdit->annualInterestRate;
}

void AccountTermsController::load(const FinanceAccount& a)
{
    m_loanMonths = a.loanMonths.value_or(12);
    m_loanStartDate = a.loanStartDate.value_or(Date::now());
    m_yieldEnabled = a.yieldEnabled;
    m_yieldRate = a.yieldRate.value_or(0);
    m_yieldFrequency = a.yieldFrequency();
    m_annualInterestRate = a.annualInterestRate;
}

void AccountTermsController::setAnnualInterestRate(std::optional<double> rate)
{
    m_annualInterestRate = rate;
    formChanged();
}

QVariant AccountTermsController::annualInterestRateValue() const
{
    return m_annualInterestRate ? QVariant(*m_annualInterestRate) : QVariant();
}

// Whatever is not a finite number makes the rate absent: null, undefined, unreadable text, NaN or
// infinity. This differs from setAnnualInterestText(), where unreadable text keeps the old rate.
void AccountTermsController::setAnnualInterestRateValue(const QVariant& value)
{
    bool ok = false;
    const double rate = value.toDouble(&ok);
    if (value.isValid() && !value.isNull() && ok && std::isfinite(rate))
        setAnnualInterestRate(rate);
    else
        setAnnualInterestRate(std::nullopt);
}

void AccountTermsController::setLoanMonths(int months)
{
    m_loanMonths = months;
    formChanged();
}

// Hands out the same instant expressed in UTC; loanStartDay() gives the day as the user's calendar
// sees it, which can differ near midnight.
QDateTime AccountTermsController::loanStartDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(m_loanStartDate.msecsSinceEpoch(), Qt::UTC);
}

void AccountTermsController::setLoanStartDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return;
    m_loanStartDate = Date::fromMSecsSinceEpoch(value.toMSecsSinceEpoch());
    formChanged();
}

void AccountTermsController::setYieldEnabled(bool enabled)
{
    m_yieldEnabled = enabled;
    formChanged();
}

void AccountTermsController::setYieldRate(double rate)
{
    m_yieldRate = rate;
    formChanged();
}

void AccountTermsController::setYieldFrequency(YieldFrequency frequency)
{
    m_yieldFrequency = frequency;
    formChanged();
}

// --- Number fields ---

QString AccountTermsController::annualInterestText() const { return numberText(m_annualInterestRate, 1, 2, SystemLocale::formatLocale()); }

void AccountTermsController::setAnnualInterestText(const QString& text)
{
    // Blank text is tested before parsing, because it means "no rate", while other text that does
    // not parse leaves the rate alone.
    if (Text::trimmed(text).isEmpty())
        m_annualInterestRate.reset();
    else if (const auto value = parseNumber(text, SystemLocale::formatLocale()))
        m_annualInterestRate = *value;
    formChanged();
}

QString AccountTermsController::loanMonthsText() const { return numberText(double(m_loanMonths), 0, 0, SystemLocale::formatLocale()); }

void AccountTermsController::setLoanMonthsText(const QString& text)
{
    // "12" sets 12, while "12.5" and "100001" are ignored. The same test stops NaN, which is
    // unequal to itself, and infinity, which is over the limit, so the cast to int below always
    // fits. Zero and negative values pass here; validationMessage() refuses them for a loan.
    const auto value = parseNumber(text, SystemLocale::formatLocale());
    // Whole months only, within what a term can hold.
    if (!value || *value != std::floor(*value) || std::fabs(*value) > 100000)
        return;
    setLoanMonths(int(*value));
}

QString AccountTermsController::yieldRateText() const { return numberText(m_yieldRate, 1, 2, SystemLocale::formatLocale()); }

void AccountTermsController::setYieldRateText(const QString& text)
{
    if (const auto value = parseNumber(text, SystemLocale::formatLocale()))
        setYieldRate(*value);
}

// --- Loan dates ---

QString AccountTermsController::loanMonthWord() const { return AccountEditorLayout::loanMonthWord(m_loanMonths); }

QString AccountTermsController::loanStartText() const { return formatShortDate(m_loanStartDate); }

QVariantMap AccountTermsController::loanStartDay() const
{
    const DateComponents parts = Calendar::current().components(m_loanStartDate);
    return {
        { QStringLiteral("year"), parts.year.value_or(2001) },
        { QStringLiteral("month"), parts.month.value_or(1) },
        { QStringLiteral("day"), parts.day.value_or(1) },
    };
}

// Only the day moves: with a start of 5 March 14:30, picking 2026, 4, 10 gives 10 April 2026
// 14:30. If the calendar returns no date for the parts, the old start stays.
void AccountTermsController::pickLoanStartDay(int year, int month, int day)
{
    const Calendar calendar = Calendar::current();
    const DateComponents time = calendar.components(m_loanStartDate);
    if (const auto date = calendar.date(year, month, day, time.hour.value_or(0), time.minute.value_or(0), time.second.value_or(0))) {
        m_loanStartDate = *date;
        formChanged();
    }
}

QString AccountTermsController::monthTitle(int year, int month) const { return DateWheels::monthTitle(year, month); }

QString AccountTermsController::formatShortDate(Date date)
{
    return formatDate(date, QStringLiteral("d MMM"));
}

#include "moc_AccountTermsController.cpp"
