#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "Views/Home/DashboardSection.h"

// The period row (compact basis switch, period capsule with the month chevrons, the period
// text that opens the month picker) and the month picker sheet over the screen's working copy
// of the period: its wheels, "Aceptar", "Hoy" and its dismissal.
class DashboardPeriodController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString basis READ basis WRITE setBasis NOTIFY periodChanged)
    Q_PROPERTY(bool isAccrual READ isAccrual NOTIFY periodChanged)
    Q_PROPERTY(bool showsChevrons READ showsChevrons NOTIFY periodChanged)
    Q_PROPERTY(QString periodText READ periodText NOTIFY periodChanged)
    Q_PROPERTY(QString periodKey READ periodKey NOTIFY periodChanged)
    Q_PROPERTY(bool slidesForward READ slidesForward NOTIFY periodChanged)
    Q_PROPERTY(bool pickerPresented READ pickerPresented NOTIFY pickerPresentedChanged)
    Q_PROPERTY(QStringList monthNames READ monthNames NOTIFY wheelsChanged)
    Q_PROPERTY(QVariantList yearRows READ yearRows NOTIFY wheelsChanged)
    Q_PROPERTY(int tempMonthNumber READ tempMonthNumber NOTIFY wheelsChanged)
    Q_PROPERTY(int tempYear READ tempYear NOTIFY wheelsChanged)
    // The year wheel's row of the working year; -1 when it lies outside the eleven years.
    Q_PROPERTY(int tempYearIndex READ tempYearIndex NOTIFY wheelsChanged)
public:
    explicit DashboardPeriodController(QObject* parent = nullptr);

    QString basis() const { return m_basis; }
    // Writes the basis as the switch does; the switch then calls basisSwitched().
    void setBasis(const QString& raw);
    bool isAccrual() const { return m_isAccrual; }
    bool showsChevrons() const { return m_showsChevrons; }
    QString periodText() const { return m_periodText; }
    QString periodKey() const { return m_periodKey; }
    bool slidesForward() const { return m_slidesForward; }
    bool pickerPresented() const { return m_pickerPresented; }
    QStringList monthNames() const { return m_monthNames; }
    QVariantList yearRows() const { return m_yearRows; }
    int tempMonthNumber() const { return m_tempMonthNumber; }
    int tempYear() const { return m_tempYear; }
    int tempYearIndex() const;

    // The sheet's fixed height and header paddings for a window of this size.
    Q_INVOKABLE static double sheetDetentHeight(double windowWidth, double windowHeight);
    Q_INVOKABLE static double sheetTopPadding(double windowWidth, double windowHeight);
    Q_INVOKABLE static double sheetHorizontalPadding(double windowWidth, double windowHeight);

    Q_INVOKABLE void basisSwitched();
    // The compact switch's frame in the window: the home tutorial's first target.
    Q_INVOKABLE void reportSwitchFrame(const QRectF& frame);
    Q_INVOKABLE void previousMonth();
    Q_INVOKABLE void nextMonth();
    // The period text: asks for the picker (commitments only).
    Q_INVOKABLE void openPicker();
    // The sheet came on screen: the working copy is filled from the period.
    Q_INVOKABLE void pickerAppeared();
    Q_INVOKABLE void chooseMonth(int month);
    Q_INVOKABLE void chooseYear(int year);
    Q_INVOKABLE void accept();
    Q_INVOKABLE void today();
    // Closed any other way (swipe, backdrop, Esc): nothing is written back.
    Q_INVOKABLE void dismissed();

signals:
    void periodChanged();
    void pickerPresentedChanged();
    void wheelsChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();

    QString m_basis = QStringLiteral("Caja");
    bool m_isAccrual = false;
    bool m_showsChevrons = false;
    QString m_periodText;
    QString m_periodKey;
    bool m_slidesForward = true;
    bool m_pickerPresented = false;
    QStringList m_monthNames;
    QVariantList m_yearRows;
    int m_tempMonthNumber = 1;
    int m_tempYear = 0;
};
