#pragma once

#include <QtQml/qqmlregistration.h>

#include "Views/Home/DashboardSection.h"
#include "Views/WalletCards/WalletCardsPreviewModel.h"

// The accounts stack on the home screen: feeds the stack the screen's accounts, movements,
// evaluated date and cached card figures (again only when the figures change), keeps the
// carousel position, the list flag and the motion flag in step both ways, and answers the
// stack's taps and card menu with the screen's own presentations.
class DashboardCardsStackController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WalletCardsPreviewModel* stack READ stack CONSTANT)
public:
    explicit DashboardCardsStackController(QObject* parent = nullptr);

    WalletCardsPreviewModel* stack() const { return m_stack; }

protected:
    void screenAttached(DashboardState* screen) override;

private:
    void pushData();
    void pullState();

    WalletCardsPreviewModel* m_stack = nullptr;
};
