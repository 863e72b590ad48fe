/*
 * Sorts a folded Spanish message into yes/no flags by testing it against fixed keyword lists, then
 * reduces those flags to one conversation category. The message has to be folded before it is
 * classified, since the keywords are lower-case and carry no accents. The flags are worked out in
 * a set order because later ones are switched off by earlier ones, yet several can still be true
 * together. Reducing them to a category settles such overlaps by testing in order of priority.
 * Nothing is kept between calls: the keyword table is constant and the result depends on the
 * inputs alone.
 */
#include "Assistant/Agent/AgentIntents.h"

#include <initializer_list>
#include <iterator>

#include "Platform/AppIdentity.h"
#include "Platform/Text.h"

namespace AgentIntents {

namespace {

// Each value doubles as the row index of its list in keywordTable, so both must be kept in the
// same order. searchWords has to stay last, because the row count check in classify is built on
// it; a new list goes before it, with its row at the same place in the table.
enum class List {
    detail,
    registrationVerbs,
    registrationAmounts,
    howTo,
    questionOpeners,
    appTerms,
    goalOffer,
    refusal,
    acceptance,
    goalWords,
    creationWords,
    badIdea,
    risk,
    runningOut,
    zeroMovements,
    displayVerbs,
    zeroMarkers,
    monthlyPhrases,
    spendingWords,
    periodWords,
    questionWords,
    purchaseHistory,
    viabilityPhrases,
    purchaseWords,
    amountPurchaseWords,
    diagnosis,
    diagnosisDetailed,
    advice,
    saveInstead,
    installments,
    spendingReduction,
    objectives,
    accountStatus,
    monthBreakdown,
    searchWords,
};

// `list` labels the row for whoever reads the table; the lookup goes by position and never reads
// it. The words have to be plain ASCII or Latin-1 text, already folded, because they are compared
// as they stand.
struct KeywordList {
    List list;
    std::initializer_list<const char*> words;
};

// Every keyword the agent tests, folded and lower-case. "*" marks a stem.
const KeywordList keywordTable[] = {
    { List::detail,
        { "desglose", "detallado", "a detalle", "con detalle", "a fondo", "profundo", "profunda", "calculos", "calculo",
            "numeros exactos", "cifras exactas", "paso a paso", "cuenta por cuenta" } },
    { List::registrationVerbs, { "crea un", "creame un", "registra un", "anade un", "agrega un" } },
    { List::registrationAmounts, { "$", "gasto de", "ingreso de" } },
    { List::howTo,
        { "como uso la app", "como funciona la app", "como usar la app", "para que sirve la app",
            "como creo un movimiento", "como crear un movimiento", "como registro un movimiento",
            "como registrar un movimiento", "como agrego un gasto", "como registrar un gasto", "como creo un gasto",
            "como registro un ingreso", "como creo un ingreso", "como creo una cuenta", "como crear una cuenta",
            "como agrego una cuenta", "como agregar una cuenta", "como creo una tarjeta", "como edito el icono",
            "como editar el icono", "como cambio el icono", "como cambiar el icono", "como edito una categoria",
            "como editar una categoria", "como edito una cuenta", "como editar una cuenta", "como cambio el color",
            "como editar", "como eliminar una categoria", "como eliminar una cuenta", "que es un presupuesto",
            "que es el presupuesto", "como funciona el presupuesto", "como creo un presupuesto",
            "como crear un presupuesto", "que es un objetivo", "que es una meta", "como funciona un objetivo",
            "como creo un objetivo", "que diferencia hay entre compromisos y dinero en mano",
            "diferencia entre compromisos y dinero en mano", "que es dinero en mano", "que es el criterio de compromisos",
            "como funciona el modo simulacion", "que es el modo simulacion", "como conecto apple pay",
            "como configurar el atajo", "como escaneo un ticket", "como subo un estado de cuenta" } },
    { List::questionOpeners,
        { "como ", "como puedo ", "donde puedo ", "donde ", "que es ", "para que sirve ", "explicame ",
            "cual es la diferencia " } },
    { List::appTerms,
        { "movimiento", "transaccion", "gasto", "ingreso", "cuenta", "tarjeta", "icono", "categoria", "presupuesto",
            "objetivo", "meta", "simulacion", "atajo", "ticket", "criterio", "dinero en mano", "compromiso" } },
    { List::goalOffer, { "puedo crearte un objetivo", "crear un objetivo de ahorro", "crearte una meta" } },
    { List::refusal, { "no quiero", "mejor no" } },
    { List::acceptance,
        { "ok", "si", "va", "dale", "claro", "por favor", "adelante", "bueno", "perfecto", "me parece", "de acuerdo",
            "acepto", "crea", "crealo", "creala", "crear", "creame", "genera", "generalo", "generala", "generar",
            "generame", "haz", "hazlo", "hazla", "hazme", "objetivo", "meta" } },
    { List::goalWords,
        { "objetivo", "meta", "metas", "objetivos", "ahorro para", "ahorrar para", "plan de ahorro", "fondo de ahorro",
            "juntar para", "ahorrarlo" } },
    { List::creationWords,
        { "genera", "generalo", "generala", "generar", "generame", "crea", "crealo", "creala", "crear", "creame", "pon",
            "ponlo", "ponla", "ponme", "haz", "hazlo", "hazla", "hazme", "hacer", "arma", "armalo", "armame", "define",
            "definelo", "nueva", "nuevo", "establecer", "establece", "agregame", "agrega", "agregalo", "anade", "anademe",
            "anadelo", "planear", "planificar", "para comprarlo", "para comprarla", "para adquirirlo", "para adquirirla",
            "a futuro", "en el futuro" } },
    { List::badIdea,
        { "mala idea", "mal momento", "seria un error", "es un error", "me arruinaria", "arruinar", "imprudente",
            "locura comprar" } },
    { List::risk, { "peligra", "riesgo", "afecta", "compromet*", "problema", "descuadr*", "peligro" } },
    { List::runningOut,
        { "llegar a $0", "llegar a 0", "quedar en $0", "quedar en 0", "quedaras en $0", "quedaras en 0", "quedarme en $0",
            "caer a $0", "agotara", "quiebra", "insolvencia" } },
    { List::zeroMovements,
        { "movimientos de $0", "movimientos en $0", "movimientos de 0", "movimientos en 0", "registros de $0",
            "registros en $0", "registros de 0", "registros en 0", "esos de $0", "esos de 0", "los de $0", "los de 0",
            "monto 0", "monto cero", "0 pesos", "cero pesos", "borrador", "borradores", "por revisar", "sin monto",
            "esos 12", "esos 3", "esos movimientos", "movimientos pendientes", "registros pendientes" } },
    { List::displayVerbs, { "muestra", "mostrar", "ensena", "cuales son", "ver ", "busca", "lista" } },
    { List::zeroMarkers, { "$0", " 0", "cero", "pendiente", "borrador" } },
    { List::monthlyPhrases,
        { "cuanto dinero gasto al mes", "cuanto gasto al mes", "cuanto gasto por mes", "cuanto gasto cada mes",
            "cuanto gasto mensualmente", "cual es mi gasto mensual", "cuales son mis gastos mensuales",
            "cuales son mis gastos al mes", "mis gastos mensuales", "mis gastos al mes", "cuanto pago al mes",
            "cuanto se me va al mes", "gasto promedio mensual", "promedio de gasto mensual", "cuanto gasto en promedio",
            "gastos recurrentes", "movimientos recurrentes", "gastos fijos al mes", "cuanto tengo de gastos fijos",
            "cuales son mis gastos fijos", "cuanto he gastado este mes", "cuanto llevo gastado este mes",
            "cuanto gaste este mes", "gastos de este mes", "gastos del mes" } },
    { List::spendingWords, { "gasto", "gaste", "gastado", "gastos", "recurrente", "recurrentes", "fijos" } },
    { List::periodWords, { "al mes", "por mes", "cada mes", "mensual", "mensuales", "mensualmente", "este mes" } },
    { List::questionWords, { "cuanto", "cual", "cuales", "promedio" } },
    { List::purchaseHistory,
        { "cuando compre", "cuando pague", "cuando gaste", "ultima vez que", "cuanto me costo", "cuanto costo",
            "cuanto gaste", "cuanto he gastado", "historial de", "mis compras de", "movimientos de", "transacciones de",
            "que compre", "donde compre", "cuantas veces compre", "cuantas veces he comprado" } },
    { List::viabilityPhrases,
        { "mala idea", "buena idea", "seria mala idea", "seria buena idea", "me conviene comprar", "me conviene adquirir",
            "me conviene gastar", "puedo comprar", "puedo adquirir", "puedo gastar", "puedo darme el lujo",
            "deberia comprar", "recomendarias comprar", "me alcanza para", "que pasa si compro", "que pasa si gasto",
            "peligra mi liquidez", "afecta mis finanzas", "es viable comprar", "es prudente comprar" } },
    { List::purchaseWords, { "comprar", "compro", "gasto", "compra", "adquirir" } },
    { List::amountPurchaseWords,
        { "peligra", "riesgo", "afecta", "compromet*", "puedo", "me alcanza", "alcanza", "viable", "conviene", "deberia",
            "que pasa si", "si hago un gasto", "si gasto", "si compro", "comprar", "gasto de", "compra de", "adquirir",
            "pagar" } },
    { List::diagnosis,
        { "situacion actual", "situacion financiera", "como estan mis finanzas", "como van mis finanzas",
            "estado de mis finanzas", "estado financiero", "que puedes decirme de mi", "diagnostico", "salud financiera",
            "panorama financiero", "resumen de mis finanzas", "como voy financieramente", "analiza mis finanzas",
            "mi situacion en cuanto a mis finanzas", "preocuparme", "debo preocuparme", "tengo de que preocuparme",
            "algo de que preocuparme", "me preocupa", "finanzas personales", "estoy bien", "voy bien",
            "que tal mis finanzas", "como me ves", "estoy en riesgo", "hay algun riesgo", "peligran mis finanzas",
            "que opinas de mis finanzas", "como ves mis finanzas", "deberia preocuparme" } },
    { List::diagnosisDetailed, { "finanzas", "cuentas", "situacion" } },
    { List::advice,
        { "aconsejar", "aconsejas", "aconsejarme", "consejo", "consejos", "recomiendas", "recomendarias", "recomendarme",
            "recomendacion", "que puedo hacer", "que deberia hacer", "que me sugieres", "como mejorar mis finanzas",
            "como mejoro mis finanzas", "plan de accion", "que hago con mis finanzas", "que hacer con mis finanzas" } },
    { List::saveInstead,
        { "mejor ahorrar", "seria mejor ahorrar", "ahorrarlo", "mejor lo ahorro", "invertirlo", "mejor invertir",
            "que hago con ese dinero", "mejor guardarlo" } },
    { List::installments, { "a meses", "a plazos", "a msi", "meses sin intereses", "con la tarjeta", "con tarjeta" } },
    { List::spendingReduction,
        { "reducir gastos", "recortar gastos", "en que categorias reducir", "ajustar presupuesto", "bajar gastos",
            "optimizar gastos", "gastar menos" } },
    { List::objectives,
        { "objetivo", "objetivos", "meta", "metas", "brackets", "papas", "ahorrado", "cuanto llevo en", "avance de" } },
    { List::accountStatus,
        { "fecha de corte", "fecha de pago", "limite de pago", "dia de corte", "cuanto debo", "pago para no generar",
            "saldo en", "cuanto dinero tengo", "liquidez", "mis cuentas", "mis tarjetas", "puntos", "recompensas",
            "cashback", "mercado pago", "banamex", "bbva" } },
    { List::monthBreakdown,
        { "resumen del mes", "desglose del mes", "mes pasado", "mes anterior", "este mes", "top categorias",
            "en que gaste mas", "gastos del mes", "ingresos del mes", "balance del mes" } },
    { List::searchWords,
        { "compre", "pague", "gaste", "movimiento", "movimientos", "transaccion", "transacciones", "pizza", "uber",
            "didi", "oxxo", "costco", "walmart", "soriana", "chedraui", "starbucks", "vuelo", "avion", "apple pay",
            "por revisar", "trade-in", "trade in", "icloud", "apple music", "gym", "renta", "gasolina", "celular" } },
};

const std::initializer_list<const char*>& words(List list)
{
    // Indexes by the enum's value instead of searching for the label, so a row placed out of order
    // would answer for another list. The reference stays valid because the table has static
    // storage.
    return keywordTable[int(list)].words;
}

bool isWordCharacter(QChar c)
{
    // Digits count as part of a word, so "0" is not found inside "10"; "$", blanks and hyphens end
    // a word.
    return c.isLetterOrNumber();
}

// Expects text that has already been through the same folding as the keywords. Stops at the first
// hit, so the order of words within a list has no effect on the result.
bool containsAny(const QString& folded, List list)
{
    for (const char* word : words(list))
        if (containsKeyword(folded, QString::fromLatin1(word)))
            return true;
    return false;
}

// Whole words, each also in its plural ("cuentas", "simulaciones"): the list's nouns.
bool containsAnyNoun(const QString& folded, List list)
{
    for (const char* word : words(list)) {
        const QString noun = QString::fromLatin1(word);
        // Both Spanish endings are tried on every entry: "cuenta" is found as "cuentas",
        // "transaccion" needs "es" to be found as "transacciones". With an entry of several words
        // only the last one takes the ending.
        if (containsKeyword(folded, noun) || containsKeyword(folded, noun + u's') || containsKeyword(folded, noun + QStringLiteral("es")))
            return true;
    }
    return false;
}

// After any opening "¿", "¡" and blanks.
bool startsWithAny(const QString& folded, List list)
{
    // Folding leaves the opening marks in place, so "¿como creo..." would otherwise not start with
    // "como ". A message made only of marks and blanks leaves an empty rest, which matches
    // nothing.
    qsizetype from = 0;
    while (from < folded.size() && (folded[from] == u'¿' || folded[from] == u'¡' || folded[from].isSpace()))
        ++from;
    const QStringView rest = QStringView(folded).mid(from);
    // A bare prefix test without a word boundary check. The openers therefore end in a blank:
    // "como " accepts "como creo" but not "comodo".
    for (const char* word : words(list))
        if (rest.startsWith(QLatin1String(word)))
            return true;
    return false;
}

} // namespace

QString normalizedMessage(const QString& message)
{
    // The product's name reads as "la app", so the keywords need not spell it.
    QString folded = Text::foldingCaseAndDiacritics(message);
    // The name is folded the same way before the search, since the message no longer has its
    // capitals or accents at this point. A question on how to use the product by name then matches
    // the entry "como uso la app".
    return folded.replace(Text::foldingCaseAndDiacritics(AppIdentity::name()), QStringLiteral("la app"));
}

// Finds the keyword as a whole word: "si" is not found in "simulacion". A trailing "*" lifts the
// check at the end only, so "compromet*" finds "comprometido" but still has to begin a word.
bool containsKeyword(QStringView folded, QStringView keyword)
{
    const bool stem = keyword.endsWith(u'*');
    // The view is a by-value parameter, so cutting off the "*" leaves the caller's keyword as it
    // was.
    if (stem)
        keyword.chop(1);
    // Also covers a keyword that was only "*". front() and back() below need at least one
    // character.
    if (keyword.isEmpty())
        return false;
    // An edge is checked only where the keyword itself has a letter or digit there. "$0" may
    // follow anything but must not run on into another digit, as in "$05"; "ver " brings its own
    // closing blank, while its start is checked, so "volver " does not match.
    const bool checkStart = isWordCharacter(keyword.front());
    const bool checkEnd = !stem && isWordCharacter(keyword.back());
    // A rejected place does not end the search. In "simulacion si" the keyword "si" fails at 0,
    // where a letter follows it, and is accepted at 11.
    for (qsizetype at = folded.indexOf(keyword); at >= 0; at = folded.indexOf(keyword, at + 1)) {
        const qsizetype end = at + keyword.size();
        if (checkStart && at > 0 && isWordCharacter(folded[at - 1]))
            continue;
        if (checkEnd && end < folded.size() && isWordCharacter(folded[end]))
            continue;
        return true;
    }
    return false;
}

// Works from top to bottom: the gates read flags set further up, so moving a line can change the
// result. lastAssistantText is compared with folded keywords too, and so needs the same folding as
// the message.
Flags classify(const Inputs& in)
{
    // Stops the build when a list is added without its row, or the reverse. It compares the
    // counts; keeping the order is up to whoever edits the table.
    static_assert(std::size(keywordTable) == std::size_t(List::searchWords) + 1, "one row per list, in order");
    const QString& m = in.normalizedMessage;
    const auto has = [&](List list) { return containsAny(m, list); };
    // Tokens steer between two readings of a spending question: with none it can be about the
    // monthly total, with some it can be about the history of particular purchases.
    const bool tokens = !in.searchTokens.isEmpty();
    Flags f;
    f.isMovementRecording = in.recordsAMovement;
    f.wantsDetailedNumbers = has(List::detail);
    // Either of the first two phrases is enough alone; the last two count only together.
    f.isAlertSolutionRequest = containsKeyword(m, u"alerta financiera detectada")
        || containsKeyword(m, u"analiza a fondo esta situacion de riesgo")
        || (containsKeyword(m, u"recortes urgentes") && containsKeyword(m, u"hoja de ruta priorizada"));
    // Keeps an order to record something from being read as a help question. "Registra un gasto de
    // 200" has both the verb and "gasto de", so it is never help, even after an opening such as
    // "cómo".
    const bool registration = has(List::registrationVerbs) && has(List::registrationAmounts);
    // "Cómo puedo reducir gastos" asks how to spend less, not how the app works.
    f.isAppHelpQuestion = !f.isAlertSolutionRequest && !registration && !has(List::spendingReduction)
        && (has(List::howTo) || (startsWithAny(m, List::questionOpeners) && containsAnyNoun(m, List::appTerms)));
    // These two claim the message and shut off the intents below that test `early`. Recording,
    // detailed numbers and the bad idea and risk framings are set without regard to it.
    const bool early = f.isAlertSolutionRequest || f.isAppHelpQuestion;
    // Read from the assistant's previous reply, because a bare "si" or "dale" means a goal only as
    // the answer to an offer.
    f.assistantOfferedGoal = containsAny(in.lastAssistantText, List::goalOffer);
    // A leading "no" needs a blank or comma after it, so "nomina" is not a refusal. "No, crea otra
    // cosa" is one, and it blocks goal creation even though "crea" is an acceptance word.
    const bool refusal = m == QLatin1String("no") || m.startsWith(QLatin1String("no ")) || m.startsWith(QLatin1String("no,"))
        || has(List::refusal);
    // Without an offer the message must name both a goal and its creation, as "crea una meta"
    // does.
    f.isGoalCreationRequest = !early && !refusal
        && ((f.assistantOfferedGoal && has(List::acceptance)) || (has(List::goalWords) && has(List::creationWords)));
    // This and the risk flag describe how a question is put and exclude nothing. "¿Es mala idea
    // comprar un iPhone?" sets this one and can also be a purchase viability question.
    f.isMalaIdeaFramedQuestion = has(List::badIdea);
    f.isRiskFramedQuestion = has(List::risk);
    // Phrases about money running out are excluded first: "muestra si voy a quedar en $0" has a
    // display verb and "$0", yet asks about a balance, not about records without an amount.
    f.isZeroAmountMovementsQuery = !early && !f.isGoalCreationRequest && !has(List::runningOut)
        && (has(List::zeroMovements) || (has(List::displayVerbs) && has(List::zeroMarkers)));
    // A full phrase is enough; otherwise one word from each of three lists is needed. "Cual es mi
    // gasto por mes" passes through "gasto", "por mes" and "cual".
    f.isMonthlySpendingQuery = !early && !f.isZeroAmountMovementsQuery && !f.isGoalCreationRequest && !tokens
        && (has(List::monthlyPhrases)
            || (has(List::spendingWords) && has(List::periodWords) && has(List::questionWords)));
    // A zero-amount query counts as history without tokens or a history phrase; other messages
    // need both.
    f.isPurchaseHistoryQuery = !early && !f.isMovementRecording
        && (f.isZeroAmountMovementsQuery || (!f.isMonthlySpendingQuery && tokens && has(List::purchaseHistory)));
    const bool beforePurchase = early || f.isPurchaseHistoryQuery || f.isGoalCreationRequest || f.isMonthlySpendingQuery;
    // A viability phrase needs a purchase to refer to: "buena idea" alone is not enough without an
    // amount, a concept or a purchase word. The second way accepts looser words such as "puedo",
    // but only next to an amount.
    f.isPurchaseViabilityQuery = !beforePurchase
        && ((has(List::viabilityPhrases) && (in.queryAmount || in.queryConcept || has(List::purchaseWords)))
            || (in.queryAmount && has(List::amountPurchaseWords)));
    // Viability, diagnosis and advice exclude one another in that order. "Desglose de mis cuentas"
    // comes here through the detail word plus "cuentas".
    f.isFinancialDiagnosisQuery = !beforePurchase && !f.isPurchaseViabilityQuery
        && (has(List::diagnosis) || (f.wantsDetailedNumbers && has(List::diagnosisDetailed)));
    f.isAdviceQuery = !beforePurchase && !f.isPurchaseViabilityQuery && !f.isFinancialDiagnosisQuery && has(List::advice);
    // Diagnosis and advice are not among these gates, so "me recomiendas mejor ahorrar" can set
    // both the advice and the save-instead flags.
    const bool followUpGates = early || f.isPurchaseViabilityQuery || f.isGoalCreationRequest || f.isMonthlySpendingQuery;
    f.isSaveInsteadQuery = !followUpGates && has(List::saveInstead);
    // Needs something to spread over months: an amount from this message or earlier, or an earlier
    // concept. A concept named only in this message does not count.
    f.isInstallmentPurchaseQuery = !followUpGates && has(List::installments)
        && (in.historyAmount || in.queryAmount || in.historyConcept);
    // In effect only an alert request blocks this, as the same keywords already rule out the help
    // flag.
    f.isSpendingReductionQuery = !early && has(List::spendingReduction);
    f.isObjectivesQuery = !early && !f.isFinancialDiagnosisQuery && !f.isAdviceQuery && !f.isPurchaseViabilityQuery
        && !f.isGoalCreationRequest && !f.isMonthlySpendingQuery && has(List::objectives);
    const bool statusGates = early || f.isZeroAmountMovementsQuery || f.isFinancialDiagnosisQuery || f.isAdviceQuery
        || f.isPurchaseViabilityQuery || f.isMonthlySpendingQuery;
    f.isAccountStatusQuery = !statusGates && has(List::accountStatus);
    // "Gastos del mes" is in the monthly phrases as well. Without tokens the monthly flag normally
    // takes it and closes this gate; with tokens that flag stays off and the breakdown can be set.
    f.isMonthlyBreakdownQuery = !statusGates && has(List::monthBreakdown);
    const bool searchGates = early || f.isZeroAmountMovementsQuery || f.isPurchaseViabilityQuery
        || f.isFinancialDiagnosisQuery || f.isAdviceQuery || f.isSaveInsteadQuery || f.isInstallmentPurchaseQuery
        || f.isMonthlySpendingQuery;
    // History implies a search unless a gate is closed. Zero-amount queries are gated here
    // although they set the history flag; categoryFor tests them separately.
    f.isTransactionSearchQuery = !searchGates && !f.isMovementRecording && (f.isPurchaseHistoryQuery || (tokens && has(List::searchWords)));
    return f;
}

// The first match wins, so the order of the tests is the priority between flags that are true
// together. A message asking for advice on "reducir gastos" sets both flags and ends as an action,
// because that test comes before the fallback.
FinanceAIService::AIConversationCategory categoryFor(const Flags& f)
{
    using Category = FinanceAIService::AIConversationCategory;
    if (f.isAlertSolutionRequest)
        return Category::alertEmergencySolution;
    if (f.isAppHelpQuestion)
        return Category::appUsageAndHelp;
    if (f.isGoalCreationRequest || f.isSpendingReductionQuery || f.isSaveInsteadQuery)
        return Category::appRegistrationOrAction;
    // The history flag is not read here; it reaches this category through the search flag it sets.
    if (f.isZeroAmountMovementsQuery || f.isTransactionSearchQuery)
        return Category::databaseSearch;
    // Also the result when no flag is set, so every message gets a category.
    return Category::financialAdvisoryAndDiagnosis;
}

} // namespace AgentIntents
