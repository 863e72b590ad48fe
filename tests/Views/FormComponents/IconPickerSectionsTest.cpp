/*
 * Exercises the icon picker sections twice over: the models alone, then the QML section that shows
 * one of them according to the stored emoji preference. The typed field, the icon and the
 * preference react to one another, so the tests check that one action gives one tap and one edit
 * signal instead of an echo. In most tests a section is configured first, then told to appear, and
 * a signal spy is attached after that so that set-up changes are not counted. The fixture shares
 * one settings object and one haptic counter, which a hook increments.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Engine/EditorHooks.h"
#include "Platform/AppSettings.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/FormComponents/EmojiIconPickerSectionModel.h"
#include "Views/FormComponents/IconPickerSectionModels.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

const QString pizza = QString::fromUcs4(U"\U0001F355");
const QString burger = QString::fromUcs4(U"\U0001F354");
const QString target = QString::fromUcs4(U"\U0001F3AF");
// This emoji is two code points, the tag and a variation selector. Strings are compared exactly,
// so an icon lacking the selector would not equal it.
const QString label = QString::fromUcs4(U"\U0001F3F7\uFE0F");

class IconPickerSectionsTest : public ::testing::Test {
protected:
    // The hook captures the fixture, so TearDown must replace it before the fixture is destroyed;
    // a later tap would otherwise write to a dead counter.
    void SetUp() override { EditorHooks::setLightImpactHook([this] { ++haptics; }); }
    void TearDown() override { EditorHooks::setLightImpactHook({}); }
    // Members are built in declaration order, so the temporary home exists before the settings are
    // constructed and outlives them.
    testing_support::TempHome home;
    AppSettings settings;
    int haptics = 0;
};

} // namespace

TEST_F(IconPickerSectionsTest, TypedTextIsReducedToOneEmoji)
{
    // The first two fields are input: the icon present when the section appears, and the text
    // typed afterwards. The other three are the state expected once the typing has been handled.
    struct Case {
        QString startIcon;
        QString typed;
        QString field;
        QString icon;
        int haptics;
    };
    // With pizza already chosen, typing burger behind it gives the text pizza+burger, and the
    // field shrinks to burger, which also becomes the icon with one tap. Text without an emoji,
    // such as "abc", stays in the field as typed but leaves both the icon and the tap count alone.
    const Case cases[] = {
        { QStringLiteral("tag.fill"), pizza, pizza, pizza, 1 },
        { pizza, pizza + burger, burger, burger, 1 },
        { QStringLiteral("tag.fill"), pizza + QStringLiteral(" "), pizza, pizza, 1 },
        { QStringLiteral("tag.fill"), QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("tag.fill"), 0 },
        { QStringLiteral("x"), QStringLiteral("a") + pizza + QStringLiteral("b"), pizza, pizza, 1 },
        // Emptying the field: an emoji icon falls back, a symbol stays.
        { pizza, QString(), QString(), QStringLiteral("cart.fill"), 0 },
        { QStringLiteral("tag.fill"), QString(), QString(), QStringLiteral("tag.fill"), 0 },
    };
    for (const Case& c : cases) {
        EmojiIconPickerSectionModel section;
        section.setFallbackSymbol(QStringLiteral("cart.fill"));
        section.setIcon(c.startIcon);
        section.appear();
        if (c.typed.isEmpty())
            section.setEmojiInput(QStringLiteral("x")), section.setEmojiInput(QString());
        QSignalSpy edited(&section, &EmojiIconPickerSectionModel::iconEdited);
        // Reset after the preparation above, so the count covers nothing but the final input.
        haptics = 0;
        section.setEmojiInput(c.typed);
        EXPECT_EQ(section.emojiInput(), c.field) << c.typed.toStdString();
        EXPECT_EQ(section.icon(), c.icon) << c.typed.toStdString();
        EXPECT_EQ(haptics, c.haptics) << c.typed.toStdString();
    }
}

TEST_F(IconPickerSectionsTest, ClearQuickChoicesAndTheTwoReactions)
{
    // No fallback symbol is set in this test, so clearing lands on the model's own default,
    // "tag.fill".
    EmojiIconPickerSectionModel section;
    section.setIcon(burger);
    section.appear();
    EXPECT_EQ(section.emojiInput(), burger) << "appearing with an emoji fills the field";
    EXPECT_EQ(haptics, 0);
    QSignalSpy edited(&section, &EmojiIconPickerSectionModel::iconEdited);

    section.clear();
    EXPECT_EQ(section.emojiInput(), QString());
    EXPECT_EQ(section.icon(), QStringLiteral("tag.fill"));
    EXPECT_FALSE(section.iconIsEmoji());
    // Clearing changes both the field and the icon, yet the caller must hear of it once. A second
    // signal would mean that the field's reaction had reported the same change again.
    ASSERT_EQ(edited.size(), 1);

    // A quick choice: one light tap, field and icon together; again on the same choice.
    section.pickQuickEmoji(section.quickEmojis().at(9));
    EXPECT_EQ(section.icon(), burger);
    EXPECT_EQ(section.emojiInput(), burger);
    EXPECT_EQ(haptics, 1);
    // "zz" holds no emoji, so the icon is still burger and just the field differs. Picking burger
    // again must therefore rewrite the field although the icon does not change, and still give its
    // tap.
    section.setEmojiInput(QStringLiteral("zz"));
    section.pickQuickEmoji(burger);
    EXPECT_EQ(haptics, 2);
    EXPECT_EQ(section.emojiInput(), burger);

    // The caller's changes: a symbol empties the field, an emoji fills it.
    section.setIcon(QStringLiteral("house.fill"));
    EXPECT_EQ(section.emojiInput(), QString());
    section.setIcon(pizza);
    EXPECT_EQ(section.emojiInput(), pizza);
    // Still two: icons set by the caller refill or empty the field without a tap, unlike an emoji
    // that the user types or picks.
    EXPECT_EQ(haptics, 2);
    // Two emoji as an icon count as none.
    section.setIcon(burger + pizza);
    EXPECT_FALSE(section.iconIsEmoji());

    const QStringList quick = section.quickEmojis();
    ASSERT_EQ(quick.size(), 29);
    // The entry at 7 carries a variation selector and the one at 26 does not. Adding or dropping a
    // selector in the list breaks these exact comparisons.
    EXPECT_EQ(quick.at(7), QString::fromUcs4(U"\u2708\uFE0F"));
    EXPECT_EQ(quick.at(26), QString::fromUcs4(U"\u2B50"));
    EXPECT_EQ(quick.last(), target);
}

TEST_F(IconPickerSectionsTest, UniversalSectionSyncsPerPreferenceAndContext)
{
    struct Case {
        std::optional<bool> preference; // nothing: absent
        const char* context;
        QString icon;
        QString expected;
    };
    // An absent preference acts like a wish for emoji: symbols and even an empty icon become one,
    // with "target" mapped to its own emoji and "tag.fill" to the label. With false the conversion
    // runs the other way and touches emoji alone, so burger becomes the fallback "cart.fill" while
    // an empty icon and "house.fill" stay.
    const Case cases[] = {
        { std::nullopt, "general", QStringLiteral("tag.fill"), label },
        { std::nullopt, "objective", QStringLiteral("target"), target },
        { std::nullopt, "account", QString(), label },
        { std::nullopt, "general", pizza, pizza },
        { false, "general", burger, QStringLiteral("cart.fill") },
        { false, "general", QString(), QString() },
        { false, "category", QStringLiteral("house.fill"), QStringLiteral("house.fill") },
    };
    for (const Case& c : cases) {
        // The settings object is shared by all the rows, so the absent case has to remove the key;
        // storing true would test a different state.
        if (c.preference)
            settings.setPreferEmojisAsIcons(*c.preference);
        else
            settings.reset(AppSettings::Key::preferEmojisAsIcons);
        UniversalIconPickerSectionModel section;
        ServicesLookup::hand(section, settings);
        section.setContext(QString::fromLatin1(c.context));
        section.setFallbackSymbol(QStringLiteral("cart.fill"));
        section.setIcon(c.icon);
        section.appear();
        EXPECT_EQ(section.icon(), c.expected) << c.context << " " << c.icon.toStdString();
    }
    // A change of the preference converts at once, each way; back again does not restore.
    settings.setPreferEmojisAsIcons(true);
    UniversalIconPickerSectionModel section;
    ServicesLookup::hand(section, settings);
    section.setIcon(pizza);
    section.appear();
    QSignalSpy edited(&section, &UniversalIconPickerSectionModel::iconEdited);
    settings.setPreferEmojisAsIcons(false);
    EXPECT_EQ(section.icon(), QStringLiteral("tag.fill"));
    settings.setPreferEmojisAsIcons(true);
    EXPECT_EQ(section.icon(), label);
    // One signal for each switch of the preference. The spy was attached after appear, so anything
    // emitted there is not in the count.
    EXPECT_EQ(edited.size(), 2);
    // A change of the icon alone never converts.
    section.setIcon(QStringLiteral("house.fill"));
    EXPECT_EQ(section.icon(), QStringLiteral("house.fill"));
}

TEST_F(IconPickerSectionsTest, CatalogueSectionHeaderAndSuggestions)
{
    CatalogIconPickerSectionModel section;
    section.setContext(QStringLiteral("category"));
    EXPECT_EQ(section.suggestions().size(), 15);
    section.setIcon(pizza);
    // An emoji is no catalogue symbol, so the header shows the placeholder with a prompt to
    // choose. An empty icon gets the same placeholder, but its label is empty.
    EXPECT_EQ(section.headerSymbol(), QStringLiteral("questionmark.circle"));
    EXPECT_EQ(section.headerLabel(), QStringLiteral("Elige un icono del catálogo"));
    section.setIcon(QString());
    EXPECT_EQ(section.headerSymbol(), QStringLiteral("questionmark.circle"));
    EXPECT_EQ(section.headerLabel(), QString());
    section.setIcon(QStringLiteral("cart.fill"));
    EXPECT_EQ(section.headerSymbol(), QStringLiteral("cart.fill"));
    QSignalSpy edited(&section, &CatalogIconPickerSectionModel::iconEdited);
    section.pickSuggestion(QStringLiteral("cart.fill"));
    EXPECT_EQ(haptics, 1);
    EXPECT_EQ(edited.size(), 1) << "the same name is written again";
}

TEST_F(IconPickerSectionsTest, SectionsLoadOffscreen)
{
    for (const bool emoji : { true, false }) {
        // Set before loading, because the preference decides which of the two sections the QML
        // creates.
        settings.setPreferEmojisAsIcons(emoji);
        auto result = testing_support::loadQml(QStringLiteral("FormComponents/UniversalIconPickerSection.qml"), {},
            { { QStringLiteral("icon"), emoji ? burger : QStringLiteral("cart.fill") }, { QStringLiteral("context"), QStringLiteral("category") } });
        EXPECT_QML_LOADS_CLEANLY(result);
        auto* item = qobject_cast<QQuickItem*>(result.object.get());
        ASSERT_TRUE(item);
        // Declared after the load result, so each pass destroys the window first, while the loaded
        // item still exists.
        QQuickWindow window;
        EXPECT_TRUE(testing_support::showAndCapture(window, item,
            emoji ? QStringLiteral("form-emoji-section") : QStringLiteral("form-catalog-section"), QSizeF(390, 200)));
        // The section not in use must be missing from the item tree, not merely hidden, since the
        // lookup also finds invisible items.
        EXPECT_EQ(testing_support::findItem(item, QStringLiteral("emojiSection")) != nullptr, emoji);
        EXPECT_EQ(testing_support::findItem(item, QStringLiteral("catalogSection")) != nullptr, !emoji);
        if (emoji) {
            auto* clear = testing_support::findItem(item, QStringLiteral("emojiClearButton"));
            ASSERT_TRUE(clear);
            EXPECT_TRUE(clear->isVisible());
            EXPECT_EQ(testing_support::findItem(item, QStringLiteral("emojiField"))->property("text").toString(), burger);
        } else {
            EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("suggestion_cart.fill")));
        }
    }
}

// The section QML made follows a change of the preference while on screen, converting the icon.
TEST_F(IconPickerSectionsTest, TheShownSectionFollowsAChangeOfThePreference)
{
    settings.setPreferEmojisAsIcons(false);
    auto result = testing_support::loadQml(QStringLiteral("FormComponents/UniversalIconPickerSection.qml"), {},
        { { QStringLiteral("icon"), QStringLiteral("cart.fill") }, { QStringLiteral("context"), QStringLiteral("category") } });
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    // The signal is named by string because it belongs to the QML root, which offers no C++ member
    // pointer here.
    QSignalSpy edited(item, SIGNAL(iconEdited(QString)));
    ASSERT_TRUE(testing_support::findItem(item, QStringLiteral("catalogSection")));

    settings.setPreferEmojisAsIcons(true);
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("emojiSection")));
    // The new section is there at once, but the old one may be removed later by the event loop,
    // hence the wait of up to a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !testing_support::findItem(item, QStringLiteral("catalogSection")); }, 1000));
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited.at(0).at(0).toString(), label);

    settings.setPreferEmojisAsIcons(false);
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("catalogSection")));
    ASSERT_EQ(edited.size(), 2);
    // Going back gives the default symbol and not the initial "cart.fill": the emoji keeps no
    // memory of the symbol it replaced.
    EXPECT_EQ(edited.at(1).at(0).toString(), QStringLiteral("tag.fill"));
}
