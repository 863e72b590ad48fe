#pragma once

#include <QtQml/qqmlregistration.h>

#include "Intents/InquirySnippets.h"

// The inquiry cards, known to QML as the types of the view models' `snippet` properties (made
// by the intent host, never in QML).
struct CreditCardDebtSnippetForeign {
    Q_GADGET
    QML_FOREIGN(CreditCardDebtSnippet)
    QML_ANONYMOUS
};

struct CreditCardCutoffSnippetForeign {
    Q_GADGET
    QML_FOREIGN(CreditCardCutoffSnippet)
    QML_ANONYMOUS
};

struct CreditCardLimitSnippetForeign {
    Q_GADGET
    QML_FOREIGN(CreditCardLimitSnippet)
    QML_ANONYMOUS
};

struct ObjectiveSnippetForeign {
    Q_GADGET
    QML_FOREIGN(ObjectiveSnippet)
    QML_ANONYMOUS
};

struct RecurringExpenseSnippetForeign {
    Q_GADGET
    QML_FOREIGN(RecurringExpenseSnippet)
    QML_ANONYMOUS
};
