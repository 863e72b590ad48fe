/*
 * Turns amounts, slider positions, typed text and swipe distances into the values the payment
 * sheet shows or acts on, with no state between calls. Typed text passes filterTypedAmount and
 * then typedValue; a swipe must pass swipeAllowed before swipeStep picks its direction. A debt not
 * above noDebt counts as fully paid.
 */
#include "Views/Simulation/SimulationRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace SimulationRules {

namespace {
QString fixed(double value, int decimals)
{
    // Room for the largest double: 309 digits, a sign, a point and the two decimals callers ask
    // for at most. to_chars ignores the locale, so the mark is always a point.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

bool isWhole(double value) { return std::fmod(value, 1.0) == 0.0; }
} // namespace

// Whole amounts lose their decimals: 1500 gives "1500" and 1500.5 gives "1500.50". There are no
// group separators, so typedValue can read the text back.
QString amountText(double amount)
{
    if (!std::isfinite(amount))
        return QStringLiteral("0");
    return fixed(amount, isWhole(amount) ? 0 : 2);
}

int percentage(double planned, double debt)
{
    // Written as a negation so that a NaN debt takes this branch too.
    if (!(debt > noDebt))
        return 100;
    const double value = std::round(planned / debt * 100.0);
    // clamp lets NaN through, and converting NaN to int is undefined.
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, 0.0, 100.0));
}

double sliderPosition(double planned, double debt)
{
    if (!(debt > noDebt))
        return 1;
    const double value = planned / debt;
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
}

// The ends snap: from 0.995 up the exact debt is returned, so full payment leaves no rounding
// remainder. Between them the result is rounded to cents: 0.25 of 1333.33 is 333.3325, which gives
// 333.33.
double amountForSlider(double position, double debt)
{
    const double p = std::isnan(position) ? 0 : std::clamp(position, 0.0, 1.0);
    if (p <= 0.005)
        return 0;
    if (p >= 0.995)
        return debt;
    return std::round(debt * p * 100.0) / 100.0;
}

QString sliderText(double amount)
{
    return amount <= noDebt ? QStringLiteral("0") : amountText(amount);
}

QString statusColor(int percentage)
{
    if (percentage >= 100)
        return QStringLiteral("#34C759");
    if (percentage <= 0)
        return QStringLiteral("#FF3B30");
    return QStringLiteral("#0A84FF");
}

double monthlyInterest(double remaining, std::optional<double> annualRate)
{
    const double rate = annualRate.value_or(defaultAnnualRate);
    return remaining * (rate / 100.0) / 12.0 * 1.16;
}

// Paying more than the debt leaves 0, never a negative balance.
double remainingBalance(double debt, double planned) { return std::max(0.0, debt - planned); }

bool hasRemaining(double debt, double planned) { return remainingBalance(debt, planned) > fullPaymentTolerance; }

// The first point or comma becomes the decimal point and later ones are dropped, as are digits
// over either limit: "12a,345" gives "12.34".
QString filterTypedAmount(const QString& text)
{
    constexpr int maxWholeDigits = 11;
    constexpr int maxDecimals = 2;
    QString out;
    bool point = false;
    int whole = 0;
    int decimals = 0;
    for (const QChar c : text) {
        const int digit = c.digitValue();
        if (digit >= 0 && digit <= 9 && c.category() == QChar::Number_DecimalDigit) {
            if (point ? decimals++ >= maxDecimals : whole++ >= maxWholeDigits)
                continue;
            // Decimal digits of other scripts are rewritten as ASCII, the only digits typedValue
            // looks for.
            out.append(QChar(u'0' + digit));
        } else if ((c == u'.' || c == u',') && !point) {
            point = true;
            out.append(u'.');
        }
    }
    return out;
}

// Empty text means 0, while a lone "." has no value. Half-typed numbers are completed first: ".5"
// is read as 0.5 and "12." as 12.
std::optional<double> typedValue(const QString& filtered)
{
    if (filtered.isEmpty())
        return 0.0;
    std::string normalised = filtered.toStdString();
    // A number needs a digit on one side of its point.
    if (normalised.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    if (normalised.front() == '.')
        normalised.insert(normalised.begin(), '0');
    if (normalised.back() == '.')
        normalised.pop_back();
    double value = 0;
    const char* end = normalised.data() + normalised.size();
    const auto [stop, error] = std::from_chars(normalised.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Returns 1 for a swipe to the left, -1 to the right and 0 for none. A width of -40 with height 10
// gives 1; a width of 40 with height 60 is too vertical and gives 0.
int swipeStep(double width, double height, double predictedWidth)
{
    const bool horizontal = (std::abs(width) > 30 || std::abs(predictedWidth) > 60) && std::abs(height) < std::abs(width);
    if (!horizontal)
        return 0;
    if (width < -25 || predictedWidth < -50)
        return 1;
    if (width > 25 || predictedWidth > 50)
        return -1;
    return 0;
}

bool swipeAllowed(bool cardDragging, bool anyTracking, double secondsSinceSliderInteraction, bool fieldFocused)
{
    // The pause of more than 0.4 seconds keeps the tail of a slider movement from changing the
    // month.
    return !cardDragging && !anyTracking && secondsSinceSliderInteraction > 0.4 && !fieldFocused;
}

QString interestRateNote(const QList<std::optional<double>>& rates)
{
    QList<double> configured;
    for (const auto& rate : rates)
        if (rate)
            configured.append(*rate);
    // A rate is quoted only when every card has one, and it is the first card's. An empty list
    // gets the average text.
    if (!configured.isEmpty() && configured.size() == rates.size()) {
        const double first = configured.first();
        const QString text = fixed(first, isWhole(first) ? 0 : 1);
        return QStringLiteral("Intereses calculados con tasa configurada (") + text
            + QStringLiteral("%). Puedes ajustarla en los ajustes de cada tarjeta.");
    }
    return QStringLiteral("Intereses calculados con tasa anual promedio (65%). Configura tu CAT/tasa en cada tarjeta.");
}

} // namespace SimulationRules
