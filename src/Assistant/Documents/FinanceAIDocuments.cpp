// The assistant service's receipt and statement readings: text extraction (PDF text, page
// pictures, recognition) on a worker thread, then the cloud model, the on-device model and
// the local reader, in this order, on the main thread.
#include "Assistant/FinanceAIService.h"

#include <variant>

#include <QCoreApplication>
#include <QThreadPool>

#include "Assistant/Documents/DocumentTextGuard.h"
#include "Assistant/Documents/LocalDocumentParser.h"
#include "Language/LocalizationManager.h"
#include "Platform/DecodingError.h"
#include "Platform/LanguageModelSession.h"
#include "Platform/Log.h"
#include "Platform/PdfDocument.h"
#include "Platform/Text.h"
#include "Platform/TextRecognizer.h"

namespace {

using Failure = FinanceAIService::DocumentFailure;

// Receipt pages are drawn at this many pixels per point before recognition.
constexpr double receiptPageScale = 2.0;
// Kept apart from the receipt scale, so either can change alone. At 2.0 a page of 612 by 792
// points is drawn as 1224 by 1584 pixels. A larger value costs more memory and recognition time on
// each page.
constexpr double statementPageScale = 2.0;

// Handed out by openDocument when the empty password did not open the PDF. It ends the analysis
// there: no model and no local reader is asked.
Failure lockedDocumentFailure()
{
    return { QStringLiteral("DocumentParsing"), 403,
        loc("El estado de cuenta está protegido con contraseña. Por favor remueve la contraseña del archivo antes de importarlo.") };
}

// Raised before any page is read, so an oversized statement costs no more than opening it.
Failure tooManyPagesFailure()
{
    return { QStringLiteral("DocumentParsing"), 413,
        loc("El estado de cuenta tiene demasiadas páginas. Divide el archivo e impórtalo por partes.") };
}

// Runs `work` on the shared pool and hands its result to `done` on the main thread.
template<typename R> void offMainThread(std::function<R()> work, std::function<void(R)> done)
{
    // `work` runs on a pool thread, so it must capture copies and leave the service's members
    // alone. Nothing here catches an exception, so `work` has to report its failures inside R.
    QThreadPool::globalInstance()->start([work = std::move(work), done = std::move(done)]() {
        R result = work();
        // The application object is the context, so the queued call runs in that object's thread
        // through its event loop. The result is captured by copy, which means R must be copyable.
        // Without the queued connection `done` would not be tied to the main thread, where the
        // service's callbacks run.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [done, result]() { done(result); }, Qt::QueuedConnection);
    });
}

// What the worker hands back to the main thread. Empty text without a failure is a valid state: a
// scanned PDF whose pages hold no text gives exactly that, and the readers further on deal with
// it.
struct Extraction {
    QString text;
    // When set, the text is ignored. The worker sets it for a picture that cannot be decoded, a
    // locked PDF or a statement with too many pages; the main thread adds the length failure
    // afterwards.
    std::optional<Failure> failure;
    // A statement PDF whose pages can be recognised when its text gives no movement.
    bool hasPages = false;
};

// Treats a page without text and a page of nothing but whitespace alike. For a receipt this
// decides between the page's own text and recognition; for a statement it decides whether the page
// is left out.
bool isUsable(const std::optional<QString>& text)
{
    return text && !Text::trimmed(*text).isEmpty();
}

// Opens a PDF and tries the empty password on a locked one; null when the bytes are no PDF.
std::unique_ptr<PdfDocument> openUnlocked(const QByteArray& data)
{
    std::unique_ptr<PdfDocument> pdf = PdfDocument::open(data);
    if (pdf && pdf->isLocked())
        pdf->unlock(QString());
    // The PDF may still be locked here, because the outcome of the unlock is not passed on.
    // Callers must ask isLocked() again before they read pages.
    return pdf;
}

// hasPages stays false, so an empty reading of a picture is final and readStatementLocally does
// not try to open the bytes as a PDF.
Extraction extractImage(const QByteArray& data)
{
    FinanceAIService::RecognizedText recognized = FinanceAIService::extractTextFromImage(data);
    return { recognized.text, recognized.failure, false };
}

// The unlocked PDF of a picked document, or what the document reads as when it is none: the
// text of the picture for bytes that are no PDF, the password error for a PDF that stays locked.
std::variant<std::unique_ptr<PdfDocument>, Extraction> openDocument(const QByteArray& data, const QString& mimeType)
{
    // Two tests are needed. isPDFDocument goes by the declared type or the first bytes, so a
    // picture labelled as a PDF passes it; the null check after opening then sends those bytes to
    // recognition instead of failing.
    if (!FinanceAIService::isPDFDocument(data, mimeType))
        return extractImage(data);
    std::unique_ptr<PdfDocument> pdf = openUnlocked(data);
    if (!pdf)
        return extractImage(data);
    if (pdf->isLocked())
        return Extraction { {}, lockedDocumentFailure(), false };
    // Ownership moves into the variant, so the PDF stays open for as long as the caller keeps that
    // variant.
    return pdf;
}

Extraction extractTicketText(const QByteArray& data, const QString& mimeType)
{
    auto opened = openDocument(data, mimeType);
    // A picture or a locked PDF is finished at this point; the page loop below runs for an opened
    // PDF.
    if (Extraction* read = std::get_if<Extraction>(&opened))
        return std::move(*read);
    // This refers into `opened` and does not own the PDF, so `opened` must outlive the loop.
    const std::unique_ptr<PdfDocument>& pdf = std::get<std::unique_ptr<PdfDocument>>(opened);
    Extraction out;
    // Each page is decided on its own and the order is kept. With text on page 1 and a scan on
    // page 2, the result is the text of page 1, a line feed, the recognised text of page 2 and a
    // line feed.
    for (int i = 0; i < pdf->pageCount(); ++i) {
        const std::optional<QString> text = pdf->pageText(i);
        if (isUsable(text)) {
            out.text += *text + QLatin1Char('\n');
            continue;
        }
        // A page that cannot be drawn or recognised is left out, so one bad page does not lose the
        // others. If this happens to all of them, the text is empty and no failure is set.
        const std::optional<QByteArray> jpeg = pdf->renderPageJpeg(i, receiptPageScale);
        if (!jpeg)
            continue;
        const FinanceAIService::RecognizedText recognized = FinanceAIService::extractTextFromImage(*jpeg);
        if (!recognized.failure)
            out.text += recognized.text + QLatin1Char('\n');
    }
    return out;
}

// Collects the PDF's own text and recognises no page, unlike the receipt version. Recognition is
// slow over many pages, so it waits until readStatementLocally finds that this text gives no
// movement.
Extraction extractStatementText(const QByteArray& data, const QString& mimeType)
{
    auto opened = openDocument(data, mimeType);
    if (Extraction* read = std::get_if<Extraction>(&opened))
        return std::move(*read);
    const std::unique_ptr<PdfDocument>& pdf = std::get<std::unique_ptr<PdfDocument>>(opened);
    if (pdf->pageCount() > FinanceAIService::maxStatementPages)
        return { {}, tooManyPagesFailure(), false };
    Extraction out;
    // Set even when the pages do have text, because whether that text holds movements is not known
    // until it has been parsed.
    out.hasPages = pdf->pageCount() > 0;
    for (int i = 0; i < pdf->pageCount(); ++i)
        if (const std::optional<QString> text = pdf->pageText(i); isUsable(text))
            out.text += *text + QLatin1Char('\n');
    return out;
}

// The statement's pages drawn and recognised, each text followed by a line feed.
QString recognizeStatementPages(const QByteArray& data)
{
    // Works from the bytes again, since the PDF opened during extraction was closed when that step
    // ended. An empty result stands for any failure here, and the caller answers it by keeping its
    // first reading.
    std::unique_ptr<PdfDocument> pdf = openUnlocked(data);
    if (!pdf || pdf->isLocked())
        return {};
    QString text;
    // Applies the page limit of extractStatementText here as well, so the function stays bounded
    // whichever bytes it is given.
    for (int i = 0; i < std::min(pdf->pageCount(), FinanceAIService::maxStatementPages); ++i) {
        const std::optional<QByteArray> jpeg = pdf->renderPageJpeg(i, statementPageScale);
        if (!jpeg)
            continue;
        const FinanceAIService::RecognizedText recognized = FinanceAIService::extractTextFromImage(*jpeg);
        if (!recognized.failure)
            text += recognized.text + QLatin1Char('\n');
    }
    return text;
}

// Turns the exception into a value, so a text that is too long takes the same path as the
// extraction failures. The count covers the joined text with its line feeds: 60,000 characters
// pass and 60,001 are refused.
std::optional<Failure> guardFailure(const QString& text)
{
    try {
        DocumentTextGuard::checkDocumentTextLength(text);
    } catch (const DocumentTextError& error) {
        return Failure { QStringLiteral("DocumentTextError"), 1, error.message() };
    }
    return std::nullopt;
}

// Shared by both kinds of document. Exactly one of value and error is set on return. Malformed
// JSON becomes an error text for the log, while exceptions other than DecodingError pass through
// to the caller.
template<typename T> FinanceAIService::DecodedReply<T> decodeOnDeviceReply(const QString& reply)
{
    try {
        T reading = parsed_document::decode<T>(FinanceAIService::extractJSON(reply).toUtf8(), parsed_document::dayDecoder());
        // Changes the reading in place, so it has to come before the move into the reply.
        LocalDocumentParser::dropBidirectionalControls(reading);
        return { std::move(reading), std::nullopt };
    } catch (const DecodingError& error) {
        return { std::nullopt, error.message() };
    }
}

// An empty list gives an empty string, so the prompt sentence around it remains but names no
// choices. Two names become "Despensa, Transporte".
QString joined(const QStringList& names)
{
    return names.join(QStringLiteral(", "));
}

} // namespace

bool FinanceAIService::isPDFDocument(const QByteArray& data, const QString& mimeType)
{
    // Either sign is enough: "application/pdf" in any letter case, or bytes that begin with %PDF
    // under another type. The marker must be at the very start of the data.
    return Text::lowercased(mimeType).contains(QLatin1String("pdf")) || data.startsWith("%PDF");
}

// Called from pool threads during extraction and page recognition, so it must not touch state that
// belongs to the main thread.
FinanceAIService::RecognizedText FinanceAIService::extractTextFromImage(const QByteArray& data)
{
    const TextRecognizer::Result result = TextRecognizer::recognize(data);
    // The failure means that the picture could not be decoded. A picture that decodes but shows no
    // writing is a success with whatever text was found, possibly none.
    if (!result.decoded)
        return { {}, DocumentFailure { QStringLiteral("TextRecognition"), -1015,
                         loc("No se pudo leer la imagen. Elige una foto o un PDF válido.") } };
    return { result.text, std::nullopt };
}

// Cuts the likely JSON out of a model's reply, trying a labelled code block, then any code block,
// then the outermost braces or brackets. It does not check the syntax: what it returns may be no
// JSON at all, and the decoder reports that.
QString FinanceAIService::extractJSON(const QString& reply)
{
    const QString text = Text::trimmed(reply);
    const QString fence = QStringLiteral("```");
    const QString labelled = QStringLiteral("```json");
    // The labelled fence has to be tried first. The plain search would match the same three marks
    // and leave the word json in front of the object, which the decoder could not read.
    if (const qsizetype open = text.indexOf(labelled); open >= 0) {
        const qsizetype from = open + labelled.size();
        // A block without a closing fence, as in a reply that was cut short, is not taken here;
        // the search goes on with the steps below.
        if (const qsizetype close = text.indexOf(fence, from); close >= 0)
            return Text::trimmed(text.mid(from, close - from));
    }
    if (const qsizetype open = text.indexOf(fence); open >= 0) {
        const qsizetype from = open + fence.size();
        if (const qsizetype close = text.indexOf(fence, from); close >= 0)
            return Text::trimmed(text.mid(from, close - from));
    }
    // First opening to last closing character, so prose around the JSON drops away: `Claro:
    // {"items":[]} listo` gives `{"items":[]}`.
    const qsizetype firstBrace = text.indexOf(QLatin1Char('{'));
    const qsizetype lastBrace = text.lastIndexOf(QLatin1Char('}'));
    const qsizetype firstBracket = text.indexOf(QLatin1Char('['));
    const qsizetype lastBracket = text.lastIndexOf(QLatin1Char(']'));
    // A closing character before the opening one makes no span.
    const bool braces = firstBrace >= 0 && lastBrace > firstBrace;
    const bool brackets = firstBracket >= 0 && lastBracket > firstBracket;
    // The array is chosen when it encloses the braces. In `[{"a":1}]` the brackets stand at 0 and
    // 8 and the braces at 1 and 7, so all 9 characters are returned. In `{"items":[1]}` the
    // brackets lie inside, so the object is returned by the next test.
    if (braces && brackets && firstBracket < firstBrace && lastBracket > lastBrace)
        return text.mid(firstBracket, lastBracket - firstBracket + 1);
    if (braces)
        return text.mid(firstBrace, lastBrace - firstBrace + 1);
    if (brackets)
        return text.mid(firstBracket, lastBracket - firstBracket + 1);
    // With no span found, the whole text goes on, so that the decoder produces the error that gets
    // logged.
    return text;
}

// A value without an error can still be of no use: a reply may decode well and hold neither items
// nor a store name. Callers check this themselves.
FinanceAIService::DecodedReply<ParsedTicketResult> FinanceAIService::decodeTicketReply(const QString& reply)
{
    return decodeOnDeviceReply<ParsedTicketResult>(reply);
}

FinanceAIService::DecodedReply<ParsedStatementResult> FinanceAIService::decodeStatementReply(const QString& reply)
{
    return decodeOnDeviceReply<ParsedStatementResult>(reply);
}

// Prompt for the on-device model; the answer comes back through decodeTicketReply. The field names
// and type words asked for here must stay in step with what that decoder reads, so change both
// together.
QString FinanceAIService::buildTicketAnalysisPrompt(const QString& extractedText, const QStringList& existingCategories,
    const QStringList& existingAccounts)
{
    // One entry is one line of the prompt, and an empty QString makes a blank line. The document
    // text stands last, after its heading, so the instructions come before a text that can be very
    // long.
    const QStringList lines {
        QStringLiteral("Analiza detalladamente este texto extraído de un ticket o documento comercial."),
        QString(),
        QStringLiteral("PASO 1 - IDENTIFICACIÓN DEL TIPO DE DOCUMENTO:"),
        QStringLiteral("Determina con precisión si el documento corresponde a un ticket de compra o a un estado de cuenta bancario:"),
        QStringLiteral("- \"statement\": Si el documento es un estado de cuenta bancario, resumen de movimientos o reporte financiero con múltiples operaciones bancarias."),
        QStringLiteral("- \"ticket\": Si el documento es un ticket o recibo de compra comercial, factura simplificada o comprobante de compra en tienda o comercio."),
        QStringLiteral("Coloca este valor en el campo 'documentType'."),
        QString(),
        QStringLiteral("PASO 2 - EXTRACCIÓN:"),
        QStringLiteral("Extrae el nombre del establecimiento y todos los movimientos financieros asociados. Devuélvelos ESTRICTAMENTE como un objeto JSON puro, sin explicaciones."),
        QString(),
        QStringLiteral("Reglas obligatorias:"),
        QStringLiteral("1. Desglosa CADA UNO de los artículos adquiridos en el arreglo 'items' con type: \"Gasto\". Asigna la categoría más afín de: ")
            + joined(existingCategories) + QLatin1Char('.'),
        QStringLiteral("2. Si el ticket muestra pago con puntos, monedero o cashback, crea un ítem para ese pago con type \"Transferencia\" y vincula linkedAccountName a: ")
            + joined(existingAccounts) + QLatin1Char('.'),
        QStringLiteral("3. Si indica puntos ganados o ahorro monedero, crea un ítem con type \"Ingreso\" y linkedAccountName."),
        QStringLiteral("4. Todos los 'amount' deben ser números positivos."),
        QStringLiteral("5. Fecha en formato 'yyyy-MM-dd' (si no se distingue, usa la fecha actual)."),
        QStringLiteral("6. 'installments': número de meses si es compra a plazos (por defecto 1)."),
        QString(),
        QStringLiteral("Estructura JSON requerida:"),
        QStringLiteral("{"),
        QStringLiteral("  \"documentType\": \"ticket\","),
        QStringLiteral("  \"storeName\": \"Soriana Híper\","),
        QStringLiteral("  \"items\": ["),
        QStringLiteral("    {"),
        QStringLiteral("      \"title\": \"Leche Entera 1L\","),
        QStringLiteral("      \"amount\": 28.50,"),
        QStringLiteral("      \"date\": \"2026-05-29\","),
        QStringLiteral("      \"type\": \"Gasto\","),
        QStringLiteral("      \"categoryName\": \"Despensa\","),
        QStringLiteral("      \"isFixed\": false,"),
        QStringLiteral("      \"installments\": 1"),
        QStringLiteral("    }"),
        QStringLiteral("  ]"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("TEXTO EXTRAÍDO DEL DOCUMENTO:"),
        extractedText,
    };
    return lines.join(QLatin1Char('\n'));
}

// Also asks for the printed totals, where null and 0 differ: null means the document shows no
// total, while a deposit total of 0 forbids the model to call any movement "Ingreso".
QString FinanceAIService::buildStatementAnalysisPrompt(const QString& extractedText, const QStringList& existingCategories,
    const QStringList& existingAccounts)
{
    const QStringList lines {
        QStringLiteral("Analiza este documento financiero."),
        QString(),
        QStringLiteral("PASO 1 - IDENTIFICACIÓN DEL TIPO DE DOCUMENTO:"),
        QStringLiteral("Determina con precisión si el documento corresponde a un estado de cuenta bancario o a un ticket de compra:"),
        QStringLiteral("- \"ticket\": Si es un recibo de compra comercial o factura de tienda."),
        QStringLiteral("- \"statement\": Si es un estado de cuenta bancario, reporte de movimientos o resumen de tarjeta."),
        QStringLiteral("Coloca este valor en el campo 'documentType'."),
        QString(),
        QStringLiteral("PASO 2 - TOTALES OFICIALES DEL ESTADO DE CUENTA:"),
        QStringLiteral("Si el documento es un estado de cuenta y contiene una sección de resumen o totales del periodo, extrae:"),
        QStringLiteral("- 'statementTotalCargos': El monto decimal total de cargos/retiros/compras (ej. \"Total de cargos $2,000.00\" -> 2000.0). Pon null si no está presente."),
        QStringLiteral("- 'statementTotalAbonos': El monto decimal total de abonos/depósitos/pagos (ej. \"Total de abonos $0.00\" -> 0.0). Pon null si no está presente."),
        QString(),
        QStringLiteral("PASO 3 - EXTRACCIÓN Y CLASIFICACIÓN DE MOVIMIENTOS:"),
        QStringLiteral("Extrae la lista de transacciones o movimientos financieros individuales (ignora balances de saldo inicial/final, límites de crédito, subtotales o encabezados)."),
        QStringLiteral("Devuélvelos ESTRICTAMENTE como un objeto JSON puro, sin formato markdown ni explicaciones adicionales."),
        QString(),
        QStringLiteral("REGLAS CRÍTICAS DE CLASIFICACIÓN DE TIPO ('type'):"),
        QStringLiteral("1. \"Gasto\":"),
        QStringLiteral("   - Aplica a todas las compras en comercios, tiendas, supermercados (Walmart, Oxxo, Chedraui, Costco, etc.), restaurantes, plataformas (Amazon, Mercado Libre, Uber, Didi, etc.), suscripciones (Netflix, Spotify, etc.)."),
        QStringLiteral("   - Aplica a compras a crédito, planes en cuotas/abonos mensuales, pagos de servicios (CFE, Telmex, Telcel, agua, etc.), cargos bancarios, comisiones, anualidades, intereses y retiros de efectivo."),
        QStringLiteral("   - En estados de cuenta de Tarjetas de Crédito y Cuentas de Débito, la inmensa mayoría de movimientos son \"Gasto\"."),
        QStringLiteral("2. \"Ingreso\":"),
        QStringLiteral("   - Aplica ÚNICAMENTE cuando entra dinero real a la cuenta: depósitos en efectivo recibidos, transferencias SPEI recibidas, nómina, sueldos, rendimientos de inversión generados o devoluciones/cashback recibidos."),
        QStringLiteral("   - ¡NUNCA clasifiques compras, consumos en comercios, compras en cuotas ni pagos de servicios como \"Ingreso\"!"),
        QStringLiteral("   - REGLA MATEMÁTICA ESTRICTA: Si 'statementTotalAbonos' es 0 o 0.00, es imposible que haya ingresos; NINGÚN movimiento puede ser \"Ingreso\"."),
        QStringLiteral("3. \"Transferencia\":"),
        QStringLiteral("   - Pagos efectuados a tarjetas de crédito (\"pago de tarjeta\", \"su pago gracias\"), o transferencias enviadas a otras cuentas del usuario."),
        QStringLiteral("   - Si detectas que un pago o ingreso pertenece o proviene de otra de estas cuentas: ") + joined(existingAccounts)
            + QStringLiteral(", pon su nombre exacto en 'linkedAccountName' y tipo \"Transferencia\"."),
        QString(),
        QStringLiteral("REGLAS DE MONTOS Y CATEGORÍAS:"),
        QStringLiteral("- 'amount' siempre positivo (número decimal)."),
        QStringLiteral("- Si es \"Gasto\" o \"Ingreso\", asigna el mejor 'categoryName' de esta lista: ") + joined(existingCategories)
            + QLatin1Char('.'),
        QStringLiteral("- 'date' en formato 'yyyy-MM-dd'."),
        QString(),
        QStringLiteral("Ejemplo JSON:"),
        QStringLiteral("{"),
        QStringLiteral("  \"documentType\": \"statement\","),
        QStringLiteral("  \"statementTotalCargos\": 2000.00,"),
        QStringLiteral("  \"statementTotalAbonos\": 0.00,"),
        QStringLiteral("  \"items\": ["),
        QStringLiteral("     { \"title\": \"Chedraui Supermercado\", \"amount\": 1250.50, \"date\": \"2026-10-15\", \"type\": \"Gasto\", \"categoryName\": \"Supermercado\" },"),
        QStringLiteral("     { \"title\": \"Uber\", \"amount\": 145.00, \"date\": \"2026-10-15\", \"type\": \"Gasto\", \"categoryName\": \"Transporte\" },"),
        QStringLiteral("     { \"title\": \"Depósito SPEI Nómina\", \"amount\": 18500.00, \"date\": \"2026-10-16\", \"type\": \"Ingreso\", \"categoryName\": \"Nómina\" }"),
        QStringLiteral("  ]"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("TEXTO DEL DOCUMENTO:"),
        extractedText,
    };
    return lines.join(QLatin1Char('\n'));
}

// --- Receipts ---

void FinanceAIService::analyzeTicketData(const QByteArray& data, const QString& mimeType, const QStringList& existingCategories,
    const QStringList& existingAccounts, std::function<void(DocumentOutcome<ParsedTicketResult>)> done)
{
    // The worker lambda captures copies and not the service, so extraction does not depend on the
    // service. The part that needs `this` runs afterwards, inside whileAlive.
    offMainThread<Extraction>([data, mimeType] { return extractTicketText(data, mimeType); },
        whileAlive([this, existingCategories, existingAccounts, done](Extraction extraction) {
            // An extraction failure is kept as it is; the length is tested when there is none, so
            // the first cause is the one reported.
            if (!extraction.failure)
                extraction.failure = guardFailure(extraction.text);
            if (extraction.failure) {
                done({ std::nullopt, extraction.failure });
                return;
            }
            readTicket(extraction.text, existingCategories, existingAccounts, done);
        }));
}

void FinanceAIService::readTicket(const QString& text, const QStringList& categories, const QStringList& accounts,
    std::function<void(DocumentOutcome<ParsedTicketResult>)> done)
{
    // Any provider other than Gemini skips the network entirely, and the text is read on the
    // device.
    if (activeProvider() != AIProvider::Gemini) {
        readTicketOnDevice(text, categories, accounts, done);
        return;
    }
    m_cloud->parseTicket(text, categories, accounts,
        whileAlive([this, text, categories, accounts, done](CloudModelClient::Outcome<ParsedTicketResult> outcome) {
            // A store name alone is enough to accept a receipt. An empty answer and a failed
            // request both fall through to the on-device reading, but just the failure is logged.
            // The cloud's failure is therefore not handed to `done`.
            if (outcome.value) {
                // An answer with neither items nor a store name is no answer.
                if (!outcome.value->items.isEmpty() || !outcome.value->storeName.isEmpty()) {
                    done({ outcome.value, std::nullopt });
                    return;
                }
            } else {
                logLine(QStringLiteral("Gemini ticket parsing failed: ") + (outcome.failure ? outcome.failure->message : QString())
                    + QStringLiteral(", falling back to local OCR parser"));
            }
            readTicketOnDevice(text, categories, accounts, done);
        }));
}

void FinanceAIService::readTicketOnDevice(const QString& text, const QStringList& categories, const QStringList& accounts,
    std::function<void(DocumentOutcome<ParsedTicketResult>)> done)
{
    // Last step of the chain. It reports a value and no failure, even when the parser found
    // nothing, so the caller must be ready for an empty reading. It captures copies because it may
    // run after this method has returned.
    auto local = [text, categories, accounts, done] {
        done({ LocalDocumentParser::parseTicket(text, categories, accounts), std::nullopt });
    };
    if (!isAppleIntelligenceAvailable()) {
        local();
        return;
    }
    const QString failed = QStringLiteral("On-device ticket parsing unavailable or failed, falling back to local OCR parser: ");
    callOnDeviceBare(buildTicketAnalysisPrompt(text, categories, accounts), [local, done, failed](OnDeviceText reply) {
        if (reply.error) {
            logLine(failed + describe(*reply.error));
            local();
            return;
        }
        // Relies on callOnDeviceBare filling the text whenever it sets no error.
        const DecodedReply<ParsedTicketResult> decoded = decodeTicketReply(*reply.text);
        if (decoded.error)
            logLine(failed + *decoded.error);
        // After a decoding error there is no value, so this test also sends that case to the local
        // parser.
        if (decoded.value && (!decoded.value->items.isEmpty() || !decoded.value->storeName.isEmpty())) {
            done({ decoded.value, std::nullopt });
            return;
        }
        local();
    });
}

// --- Statements ---

void FinanceAIService::analyzeStatementData(const QByteArray& data, const QString& mimeType,
    const QStringList& existingCategories, const QStringList& existingAccounts,
    std::function<void(DocumentOutcome<ParsedStatementResult>)> done)
{
    // The bytes are captured twice, for the worker and for a possible page recognition later.
    // QByteArray shares its data, so this does not duplicate the file.
    offMainThread<Extraction>([data, mimeType] { return extractStatementText(data, mimeType); },
        whileAlive([this, data, existingCategories, existingAccounts, done](Extraction extraction) {
            if (!extraction.failure)
                extraction.failure = guardFailure(extraction.text);
            if (extraction.failure) {
                done({ std::nullopt, extraction.failure });
                return;
            }
            // The PDF's bytes travel on when there are pages to recognise. Otherwise an empty
            // array is passed, which is never opened because the flag beside it is false.
            readStatement(extraction.text, extraction.hasPages, extraction.hasPages ? data : QByteArray(), existingCategories,
                existingAccounts, done);
        }));
}

void FinanceAIService::readStatement(const QString& text, bool canRecognizePages, const QByteArray& pdf,
    const QStringList& categories, const QStringList& accounts, std::function<void(DocumentOutcome<ParsedStatementResult>)> done)
{
    if (activeProvider() != AIProvider::Gemini) {
        readStatementOnDevice(text, canRecognizePages, pdf, categories, accounts, done);
        return;
    }
    m_cloud->parseStatement(text, categories, accounts,
        whileAlive([this, text, canRecognizePages, pdf, categories, accounts, done](CloudModelClient::Outcome<ParsedStatementResult> outcome) {
            // Stricter than for receipts: totals without a single movement do not count as an
            // answer, and the on-device reading follows.
            if (outcome.value && !outcome.value->items.isEmpty()) {
                // The reading is reconciled with the same text that the model was given. Another
                // text here would compare movements and source of different origin.
                done({ LocalDocumentParser::reconcileStatementResult(*outcome.value, text), std::nullopt });
                return;
            }
            if (!outcome.value)
                logLine(QStringLiteral("Gemini statement parsing failed: ") + (outcome.failure ? outcome.failure->message : QString())
                    + QStringLiteral(", falling back to local OCR parser"));
            readStatementOnDevice(text, canRecognizePages, pdf, categories, accounts, done);
        }));
}

void FinanceAIService::readStatementOnDevice(const QString& text, bool canRecognizePages, const QByteArray& pdf,
    const QStringList& categories, const QStringList& accounts, std::function<void(DocumentOutcome<ParsedStatementResult>)> done)
{
    // Captures everything the local reading needs, and not the service, so both the direct call
    // and the model's callback below can use it.
    auto local = [text, canRecognizePages, pdf, categories, accounts, done] {
        readStatementLocally(text, canRecognizePages, pdf, categories, accounts, done);
    };
    if (!isAppleIntelligenceAvailable()) {
        local();
        return;
    }
    const QString failed = QStringLiteral("On-device statement parsing unavailable or failed, falling back to local OCR parser: ");
    callOnDeviceBare(buildStatementAnalysisPrompt(text, categories, accounts),
        [local, text, done, failed](OnDeviceText reply) {
            if (reply.error) {
                logLine(failed + describe(*reply.error));
                local();
                return;
            }
            const DecodedReply<ParsedStatementResult> decoded = decodeStatementReply(*reply.text);
            if (decoded.error)
                logLine(failed + *decoded.error);
            // Covers a failed decoding and an empty list at once; both end in the local reading,
            // which can still recognise the pages.
            if (decoded.value && !decoded.value->items.isEmpty()) {
                done({ LocalDocumentParser::reconcileStatementResult(*decoded.value, text), std::nullopt });
                return;
            }
            local();
        });
}

void FinanceAIService::readStatementLocally(const QString& text, bool canRecognizePages, const QByteArray& pdf,
    const QStringList& categories, const QStringList& accounts, std::function<void(DocumentOutcome<ParsedStatementResult>)> done)
{
    const ParsedStatementResult first
        = LocalDocumentParser::reconcileStatementResult(LocalDocumentParser::parseStatement(text, categories, accounts), text);
    // Even an empty reading is final when there are no pages to recognise, as with a picture. For
    // a scanned PDF the text is empty, so `first` has no items and the recognition below starts.
    if (!first.items.isEmpty() || !canRecognizePages) {
        done({ first, std::nullopt });
        return;
    }
    // The pages are drawn and recognised only now that their text gave no movement.
    offMainThread<QString>([pdf] { return recognizeStatementPages(pdf); },
        [first, categories, accounts, done](const QString& recognized) {
            // Back on the main thread. No service member is used here, so the callback needs no
            // whileAlive guard. Nothing recognised means there is nothing new to parse.
            if (Text::trimmed(recognized).isEmpty()) {
                done({ first, std::nullopt });
                return;
            }
            // Parsed and reconciled against the recognised text, not the earlier one, because that
            // is where these movements come from.
            const ParsedStatementResult second = LocalDocumentParser::reconcileStatementResult(
                LocalDocumentParser::parseStatement(recognized, categories, accounts), recognized);
            // The second reading replaces the first when it has movements; otherwise the caller
            // gets the first one, empty list included, and no failure.
            done({ second.items.isEmpty() ? first : second, std::nullopt });
        });
}
