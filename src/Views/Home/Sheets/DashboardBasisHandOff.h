#pragma once

#include <vector>

#include "Platform/NotificationCenter.h"
#include "Views/Home/DashboardSection.h"

// Takes an accounting basis handed to the home screen from outside (a link or an intent says
// "cash" or "accrual") and sets the screen's basis; the screen's period follows through its
// own basis transition. Any other value changes nothing.
class DashboardBasisHandOff : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DashboardBasisHandOff(QObject* parent = nullptr);

    // The handed-over text; true when it named a basis and the screen took it.
    bool take(const QVariant& value);

private:
    void screenAttached(DashboardState* screen) override;

    ObserverToken m_token;
};
