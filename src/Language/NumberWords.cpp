/*
 * Reads number words and checks ordinal suffixes with ICU's rule-based formats for Spanish and
 * English. spelled and startsNumber share parsed, which reports how far the reading got: the first
 * demands the whole run, the second any progress. ordinalSuffixFits works the other way, writing
 * out the day and comparing endings. A rule set that fails to build is a null pointer, which
 * parsed and formatted treat as no result.
 */
#include "Language/NumberWords.h"

#include <memory>

#include <QString>

#include <unicode/locid.h>
#include <unicode/rbnf.h>

#include "Platform/IcuText.h"
#include "Platform/Text.h"

namespace number_words {

// One language's rules, made once per thread: spelled cardinals and ordinals, and its digit
// ordinals.
struct Rules {
    std::unique_ptr<icu::RuleBasedNumberFormat> spellout;
    std::unique_ptr<icu::RuleBasedNumberFormat> ordinal;
};

std::unique_ptr<icu::RuleBasedNumberFormat> made(icu::URBNFRuleSetTag tag, const char* language)
{
    UErrorCode status = U_ZERO_ERROR;
    auto out = std::make_unique<icu::RuleBasedNumberFormat>(tag, icu::Locale(language), status);
    if (U_FAILURE(status))
        out.reset();
    return out;
}

const Rules& spanish()
{
    thread_local const Rules rules { made(icu::URBNF_SPELLOUT, "es"), made(icu::URBNF_ORDINAL, "es") };
    return rules;
}

const Rules& english()
{
    thread_local const Rules rules { made(icu::URBNF_SPELLOUT, "en"), made(icu::URBNF_ORDINAL, "en") };
    return rules;
}

// How far from its start `run` reads by `rules`, and the value read.
std::pair<int32_t, std::optional<double>> parsed(const icu::RuleBasedNumberFormat* rules, QStringView run)
{
    if (!rules)
        return { 0, std::nullopt };
    const icu::UnicodeString u = IcuText::toIcu(run);
    icu::Formattable value;
    icu::ParsePosition at(0);
    rules->parse(u, value, at);
    UErrorCode status = U_ZERO_ERROR;
    const double v = value.getDouble(status);
    // When nothing is read the index stays 0 and the value is 0 rather than absent, so callers
    // must look at the index or the value's sign.
    return { at.getIndex(), U_SUCCESS(status) ? std::optional(v) : std::nullopt };
}

// `day` formatted by the named rule set, folded; empty when the rules lack it.
QString formatted(const icu::RuleBasedNumberFormat* rules, int day, const char* ruleSet = nullptr)
{
    if (!rules)
        return {};
    icu::UnicodeString out;
    icu::FieldPosition position;
    UErrorCode status = U_ZERO_ERROR;
    if (ruleSet)
        rules->format(int32_t(day), icu::UnicodeString(ruleSet), out, position, status);
    else
        rules->format(int32_t(day), out, position);
    return U_SUCCESS(status) ? Text::foldingCaseAndDiacritics(IcuText::fromIcu(out)) : QString();
}

} // namespace number_words

namespace NumberWords {

using namespace number_words;

std::optional<double> spelled(QStringView run)
{
    // Spanish is tried first, so it wins where both languages read the run whole.
    for (const Rules* rules : { &spanish(), &english() }) {
        const auto [end, value] = parsed(rules->spellout.get(), run);
        // "dos gatos" stops after "dos" and is refused. The test above 0 also refuses an empty
        // run, whose end equals its size.
        if (end == run.size() && value && *value > 0)
            return value;
    }
    return std::nullopt;
}

bool startsNumber(QStringView run)
{
    for (const Rules* rules : { &spanish(), &english() })
        if (parsed(rules->spellout.get(), run).first > 0)
            return true;
    return false;
}

bool ordinalSuffixFits(int day, QStringView suffix)
{
    if (day < 1 || suffix.isEmpty())
        return false;
    if (suffix == u"°" || suffix == u"º" || suffix == u".°" || suffix == u".º")
        return true;
    const QString digits = QString::number(day);
    const QString english = formatted(number_words::english().ordinal.get(), day);
    // For day 2 ICU writes "2nd"; without the figure, "nd" must equal the suffix exactly.
    if (english.startsWith(digits) && english.mid(digits.size()) == suffix)
        return true;
    // A single letter would fit too much: "o" ends nearly every Spanish ordinal.
    if (suffix.size() < 2 || suffix.size() > 3)
        return false;
    if (day >= 11 && suffix == u"vo")
        return true;
    const icu::RuleBasedNumberFormat* spelledOut = spanish().spellout.get();
    // The two forms differ for some days: "primero" accepts "ro" and "ero", "primer" accepts "er".
    // A rule set ICU lacks gives an empty text, which ends in no suffix.
    for (const char* ruleSet : { "%spellout-ordinal-masculine", "%spellout-ordinal-masculine-adjective" })
        if (formatted(spelledOut, day, ruleSet).endsWith(suffix))
            return true;
    return false;
}

} // namespace NumberWords
