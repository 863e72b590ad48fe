/*
 * Turns movements and objectives into the maps that QML draws as cards. transactionCard and
 * objectiveCard gather the values from the small helpers above them, and stripSections wraps lists
 * of such cards into titled sections. The functions only read the records and keep no state, apart
 * from the date formatter cached in formattedDate. Amounts, dates and fallback words leave here as
 * finished text.
 */
#include "Views/Assistant/ChatReferences/ReferencePreviewCards.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/IcuText.h"
#include "Platform/Text.h"
#include "UI/HexColor.h"

namespace ReferencePreviewCards {

namespace {

const char* const previewIncomeGreen = "#34C759";
const char* const previewTransferBlue = "#0A84FF";

} // namespace

QColor resolvedColor(const FinanceTransaction& t, const QString& themeHex)
{
    // A category's colour wins for transfers too, unlike in resolvedIcon, where the type is tested
    // first. A missing category and an empty colour both fall through to the type.
    if (const TransactionCategory* c = t.category; c && !c->colorHex.get().isEmpty())
        return HexColor::fromHex(c->colorHex);
    switch (t.type()) {
    case TransactionType::income:
        return HexColor::fromHex(QString::fromLatin1(previewIncomeGreen));
    case TransactionType::transfer:
        return HexColor::fromHex(QString::fromLatin1(previewTransferBlue));
    case TransactionType::expense:
        break;
    }
    return HexColor::fromHex(themeHex);
}

QString defaultIcon(const FinanceTransaction& t)
{
    return t.type() == TransactionType::transfer ? QStringLiteral("arrow.left.arrow.right") : QStringLiteral("dollarsign");
}

QString resolvedIcon(const FinanceTransaction& t)
{
    const TransactionType type = t.type();
    // Tested before the category, so a transfer keeps its arrows even when it has a category with
    // an icon.
    if (type == TransactionType::transfer)
        return defaultIcon(t);
    // An icon made of spaces counts as none.
    if (const TransactionCategory* c = t.category; c && !Text::trimmed(c->icon).isEmpty())
        return c->icon;
    return type == TransactionType::income ? QStringLiteral("arrow.down.left") : QStringLiteral("dollarsign");
}

Badge badge(const FinanceTransaction& t)
{
    // Instalments take precedence: a fixed movement with 12 instalments shows "12 MSI" and not its
    // frequency. A value of 1 or less counts as no instalments.
    if (t.installments > 1)
        return { QString::number(t.installments) + QStringLiteral(" MSI"), QStringLiteral("installments") };
    if (t.isFixed)
        return { loc(t.recurrenceFrequency().rawValue()), QStringLiteral("frequency") };
    return {};
}

QString formattedDate(const FinanceTransaction& t)
{
    // A conversation draws hundreds of cards: one formatter serves them until the language or
    // the time zone changes. Main thread only, as the cards are.
    struct Formatter {
        std::string locale;
        QString zone;
        std::unique_ptr<icu::SimpleDateFormat> format;
    };
    static Formatter cached;
    const icu::Locale locale = appLocale();
    const QString zone = Clock::timeZoneId();
    // True on the first call, and later when the language or the zone differs from what the cached
    // formatter was built with. Both are read on each call, so a change shows on the next card
    // built.
    if (!cached.format || cached.locale != locale.getName() || cached.zone != zone) {
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"d MMM yyyy"), locale, status);
        // The cache is left untouched on failure, so this call uses the general formatter and the
        // next one tries again.
        if (U_FAILURE(status))
            return formatDate(t.date, QStringLiteral("d MMM yyyy"));
        // ICU takes ownership of the zone, hence the release.
        format->adoptTimeZone(Calendar::systemTimeZone(zone).release());
        cached = { locale.getName(), zone, std::move(format) };
    }
    icu::UnicodeString out;
    // ICU counts dates in milliseconds since 1970, while the stored date gives seconds: 1.5
    // becomes 1500.
    cached.format->format(t.date.get().timeIntervalSince1970() * 1000.0, out);
    return IcuText::fromIcu(out);
}

QString accountSubtitle(const FinanceTransaction& t)
{
    // A missing account is put into words instead of left blank: a transfer from "Nómina" without
    // a destination reads "Nómina → Sin destino" before translation.
    const FinanceAccount* origin = t.account;
    if (t.type() == TransactionType::transfer) {
        const FinanceAccount* destination = t.destinationAccount;
        return (origin ? origin->name.get() : loc("Sin origen")) + QStringLiteral(" → ")
            + (destination ? destination->name.get() : loc("Sin destino"));
    }
    return origin ? origin->name.get() : loc("Sin cuenta");
}

QString storeLine(const FinanceTransaction& t)
{
    const std::optional<QString>& store = t.ticketStoreName.get();
    // The names are compared by their key, not letter by letter, so that a store that merely
    // repeats the title isn't drawn twice. What is returned is the store name as saved.
    if (!store || store->isEmpty() || Text::nameKey(*store) == Text::nameKey(t.title))
        return {};
    return *store;
}

QString currencyCode(const FinanceTransaction& t, const QString& baseCurrency)
{
    return FinanceBalances::amountCurrency(&t, baseCurrency);
}

QVariantMap transactionCard(const FinanceTransaction& t, const Preferences& preferences)
{
    const QString code = currencyCode(t, preferences.baseCurrency);
    const Badge b = badge(t);
    const TransactionType type = t.type();
    // Unlike the card's colour, the amount's colour ignores the category and follows the type
    // alone. An expense gets the empty string.
    const QString amountColor = type == TransactionType::income ? QString::fromLatin1(previewIncomeGreen)
        : type == TransactionType::transfer                     ? QString::fromLatin1(previewTransferBlue)
                                                                : QString();
    // Title, subtitle and store are reduced to a single line for the card. The total and the
    // instalment are formatted in the same currency, and installmentText is filled under the same
    // condition as the instalments badge.
    return {
        { QStringLiteral("kind"), QStringLiteral("transaction") },
        { QStringLiteral("recordId"), Text::uuidString(t.id) },
        { QStringLiteral("title"), Text::singleLine(t.title) },
        { QStringLiteral("color"), resolvedColor(t, preferences.themeHex) },
        { QStringLiteral("icon"), resolvedIcon(t) },
        { QStringLiteral("defaultIcon"), defaultIcon(t) },
        { QStringLiteral("badgeText"), b.text },
        { QStringLiteral("badgeKind"), b.kind },
        { QStringLiteral("accountSubtitle"), Text::singleLine(accountSubtitle(t)) },
        { QStringLiteral("dateText"), formattedDate(t) },
        { QStringLiteral("storeLine"), Text::singleLine(storeLine(t)) },
        { QStringLiteral("amountText"), Currency::format(t.totalAmount, code) },
        { QStringLiteral("amountColor"), amountColor },
        { QStringLiteral("installmentText"),
            t.installments > 1 ? QStringLiteral("(") + Currency::format(t.installmentAmount(), code) + QStringLiteral("/m)") : QString() },
    };
}

double progressPct(double current, double target)
{
    // Written as a negation so that a target that is not a number also ends here; target <= 0
    // would let it through.
    if (!(target > 0))
        return 0;
    const double quotient = current / target * 100;
    if (std::isnan(quotient))
        return 0;
    // With a target of 1000, 250 gives 25, 1200 gives 120 and is cut to 100, and -50 gives -5 and
    // is raised to 0.
    return std::min(100.0, std::max(0.0, quotient));
}

QString percentText(double pct)
{
    char buffer[32];
    // to_chars ignores the locale and writes no terminating zero, so the length comes from the
    // returned end. 33.333 becomes "33.3"; a number too long for the buffer, such as 1e40, falls
    // back to "0.0%".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, pct, std::chars_format::fixed, 1);
    if (error != std::errc())
        return QStringLiteral("0.0%");
    return QString::fromLatin1(buffer, int(end - buffer)) + QLatin1Char('%');
}

QVariantMap objectiveCard(const FinanceObjective& o, FinanceAIParser::ObjectiveActionContext context)
{
    const double target = o.targetAmount;
    const double current = o.currentAmount;
    // A target that is not a number draws as an empty goal of 1, not as a bar of nothing.
    const double barTotal = target > 1 ? target : 1.0;
    // With 1200 saved of 1000, the bar value stops at 1000, the fraction is 1, the percentage
    // "100.0%" and the remainder 0, while amountsText still shows the 1200. With -50 saved,
    // barValue stays -50, the fraction is 0 and the remainder 1050.
    return {
        { QStringLiteral("kind"), QStringLiteral("objective") },
        { QStringLiteral("recordId"), Text::uuidString(o.id) },
        { QStringLiteral("title"), Text::singleLine(o.title) },
        { QStringLiteral("color"), HexColor::fromHex(o.colorHex) },
        { QStringLiteral("icon"), o.icon.get() },
        { QStringLiteral("context"), FinanceAIParser::rawValue(context) },
        // A tap on the card edits in the edit context and contributes in the others.
        { QStringLiteral("tapAction"),
            context == FinanceAIParser::ObjectiveActionContext::edit ? QStringLiteral("edit") : QStringLiteral("contribute") },
        { QStringLiteral("percentText"), percentText(progressPct(current, target)) },
        { QStringLiteral("barValue"), std::min(current, barTotal) },
        // What the bar draws of it: a negative value draws nothing.
        { QStringLiteral("barFraction"), std::clamp(std::min(current, barTotal) / barTotal, 0.0, 1.0) },
        { QStringLiteral("barTotal"), barTotal },
        { QStringLiteral("amountsText"),
            Currency::format(current, o.currencyCode) + QStringLiteral(" / ") + Currency::format(target, o.currencyCode) },
        { QStringLiteral("remainingText"), Currency::format(std::max(0.0, target - current), o.currencyCode) },
    };
}

// The pointers are dereferenced unchecked, so the lists must hold no null;
// ChatReferenceResolver::resolve leaves such records out.
QVariantList stripSections(const QList<FinanceTransaction*>& transactions, const QList<FinanceObjective*>& objectives,
    const Preferences& preferences)
{
    QVariantList sections;
    // Skips an empty list, so a section never appears as a bare title. Titles go through UTF-8 and
    // translation; symbols are plain ASCII names.
    const auto section = [&sections](const char* title, const char* symbol, const QVariantList& cards) {
        if (!cards.isEmpty())
            sections.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("section") },
                { QStringLiteral("title"), loc(QString::fromUtf8(title)) }, { QStringLiteral("symbol"), QString::fromLatin1(symbol) },
                { QStringLiteral("cards"), cards } });
    };
    QVariantList cards;
    for (const FinanceTransaction* t : transactions)
        cards.append(transactionCard(*t, preferences));
    section("Movimientos encontrados", "magnifyingglass.circle.fill", cards);
    // The section already appended holds its own copy of the cards, so the list can be reused.
    cards.clear();
    for (const FinanceObjective* o : objectives)
        cards.append(objectiveCard(*o, FinanceAIParser::ObjectiveActionContext::automatic));
    section("Objetivos relacionados", "target", cards);
    return sections;
}

} // namespace ReferencePreviewCards
