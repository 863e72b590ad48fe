#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"
#include "Views/Editors/AddAccountView/AccountEditorSection.h"

class FinanceAccount;
struct AddAccountInputs;

// The account's terms: a card's annual interest, a loan's months and first payment, a digital
// account's yield (on or off, rate, how often it is paid); with their fields' texts.
class AccountTermsController : public AccountEditorSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AddAccountViewModel.")
    Q_PROPERTY(QVariant annualInterestRate READ annualInterestRateValue WRITE setAnnualInterestRateValue NOTIFY annualInterestRateChanged)
    Q_PROPERTY(QString annualInterestText READ annualInterestText WRITE setAnnualInterestText NOTIFY annualInterestTextChanged)
    Q_PROPERTY(int loanMonths READ loanMonths WRITE setLoanMonths NOTIFY loanMonthsChanged)
    Q_PROPERTY(QString loanMonthsText READ loanMonthsText WRITE setLoanMonthsText NOTIFY loanMonthsTextChanged)
    Q_PROPERTY(QString loanMonthWord READ loanMonthWord NOTIFY loanMonthWordChanged)
    Q_PROPERTY(QDateTime loanStartDate READ loanStartDateTime WRITE setLoanStartDateTime NOTIFY loanStartDateChanged)
    Q_PROPERTY(QString loanStartText READ loanStartText NOTIFY loanStartTextChanged)
    // { year, month (1-12), day } of the first payment in the user's calendar.
    Q_PROPERTY(QVariantMap loanStartDay READ loanStartDay NOTIFY loanStartDayChanged)
    Q_PROPERTY(bool yieldEnabled READ yieldEnabled WRITE setYieldEnabled NOTIFY yieldEnabledChanged)
    Q_PROPERTY(double yieldRate READ yieldRate WRITE setYieldRate NOTIFY yieldRateChanged)
    Q_PROPERTY(QString yieldRateText READ yieldRateText WRITE setYieldRateText NOTIFY yieldRateTextChanged)
    // The yield is paid monthly (else daily).
    Q_PROPERTY(bool yieldPaidMonthly READ yieldPaidMonthly WRITE setYieldPaidMonthly NOTIFY yieldFrequencyChanged)

public:
    explicit AccountTermsController(AddAccountViewModel& editor);

    // The edited account's rate (at construction) and its terms (on appearance).
    void seed(const AddAccountInputs& inputs);
    void load(const FinanceAccount& account);

    std::optional<double> annualInterestRate() const { return m_annualInterestRate; }
    void setAnnualInterestRate(std::optional<double> rate);
    QVariant annualInterestRateValue() const;
    void setAnnualInterestRateValue(const QVariant& value);
    int loanMonths() const { return m_loanMonths; }
    void setLoanMonths(int months);
    Date loanStartDate() const { return m_loanStartDate; }
    QDateTime loanStartDateTime() const;
    void setLoanStartDateTime(const QDateTime& value);
    bool yieldEnabled() const { return m_yieldEnabled; }
    void setYieldEnabled(bool enabled);
    double yieldRate() const { return m_yieldRate; }
    void setYieldRate(double rate);
    YieldFrequency yieldFrequency() const { return m_yieldFrequency; }
    void setYieldFrequency(YieldFrequency frequency);
    bool yieldPaidMonthly() const { return m_yieldFrequency == YieldFrequency::monthly; }
    void setYieldPaidMonthly(bool monthly) { setYieldFrequency(monthly ? YieldFrequency::monthly : YieldFrequency::daily); }

    // The number fields in the device locale; text that reads as no number leaves the value,
    // an empty interest field makes the rate absent.
    QString annualInterestText() const;
    void setAnnualInterestText(const QString& text);
    QString loanMonthsText() const;
    void setLoanMonthsText(const QString& text);
    QString yieldRateText() const;
    void setYieldRateText(const QString& text);

    QString loanMonthWord() const;
    QString loanStartText() const;
    QVariantMap loanStartDay() const;
    // Picks the first payment's day; its time of day stays.
    Q_INVOKABLE void pickLoanStartDay(int year, int month, int day);
    // "Junio 2026".
    Q_INVOKABLE QString monthTitle(int year, int month) const;
    // "5 mar".
    static QString formatShortDate(Date date);

signals:
    void annualInterestRateChanged();
    void annualInterestTextChanged();
    void loanMonthsChanged();
    void loanMonthsTextChanged();
    void loanMonthWordChanged();
    void loanStartDateChanged();
    void loanStartTextChanged();
    void loanStartDayChanged();
    void yieldEnabledChanged();
    void yieldRateChanged();
    void yieldRateTextChanged();
    void yieldFrequencyChanged();

private:
    std::optional<double> m_annualInterestRate;
    int m_loanMonths = 12;
    Date m_loanStartDate;
    bool m_yieldEnabled = false;
    double m_yieldRate = 0;
    YieldFrequency m_yieldFrequency = YieldFrequency::daily;
};
