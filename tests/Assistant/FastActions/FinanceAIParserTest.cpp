/*
 * Checks the assistant's proposal parser one function at a time, mostly with tables of short
 * Spanish replies and the exact result for each. The tests go from finding and naming blocks,
 * through splitting, stripping and decoding text, to encoding records and writing edited blocks
 * back into a reply. Small builders make records with just the fields a test needs, and the later
 * tests chain the functions, feeding encoded blocks to the parser again. Many expectations pin
 * exact spaces and line breaks, so a change in trimming shows up here.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "Assistant/FastActions/FinanceAIParser.h"
#include "Platform/Text.h"
#include "Support/TestEnvironment.h"

namespace {

using namespace FinanceAIParser;
using Kind = MessageSegment::Kind;

// Type and date are fixed, so two movements differ only in title, amount and id. Title and amount
// are also the parts that show up in a block id.
AIProposedTransaction movement(const QString& title, double amount)
{
    AIProposedTransaction t;
    t.title = title;
    t.amount = amount;
    t.type = QStringLiteral("Gasto");
    t.date = QStringLiteral("2026-03-10");
    return t;
}

// Leaves previousLimit unset; the encoding test sets it itself to cover the optional field.
AIProposedBudget budget(const QString& category, double limit)
{
    AIProposedBudget b;
    b.categoryName = category;
    b.monthlyLimit = limit;
    return b;
}

AIProposedGoal goal(const QString& title, double target)
{
    return AIProposedGoal(title, target, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

// Lets a test assert the whole shape of a parse before it indexes into the segments.
QList<Kind> kinds(const QList<MessageSegment>& segments)
{
    QList<Kind> out;
    for (const MessageSegment& s : segments)
        out.append(s.kind);
    return out;
}

const QString fence = QStringLiteral("```");

// The word of a tag is read loosely: spaces and case are ignored, and it may sit in a longer
// phrase. "ahorrar y editar" names both actions and gives contribute, so contributing takes
// precedence over editing. Unknown, empty and absent words fall back to automatic.
TEST(FinanceAIParser, ObjectiveActions)
{
    const std::pair<std::optional<QString>, ObjectiveActionContext> words[] = {
        { QStringLiteral("Aportar"), ObjectiveActionContext::contribute }, { QStringLiteral(" Aportar "), ObjectiveActionContext::contribute },
        { QStringLiteral("  EDITAR\t"), ObjectiveActionContext::edit }, { QStringLiteral("ajustes"), ObjectiveActionContext::edit },
        { QStringLiteral("ahorrar y editar"), ObjectiveActionContext::contribute }, { QStringLiteral("ver"), ObjectiveActionContext::automatic },
        { QString(), ObjectiveActionContext::automatic }, { std::nullopt, ObjectiveActionContext::automatic },
    };
    for (const auto& [word, action] : words)
        EXPECT_EQ(objectiveActionFromWord(word), action) << word.value_or(QStringLiteral("<none>")).toStdString();
    EXPECT_EQ(objectiveActionFromRawValue(QStringLiteral("edit")), ObjectiveActionContext::edit);
    // Raw values are matched exactly, unlike words: a capital letter is enough to give nullopt.
    EXPECT_EQ(objectiveActionFromRawValue(QStringLiteral("Contribute")), std::nullopt);
    EXPECT_EQ(rawValue(ObjectiveActionContext::automatic), QStringLiteral("automatic"));
}

// A block id is made from the block's content plus its index in the reply. Kinds are joined by
// "|", records of one kind by ",", and the index follows "#". Without records there is no content
// to name, so the id is just "block_" and the index.
TEST(FinanceAIParser, BlockIds)
{
    DecodedProposals p;
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(generateProposalBlockId(p, 3), QStringLiteral("block_3"));
    p.goals = { goal(QStringLiteral("Viaje"), 100) };
    EXPECT_FALSE(p.isEmpty());
    EXPECT_EQ(generateProposalBlockId(p, 1), QStringLiteral("goal:viaje#1"));

    DecodedProposals mixed;
    mixed.transactions = { movement(QStringLiteral(" Tacos "), 150) };
    mixed.budgets = { budget(QStringLiteral("Comida"), 3000) };
    // " Tacos " with 150 becomes "tacos_150.0": trimmed, lowercased, and with a decimal even for a
    // whole amount. Budgets come before transactions, although the test fills the transactions
    // first.
    EXPECT_EQ(generateProposalBlockId(mixed, 0), QStringLiteral("bud:comida|tx:tacos_150.0#0"));
    // The same content at another index differs only in the suffix, which keeps two identical
    // blocks of one reply apart.
    EXPECT_EQ(generateProposalBlockId(mixed, 2), QStringLiteral("bud:comida|tx:tacos_150.0#2"));

    DecodedProposals two;
    two.transactions = { movement(QStringLiteral("Café"), 45), movement(QStringLiteral("PAN"), 99.99) };
    // Lowercasing keeps the accent of "Café", and records keep their list order.
    EXPECT_EQ(generateProposalBlockId(two, 0), QStringLiteral("tx:café_45.0,pan_99.99#0"));

    // A name cannot split the stored "|||" list of confirmed ids.
    DecodedProposals piped;
    piped.goals = { goal(QStringLiteral("Viaje|||Japón"), 100) };
    AIProposedAccount account;
    account.name = QStringLiteral("A|B");
    account.type = QStringLiteral("Efectivo");
    piped.accounts = { account };
    const QString id = generateProposalBlockId(piped, 0);
    // Each "|" inside a name turns into "/", so "Viaje|||Japón" gives "viaje///japón" and the one
    // "|" left is the separator between the goal and the account.
    EXPECT_EQ(id, QStringLiteral("goal:viaje///japón|acc:a/b#0"));
    EXPECT_FALSE(id.contains(QStringLiteral("|||")));
}

// The locator returns the first proposal candidate in a reply: start and end span the whole match,
// while content is the part between the markers. The table covers tagged fences, json fences, bare
// tags, plain fences and bare JSON, including forms that are cut off.
TEST(FinanceAIParser, LocatorFindsEachBlockForm)
{
    struct Case {
        const char* name;
        QString text;
        qsizetype start;
        QString content; // empty: no match
    };
    // Shared by the plural and singular rows, which must give the same content. Were the singular
    // tag tried first on plural text, the content would begin with a leftover "s".
    const QString array = QStringLiteral("[{\"categoryName\":\"Comida\",\"monthlyLimit\":100}]");
    // The earliest position wins over the order in which patterns are tried: in the first row the
    // movements block at offset 2 is returned, though a budget block follows. A plain fence counts
    // only when a known key such as "name" appears in the text. In the bare object, the "}" and
    // the escaped quote inside the title must not end the match.
    const Case cases[] = {
        { "budgets tried first but movements start earlier",
            QStringLiteral("a ") + fence + QStringLiteral("transaction_proposals\n[]\n") + fence + QStringLiteral(" b ") + fence
                + QStringLiteral("budget_proposals\n[]\n") + fence,
            2, QStringLiteral("\n[]\n") },
        { "plural wins over singular", fence + QStringLiteral("budget_proposals\n") + array + u'\n' + fence, 0, u'\n' + array + u'\n' },
        { "singular", fence + QStringLiteral("budget_proposal\n") + array + u'\n' + fence, 0, u'\n' + array + u'\n' },
        { "json fence with a space", fence + QStringLiteral(" json\n{}\n") + fence, 0, QStringLiteral("\n{}\n") },
        { "unfenced tag runs to the last bracket",
            QStringLiteral("x goal_proposals\n[{\"title\":\"A\"}] y [TX:1]"), 2, QStringLiteral("{\"title\":\"A\"}] y [TX:1") },
        { "unclosed fence runs to the end", fence + QStringLiteral("goal_proposals\n[{\"title\""), 0, QStringLiteral("\n[{\"title\"") },
        { "plain code fence", QStringLiteral("a ") + fence + QStringLiteral("\nprint(1)\n") + fence, -1, QString() },
        { "plain code fence, a key later", QStringLiteral("a ") + fence + QStringLiteral("\nprint(1)\n") + fence + QStringLiteral(" name"),
            2, QStringLiteral("\nprint(1)\n") },
        { "bare object with strings", QStringLiteral("Mira {\"title\": \"a}\\\"}\", \"amount\": 1} fin"), 5,
            QStringLiteral("{\"title\": \"a}\\\"}\", \"amount\": 1}") },
        { "bare array gives its first object", QStringLiteral("[{\"title\":\"a\"},{\"title\":\"b\"}]"), 1, QStringLiteral("{\"title\":\"a\"}") },
        { "array pattern for previousLimit", QStringLiteral("[ {\"previousLimit\":1}]"), 0, QStringLiteral("[ {\"previousLimit\":1}]") },
        { "bare object never closed", QStringLiteral("x {\"amount\": 5, "), 2, QStringLiteral("{\"amount\": 5, ") },
        { "titles is not a key", QStringLiteral("{\"titles\": 1}"), -1, QString() },
        { "nothing", QStringLiteral("Hola, ¿cómo estás?"), -1, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto match = findFirstProposalMatch(c.text);
        // Rows with start -1 expect no match, and the continue keeps the dereferences below away
        // from an empty optional.
        if (c.start < 0) {
            EXPECT_FALSE(match.has_value());
            continue;
        }
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->start, c.start);
        EXPECT_EQ(match->content, c.content);
        // The exact end isn't pinned; it must only lie past the start, also for a block that was
        // never closed.
        EXPECT_GT(match->end, match->start);
    }
}

// Text that is no proposal is split into prose, quotes and dividers, with leading bold labels,
// reference tags and leftovers handled on the way.
TEST(FinanceAIParser, ProseSegments)
{
    // Flattens segments to strings: quotes get "> " put back in front, since their text is stored
    // without the marker, and a segment of another kind becomes "#".
    const auto texts = [](const QString& reply) {
        QStringList out;
        for (const MessageSegment& s : parseSegments(reply))
            out.append(s.kind == Kind::text ? s.text : s.kind == Kind::quote ? QStringLiteral("> ") + s.text : QStringLiteral("#"));
        return out;
    };
    EXPECT_TRUE(parseSegments(QStringLiteral("  \n ")).isEmpty());
    // Digits alone don't count as something to show, so no segment is made.
    EXPECT_TRUE(parseSegments(QStringLiteral("123")).isEmpty());
    EXPECT_EQ(texts(QStringLiteral("Uno\n---\nDos")), (QStringList { "Uno", "#", "Dos" }));
    EXPECT_EQ(texts(QStringLiteral("Uno\n\n---\n\nDos")), (QStringList { "Uno", "#", "Dos" }));
    EXPECT_EQ(texts(QStringLiteral("Uno\r\n---\r\nDos")), (QStringList { "Uno", "#", "Dos" }));
    // Only unspaced dashes are a divider here; "- - -" stays part of the prose, and the three
    // lines remain one segment.
    EXPECT_EQ(texts(QStringLiteral("Uno\n- - -\nDos")), (QStringList { "Uno\n- - -\nDos" }));
    // The blank line ends the first quote, so two quotes come out rather than one of two lines.
    EXPECT_EQ(texts(QStringLiteral("> uno\n\n> dos")), (QStringList { "> uno", "> dos" }));
    // The label goes together with a colon inside its bold marks. With the colon outside, as in
    // the next row, only the bold part goes and ": " stays.
    EXPECT_EQ(texts(QStringLiteral("**Respuesta:** Sí puedes.")), (QStringList { "Sí puedes." }));
    EXPECT_EQ(texts(QStringLiteral("**Resumen**: Vas bien")), (QStringList { ": Vas bien" }));
    EXPECT_TRUE(texts(QStringLiteral("**Resumen:**")).isEmpty());
    EXPECT_TRUE(texts(QStringLiteral("transaction_proposals")).isEmpty());

    // Three tags for one objective: a lowercase id without action, an uppercase id with an unknown
    // action, and one with a colon but no action word. The first two become references with the
    // automatic action; the third is not accepted as a tag and stays in the closing text segment.
    const QList<MessageSegment> tags = parseSegments(
        QStringLiteral("Meta [OBJ:1b4e28ba-2fa1-11d2-883f-0016d3cca427] y [OBJ:1B4E28BA-2FA1-11D2-883F-0016D3CCA427:foo] y [OBJ:1B4E28BA-2FA1-11D2-883F-0016D3CCA427:]"));
    ASSERT_EQ(kinds(tags), (QList<Kind> { Kind::text, Kind::referencedObjective, Kind::text, Kind::referencedObjective, Kind::text }));
    EXPECT_EQ(tags[1].recordId, QUuid::fromString(QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427")));
    EXPECT_EQ(tags[1].action, ObjectiveActionContext::automatic);
    EXPECT_EQ(tags[3].action, ObjectiveActionContext::automatic);
    EXPECT_TRUE(tags[4].text.contains(QStringLiteral("CA427:]")));
}

// Decides whether a piece of text is worth showing. It needs a letter, and it must be more than a
// leftover word such as "text", "json" or "proposals" wrapped in punctuation. The whole text is
// compared, so "text y más" and "(texto)" still count.
TEST(FinanceAIParser, MeaningfulText)
{
    // The last two rows mark the edge of what a letter is: the single character "Ⅻ" counts
    // although Unicode files it under numbers, while a digit carrying a combining mark doesn't.
    const std::pair<const char*, bool> cases[] = { { "", false }, { "   ", false }, { "```", false }, { "( text )", false },
        { "`json`", false }, { "[ ]", false }, { "Proposals", false }, { "Transaction_Proposals", false }, { "  `json`  ", false },
        { "«proposals»", false }, { "123", false }, { "$1,500.00", false }, { "-", false }, { "!!", false }, { "123 ...", false },
        { "«Hola»", true }, { "Ok.", true }, { "Sí", true }, { "text y más", true }, { "Hola", true }, { "(texto)", true },
        { "\"Listo\"", true }, { "Ⅻ", true }, { "1\u0345", false } };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(isMeaningfulUserText(QString::fromUtf8(text)), expected) << text;
}

// Removes proposal tags and backticks but keeps what a fence contains, even JSON; dropping JSON is
// the work of stripAllRawJSON. Language names are matched in any case, as "PlainText" shows.
TEST(FinanceAIParser, OrphanLabels)
{
    // Taking a label out of the middle of a sentence leaves the spaces on both its sides, hence
    // the double space in "Revisa tus  hoy", while the ends of the result are trimmed.
    const std::pair<QString, QString> cases[] = {
        { fence + QStringLiteral("markdown\nHola\n") + fence, QStringLiteral("Hola") },
        { fence + QStringLiteral("PlainText\nHola\n") + fence, QStringLiteral("Hola") },
        { QStringLiteral("Listo.\n") + fence + QStringLiteral("transaction_proposals") + fence, QStringLiteral("Listo.") },
        { QStringLiteral("Listo.\n") + fence + QStringLiteral("goal_proposals\n"), QStringLiteral("Listo.") },
        { fence + QStringLiteral("json\n{\"a\":1}\n") + fence, QStringLiteral("{\"a\":1}") },
        { QStringLiteral("Revisa tus goal_proposals hoy"), QStringLiteral("Revisa tus  hoy") },
        { QStringLiteral("`palabra`"), QStringLiteral("palabra") },
        { QStringLiteral("``"), QString() },
        { QStringLiteral("Ver proposal_proposals"), QStringLiteral("Ver") },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(stripOrphanProposalLabels(text), expected) << text.toStdString();
}

// Cleans a reply down to its prose. JSON is recognised by its keys: an object with "amount" is
// removed and one with "note" stays, so ordinary braces in an answer survive.
TEST(FinanceAIParser, RawJsonStripping)
{
    // An object cut off mid-string is removed to the end of the text if it holds a known key.
    // Lead-in lines such as "Aquí tienes los JSON:" go only when nothing follows on the line. Runs
    // of blank lines shrink to one, and a result without letters becomes empty. In the last row
    // the unpaired quote before "hola" puts the brace inside a string, so no object is seen.
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("Hola.\n\n") + fence + QStringLiteral("transaction_proposals\n[{\"title\":\"a\",\"amount\":1}]\n") + fence,
            QStringLiteral("Hola.") },
        { QStringLiteral("Hola.\n") + fence + QStringLiteral("transaction_proposals\n[{\"title\":\"a\""), QStringLiteral("Hola.") },
        { QStringLiteral("Uno {\"amount\": 5} dos"), QStringLiteral("Uno  dos") },
        { QStringLiteral("Uno {\"note\": 5} dos"), QStringLiteral("Uno {\"note\": 5} dos") },
        { QStringLiteral("A {\"title\": \"}\", \"x\": 1} B"), QStringLiteral("A  B") },
        { QStringLiteral("A\n{\"title\": \"cortado"), QStringLiteral("A") },
        { QStringLiteral("A {\"nota\": \"cortado"), QStringLiteral("A {\"nota\": \"cortado") },
        { QStringLiteral("Ver [categoryName] y [TX:6F9619FF-8B86-D011-B42D-00C04FC964FF]"),
            QStringLiteral("Ver  y [TX:6F9619FF-8B86-D011-B42D-00C04FC964FF]") },
        { QStringLiteral("Uno\nAquí tienes los JSON:\nDos"), QStringLiteral("Uno\n\nDos") },
        { QStringLiteral("Uno\n2. Propuestas en JSON:\nDos"), QStringLiteral("Uno\n\nDos") },
        { QStringLiteral("Aquí tienes los JSON: abajo"), QStringLiteral("Aquí tienes los JSON: abajo") },
        { QStringLiteral("Uno\n],\nDos"), QStringLiteral("Uno\n\nDos") },
        { QStringLiteral("Uno\n\n\n\nDos"), QStringLiteral("Uno\n\nDos") },
        { QStringLiteral("Uno\n\nDos"), QStringLiteral("Uno\n\nDos") },
        { QStringLiteral("$ 1,200 !!"), QString() },
        { fence + QStringLiteral("JSON\n{\"amount\": 1}\n") + fence, QString() },
        { QStringLiteral("Dijo \"hola {\"amount\": 1}"), QStringLiteral("Dijo \"hola {\"amount\": 1}") },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(stripAllRawJSON(text), expected) << text.toStdString();
    // A json fence is dropped whole here, even when its content "[1]" has no known key. The space
    // on each side stays, which gives two in a row.
    EXPECT_EQ(stripAllProposalBlocksAndRawJSON(QStringLiteral("A ") + fence + QStringLiteral("json\n[1]\n") + fence + QStringLiteral(" B")),
        QStringLiteral("A  B"));
}

// Splits a text into its complete top-level objects by counting braces outside strings. A stray
// "}" at the start must not upset the count, and a nested object is returned inside its parent.
TEST(FinanceAIParser, BalancedObjects)
{
    // For wrappers, the inner records are returned when they outnumber the closed outer objects:
    // two against one, or one against none when the wrapper was cut off. One against one, or one
    // against two, keeps the wrappers. An unpaired quote before the brace hides the object, so
    // that row gives an empty list.
    const std::pair<QString, QStringList> cases[] = {
        { QStringLiteral("a {\"x\":1} b {\"y\":{\"z\":2}} c"), { "{\"x\":1}", R"({"y":{"z":2}})" } },
        { QStringLiteral("{\"t\":\"}\"} {\"u\":\"\\\"}\"}"), { R"({"t":"}"})", R"({"u":"\"}"})" } },
        { QStringLiteral("} {\"a\":1}"), { "{\"a\":1}" } },
        { QStringLiteral("{\"category_proposals\":[{\"name\":\"A\"},{\"name\":\"B\""), { R"({"name":"A"})" } },
        { QStringLiteral("{\"category_proposals\":[{\"name\":\"A\"},{\"name\":\"B\"}]}"), { R"({"name":"A"})", R"({"name":"B"})" } },
        { QStringLiteral("{\"transaction_proposals\":[{\"a\":1}]}"), { R"({"transaction_proposals":[{"a":1}]})" } },
        { QStringLiteral("{\"category_proposals\":[{\"a\":1}]}{\"category_proposals\":[]}"),
            { R"({"category_proposals":[{"a":1}]})", "{\"category_proposals\":[]}" } },
        { QStringLiteral("dijo \" {\"a\":1}"), {} },
        // A quote carrying a combining mark is no quote.
        { QStringLiteral("\"\u0301{\"a\":1}"), { "{\"a\":1}" } },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(extractBalancedJSONObjects(text), expected) << text.toStdString();
}

// Each object is sorted into a kind by the keys it has and the values they hold, not by a declared
// type. The table pins the ties between kinds as much as the accepted spellings.
TEST(FinanceAIParser, LenientDecoding)
{
    struct Case {
        const char* json;
        const char* kind; // the one list that gets a record, or "" for none
        // Compared for movements, budgets and goals; the other rows carry an unused 0.
        double value;
    };
    // A usable amount decides for a movement: with both targetAmount 1000 and amount 200 the
    // result is a movement of 200, and a monthlyLimit of 0 gives way to an amount of 50. A name
    // with type "Efectivo" is an account only once a balance is present, even 0, whereas "Tarjeta
    // de Crédito" is enough by itself. The placeholder name "Nueva Categoría" and a negative
    // amount give no record.
    const Case cases[] = {
        { R"({"concepto":"Taxi","monto":"$1,250.50"})", "tx", 1250.5 },
        { R"({"title":"A","importe":300})", "tx", 300 },
        { R"({"title":"A","targetAmount":1000,"amount":200})", "tx", 200 },
        { R"({"title":"A","monto":5000})", "tx", 5000 },
        { R"({"categoryName":"A","monthlyLimit":0,"amount":50})", "tx", 50 },
        { R"({"categoryName":"A","previousLimit":1500,"monthlyLimit":"2,000"})", "bud", 2000 },
        { R"({"title":"Viaje","targetAmount":"9,000"})", "goal", 9000 },
        { "{\"name\":\"Oro\",\"type\":\"Tarjeta de Crédito\"}", "acc", 0 },
        { R"({"name":"Cartera","type":"Efectivo"})", "", 0 },
        { R"({"name":"Cartera","type":"Efectivo","initialBalance":0})", "acc", 0 },
        { R"({"name":"Mascotas","type":"Gasto"})", "cat", 0 },
        { "{\"name\":\"Nueva Categoría\",\"type\":\"Gasto\"}", "", 0 },
        { R"({"title":"A","amount":-5})", "", 0 },
        { "{\"transactions\":[]}", "", 0 },
        { R"({"transaction":{"title":"A","amount":3}})", "tx", 3 },
        { R"([{"title":"A","amount":3}, 4])", "tx", 3 },
        { "   ", "", 0 },
        { R"(Primero {"title":"A","amount":3} y luego {"title":"B","amount":4})", "tx", 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const DecodedProposals p = decodeAnyProposals(QString::fromUtf8(c.json));
        const QString kind = QString::fromLatin1(c.kind);
        // The row starting with "Primero" is the one with two objects in its prose, so it expects
        // two movements. In the array row the bare 4 is skipped.
        EXPECT_EQ(p.transactions.size(), kind == u"tx" ? (QString::fromUtf8(c.json).startsWith(u"Primero") ? 2 : 1) : 0);
        EXPECT_EQ(p.budgets.size(), kind == u"bud" ? 1 : 0);
        EXPECT_EQ(p.goals.size(), kind == u"goal" ? 1 : 0);
        EXPECT_EQ(p.accounts.size(), kind == u"acc" ? 1 : 0);
        EXPECT_EQ(p.categories.size(), kind == u"cat" ? 1 : 0);
        if (kind == u"tx") {
            EXPECT_EQ(p.transactions[0].amount, c.value);
        } else if (kind == u"bud") {
            EXPECT_EQ(p.budgets[0].monthlyLimit, c.value);
        } else if (kind == u"goal") {
            EXPECT_EQ(p.goals[0].targetAmount, c.value);
        }
    }
    // Wrapper keys are read in their fixed order, whatever the key order of the object.
    const DecodedProposals wrapped
        = decodeAnyProposals(QStringLiteral("{\"accounts\":[{\"name\":\"Oro\",\"type\":\"Tarjeta de Crédito\",\"creditLimit\":5}],\"transactions\":[{\"title\":\"T\",\"amount\":1}],\"categories\":[]}"));
    ASSERT_EQ(wrapped.transactions.size(), 1);
    ASSERT_EQ(wrapped.accounts.size(), 1);
}

// Some replies describe a goal or a budget cut in plain sentences without JSON. The rescue reads
// labelled lines for goals and list items under a suitable heading for budgets.
TEST(FinanceAIParser, ProseRescue)
{
    const auto rescued = [](const char* text) { return rescueTextBasedProposals(QString::fromUtf8(text)); };
    // "$25,000.00" is read as 25000, and the reason is a fixed sentence supplied by the parser,
    // since the prose has none.
    const DecodedProposals japan = rescued("**Objetivo**: Viaje a Japón\n**Monto**: $25,000.00\n**Fecha límite**: 2026-06-30");
    ASSERT_EQ(japan.goals.size(), 1);
    EXPECT_EQ(japan.goals[0].title, QStringLiteral("Viaje a Japón"));
    EXPECT_EQ(japan.goals[0].targetAmount, 25000);
    EXPECT_EQ(japan.goals[0].deadline, QStringLiteral("2026-06-30"));
    EXPECT_EQ(japan.goals[0].reason, QStringLiteral("Meta de ahorro identificada en la recomendación"));
    EXPECT_TRUE(japan.budgets.isEmpty());

    // Titles are cut down to the thing itself: a saving phrase, an article and a closing remark in
    // brackets are dropped, but a model named in brackets replaces the general word. In the last
    // row one line serves as both title and amount.
    const std::pair<const char*, const char*> titles[] = {
        { "**Meta de ahorro**: Ahorrar para comprar un auto (usado)\nMonto: 9000", "auto" },
        { "**Objetivo**: Laptop nueva (modelo hipotético: Ultrabook 14)\nCosto: 9000", "Ultrabook 14" },
        { "Objetivo: Plan: ahorrar para un viaje\nValor: 9000", "viaje" },
        { "**Meta**: $25,000.00", "$25,000.00" },
    };
    for (const auto& [text, title] : titles) {
        const DecodedProposals p = rescued(text);
        ASSERT_EQ(p.goals.size(), 1) << text;
        EXPECT_EQ(p.goals[0].title, QString::fromUtf8(title));
    }
    // A goal needs an amount; without figures nothing is rescued.
    EXPECT_TRUE(rescued("**Objetivo**: Viaje\nSin cifras").goals.isEmpty());
    // A missing deadline doesn't cost the goal. Neither a span such as "12 meses" nor the unbolded
    // date line in the next check gives one.
    EXPECT_FALSE(rescued("**Objetivo**: Viaje\n**Monto**: 100\n**Plazo**: 12 meses").goals[0].deadline.has_value());
    EXPECT_FALSE(rescued("**Objetivo**: Viaje\n**Monto**: 100\nFecha límite: 2026-01-01").goals[0].deadline.has_value());

    struct Line {
        const char* text;
        double limit;
    };
    // With no margin, a margin of 0, or one as large as the limit itself, the new limit is 80
    // percent of the current one: 3000 gives 2400. A margin strictly between those bounds is used
    // instead, giving 2300 for 1200; a margin of 50 on 1000 leaves the limit at 1000.
    const Line lines[] = {
        { "Para reducir:\n1. **Restaurantes**: límite actual $3,000.00; margen disponible $1,200.00", 2300 },
        { "Para reducir:\n1. **Restaurantes**: límite actual $3,000.00", 2400 },
        { "Para reducir:\n1. **Restaurantes**: límite actual $3,000.00; margen disponible $3,000.00", 2400 },
        { "Para reducir:\n1. **Restaurantes**: límite actual $3,000.00; margen disponible $0", 2400 },
        { "Presupuesto:\n- **Ocio**: límite actual $1,000; margen disponible $50", 1000 },
    };
    for (const Line& l : lines) {
        const DecodedProposals p = rescued(l.text);
        ASSERT_EQ(p.budgets.size(), 1) << l.text;
        EXPECT_EQ(p.budgets[0].monthlyLimit, l.limit) << l.text;
        EXPECT_EQ(p.budgets[0].action, QStringLiteral("update"));
    }
    // Each of these three lacks one required part: a heading that introduces reductions or
    // budgets, a list marker, and bold marks around the name.
    EXPECT_TRUE(rescued("Ahorrar:\n1. **Restaurantes**: límite actual $3,000.00").budgets.isEmpty());
    EXPECT_TRUE(rescued("Para reducir:\n**Restaurantes**: límite actual $3,000.00").budgets.isEmpty());
    EXPECT_TRUE(rescued("Para reducir:\n1. Restaurantes: límite actual $3,000.00").budgets.isEmpty());
}

// Pins the exact text the encoder writes against a fixture, then reads it back to show that
// encoding and parsing undo each other.
TEST(FinanceAIParser, EncodingIsByteExact)
{
    EXPECT_EQ(encodeProposalBlock({}), QString());
    DecodedProposals p;
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so an encoder that rounds would fail the
    // comparison of the record read back. The quotes in the title force JSON escaping.
    AIProposedTransaction t = movement(QStringLiteral("Café \"doble\""), 0.1 + 0.2);
    t.categoryName = QStringLiteral("Comida");
    t.installments = 3;
    p.transactions = { t };
    AIProposedBudget b = budget(QStringLiteral("Comida"), 3000);
    b.previousLimit = 1250.5;
    p.budgets = { b };
    QFile golden(testing_support::fixturePath(QStringLiteral("assistant/encoded-blocks.txt")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString encoded = encodeProposalBlock(p);
    // chopped(1) drops one last character, so the fixture must keep exactly one more, such as a
    // final newline, than the encoded text.
    EXPECT_EQ(encoded, QString::fromUtf8(golden.readAll()).chopped(1)) << encoded.toStdString();

    // Read back: same records, new ids, one segment per block.
    const QList<MessageSegment> segments = parseSegments(encoded);
    ASSERT_EQ(kinds(segments), (QList<Kind> { Kind::proposalBlock, Kind::proposalBlock }));
    ASSERT_EQ(segments[0].proposals.transactions.size(), 1);
    AIProposedTransaction back = segments[0].proposals.transactions[0];
    EXPECT_NE(back.id, t.id);
    // The parser gives the record a new id; copying the old one over lets == compare the remaining
    // fields.
    back.id = t.id;
    EXPECT_EQ(back, t);
    // Encoding the two parsed blocks apart and joining them with a blank line gives the first text
    // again, movements before budgets. The order is not that of a block id, where budgets lead.
    EXPECT_EQ(encodeProposalBlock(segments[0].proposals) + QStringLiteral("\n\n") + encodeProposalBlock(segments[1].proposals), encoded);
}

// An edited block is looked up by its raw text and, failing that, by its id. Only proposals
// rescued from prose, which have no block yet, are appended; for an unknown block the result is
// nullopt and the caller has nothing to store.
TEST(FinanceAIParser, UpdatingOneBlock)
{
    DecodedProposals tacos;
    tacos.transactions = { movement(QStringLiteral("Tacos"), 150) };
    DecodedProposals travel;
    travel.goals = { goal(QStringLiteral("Viaje"), 9000) };
    const QString tacosBlock = encodeProposalBlock(tacos);
    const QString travelBlock = encodeProposalBlock(travel);
    // Parses into five segments: text, movements, text, goal, text. The goal is therefore segment
    // 3 but block 1, which is why its id ends in "#1".
    const QString reply = QStringLiteral("Uno.\n\n") + tacosBlock + QStringLiteral("\n\nDos.\n\n") + travelBlock + QStringLiteral("\n\nFin.");
    DecodedProposals edited;
    edited.transactions = { movement(QStringLiteral("Tacos"), 180) };
    const QString editedBlock = encodeProposalBlock(edited);

    // Found by its text.
    auto found = updateSpecificProposalBlock(reply, tacosBlock, QString(), edited);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->updatedText, QString(reply).replace(tacosBlock, editedBlock));
    EXPECT_EQ(found->newRawBlock, editedBlock);

    // The shown text is stale: found by id, replaced once, never appended.
    const QString travelId = parseSegments(reply)[3].blockId;
    ASSERT_EQ(travelId, QStringLiteral("goal:viaje#1"));
    DecodedProposals travelEdited;
    travelEdited.goals = { goal(QStringLiteral("Viaje largo"), 12000) };
    // "old text" doesn't occur in the reply, so the id has to lead to the block. The count below
    // shows that the old block was replaced and not joined by a second one.
    auto byId = updateSpecificProposalBlock(reply, QStringLiteral("old text"), travelId, travelEdited);
    ASSERT_TRUE(byId.has_value());
    EXPECT_EQ(byId->updatedText, QString(reply).replace(travelBlock, encodeProposalBlock(travelEdited)));
    EXPECT_EQ(byId->updatedText.count(QStringLiteral("goal_proposals")), 1);

    // Deleting every card removes the block; the text around it stays.
    auto removed = updateSpecificProposalBlock(reply, tacosBlock, QString(), {});
    ASSERT_TRUE(removed.has_value());
    // Only the block goes; the blank lines before and after it meet, leaving four line breaks.
    EXPECT_EQ(removed->updatedText, QStringLiteral("Uno.\n\n\n\nDos.\n\n") + travelBlock + QStringLiteral("\n\nFin."));
    EXPECT_TRUE(removed->newRawBlock.isEmpty());

    // No such block: nothing is written.
    EXPECT_FALSE(updateSpecificProposalBlock(removed->updatedText, QString(), QStringLiteral("tx:tacos_150.0#0"), edited).has_value());
    EXPECT_FALSE(updateSpecificProposalBlock(reply, QStringLiteral("gone"), QStringLiteral("tx:otro_1.0#0"), edited).has_value());

    // Proposals rescued from prose get their block after the reply, once.
    const QString prose = QStringLiteral("**Objetivo**: Viaje\n**Monto**: $9,000\n\n");
    const QList<MessageSegment> rescued = parseSegments(prose);
    ASSERT_EQ(rescued.back().kind, Kind::proposalBlock);
    // An empty raw block marks the rescued case, the one in which the update may append.
    ASSERT_TRUE(rescued.back().rawBlock.isEmpty());
    auto first = updateSpecificProposalBlock(prose, QString(), rescued.back().blockId, travelEdited);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->updatedText, Text::trimmed(prose) + QStringLiteral("\n\n") + encodeProposalBlock(travelEdited));
    // The id of the rescued proposal no longer leads anywhere once the edited block is in the
    // text, so repeating the same update can't append a second copy.
    auto again = updateSpecificProposalBlock(first->updatedText, QString(), rescued.back().blockId, travelEdited);
    EXPECT_FALSE(again.has_value());
}

// This simpler update takes no id: it puts the proposals where the first block stands, whatever
// kind that block has.
TEST(FinanceAIParser, UpdatingTheFirstBlock)
{
    DecodedProposals tacos;
    tacos.transactions = { movement(QStringLiteral("Tacos"), 150) };
    DecodedProposals travel;
    travel.goals = { goal(QStringLiteral("Viaje"), 9000) };
    const QString reply = QStringLiteral("Uno.\n\n") + encodeProposalBlock(tacos) + QStringLiteral("\n\n") + encodeProposalBlock(travel);
    // The movements block comes first and is replaced by the goal, while the second block is left
    // alone, so the goal now appears twice.
    EXPECT_EQ(updateProposalsInText(reply, travel),
        QStringLiteral("Uno.\n\n") + encodeProposalBlock(travel) + QStringLiteral("\n\n") + encodeProposalBlock(travel));
    // Empty proposals clear both blocks, not just the first, and the result is trimmed.
    EXPECT_EQ(updateProposalsInText(reply, {}), QStringLiteral("Uno."));
    // Without a block to replace, the new one goes after the trimmed text. If the text is blank,
    // as in the next check, no separator is written.
    EXPECT_EQ(updateProposalsInText(QStringLiteral("  Hola  "), travel), QStringLiteral("Hola\n\n") + encodeProposalBlock(travel));
    EXPECT_EQ(updateProposalsInText(QStringLiteral(" \n "), travel), encodeProposalBlock(travel));
}

// A whole reply is reduced to one set of proposals and one display text. The text pieces around
// the blocks are joined by a blank line, and a block that occurs twice counts once.
TEST(FinanceAIParser, RepliesGatherTheirProposals)
{
    const QString block = fence + QStringLiteral("transaction_proposals\n[{\"title\":\"Tacos\",\"amount\":150}]\n") + fence;
    const ReplyProposals twice = parseAllProposals(QStringLiteral("Antes.\n\n") + block + QStringLiteral("\n\nDespués.\n\n") + block);
    EXPECT_EQ(twice.displayText, QStringLiteral("Antes.\n\nDespués."));
    EXPECT_EQ(twice.proposals.transactions.size(), 1);
    EXPECT_TRUE(parseAllProposals(block).displayText.isEmpty());
    // Quotes are not part of the display text, so a reply with nothing but a quote shows none.
    EXPECT_TRUE(parseAllProposals(QStringLiteral("> solo una cita")).displayText.isEmpty());
    const ReplyProposals rescued = parseAllProposals(QStringLiteral("**Objetivo**: Moto\n**Monto**: 30000"));
    EXPECT_EQ(rescued.proposals.goals.size(), 1);
    // Rescued prose stays on display: it is the source of the goal and also the answer the user
    // reads.
    EXPECT_EQ(rescued.displayText, QStringLiteral("**Objetivo**: Moto\n**Monto**: 30000"));
}

// A proposal a later block repeats is known by its names in the one name form: case, accents,
// spacing and composition aside.
TEST(FinanceAIParser, ARepeatedProposalIsKnownByTheOneNameForm)
{
    const auto block = [](const char* kind, const char* json) {
        return fence + QString::fromUtf8(kind) + QStringLiteral("\n") + QString::fromUtf8(json) + QStringLiteral("\n") + fence;
    };
    const QString reply = block("account_proposals", R"([{"name":"Banco Nómina","type":"Débito"}])") + QStringLiteral("\n\n")
        + block("account_proposals", R"([{"name":" BANCO NOMINA ","type":"Débito"}])") + QStringLiteral("\n\n")
        + block("goal_proposals", R"([{"title":"Viaje a Japón","targetAmount":9000}])") + QStringLiteral("\n\n")
        + block("goal_proposals", R"([{"title":"viaje a japo\u0301n","targetAmount":9000}])") + QStringLiteral("\n\n")
        + block("transaction_proposals", R"([{"title":"Café","amount":50,"type":"Gasto"}])") + QStringLiteral("\n\n")
        + block("transaction_proposals", R"([{"title":"CAFE","amount":50,"type":"Gasto"}])");
    const ReplyProposals all = parseAllProposals(reply);
    EXPECT_EQ(all.proposals.accounts.size(), 1);
    EXPECT_EQ(all.proposals.goals.size(), 1);
    EXPECT_EQ(all.proposals.transactions.size(), 1);
}

} // namespace

// Direction controls in a title could make it display in another order than it is stored. Both
// ways in, JSON and rescued prose, must give the same names as if the control had never been
// there.
TEST(FinanceAIParser, ProposalTitlesAndNamesHoldNoBidirectionalControls)
{
    // "§" marks where a control goes, inside every title and name a proposal can store.
    const QString document = QString::fromUtf8(
        R"({"transactions":[{"title":"Ta§cos al pastor","amount":120,"categoryName":"Co§mida","accountName":"Nó§mina","destinationAccountName":"Ah§orro"}],)"
        R"("accounts":[{"name":"Tarjeta O§ro","type":"Tarjeta de Crédito","creditLimit":5000,"rewardUnitName":"Pun§tos","cashbackDestinationAccountName":"Nó§mina"}],)"
        R"("categories":[{"name":"Masco§tas","type":"Gasto"}],"goals":[{"title":"Viaje a Oa§xaca","targetAmount":9000}],)"
        R"("budgets":[{"categoryName":"Co§mida","monthlyLimit":3000}]})");
    const QString prose = QString::fromUtf8("**Objetivo**: Viaje a Ja§pón\n**Monto**: $25,000.00\n"
                                            "Para reducir gastos:\n1. **Res§taurantes**: $2,000");
    // Lists the stored names together with some amounts, so a control that breaks a record or
    // costs a figure shows up as well.
    const auto texts = [](const DecodedProposals& p) {
        QStringList out;
        for (const AIProposedTransaction& t : p.transactions)
            out << t.title << t.categoryName.value_or(QString()) << t.accountName.value_or(QString())
                << t.destinationAccountName.value_or(QString()) << QString::number(t.amount);
        for (const AIProposedAccount& a : p.accounts)
            out << a.name << a.rewardUnitName.value_or(QString()) << a.cashbackDestinationAccountName.value_or(QString());
        for (const AIProposedCategory& c : p.categories)
            out << c.name;
        for (const AIProposedGoal& g : p.goals)
            out << g.title << QString::number(g.targetAmount);
        for (const AIProposedBudget& b : p.budgets)
            out << b.categoryName << QString::number(b.monthlyLimit);
        return out;
    };
    // Takes the text by value because replace changes it in place; the templates stay intact for
    // the next mark.
    const auto with = [](QString text, const QString& mark) { return text.replace(QChar(u'§'), mark); };
    const QStringList clean = texts(decodeAnyProposals(with(document, QString())));
    const QStringList cleanProse = texts(rescueTextBasedProposals(with(prose, QString())));
    // Five values for the movement, three for the account, one for the category and two each for
    // goal and budget make 13. Without the fixed counts, parses that lose the same records on both
    // sides would still compare equal.
    ASSERT_EQ(clean.size(), 13);
    ASSERT_EQ(cleanProse.size(), 4);
    // Covers the embeddings and overrides with their closing mark, the isolates with theirs, and
    // the three single direction marks.
    for (const char16_t mark : { u'\u202E', u'\u2066', u'\u2067', u'\u2068', u'\u2069', u'\u200E', u'\u200F', u'\u061C', u'\u202A',
             u'\u202B', u'\u202C', u'\u202D' }) {
        SCOPED_TRACE(int(mark));
        // The control as the character itself and as a JSON escape.
        EXPECT_EQ(texts(decodeAnyProposals(with(document, QString(QChar(mark))))), clean);
        EXPECT_EQ(texts(decodeAnyProposals(with(document, QStringLiteral("\\u%1").arg(int(mark), 4, 16, QLatin1Char('0'))))), clean);
        EXPECT_EQ(texts(rescueTextBasedProposals(with(prose, QString(QChar(mark))))), cleanProse);
    }
}
