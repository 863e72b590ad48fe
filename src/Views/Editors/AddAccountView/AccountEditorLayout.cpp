/*
 * Pure functions that turn a form state into captions, keys and lists; nothing here is stored
 * between calls. The details block's key is the base: whether there is a block is read off it, and
 * callers pass that answer on to get the sheet heights. Chips come as fixed descriptions per type,
 * and the caller adds the live on and expanded flags when it turns one into a map. Number text and
 * number parsing are a pair that should be given the same locale.
 */
#include "Views/Editors/AddAccountView/AccountEditorLayout.h"

#include <cmath>

#include <unicode/numberformatter.h>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Platform/IcuText.h"
#include "UI/ColorPalette.h"

namespace AccountEditorLayout {

QList<AccountType> typeMenuOrder()
{
    return { AccountType::debit, AccountType::digital, AccountType::credit, AccountType::loan, AccountType::cash, AccountType::cashback };
}

// Both conditions count: a points unit left over from a cashback account has no effect once the
// type is another one.
bool amountInPoints(AccountType type, RewardUnitType unit) { return type == AccountType::cashback && unit == RewardUnitType::points; }

QString mainValueLabel(AccountType type, RewardUnitType unit)
{
    switch (type) {
    case AccountType::credit:
        return loc("Límite de crédito");
    case AccountType::loan:
        return loc("Monto total");
    case AccountType::cashback:
        return unit == RewardUnitType::points ? loc("Puntos iniciales") : loc("Monto inicial");
    // Named without a default label, so a compiler that checks enum switches can report a newly
    // added type here.
    case AccountType::cash:
    case AccountType::debit:
    case AccountType::digital:
        break;
    }
    return loc("Monto inicial");
}

QString detailsKind(AccountType type, bool yieldEnabled)
{
    switch (type) {
    case AccountType::credit:
        return QStringLiteral("card");
    case AccountType::loan:
        return QStringLiteral("loan");
    case AccountType::cashback:
        return QStringLiteral("rewards");
    case AccountType::digital:
        // Digital is the one type whose block depends on the flag: "yield" when on, an empty
        // string when off.
        return yieldEnabled ? QStringLiteral("yield") : QString();
    case AccountType::cash:
    case AccountType::debit:
        break;
    }
    return {};
}

// Derived from the key, so the two answers cannot disagree.
bool hasDetailsSection(AccountType type, bool yieldEnabled) { return !detailsKind(type, yieldEnabled).isEmpty(); }

QString trimmedSpacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text.at(start)))
        ++start;
    // Stops at the advanced start, so a text of blanks only ends with both indexes equal and gives
    // an empty string. For " \tAna\n " start is 2 and end is 6, which keeps "Ana\n".
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString currencySymbol(const QString& currencyCode)
{
    for (const Currency& c : Currency::allCurrencies()) {
        if (c.code == currencyCode)
            return c.symbol;
    }
    return QStringLiteral("$");
}

QString pointsSuffix(const QString& rewardUnitName) { return rewardUnitName.isEmpty() ? QStringLiteral("pts") : rewardUnitName; }

QStringList sheetDetents(AccountType type, bool hasDetails)
{
    // These two types have no details block, so the flag is not consulted.
    if (type == AccountType::cash || type == AccountType::debit)
        return { QStringLiteral("height:410"), QStringLiteral("large") };
    return { hasDetails ? QStringLiteral("fraction:0.75") : QStringLiteral("fraction:0.55"), QStringLiteral("large") };
}

QVariantMap Chip::toMap(bool on, bool expanded) const
{
    // Tint and opacity go out in both states; only the symbol is chosen here by the on flag.
    return {
        { QStringLiteral("name"), name },
        { QStringLiteral("symbol"), on ? symbolOn : symbolOff },
        { QStringLiteral("label"), label },
        { QStringLiteral("tint"), tint },
        { QStringLiteral("tintOpacity"), tintOpacity },
        { QStringLiteral("on"), on },
        { QStringLiteral("expanded"), expanded },
        { QStringLiteral("transitions"), transitions },
    };
}

QList<Chip> chips(AccountType type)
{
    QList<Chip> out;
    // The fields are filled by position, in the order of the struct. The name is also the key by
    // which AccountPresentationController finds the chip's state and handles its tap, so it must
    // be spelled the same there.
    if (type == AccountType::digital)
        out.append(Chip { QStringLiteral("yield"), QStringLiteral("chart.line.uptrend.xyaxis.circle.fill"), QStringLiteral("chart.line.uptrend.xyaxis"),
            loc("Rendimientos"), QStringLiteral("account"), 0.85, true });
    if (type == AccountType::credit) {
        // Both symbols are the same, so the on state has to show through the tint.
        out.append(Chip { QStringLiteral("cashback"), QStringLiteral("percent"), QStringLiteral("percent"), loc("Cashback"), QStringLiteral("orange"), 0.85, true });
        out.append(Chip { QStringLiteral("reminders"), QStringLiteral("bell.fill"), QStringLiteral("bell"), loc("Recordatorios"), QStringLiteral("purple"), 0.85, true });
    }
    // Added last for every type. A credit card thus gets cashback, reminders, hideAccount,
    // defaultAccount.
    out.append(Chip { QStringLiteral("hideAccount"), QStringLiteral("eye.slash.fill"), QStringLiteral("eye.slash"), loc("Ocultar cuenta"), QStringLiteral("orange"), 0.8, false });
    out.append(Chip { QStringLiteral("defaultAccount"), QStringLiteral("star.fill"), QStringLiteral("star"), loc("Cuenta principal"), QStringLiteral("account"), 0.85, false });
    return out;
}

QString loanMonthWord(int months) { return months == 1 ? loc("mes") : loc("meses"); }

QString cardDatesText(int statementDay, int paymentDay) { return QString::number(statementDay) + QLatin1Char('/') + QString::number(paymentDay); }

int selectedSwatch(const QString& colorHex)
{
    const QString wanted = colorHex.toUpper();
    const QList<FinanceColorPreset>& presets = FinanceColorPalette::standardAndCardColors();
    for (qsizetype i = 0; i < presets.size(); ++i) {
        // Only case is evened out: "#34c759" equals "#34C759", but a code without the "#" does
        // not. The first match wins.
        if (presets[i].hex.toUpper() == wanted)
            return int(i);
    }
    return -1;
}

QString numberText(std::optional<double> value, int minFraction, int maxFraction, const icu::Locale& locale)
{
    // NaN and infinity are treated like an absent value, so a field never shows their symbols.
    if (!value || !std::isfinite(*value))
        return {};
    UErrorCode status = U_ZERO_ERROR;
    // With 0 to 2 decimals, 1234.5 reads "1,234.5" in US English; with 2 to 2 it reads "1,234.50".
    const auto formatter = icu::number::NumberFormatter::withLocale(locale).precision(
        icu::number::Precision::minMaxFraction(minFraction, maxFraction));
    // ICU calls do nothing once the status holds an error, so one check after both calls is
    // enough.
    const icu::UnicodeString text = formatter.formatDouble(*value, status).toString(status);
    if (U_FAILURE(status))
        return {};
    return IcuText::fromIcu(text);
}

std::optional<double> parseNumber(const QString& text, const icu::Locale& locale)
{
    const std::optional<double> value = Currency::tryParseAmount(text, locale);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

} // namespace AccountEditorLayout
