#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceModels.h"
#include "Platform/Date.h"

// A screen's period: one calendar month, or a free range of days, with the selector's month
// steps and the picker sheet's working copies. The sheet's controls change only the working
// copies; "Hoy" and "Aceptar" commit, a dismissal commits nothing.
class PeriodPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString title READ title NOTIFY periodChanged)
    Q_PROPERTY(bool isDateRangeMode READ isDateRangeMode NOTIFY periodChanged)
    Q_PROPERTY(double selectedMonthSeconds READ selectedMonthSeconds NOTIFY periodChanged)
    Q_PROPERTY(bool showingMonthPicker READ showingMonthPicker NOTIFY presentationChanged)
    Q_PROPERTY(bool tempIsDateRangeMode READ tempIsDateRangeMode WRITE setTempIsDateRangeMode NOTIFY workingCopiesChanged)
    Q_PROPERTY(int tempMonthNumber READ tempMonthNumber NOTIFY workingCopiesChanged)
    Q_PROPERTY(int tempYear READ tempYear NOTIFY workingCopiesChanged)
    Q_PROPERTY(QVariantMap tempStartParts READ tempStartParts NOTIFY workingCopiesChanged)
    Q_PROPERTY(QVariantMap tempEndParts READ tempEndParts NOTIFY workingCopiesChanged)
    Q_PROPERTY(QStringList monthNames READ monthNames CONSTANT)
    Q_PROPERTY(QVariantList yearChoices READ yearChoices NOTIFY workingCopiesChanged)

public:
    // Starts in month mode on the current month, the range and working dates at this moment.
    explicit PeriodPickerModel(QObject* parent = nullptr);

    // --- Committed period ---
    Date selectedMonth() const { return m_selectedMonth; }
    // Seeds the month as given (its instant is kept).
    void setSelectedMonth(Date month);
    double selectedMonthSeconds() const { return m_selectedMonth.timeIntervalSince1970(); }
    bool isDateRangeMode() const { return m_isDateRangeMode; }
    Date startDate() const { return m_startDate; }
    Date endDate() const { return m_endDate; }
    // The range's days, the earlier date first: from the start of its day to the end of the
    // later date's day.
    DateRange dayRange() const;
    // "Marzo 2025", or "20 Mar - 5 Mar" in range mode (dates in stored order), in the app
    // language.
    QString title() const;
    // The selector's chevrons: one calendar month back or forward, clamping the day.
    Q_INVOKABLE void stepMonth(int direction);

    // --- Picker sheet ---
    bool showingMonthPicker() const { return m_showingMonthPicker; }
    // Shows the sheet with the committed period loaded into the working copies.
    Q_INVOKABLE void openPicker();
    // The sheet went away without a button: nothing is committed.
    Q_INVOKABLE void dismissPicker();
    Date tempMonth() const { return m_tempMonth; }
    bool tempIsDateRangeMode() const { return m_tempIsDateRangeMode; }
    void setTempIsDateRangeMode(bool range);
    Date tempStartDate() const { return m_tempStartDate; }
    Date tempEndDate() const { return m_tempEndDate; }
    int tempMonthNumber() const;
    int tempYear() const;
    QVariantMap tempStartParts() const;
    QVariantMap tempEndParts() const;
    // The wheels: the first day of the chosen month (or year) at the start of the day.
    Q_INVOKABLE void setTempMonthNumber(int month);
    Q_INVOKABLE void setTempYear(int year);
    // The range pickers: a new day for the start or end, keeping its time of day.
    Q_INVOKABLE void setTempRangeDay(bool end, int year, int month, int day);
    // Standalone month names of the device's locale, each word capitalised.
    QStringList monthNames() const;
    // The current year minus 5 to plus 5, as of the moment the sheet was shown.
    QVariantList yearChoices() const;
    // "Hoy": the current moment in month mode, committed; the sheet closes.
    Q_INVOKABLE void today();
    // "Aceptar": the four working copies committed; the sheet closes.
    Q_INVOKABLE void accept();

signals:
    void periodChanged();
    void presentationChanged();
    void workingCopiesChanged();

private:
    void setShowing(bool showing);

    Date m_selectedMonth;
    bool m_isDateRangeMode = false;
    Date m_startDate;
    Date m_endDate;
    bool m_showingMonthPicker = false;
    Date m_tempMonth;
    bool m_tempIsDateRangeMode = false;
    Date m_tempStartDate;
    Date m_tempEndDate;
    int m_wheelYear = 0;
};
