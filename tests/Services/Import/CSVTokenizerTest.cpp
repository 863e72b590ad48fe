/*
 * Pins how CSV text is cut into rows and values, and how a delimiter is picked for a text when the
 * caller names none. Short texts with a known reading come first, then texts of tens of thousands
 * of rows built next to their expected result. Another group checks memory: a value must survive
 * its row, its source text and changes to its neighbours. The quote check and the structure
 * analyzer are called directly, without the tokenizing helper, and the analyzer's result is
 * compared field by field.
 */
#include <gtest/gtest.h>

#include "Services/Import/ImportRowsFixture.h"
#include "Services/Import/Models/TextBlocks.h"
#include "Services/Import/Parsing/CSVTokenizer.h"
#include "Services/Import/Validation/ImportValueRules.h"
#include "Support/TestEnvironment.h"

namespace {

using import_fixture::blockOf;

// The tokenizer is a temporary that is gone before the caller sees the result, so the returned
// rows have to stand without it.
QList<QStringList> rows(const QString& text, QChar delimiter = QLatin1Char(','))
{
    return CSVTokenizer(testing_support::importCrew()).tokenize(text, delimiter);
}

TEST(CSVTokenizerTest, QuotingAndLineBreaks)
{
    // A few cases are easy to misread. A quote may open in the middle of a value, so ab"c,d"e
    // gives abc,de. Empty quotes give a value before a line break but none at the very end of the
    // text. An empty line is a row with one empty value, while an empty text has no rows.
    const struct {
        const char* label;
        QString text;
        QList<QStringList> expected;
    } cases[] {
        { "quoted delimiter", "\"a,b\",c", { { "a,b", "c" } } },
        { "doubled quote", R"("""",x)", { { "\"", "x" } } },
        { "empty quoted value", "a,\"\",b", { { "a", "", "b" } } },
        { "quote inside an unquoted value", "ab\"c,d\"e,f", { { "abc,de", "f" } } },
        { "LF inside quotes", "\"l1\nl2\",x\ny,z", { { "l1\nl2", "x" }, { "y", "z" } } },
        { "CR LF inside quotes", "\"l1\r\nl2\",x", { { "l1\r\nl2", "x" } } },
        { "CR LF rows", "a,b\r\nc,d\r\n", { { "a", "b" }, { "c", "d" } } },
        { "LF rows", "a,b\nc,d\n", { { "a", "b" }, { "c", "d" } } },
        { "CR rows", "a,b\rc,d\r", { { "a", "b" }, { "c", "d" } } },
        { "empty line", "a,b\n\nc,d", { { "a", "b" }, { "" }, { "c", "d" } } },
        { "trailing delimiter", "a,b,", { { "a", "b", "" } } },
        { "empty quotes at the end", "a,\"\"", { { "a" } } },
        { "empty quotes then a line break", "a,\"\"\n", { { "a", "" } } },
        { "byte-order mark", QString(QChar(0xFEFF)) + "a,b", { { "a", "b" } } },
        { "inner byte-order mark stays", QString("a,") + QChar(0xFEFF) + "b", { { "a", QString(QChar(0xFEFF)) + "b" } } },
        { "values are not trimmed", " a , b ", { { " a ", " b " } } },
        { "empty text", "", {} },
        { "quoted last value at the end", "a,\"b,c\"", { { "a", "b,c" } } },
        { "doubled quote ends a quoted value", "\"x\"\"\",y\r\n", { { "x\"", "y" } } },
        { "only delimiters", ",,\n,", { { "", "", "" }, { "", "" } } },
        { "mark, quotes and CR LF", QString(QChar(0xFEFF)) + "\"a\",b\r\n\"\",c,\r\nd", { { "a", "b" }, { "", "c", "" }, { "d" } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(c.text), c.expected) << c.label;
    EXPECT_EQ(rows("a;b\tc", QLatin1Char('\t')), (QList<QStringList> { { "a;b", "c" } }));
}

// A text long enough to be read in pieces side by side: rows whose quoted values hold line
// breaks, doubled quotes and delimiters, between CR LF, LF and blank lines, come out as one
// reading gives them, wherever the pieces meet.
TEST(CSVTokenizerTest, ALongTextGivesWhatItsRowsGiveOneByOne)
{
    QString text;
    QList<QStringList> expected;
    for (int i = 0; i < 120000; ++i) {
        const QString n = QString::number(i);
        switch (i % 5) {
        case 0:
            text += "\"id " + n + "\",\"line 1\nline 2 \"\"q\"\", more\nline 3\",plain " + n + "\r\n";
            expected.append({ "id " + n, "line 1\nline 2 \"q\", more\nline 3", "plain " + n });
            break;
        case 1:
            // The quote opens after a1, so the line break and the comma before the next quote
            // belong to the value, and the closing "" before the line break still counts as an
            // empty second value.
            text += "a" + n + "\"b\nc,d\"e,\"\"\n";
            expected.append({ "a" + n + "b\nc,de", "" });
            break;
        case 2:
            text += "\n";
            expected.append({ "" });
            break;
        case 3:
            // Of the five quotes the first opens the value and the other four make two quote
            // characters; the sixth, after the line break, closes it.
            text += "\"\"\"\"\"\n\"," + n + "\r\n";
            expected.append({ "\"\"\n", n });
            break;
        default:
            text += n + ",\"\r\n\",x\n";
            expected.append({ n, "\r\n", "x" });
        }
    }
    const QList<QStringList> read = rows(text);
    ASSERT_EQ(read.size(), expected.size());
    for (qsizetype i = 0; i < read.size(); ++i)
        ASSERT_EQ(read[i], expected[i]) << "row " << i;
}

// Each value is a text of its own: it outlives its row and the text it was read from, ends in a
// null where callers read one, and changing it leaves the row's other values as they were.
TEST(CSVTokenizerTest, ValuesOutliveTheirRowAndChangeAlone)
{
    const QStringList expected { "first", "q\"d", "", "mid dle", "last" };
    const auto readRow = [] {
        QString text = QString(QChar(0xFEFF)) + "first,\"q\"\"d\",,\"mid\" dle,last\r\nnext,row";
        QStringList row = rows(text).front();
        // Overwrites the source once it has been read: a value still looking into these characters
        // would now show # signs.
        text.fill(QLatin1Char('#'));
        return row;
    };
    {
        const QStringList row = readRow();
        ASSERT_EQ(row, expected);
        // The value between two commas is null, not merely empty. The comparison above cannot show
        // this, as QString treats both as equal.
        EXPECT_TRUE(row[2].isNull());
        for (const QString& value : row)
            EXPECT_EQ(value.utf16()[value.size()], u'\0') << value.toStdString();
    }
    // Each value changed in every way, the others kept alongside.
    import_fixture::expectEachChangesAlone(readRow, expected, { 0, 1, 2, 3, 4 });
    // A title, kept as long as its movement, holds none of its row's memory.
    {
        QStringList row = readRow();
        TextBlocks kept;
        const QString title = ImportValueRules::titleText(row[0], kept);
        const QString spaced = ImportValueRules::titleText(row[3], kept);
        EXPECT_NE(blockOf(title), blockOf(row[0]));
        EXPECT_NE(blockOf(spaced), blockOf(row[0]));
        row.clear();
        EXPECT_EQ(title, "first");
        EXPECT_EQ(spaced, "mid dle");
    }
    // The rows of a text share blocks: one row's value changed leaves the next row's as it was.
    {
        QList<QStringList> both = rows("uno,dos\ntres,cuatro\n");
        ASSERT_EQ(both.size(), 2);
        EXPECT_EQ(blockOf(both[0][1]), blockOf(both[1][0]));
        for (const auto& change : import_fixture::textChanges()) {
            QList<QStringList> read = both;
            change(read[0][1]);
            EXPECT_EQ(read[1], (QStringList { "tres", "cuatro" }));
            // The second round reads the text afresh and drops the row before the change, so the
            // changed value is a copy that has outlived its row while the next row is still in
            // use.
            read = rows("uno,dos\ntres,cuatro\n");
            QString value = read[0][1];
            read.remove(0);
            change(value);
            EXPECT_EQ(read[0], (QStringList { "tres", "cuatro" }));
            EXPECT_EQ(read[0][0].utf16()[4], u'\0');
        }
    }
    // Values of a text read in pieces side by side, kept once the rows are gone.
    QString text;
    for (int i = 0; i < 60000; ++i)
        text += QStringLiteral("d%1,\"t,%1\",%1\n").arg(i);
    QStringList kept;
    {
        const QList<QStringList> read = rows(text);
        ASSERT_EQ(read.size(), 60000);
        for (qsizetype i = 0; i < read.size(); i += 997)
            kept << read[i][1] << read[i][2];
    }
    text.clear();
    // Pair k came from row k * 997, so kept[2] and kept[3] are "t,997" and "997".
    for (qsizetype k = 0; k < kept.size() / 2; ++k) {
        const QString n = QString::number(k * 997);
        EXPECT_EQ(kept[2 * k], "t," + n);
        EXPECT_EQ(kept[2 * k + 1], n);
        EXPECT_EQ(kept[2 * k + 1].toInt(), k * 997);
    }
}

TEST(CSVTokenizerTest, OpenQuoteAtTheEndIsFoundWhateverTheDelimiter)
{
    // The five texts hold 1, 3, 4, 2 and 0 quotes, and the odd counts are the open ones; a doubled
    // quote inside a value adds two and so changes nothing.
    EXPECT_TRUE(CSVTokenizer::endsInsideQuotes("a,\"b\nc,d"));
    EXPECT_TRUE(CSVTokenizer::endsInsideQuotes("\"a\"\"b"));
    EXPECT_FALSE(CSVTokenizer::endsInsideQuotes("\"a\"\"b\""));
    EXPECT_FALSE(CSVTokenizer::endsInsideQuotes("ab\"c,d\"e"));
    EXPECT_FALSE(CSVTokenizer::endsInsideQuotes(""));
}

TEST(CSVStructureAnalyzerTest, DelimiterScores)
{
    // Confidence follows both the number of columns and their agreement: 2 even columns give high,
    // 3 give certain, and rows of 3, 3 and 2 values give medium. In the decimal comma case the
    // comma splits the rows into 1 and 2 values and the semicolon into 2 and 2. A text that no
    // delimiter splits reports 0 columns and 0 rows.
    const struct {
        const char* label;
        QString text;
        QChar delimiter;
        int columns;
        int rows;
        ImportConfidence confidence;
    } cases[] {
        { "empty", "", ',', 0, 0, ImportConfidence::low },
        { "one column", "a\nb\nc", ',', 0, 0, ImportConfidence::low },
        { "two consistent columns", "a,b\n1,2\n3,4", ',', 2, 3, ImportConfidence::high },
        { "three consistent columns", "a,b,c\n1,2,3", ',', 3, 2, ImportConfidence::certain },
        { "3, 3 and 2 values", "a,b,c\n1,2,3\n4,5", ',', 3, 3, ImportConfidence::medium },
        { "semicolon beats a decimal comma", "fecha;monto\n2024-01-01;1,5", ';', 2, 2, ImportConfidence::high },
        { "tab", "a\tb\tc\n1\t2\t3", '\t', 3, 2, ImportConfidence::certain },
        { "tie keeps the comma", "a,b;c\n1,2;3", ',', 2, 2, ImportConfidence::high },
    };
    for (const auto& c : cases) {
        const CSVStructureAnalysis analysis = CSVStructureAnalyzer().analyze(c.text);
        EXPECT_EQ(analysis.delimiter, c.delimiter) << c.label;
        EXPECT_EQ(analysis.columnCount, c.columns) << c.label;
        EXPECT_EQ(analysis.analyzedRows, c.rows) << c.label;
        EXPECT_EQ(analysis.confidence, c.confidence) << c.label;
    }
}

TEST(CSVStructureAnalyzerTest, OnlyTheSampleIsScored)
{
    QString text = "a,b,c\n";
    // The header and 49 comma rows fill the sample of 50. The 11 semicolon rows after it would
    // each be a single value under the comma, and must not lower the score.
    for (int i = 0; i < 60; ++i)
        text += i < 49 ? "1,2,3\n" : "1;2;3;4;5;6\n";
    const CSVStructureAnalysis analysis = CSVStructureAnalyzer().analyze(text);
    EXPECT_EQ(analysis.delimiter, QLatin1Char(','));
    EXPECT_EQ(analysis.analyzedRows, 50);
    EXPECT_EQ(analysis.confidence, ImportConfidence::certain);
}

} // namespace
