#pragma once

#include <QtQml/qqmlregistration.h>

#include "Platform/Store/LiveQueryModel.h"

// Core's live query model, known to QML as a property type only (it is never created there).
struct LiveQueryModelForeign {
    Q_GADGET
    QML_FOREIGN(LiveQueryModel)
    QML_ANONYMOUS
};
