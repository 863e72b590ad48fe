#pragma once

#include <QString>

#include "Views/Home/DashboardSection.h"

// Hands the home screen's description to the assistant after every recompute and whenever
// the home tab comes to the front (the description's own guard may hold it back).
class DashboardScreenContextController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    explicit DashboardScreenContextController(QObject* parent = nullptr);

    // The last description handed over; empty before the first.
    QString text() const { return m_text; }

    // Hands the current description over now. False when the guard held it back.
    bool update();

signals:
    void textChanged();

private:
    void screenAttached(FinanceDashboardViewModel* screen) override;

    QString m_text;
};
