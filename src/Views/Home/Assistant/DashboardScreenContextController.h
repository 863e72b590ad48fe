#pragma once

#include <memory>

#include <QString>

#include "Views/Home/DashboardSection.h"

namespace DashboardScreenContext {
class Description;
}

// Hands the home screen's description to the assistant after every recompute and whenever
// the home tab comes to the front (the description's own guard may hold it back). Each is
// written when first read.
class DashboardScreenContextController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    explicit DashboardScreenContextController(QObject* parent = nullptr);
    ~DashboardScreenContextController() override;

    // The last description handed over; empty before the first.
    QString text() const;

    // Hands the current description over now. False when the guard held it back.
    bool update();

signals:
    // A description was handed over (its text may read as the previous one's).
    void textChanged();

private:
    void screenAttached(DashboardState* screen) override;

    std::shared_ptr<DashboardScreenContext::Description> m_description;
};
