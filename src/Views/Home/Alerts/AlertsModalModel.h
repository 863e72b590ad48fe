#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Platform/Date.h"

class AppAlert;
class Calendar;
class DashboardState;

// The notifications sheet over what waits for the person: above, the payments waiting for a
// confirmation and the purchases waiting for review, each opening what it names; below, the
// stored alerts not deleted, by day (latest first), each row's presentation, the read, unread
// and delete actions, both bulk actions and the request to the assistant. The list follows the
// screen's live query.
class AlertsModalModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Maps: kind ("confirmation" or "review"), id, title, detail, amountText, symbol, symbolColor.
    Q_PROPERTY(QVariantList waitingEntries READ waitingEntries NOTIFY alertsChanged)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY alertsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY alertsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
public:
    enum class Kind { liquidity, cutoff, payment };
    struct DayGroup {
        Date date;
        QList<AppAlert*> alerts;
    };
    // What one row shows; colours are hex texts, an empty one meaning the primary text colour.
    struct Row {
        Kind kind = Kind::payment;
        QString symbol;
        QString headline;
        QString kindLabel;
        QString symbolColor;
        QString headlineColor;
        bool showsAmount = false;
        QString amountText;
        bool isRead = false;
        bool showsAnalyzeButton = false;
        QString toggleReadTitle;
        QString toggleReadSymbol;
        QString toggleReadTint;
    };

    // The records not deleted: `date`, then `creationDate`, latest first.
    static QList<AppAlert*> listedAlerts(const QList<AppAlert*>& stored);
    // One group per start of day (calendar's time zone), latest day first, alerts in list order.
    static QList<DayGroup> dayGroups(const QList<AppAlert*>& listed, const Calendar& calendar);
    static Row presentRow(const AppAlert& alert);

    explicit AlertsModalModel(QObject* parent = nullptr);
    explicit AlertsModalModel(DashboardState& screen, QObject* parent = nullptr);

    QList<AppAlert*> listed() const;
    QVariantList sections() const;
    QVariantList waitingEntries() const;
    bool isEmpty() const;
    QString errorMessage() const;

    // The content came on screen: the current alerts are mirrored into the store.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void markAllRead();
    Q_INVOKABLE void deleteAll();
    Q_INVOKABLE void deleteAlert(const QString& id);
    Q_INVOKABLE void markRead(const QString& id);
    Q_INVOKABLE void markUnread(const QString& id);
    Q_INVOKABLE void analyzeSolutions(const QString& id);
    // A waiting entry: the sheet closes and the occurrence's detail (a confirmation) or the
    // purchase's detail, whose editor completes it (a review), opens. An entry no longer waiting
    // opens nothing.
    Q_INVOKABLE void openWaitingEntry(const QString& kind, const QString& id);
    // "Cerrar": the screen's flag goes down.
    Q_INVOKABLE void close();
    Q_INVOKABLE void clearError();

signals:
    void alertsChanged();
    void errorMessageChanged();

private:
    AppAlert* listedRecord(const QString& id) const;

    QPointer<DashboardState> m_screen;
};
