#include "Views/Home/Documents/DashboardTicketReading.h"

#include <QPointer>

#include "Managers/FinanceAIService.h"
#include "Managers/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardViewModel.h"

namespace DashboardTicketReading {

void parseTicket(FinanceDashboardViewModel& screen, const QByteArray& data, const QString& mimeType, bool)
{
    DashboardDocumentsController* documents = screen.documents();
    documents->setParsingTicket(true);
    QStringList categories;
    QStringList accounts;
    if (ModelContext* context = screen.modelContext()) {
        for (const TransactionCategory* c : context->fetch<TransactionCategory>())
            categories << c->name;
        for (const FinanceAccount* a : context->fetch<FinanceAccount>())
            accounts << a->name;
    }
    QPointer<FinanceDashboardViewModel> target(&screen);
    FinanceAIService::shared().analyzeTicketData(data, mimeType, categories, accounts,
        [target](FinanceAIService::DocumentOutcome<ParsedTicketResult> outcome) {
            if (!target)
                return;
            DashboardDocumentsController* d = target->documents();
            d->setParsingTicket(false);
            d->setSelectedFileData(std::nullopt);
            d->setSelectedTicketImage(std::nullopt);
            if (!outcome.value) {
                const QString message = outcome.failure ? outcome.failure->message : QString();
                logLine(QStringLiteral("Error parsing ticket: ") + message);
                d->reportParsingError(message.isEmpty() ? loc("No se pudo procesar el ticket.") : message);
                return;
            }
            d->setParsedTicket(outcome.value->items, outcome.value->storeName);
            if (outcome.value->items.isEmpty())
                d->reportParsingError(loc("No se detectaron transacciones en el ticket seleccionado. Asegúrate de que la foto esté bien iluminada y enfocada."));
            else
                d->setShowingTicketPreview(true);
        });
}

} // namespace DashboardTicketReading
