/*
 * Holds the one command router the program shares; setShared() must run before the first shared()
 * call, which otherwise ends the program through qFatal.
 */
#include "Views/Home/Assistant/DashboardCommandRouter.h"

#include <QtGlobal>

namespace {

DashboardCommandRouter* sharedRouter = nullptr;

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
