/*
 * Scores how well a movement answers a Spanish search query. prepare() turns the raw query into a
 * normalised phrase and one synonym list per token, fold() normalises a movement's texts, and
 * matchScore() tests one against the other by plain substring search. Both sides must pass through
 * the same folding, or accents and capitals would stop matches. The only shared state is two
 * constant tables, each built on first use.
 */
#include "Assistant/SearchQueryAnalysis.h"

#include "Assistant/OnDevice/AssistantToolSupport.h"

namespace SearchQueryAnalysis {

namespace {

// A trigger is looked for inside an already normalised word, so it has to be written lower-case
// and without accents. The expansion is added whole, and its entries are compared with folded
// texts, so the same spelling rule holds for them.
struct SynonymGroup {
    QStringList triggers;
    QStringList expansion;
};

const QList<SynonymGroup>& synonymGroups()
{
    static const QList<SynonymGroup> groups {
        { { "pizza", "pizz" },
            { "pizza", "pizzas", "pizzeria", "little caesars", "dominos", "domino's", "papa johns", "pizza hut", "costco" } },
        { { "avion", "vuelo", "viaje", "aerolinea", "boleto" },
            { "avion", "vuelo", "viaje", "aeromexico", "volaris", "vivaaerobus", "viva aerobus", "boleto", "aeropuerto" } },
        { { "gym", "gimnas", "fit" }, { "gym", "gimnasio", "smart fit", "sport city", "fitness" } },
        { { "super", "despensa", "mercado", "mandado" },
            { "super", "despensa", "supermercado", "walmart", "soriana", "costco", "chedraui", "heb", "bodega aurrera",
                "la comer", "fresko" } },
        { { "gas", "gasolina", "combustible" },
            { "gas", "gasolina", "pemex", "bp", "shell", "mobil", "combustible", "oxxo gas", "g500" } },
        { { "uber", "didi", "taxi", "transporte" }, { "uber", "didi", "cabify", "taxi", "transporte" } },
        { { "cafe", "starbucks" }, { "starbucks", "cafe", "cafeteria", "cielito", "tim hortons" } },
        { { "farma", "medicin", "salud", "doctor" },
            { "farmacia", "guadalajara", "del ahorro", "san pablo", "benavides", "medico", "doctor", "consulta" } },
    };
    return groups;
}

// The normalised query with every character that is neither a letter nor a digit turned into
// a blank, cut at blanks.
QStringList pieces(const QString& query)
{
    QString spaced;
    const QString normalized = normalize(query);
    // Each code point gives back itself or one blank, so the result is never longer than the
    // normalised text.
    spaced.reserve(normalized.size());
    // Walks code points rather than UTF-16 units, so a letter stored as a surrogate pair is judged
    // and kept whole.
    for (const char32_t c : normalized.toUcs4()) {
        if (QChar::isLetterOrNumber(c))
            spaced.append(QString::fromUcs4(&c, 1));
        else
            spaced.append(QLatin1Char(' '));
    }
    // Runs of blanks give no empty pieces: "domino's" becomes "domino" and "s", and the callers
    // then drop "s" for its length.
    return spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

qsizetype characters(const QString& text)
{
    return text.toUcs4().size();
}

// QString::contains is true for an empty argument, so without the check on part an empty phrase or
// synonym would match every filled field.
bool holds(const QString& field, const QString& part)
{
    return !field.isEmpty() && !part.isEmpty() && field.contains(part);
}

} // namespace

QString normalize(const QString& text)
{
    return AssistantText::fold(text);
}

const QSet<QString>& stopWords()
{
    static const QSet<QString> words = [] {
        const char* const list[] = { "el", "la", "los", "las", "lo", "un", "una", "unos", "unas", "de", "del", "en", "a",
            "al", "por", "para", "con", "sin", "que", "y", "o", "u", "e", "si", "no", "se", "su", "sus", "mi", "mis", "tu",
            "tus", "me", "te", "cuando", "donde", "como", "cuanto", "cuanta", "cuantos", "cuantas", "cual", "cuales", "fue",
            "era", "es", "son", "ha", "han", "he", "va", "iban", "compro", "compre", "compramos", "compraste", "comprado",
            "comprar", "pago", "pague", "pagado", "pagar", "gastos", "gaste", "gasto", "gastado", "gastar", "ultima",
            "ultimo", "ultimas", "ultimos", "vez", "veces", "dia", "dias", "semana", "semanas", "mes", "meses", "mensual",
            "mensuales", "mensualmente", "cada", "ano", "anos", "anual", "anuales", "tiempo", "hace", "dinero", "plata",
            "efectivo", "pesos", "mxn", "este", "esta", "estos", "estas", "ese", "esa", "esos", "esas", "pasado", "pasada",
            "anterior", "actual", "total", "todo", "todos", "todas", "promedio", "fijo", "fijos", "fija", "fijas",
            "recurrente", "recurrentes", "compromiso", "compromisos", "normalmente", "usualmente", "suelo", "llevo",
            "llevas", "movimiento", "movimientos", "transaccion", "transacciones", "historial", "compra", "compras",
            "mostrar", "muestra", "muestrame", "ensena", "ensename", "ver", "dime", "busca", "buscar" };
        QSet<QString> set;
        for (const char* w : list)
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return words;
}

// The word has to contain the trigger, not the reverse: "gasolinera" holds both "gas" and
// "gasolina", yet any_of adds that group once. A word that fits several groups gets all their
// expansions, and one that fits none comes back alone. Repeats may stay in the list, since
// matchScore() stops at the first hit.
QStringList synonyms(const QString& word)
{
    const QString w = normalize(word);
    QStringList out { w };
    for (const SynonymGroup& group : synonymGroups())
        if (std::any_of(group.triggers.begin(), group.triggers.end(), [&w](const QString& t) { return w.contains(t); }))
            out += group.expansion;
    return out;
}

QStringList extractMeaningfulSearchTokens(const QString& query)
{
    QStringList out;
    for (const QString& piece : pieces(query))
        if (characters(piece) >= 2 && !stopWords().contains(piece))
            out.append(piece);
    return out;
}

// Falls back to the stop words when the query has nothing else: "cuanto gasto" keeps both words
// instead of losing its tokens. The result can still be empty, as for "a 5", where both pieces are
// one character long.
QStringList cleanQueryTokens(const QString& query)
{
    QStringList meaningful = extractMeaningfulSearchTokens(query);
    if (!meaningful.isEmpty())
        return meaningful;
    QStringList out;
    for (const QString& piece : pieces(query))
        if (characters(piece) >= 2)
            out.append(piece);
    return out;
}

// The values are given by position and must follow the field order of FoldedMovement: title,
// store, category, account.
FoldedMovement fold(const AITransactionDTO& movement)
{
    return { normalize(movement.title), AssistantText::fold(movement.ticketStoreName),
        AssistantText::fold(movement.categoryName), AssistantText::fold(movement.accountName) };
}

PreparedQuery prepare(const QString& rawQuery)
{
    PreparedQuery out { normalize(rawQuery), {} };
    if (out.phrase.isEmpty())
        return out;
    for (const QString& token : cleanQueryTokens(rawQuery))
        out.tokenSynonyms.append(synonyms(token));
    return out;
}

// An empty phrase gives every movement 1, and a movement without a match gets 0. Example: "pizza
// hut" against the title "pizza hut", with nothing in the other fields, earns 120 for the phrase,
// 40 for each of the two tokens and 50 because both matched, 250 in all.
qint64 matchScore(const FoldedMovement& m, const PreparedQuery& query)
{
    if (query.phrase.isEmpty())
        return 1;
    const QString& q = query.phrase;
    qint64 score = 0;
    // The four phrase tests add up, so a phrase found in all four fields earns 310 before any
    // token counts.
    if (holds(m.title, q))
        score += 120;
    if (holds(m.store, q))
        score += 110;
    if (holds(m.category, q))
        score += 50;
    if (holds(m.account, q))
        score += 30;
    if (query.tokenSynonyms.isEmpty())
        return score;
    qsizetype matched = 0;
    for (const QStringList& entries : query.tokenSynonyms) {
        for (const QString& s : entries) {
            // One synonym earns points for its best field only, tried from title down to account.
            const qint64 points = holds(m.title, s) ? 40 : holds(m.store, s) ? 35 : holds(m.category, s) ? 20 : holds(m.account, s) ? 15 : 0;
            if (points > 0) {
                score += points;
                ++matched;
                // The first synonym in list order that hits settles the token, so matched can't
                // exceed the number of tokens, as the comparison after the loop needs.
                break;
            }
        }
    }
    // The bonus needs at least two tokens, because a single matching token would otherwise always
    // earn it.
    if (matched == query.tokenSynonyms.size() && matched >= 2)
        score += 50;
    return score;
}

// Prepares the query again on each call; a loop over many movements should call prepare() once and
// use the other overload.
qint64 matchScore(const AITransactionDTO& movement, const QString& rawQuery)
{
    return matchScore(fold(movement), prepare(rawQuery));
}

} // namespace SearchQueryAnalysis
