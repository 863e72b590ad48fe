/*
 * Sends a receipt or statement to the assistant and turns the answer into what the documents
 * controller shows. Both parse functions follow one path: prepare the controller, gather the
 * user's names, ask the assistant, and in the callback sort the outcome into failure, wrong kind
 * or result. The calls keep no state here between them; what must last lives in the
 * DashboardDocumentsController part of the screen. The answer comes through a callback, so the
 * screen is held by a QPointer and checked again before use.
 */
#include "Views/Home/Documents/DashboardTicketReading.h"

#include <QPointer>
#include <QTimer>

#include "Assistant/Cloud/GeminiService.h"
#include "Assistant/FinanceAIService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/DashboardState.h"

namespace DashboardTicketReading {

namespace {

using Mismatch = DashboardDocumentsController::DocumentMismatchType;

// The pause between the busy overlay going and a failure's alert.
constexpr int errorAlertDelayMs = 350;

// Case is ignored but accents are not: "TARJETA DE CRÉDITO" matches the needle "tarjeta de
// crédito", while "tarjeta de credito" does not.
bool containsAnyIgnoringCase(const QString& text, std::initializer_list<const char*> needles)
{
    for (const char* n : needles)
        if (text.contains(QString::fromUtf8(n), Qt::CaseInsensitive))
            return true;
    return false;
}

struct Names {
    QStringList categories;
    QStringList accounts;
};

// Without a model context both lists stay empty, and the reading goes ahead with no names.
Names userNames(DashboardState& screen)
{
    Names names;
    if (ModelContext* context = screen.modelContext()) {
        for (const TransactionCategory* c : context->fetch<TransactionCategory>())
            names.categories << c->name;
        for (const FinanceAccount* a : context->fetch<FinanceAccount>())
            names.accounts << a->name;
    }
    return names;
}

// The failure's message now, its alert after the pause.
void reportFailure(QPointer<DashboardState> target, const CloudModelClient::Failure& failure, const QString& documentType,
    const char* logPrefix)
{
    // The screen must still exist here, as the pointer is used without a check; both callbacks
    // test it before they call.
    const QString message = userFriendlyErrorMessage(failure, documentType);
    target->part<DashboardDocumentsController>()->setParsingErrorMessage(message);
    // The screen's scale sets the real pause: 350 ms at 1, 175 ms at 0.5, and any fraction of a
    // millisecond is dropped.
    const qint64 delay = qint64(errorAlertDelayMs * target->delayScale());
    // With the screen as the timer's context, its destruction cancels the alert. The lambda
    // carries its own copy of the message, because a new reading started during the pause empties
    // the stored one.
    QTimer::singleShot(std::chrono::milliseconds(delay), target.data(), [target, message] {
        if (target)
            target->part<DashboardDocumentsController>()->reportParsingError(message);
    });
    logLine(QString::fromUtf8(logPrefix) + failure.message);
}

} // namespace

bool readsAsStatement(const ParsedTicketResult& result)
{
    if (result.documentType && result.documentType->toLower() == QLatin1String("statement"))
        return true;
    // The name is checked even when the type says otherwise: a result typed "ticket" with the
    // store name "Estado de cuenta mayo" still reads as a statement.
    return containsAnyIgnoringCase(result.storeName, { "estado de cuenta", "bank statement", "resumen de cuenta", "tarjeta de crédito" });
}

bool readsAsTicket(const ParsedStatementResult& result)
{
    if (result.documentType && result.documentType->toLower() == QLatin1String("ticket"))
        return true;
    // One matching title among the items is enough; with no items and no "ticket" type the answer
    // is false.
    for (const ParsedStatementItem& item : result.items)
        if (containsAnyIgnoringCase(item.title, { "ticket de compra", "recibo de compra" }))
            return true;
    return false;
}

// The first matching test wins, from the most specific cause to the generic text, so a lost
// connection is told as such even when its domain or message would also fit a later test.
QString userFriendlyErrorMessage(const CloudModelClient::Failure& failure, const QString& documentType)
{
    // URL-loading codes: not connected, connection lost, cannot connect, timed out, roaming
    // off, call active, data not allowed.
    static const QList<int> offlineCodes = { -1009, -1005, -1004, -1001, -1018, -1019, -1020 };
    // The codes count only in these two domains, since the same number can mean something else in
    // another; the phrases are looked for whatever the domain.
    const bool urlDomain = failure.domain == QLatin1String("NSURLErrorDomain") || failure.domain == GeminiService::errorDomain;
    const QString description = failure.message.toLower();
    if ((urlDomain && offlineCodes.contains(failure.code))
        || containsAnyIgnoringCase(description, { "offline", "the internet connection appears to be offline", "network connection", "connection lost" }))
        return loc("No hay conexión a internet. Revisa tu conexión a WiFi o datos móviles e inténtalo de nuevo.");
    // The cloud model's readings that did not decode into a document.
    static const QStringList decodingDomains = { QStringLiteral("GeminiTicket"), QStringLiteral("GeminiStatement"), QStringLiteral("DecodingError") };
    // The description is already in lower case, so the names sought in it must be too; the domains
    // are compared exactly.
    if (decodingDomains.contains(failure.domain) || description.contains(QLatin1String("cannotdecodecontentdata"))
        || description.contains(QLatin1String("badserverresponse")))
        return Text::formatted(loc("No se pudieron reconocer datos válidos en el %@. Asegúrate de que el documento sea legible y no esté protegido o dañado."),
            { documentType });
    // Comes before the filter below, so this domain's message is passed on as it is, even if it is
    // empty or a stock sentence.
    if (failure.domain == FinanceAIService::appleIntelligenceDomain())
        return failure.message;
    // The system's stock sentence tells the user nothing, so it gives way to the generic text. It
    // is tested with both the curly and the straight apostrophe, as either spelling may arrive.
    if (!failure.message.isEmpty() && !description.contains(QStringLiteral("the operation couldn’t be completed"))
        && !description.contains(QLatin1String("the operation couldn't be completed")))
        return failure.message;
    return Text::formatted(loc("No se pudo analizar el %@. Verifica que el archivo sea legible."), { documentType });
}

void parseTicket(FinanceAIService& assistant, DashboardState& screen, const QByteArray& data, const QString& mimeType, bool force)
{
    DashboardDocumentsController* documents = screen.part<DashboardDocumentsController>();
    documents->setParsingTicket(true);
    // An earlier failure's message must not remain while the new reading runs.
    documents->setParsingErrorMessage(QString());
    const Names names = userNames(screen);
    QPointer<DashboardState> target(&screen);
    // The callback keeps its own copies of the bytes and the type: the pick is cleared before the
    // mismatch alert needs them.
    assistant.analyzeTicketData(data, mimeType, names.categories, names.accounts,
        [target, data, mimeType, force](FinanceAIService::DocumentOutcome<ParsedTicketResult> outcome) {
            if (!target)
                return;
            DashboardDocumentsController* d = target->part<DashboardDocumentsController>();
            d->setParsingTicket(false);
            // Either field may hold the pick, a file or a photo, so both are cleared. This happens
            // on failure too, which leaves the same document free to be picked again.
            d->setSelectedFileData(std::nullopt);
            d->setSelectedTicketImage(std::nullopt);
            if (!outcome.value) {
                // An outcome with neither a value nor a failure is reported as a default Failure
                // rather than dropped.
                reportFailure(target, outcome.failure.value_or(CloudModelClient::Failure {}), loc("ticket"), "Error parsing ticket: ");
                return;
            }
            // With `force` the kind check is skipped, so a document the user has switched to this
            // kind does not raise the same question again.
            if (!force && readsAsStatement(*outcome.value)) {
                d->presentDocumentTypeMismatch(Mismatch::detectedStatementWhileInTicket, data, mimeType, outcome.value, std::nullopt);
                return;
            }
            d->showTicketResult(*outcome.value);
        });
}

void parseStatement(FinanceAIService& assistant, DashboardState& screen, const QByteArray& data, const QString& mimeType,
    bool force)
{
    DashboardDocumentsController* documents = screen.part<DashboardDocumentsController>();
    documents->setParsingStatement(true);
    documents->setParsingErrorMessage(QString());
    const Names names = userNames(screen);
    QPointer<DashboardState> target(&screen);
    assistant.analyzeStatementData(data, mimeType, names.categories, names.accounts,
        [target, data, mimeType, force](FinanceAIService::DocumentOutcome<ParsedStatementResult> outcome) {
            if (!target)
                return;
            DashboardDocumentsController* d = target->part<DashboardDocumentsController>();
            d->setParsingStatement(false);
            // A statement has a single pick field to clear, unlike a receipt.
            d->setSelectedStatementData(std::nullopt);
            if (!outcome.value) {
                reportFailure(target, outcome.failure.value_or(CloudModelClient::Failure {}), loc("estado de cuenta"),
                    "Error parsing statement: ");
                return;
            }
            if (!force && readsAsTicket(*outcome.value)) {
                // The reading goes along in the statement's place and the ticket's stays empty,
                // the reverse of parseTicket, so continuing can use it without a second analysis.
                d->presentDocumentTypeMismatch(Mismatch::detectedTicketWhileInStatement, data, mimeType, std::nullopt, outcome.value);
                return;
            }
            d->showStatementResult(*outcome.value);
        });
}

} // namespace DashboardTicketReading
