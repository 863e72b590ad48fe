/*
 * Pins down how Markdown-like reply text becomes rich text that Qt can show. The first tests check
 * the stages one at a time: the rewriting of symbols and formulas, the split into lines, and the
 * inline parser with its styles and links. Later tests load the finished markup into a
 * QTextDocument and inspect the fragments Qt makes of it, so they judge what is shown and depend
 * little on the exact tags. Quotes have their own entry point, which strips enclosing marks first,
 * and their own render helper.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUuid>

#include "Support/DrawnText.h"
#include "UI/AssistantTextFormatter.h"

namespace {

using Formatter = AssistantTextFormatter;

// Both strings are UTF-8 and go through fromUtf8 before comparison. The quote tests further down
// use this type too, since a reopened unnamed namespace is the same one within a source file.
struct RewriteCase {
    const char* input;
    const char* expected;
};

TEST(AssistantTextFormatter, RewriteTableCases)
{
    // A tilde turns into ≈ before an amount, but stays inside `x~5`. Dollar signs go when they
    // enclose a formula, as in `$500 \times 12$`, and stay on a lone amount. The blanks around
    // bold markers matter to later stages: `**Total**: $500` comes out with a blank before its
    // closing marker, which the parser then no longer accepts as bold.
    const RewriteCase cases[] = {
        { "Gastarás ~$1,200 este mes", "Gastarás ≈ $1,200 este mes" },
        { "~**$300** de ahorro", "≈ **$300** de ahorro" },
        { "** Total: $500 **", "**Total: $500**" },
        { "~~tachado~~", "tachado" },
        { "x~5", "x~5" },
        { "\\text{Ahorro} = \\frac{500}{2}", "Ahorro = 500 / 2" },
        { "$$ 500 \\times 12 $$", "500 × 12" },
        { "$500 \\times 12$", "500 × 12" },
        { "Pagas $500 mensuales", "Pagas $500 mensuales" },
        { "**a** y **b**", "**a **y** b**" },
        { "**Total**: $500", "**Total **: $500" },
        { "$a \\leq b$ y $c \\geq d$", "a ≤ b y c ≥ d" },
        { R"(\approx 3 \cdot 4 \div 2)", "≈ 3 • 4 ÷ 2" },
    };
    for (const RewriteCase& c : cases)
        EXPECT_EQ(Formatter::sanitizeMarkdownFormatting(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

// Dollar signs of amounts are never taken for maths, however many stand on a line.
TEST(AssistantTextFormatter, AmountsKeepTheirDollarSigns)
{
    // The input is also the expected output. In the first case the text between the two signs,
    // `500 de `, could pass for a formula, and a pairing of signs alone would strip both.
    const char* cases[] = {
        "Gastaste $500 de $1,000",
        "Pagas $1,000 - $200 = $800",
        "Cuesta $1,000 (≈ $50 USD)",
        "Ahorra $500/mes y gasta $300",
        "Entre $ 500 y $ 600",
    };
    for (const char* c : cases)
        EXPECT_EQ(Formatter::sanitizeMarkdownFormatting(QString::fromUtf8(c)), QString::fromUtf8(c)) << c;
    // A formula after an amount on the same line is still rewritten.
    EXPECT_EQ(Formatter::sanitizeMarkdownFormatting(QStringLiteral("Con $500: $x + 1$")), QStringLiteral("Con $500: x + 1"));
}

TEST(AssistantTextFormatter, LineModel)
{
    // Eight line ends make nine lines, because the carriage return and the line feed after
    // `Resumen:` count separately.
    const auto l = Formatter::lines(QStringLiteral("## Resumen\n  - uno\n* \n##### Nota\n#Nota\n- ## x\nResumen:\r\nfin"));
    // ASSERT stops the test here on a wrong count, since the indexed reads below would otherwise
    // run past the end.
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[0].headingLevel, 2);
    EXPECT_EQ(l[0].headingContent, QStringLiteral("Resumen"));
    // The indent stays in front of the bullet, so nesting remains visible.
    EXPECT_EQ(l[1].processed, QStringLiteral("  • uno"));
    EXPECT_EQ(l[2].processed, QStringLiteral("* ")); // trimmed "*" is no bullet
    // Five hashes make no heading, nor does a hash without a blank after it, nor hashes that
    // follow a bullet. Such lines keep their hashes as text.
    EXPECT_EQ(l[3].headingLevel, 0);
    EXPECT_EQ(l[3].processed, QStringLiteral("##### Nota"));
    EXPECT_EQ(l[4].headingLevel, 0);
    EXPECT_EQ(l[5].headingLevel, 0);
    EXPECT_EQ(l[5].processed, QStringLiteral("• ## x"));
    EXPECT_TRUE(l[6].isLabel);
    EXPECT_TRUE(l[7].raw.isEmpty()); // CR LF gives an empty line between
    EXPECT_EQ(l[8].raw, QStringLiteral("fin"));
    // The Unicode line and paragraph separators end a line as well, giving a, b and c.
    EXPECT_EQ(Formatter::lines(QString::fromUtf8("a\u2028b\u2029c")).size(), 3);
}

TEST(AssistantTextFormatter, InlineParser)
{
    struct Case {
        QString input;
        QList<Formatter::Run> runs;
    };
    // A run is its text, its style bits and its link target. Styles are combined bits, so code
    // inside bold carries both. Underscores within a word, asterisks with blanks on both sides,
    // escaped asterisks and markers without a partner stay as text. So does `**Total **`, whose
    // closing marker follows a blank; that is the form the rewriting stage produces.
    const QList<Case> cases {
        { QStringLiteral("a *b* c"), { { "a ", 0, {} }, { "b", Formatter::Run::emphasis, {} }, { " c", 0, {} } } },
        { QStringLiteral("**negrita**"), { { "negrita", Formatter::Run::strong, {} } } },
        { QStringLiteral("__fuerte__ _em_"), { { "fuerte", Formatter::Run::strong, {} }, { " ", 0, {} }, { "em", Formatter::Run::emphasis, {} } } },
        { QStringLiteral("`x * y`"), { { "x * y", Formatter::Run::code, {} } } },
        { QStringLiteral("**a `c` b**"), { { "a ", Formatter::Run::strong, {} }, { "c", Formatter::Run::strong | Formatter::Run::code, {} }, { " b", Formatter::Run::strong, {} } } },
        { QStringLiteral("~~no~~"), { { "no", Formatter::Run::strikethrough, {} } } },
        { QStringLiteral("snake_case_name"), { { "snake_case_name", 0, {} } } },
        { QStringLiteral("2 * 3 * 4"), { { "2 * 3 * 4", 0, {} } } },
        { QStringLiteral("**Total **: $5"), { { "**Total **: $5", 0, {} } } },
        { QStringLiteral("\\*lit\\*"), { { "*lit*", 0, {} } } },
        { QStringLiteral("**sin cierre"), { { "**sin cierre", 0, {} } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatter::parseInline(c.input), c.runs) << c.input.toStdString();
}

TEST(AssistantTextFormatter, OnlyWebAndMailLinksOpen)
{
    // Refused targets must leave the href empty, while a bare web address becomes a link without
    // brackets. The full stop that ends the sentence is not part of it.
    const auto runs = Formatter::parseInline(
        QStringLiteral("[sitio](https://example.org/a?b=1) [mal](javascript:alert(1)) [f](file:///etc/passwd) "
                       "[m](mailto:ayuda@example.org) ver http://example.org/x."));
    QStringList hrefs;
    for (const Formatter::Run& r : runs)
        if (!r.href.isEmpty())
            hrefs.append(r.href);
    // Comparing the whole list checks the order and also that no refused target slipped in. The
    // extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(hrefs, (QStringList { "https://example.org/a?b=1", "mailto:ayuda@example.org", "http://example.org/x" }));
    EXPECT_FALSE(Formatter::isOpenableLink(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(Formatter::isOpenableLink(QUrl(QStringLiteral("cofrelo://add"))));
    // Capitals make no difference, as QUrl stores the scheme in lower case.
    EXPECT_TRUE(Formatter::isOpenableLink(QUrl(QStringLiteral("HTTPS://example.org"))));
}

// The plain text and the bold runs of a line once Qt has read the rich text.
struct Rendered {
    QString plain;
    QStringList bold;
    // One pixel size per fragment in document order, repeats included, so an index here matches a
    // fragment and not a distinct size.
    QList<int> sizes;
};

// Walks blocks, then the fragments within each. A fragment is a stretch of text with a single
// character format, so a change of weight, size or font starts a new entry. Expected strings such
// as "Total " therefore include the blanks that share the format.
Rendered render(const QString& text, Formatter::Flavor flavor = Formatter::Flavor::reply)
{
    QTextDocument doc;
    doc.setHtml(Formatter::richText(text, QStringLiteral("#112233"), flavor));
    Rendered out;
    out.plain = doc.toPlainText();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().fontWeight() >= QFont::Bold)
                out.bold.append(f.text());
            out.sizes.append(f.charFormat().font().pixelSize());
        }
    return out;
}

TEST(AssistantTextFormatter, RichTextEscapesModelTextAndKeepsBlanks)
{
    // The tags must be missing from the markup, and the render below must give the same characters
    // back, which shows they were escaped and not dropped.
    const QString html = Formatter::richText(QStringLiteral("<b>hola</b> & <script>x</script> <img src=x>"), QStringLiteral("#FFFFFF"));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    EXPECT_EQ(render(QStringLiteral("<b>hola</b> & co")).plain, QStringLiteral("<b>hola</b> & co"));
    // HTML would collapse the two leading blanks, so richText has to protect them. toPlainText
    // turns non-breaking spaces into ordinary ones, so the comparison holds either way.
    EXPECT_EQ(render(QStringLiteral("  - uno")).plain, QStringLiteral("  • uno"));
    // A colour that is not a plain hex value never reaches the markup.
    EXPECT_FALSE(Formatter::richText(QStringLiteral("x"), QStringLiteral("red;\"><img")).contains(QStringLiteral("<img")));
}

TEST(AssistantTextFormatter, LeftoverBoldIsRepairedOnlyInReplies)
{
    // The rewriting gives `**Total **: $500`, which the parser leaves as text. A reply still turns
    // the leftover pair into bold, with the blank inside the bold run; a bubble shows the
    // asterisks.
    const Rendered reply = render(QStringLiteral("**Total**: $500"));
    EXPECT_EQ(reply.plain, QStringLiteral("Total : $500"));
    EXPECT_EQ(reply.bold, QStringList { QStringLiteral("Total ") });
    EXPECT_EQ(render(QStringLiteral("**Total**: $500"), Formatter::Flavor::bubble).plain, QStringLiteral("**Total **: $500"));
}

TEST(AssistantTextFormatter, HeadingsLabelsAndSpacers)
{
    // Heading, line feed, spacer line feed, text; an empty next line or the last line gets none.
    const auto lines = [](const QString& t) { return render(t).plain.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]"))).size(); };
    // The first text gives heading, spacer and text, hence 3. The second already has an empty
    // line, so no spacer is added and the count is 3 again.
    EXPECT_EQ(lines(QStringLiteral("## Resumen\nTexto")), 3);
    EXPECT_EQ(lines(QStringLiteral("## Resumen\n\nTexto")), 3);
    EXPECT_EQ(lines(QStringLiteral("Resumen:\nIngresos")), 3);
    // A label wrapped in bold markers gets no spacer, which leaves just the two lines.
    EXPECT_EQ(lines(QStringLiteral("**Resumen:**\nIngresos")), 2);
    EXPECT_EQ(lines(QStringLiteral("## Resumen")), 1);

    const Rendered h = render(QStringLiteral("# Uno `c`\nbase"));
    // The code span keeps the heading's size and weight, so the line reads as one run.
    EXPECT_TRUE(h.bold.contains(QStringLiteral("Uno c")));
    EXPECT_TRUE(h.sizes.contains(24)); // 17 + 1 + 6
    // 23 is 17 + 6, the heading's sum without the 1 in between. The 18 below is the ordinary line,
    // 17 + 1.
    EXPECT_FALSE(h.sizes.contains(23));
    EXPECT_TRUE(h.sizes.contains(18));
}

// A record named in a code span reads in the reply's own font and size.
TEST(AssistantTextFormatter, RecordNamesKeepTheTextFont)
{
    const QString html = Formatter::richText(QStringLiteral("Tu saldo en `Banco Nómina` alcanza"), QStringLiteral("#000000"));
    EXPECT_FALSE(html.contains(QStringLiteral("monospace")));
    EXPECT_FALSE(html.contains(QStringLiteral("font-family")));
    const Rendered r = render(QStringLiteral("Tu saldo en `Banco Nómina` alcanza"));
    // With a single fragment the loop would compare a size with itself and prove nothing, so the
    // name must remain a fragment of its own.
    ASSERT_GE(r.sizes.size(), 2);
    for (int size : r.sizes)
        EXPECT_EQ(size, r.sizes.first()) << "one size for the prose and the name";
}

// Emoji that ask for their picture (U+FE0F or by default), as a model writes them anywhere in
// a reply, a quote or the user's bubble, are drawn by the app's fonts; the text reads the same.
TEST(AssistantTextFormatter, EmojiPicturesAreDrawnWhereverTheTextPutsThem)
{
    using testing_support::undrawnCharactersInRichText;
    const QString black = QStringLiteral("#000000");
    // The check sees the fault in plain markup.
    EXPECT_FALSE(undrawnCharactersInRichText(QStringLiteral("<span>🗓️ Hoja</span>")).isEmpty());

    // The first text puts emoji in a heading, a numbered item, bold, code and emphasis, and adds a
    // keycap, a joined sequence, a flag and a skin tone, each made of several code points that
    // must stay together. The second is an emoji with no text around it. The third covers a link
    // label, strikethrough and scissors followed by U+FE0E, which asks for the text form.
    const QStringList texts {
        QStringLiteral("### 🗓️ Hoja de ruta\n1. ✂️ **Recortes ⚠️ urgentes**\n- ⚠️ `Banco ✂️`\n*🗓️ pronto* 📅 🛑 1️⃣ 👩‍💻 🇲🇽 👍🏽"),
        QStringLiteral("⚠️"),
        QStringLiteral("[🗓️ agenda](https://example.com) y ~~✂️~~ ✂︎ texto"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Replies and bubbles treat leftover markers differently, so both flavours are checked.
        // Quotes are built by another function and get their own check below.
        for (const auto flavor : { Formatter::Flavor::reply, Formatter::Flavor::bubble }) {
            const QString html = Formatter::richText(text, black, flavor);
            EXPECT_EQ(undrawnCharactersInRichText(html), QStringList());
        }
        EXPECT_EQ(undrawnCharactersInRichText(Formatter::quoteRichText(text, black)), QStringList());
    }
    // Only the pictures change font; the characters, the heading's weight and the sizes stay.
    const Rendered r = render(QStringLiteral("### 🗓️ Hoja\nUno ✂️ dos"));
    EXPECT_TRUE(r.plain.startsWith(QStringLiteral("🗓️ Hoja"))) << r.plain.toStdString();
    EXPECT_TRUE(r.plain.endsWith(QStringLiteral("Uno ✂️ dos"))) << r.plain.toStdString();
    ASSERT_GE(r.sizes.size(), 2);
    // The first two fragments are the emoji and the rest of the heading. They are separate because
    // the font differs, but size and weight must match.
    EXPECT_EQ(r.sizes[0], r.sizes[1]);
    EXPECT_TRUE(r.bold.contains(QStringLiteral("🗓️")));
    EXPECT_TRUE(r.bold.contains(QStringLiteral(" Hoja")));
    // The text form of an emoji must not switch fonts, so no family appears in the markup.
    EXPECT_FALSE(Formatter::richText(QStringLiteral("Hoja ✂︎ sin dibujo"), black).contains(QStringLiteral("font-family")));
}

TEST(AssistantTextFormatter, CacheFollowsTheMessageText)
{
    // The message id picks the entry, but the text decides whether it still holds. New text under
    // the same id must give fresh markup, equal to a direct richText call, and replace the old
    // entry, so the size stays 1 after two texts.
    Formatter formatter;
    const QUuid id = QUuid::createUuid();
    const QString a = formatter.cachedRichText(id, QStringLiteral("**a**"), QStringLiteral("#000000"));
    EXPECT_EQ(formatter.cachedRichText(id, QStringLiteral("**a**"), QStringLiteral("#000000")), a);
    const QString b = formatter.cachedRichText(id, QStringLiteral("*b*"), QStringLiteral("#000000"));
    EXPECT_NE(a, b);
    EXPECT_EQ(b, Formatter::richText(QStringLiteral("*b*"), QStringLiteral("#000000")));
    EXPECT_EQ(formatter.cacheSize(), 1);
}

} // namespace

namespace {

TEST(QuoteText, OneLayerOfEnclosingMarksGoes)
{
    // One pair of asterisks comes off, then one pair of straight quotes. So `*"Gasta menos"*`
    // loses both, while `"*Gasta menos*"` keeps its asterisks because they were not outermost at
    // the first step. A lone mark is both first and last character and must not count as a pair.
    // Curly quotes stay, and blanks are trimmed outside the marks and inside them.
    const RewriteCase cases[] = {
        { "\"Gasta menos\"", "Gasta menos" },
        { "“Gasta menos”", "“Gasta menos”" },
        { "*\"Gasta menos\"*", "Gasta menos" },
        { "**Gasta menos**", "*Gasta menos*" },
        { "\"*Gasta menos*\"", "*Gasta menos*" },
        { "\"", "\"" },
        { "*", "*" },
        { "\"  palabra  \"", "palabra" },
        { "  \n ", "" },
        { "  Sin marcas  ", "Sin marcas" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatter::cleanQuoteText(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

// Each fragment that is not blank goes into either italic or upright. A link is listed in links as
// well, so the lists overlap there.
struct QuoteRuns {
    QString plain;
    QStringList italic;
    QStringList upright;
    QStringList links;
};

// Like render, but sorts the fragments by slant instead of weight, because a quote is italic by
// default and marks strong passages by setting them upright.
QuoteRuns renderQuote(const QString& quote)
{
    QTextDocument doc;
    doc.setHtml(Formatter::quoteRichText(quote, QStringLiteral("#000000")));
    QuoteRuns out;
    out.plain = doc.toPlainText();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.text().trimmed().isEmpty())
                continue; // the line break
            (f.charFormat().fontItalic() ? out.italic : out.upright).append(f.text());
            if (f.charFormat().isAnchor())
                out.links.append(f.charFormat().anchorHref());
        }
    return out;
}

TEST(QuoteText, StrongPassagesUprightTheRestItalicLineBreaksKept)
{
    // The enclosing quotes go first, then the blanks inside `** comida **` are tidied so that it
    // parses as bold and reads upright. Emphasis adds nothing to text that is already italic, so
    // "Revisa ya" stays one fragment, and the line break separates it from " subió".
    const QuoteRuns bold = renderQuote(QStringLiteral("\"Tu gasto en ** comida ** subió\nRevisa _ya_\""));
    EXPECT_EQ(bold.plain, QStringLiteral("Tu gasto en comida subió\nRevisa ya"));
    EXPECT_EQ(bold.upright, QStringList { QStringLiteral("comida") });
    EXPECT_EQ(bold.italic, (QStringList { QStringLiteral("Tu gasto en "), QStringLiteral(" subió"), QStringLiteral("Revisa ya") }));
    // Bold as a whole loses one asterisk each side to the cleaning and reads italic.
    const QuoteRuns whole = renderQuote(QStringLiteral("**Todo en negrita**"));
    EXPECT_EQ(whole.plain, QStringLiteral("Todo en negrita"));
    EXPECT_TRUE(whole.upright.isEmpty());
    // Strikethrough markers and the tilde of an amount are rewritten before the parse.
    EXPECT_EQ(renderQuote(QStringLiteral("~~viejo~~ ~$300")).plain, QStringLiteral("viejo ≈ $300"));
}

TEST(QuoteText, InjectedMarkupIsTextAndOnlyWebLinksAreLinks)
{
    const QString html = Formatter::quoteRichText(QStringLiteral("<a href=\"javascript:x\">clic</a> <img src=x> **<b>y</b>**"),
        QStringLiteral("#000000"));
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    // The typed words are still in the output as text, so this holds only if the quotation mark is
    // escaped along with the angle brackets.
    EXPECT_FALSE(html.contains(QStringLiteral("href=\"javascript")));
    const QuoteRuns injected = renderQuote(QStringLiteral("<a href=\"javascript:x\">clic</a> & **<b>y</b>**"));
    // The bold markers still work around the typed tag: they vanish from the plain text, while
    // `<b>y</b>` reads literally.
    EXPECT_EQ(injected.plain, QStringLiteral("<a href=\"javascript:x\">clic</a> & <b>y</b>"));
    EXPECT_TRUE(injected.links.isEmpty());
    // The bracketed link has a refused scheme and yields no anchor; the bare web address is the
    // only one left.
    const QuoteRuns linked = renderQuote(QStringLiteral("Mira [esto](javascript:alert(1)) y https://example.org/a"));
    EXPECT_EQ(linked.links, QStringList { QStringLiteral("https://example.org/a") });
}

} // namespace
