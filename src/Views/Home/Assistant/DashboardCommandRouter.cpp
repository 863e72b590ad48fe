#include "Views/Home/Assistant/DashboardCommandRouter.h"

#include <QtGlobal>

namespace {

DashboardCommandRouter* sharedRouter = nullptr;

class InertCommandRouter final : public DashboardCommandRouter {
public:
    void handleVoiceCommand(FinanceDashboardViewModel&, const QString&, std::function<void()> done) override
    {
        if (done)
            done();
    }
    void handleFloatingChatFollowUp(FinanceDashboardViewModel&, const QString&) override {}
};

} // namespace

void DashboardCommandRouter::setShared(DashboardCommandRouter* router)
{
    sharedRouter = router;
}

DashboardCommandRouter& DashboardCommandRouter::shared()
{
    if (!sharedRouter)
        qFatal("DashboardCommandRouter::shared(): no command router was set at start-up");
    return *sharedRouter;
}

DashboardCommandRouter& DashboardCommandRouter::inert()
{
    static InertCommandRouter router;
    return router;
}
