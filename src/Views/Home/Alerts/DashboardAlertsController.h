#pragma once

#include <QString>

#include "Views/Home/DashboardSection.h"

class AppAlert;

// The alerts strip of the dark header: the one alert that matters now (a due payment limit,
// else the newest urgent risk) with the count of further unread alerts, its tap (the
// notifications sheet) and its close button (fade, then dismissal 0.3 s later).
class DashboardAlertsController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasAlert READ hasAlert NOTIFY alertChanged)
    Q_PROPERTY(bool isCardAlert READ isCardAlert NOTIFY alertChanged)
    Q_PROPERTY(QString alertId READ alertId NOTIFY alertChanged)
    Q_PROPERTY(QString title READ title NOTIFY alertChanged)
    Q_PROPERTY(QString kindLabel READ kindLabel NOTIFY alertChanged)
    Q_PROPERTY(QString message READ message NOTIFY alertChanged)
    Q_PROPERTY(bool showsAmount READ showsAmount NOTIFY alertChanged)
    Q_PROPERTY(QString amountText READ amountText NOTIFY alertChanged)
    Q_PROPERTY(int extraUnreadCount READ extraUnreadCount NOTIFY alertChanged)
    Q_PROPERTY(QString extraUnreadText READ extraUnreadText NOTIFY alertChanged)
    Q_PROPERTY(bool dismissing READ dismissing NOTIFY alertChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
public:
    explicit DashboardAlertsController(QObject* parent = nullptr);

    // Worked out once after each alertChanged(), which every change it follows raises.
    AppAlert* shownAlert() const;
    bool hasAlert() const { return shownAlert() != nullptr; }
    bool isCardAlert() const;
    QString alertId() const;
    QString title() const;
    QString kindLabel() const;
    QString message() const;
    bool showsAmount() const;
    QString amountText() const;
    int extraUnreadCount() const;
    QString extraUnreadText() const;
    bool dismissing() const;
    QString errorMessage() const;

    // The section came on screen: first activity, mirroring and a due check.
    Q_INVOKABLE void appeared();
    // A tap on the card: the notifications sheet.
    Q_INVOKABLE void openAlerts();
    // The close button: the card fades, and the alert is dismissed 0.3 s later.
    Q_INVOKABLE void closeAlert();
    // The notifications sheet's day titles and its "ask the assistant" action.
    Q_INVOKABLE QString alertGroupHeaderTitle(double secondsSince1970) const;
    Q_INVOKABLE bool analyzeAlertSolutions(const QString& alertId);
    Q_INVOKABLE void clearError();

signals:
    void alertChanged();
    void errorMessageChanged();

private:
    void screenAttached(DashboardState* screen) override;

    mutable bool m_shownKnown = false;
    mutable AppAlert* m_shown = nullptr;
};
