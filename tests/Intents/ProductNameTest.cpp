// The product's name on what people read: the text tables, the prompts, the screens' texts and
// the intents' phrases all say "Cofrelo", and no shown text names a phone service that has no
// stand-in here.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "Intents/FinanceShortcuts.h"
#include "Platform/AppIdentity.h"
#include "Platform/TextLookup.h"

namespace {

const QRegularExpression otherName(QStringLiteral("orvik"), QRegularExpression::CaseInsensitiveOption);
// Phone services with no stand-in on this computer.
const QRegularExpression phoneServices(QStringLiteral("icloud|\\biOS\\b|apple id"), QRegularExpression::CaseInsensitiveOption);

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList filesUnder(const QString& folder, const QStringList& patterns)
{
    QStringList out;
    for (QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        out.append(it.next());
    out.sort();
    return out;
}

// Every message of a .ts file: its key and its translation.
QList<std::pair<QString, QString>> messages(const QString& path)
{
    QList<std::pair<QString, QString>> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString id;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("message"))
            id = xml.attributes().value(QLatin1String("id")).toString();
        else if (xml.name() == QLatin1String("translation"))
            out.append({ id, xml.readElementText() });
    }
    return out;
}

// The keys a QML file looks up: LocalizationManager.loc("...").
QStringList qmlKeys(const QString& text)
{
    static const QRegularExpression key(QStringLiteral("LocalizationManager\\.loc\\(\"((?:[^\"\\\\]|\\\\.)*)\""));
    QStringList out;
    for (auto it = key.globalMatch(text); it.hasNext();)
        out.append(it.next().captured(1));
    return out;
}

} // namespace

TEST(ProductName, TheTextTablesSayTheProductsNameInBothLanguages)
{
    const QStringList tables = filesUnder(QStringLiteral(COFRELO_SOURCE_DIR "/translations"), { QStringLiteral("*.ts") });
    ASSERT_GT(tables.size(), 10);
    int named = 0;
    for (const QString& path : tables) {
        const QString raw = readAll(path);
        EXPECT_FALSE(raw.contains(otherName)) << path.toStdString();
        for (const auto& [key, english] : messages(path)) {
            if (!key.contains(AppIdentity::applicationNameSlot))
                continue;
            ++named;
            // The slot is filled wherever the text is looked up, in Spanish and in English.
            const QString spanish = TextLookup::tableText(QStringLiteral("es"), key);
            const QString looked = TextLookup::tableText(QStringLiteral("en"), key);
            EXPECT_TRUE(spanish.contains(QLatin1String("Cofrelo"))) << spanish.toStdString();
            EXPECT_FALSE(spanish.contains(QLatin1String("${"))) << spanish.toStdString();
            EXPECT_TRUE(english.contains(AppIdentity::applicationNameSlot)) << "the English text names it too: " << english.toStdString();
            EXPECT_EQ(looked, AppIdentity::withApplicationName(english)) << key.toStdString();
        }
    }
    EXPECT_GT(named, 20);
}

TEST(ProductName, PhrasesPromptsAndScreensNameNoOtherProduct)
{
    int phrases = 0;
    for (const AppShortcut& shortcut : FinanceShortcuts::appShortcuts()) {
        EXPECT_FALSE(shortcut.shortTitle.contains(otherName));
        for (const AppShortcutPhrase& phrase : shortcut.phrases) {
            const QString text = phrase.text(QStringLiteral("Oro"));
            ++phrases;
            EXPECT_FALSE(text.contains(otherName)) << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1String("${"))) << text.toStdString();
            if (phrase.pattern.contains(AppIdentity::applicationNameSlot)) {
                EXPECT_TRUE(text.contains(QLatin1String("Cofrelo"))) << text.toStdString();
            }
        }
    }
    EXPECT_GT(phrases, 30);

    // The assistant's prompts and texts, as the running app reads them.
    const QStringList prompts = filesUnder(QStringLiteral(":/qt/qml/Cofrelo/Assistant/Prompts"), { QStringLiteral("*") })
        + filesUnder(QStringLiteral(":/qt/qml/Cofrelo/Engine"), { QStringLiteral("*.json") });
    ASSERT_GT(prompts.size(), 1);
    for (const QString& path : prompts)
        EXPECT_FALSE(readAll(path).contains(otherName)) << path.toStdString();

    // Every text the screens look up.
    int keys = 0;
    for (const QString& path : filesUnder(QStringLiteral(COFRELO_SOURCE_DIR "/src"), { QStringLiteral("*.qml") })) {
        const QString text = readAll(path);
        EXPECT_FALSE(text.contains(otherName)) << path.toStdString();
        for (const QString& key : qmlKeys(text)) {
            ++keys;
            EXPECT_FALSE(key.contains(phoneServices)) << path.toStdString() << ": " << key.toStdString();
            const QString english = TextLookup::tableText(QStringLiteral("en"), key);
            EXPECT_FALSE(english.contains(phoneServices)) << path.toStdString() << ": " << english.toStdString();
        }
    }
    EXPECT_GT(keys, 500);
}

// One Spanish text with two meanings needs two keys: a key has one English text in all the
// tables (a second one is never read), and the keys below read as what they label.
TEST(ProductName, EachKeyHasOneEnglishTextThatFitsWhereItShows)
{
    QHash<QString, std::pair<QString, QString>> seen;
    for (const QString& path : filesUnder(QStringLiteral(COFRELO_SOURCE_DIR "/translations/en"), { QStringLiteral("*.ts") })) {
        for (const auto& [key, english] : messages(path)) {
            const auto earlier = seen.constFind(key);
            if (earlier != seen.constEnd()) {
                EXPECT_EQ(english, earlier->second) << key.toStdString() << " reads \"" << earlier->second.toStdString()
                                                    << "\" in " << earlier->first.toStdString() << " and \""
                                                    << english.toStdString() << "\" in " << path.toStdString();
            } else {
                seen.insert(key, { path, english });
            }
        }
    }

    const struct {
        const char* key;
        const char* english;
    } cases[] = {
        // The button that closes a sheet, and the sync status of an account synced before.
        { "Listo", "Done" },
        { "Al día", "Up to date" },
        { "¡Listo!", "Done!" },
        // The import direction of an amount: money in a bank statement.
        { "Abonos", "Credits" },
        { "Cargos", "Charges" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextLookup::tableText(QStringLiteral("en"), QString::fromUtf8(c.key)), QString::fromUtf8(c.english)) << c.key;
}
