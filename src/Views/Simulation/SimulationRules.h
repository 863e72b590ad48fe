#pragma once

#include <optional>

#include <QList>
#include <QString>

// The arithmetic of the card payment simulation: a card row's percentage, slider and amount
// field, the interest of an unpaid rest, and the month-swipe gate. Pure functions.
namespace SimulationRules {

// Payments within this of the debt count as paying the statement in full.
constexpr double fullPaymentTolerance = 0.01;
// Debts at or below this count as none.
constexpr double noDebt = 0.001;
// The rate in percent the engine uses for a card without one.
constexpr double defaultAnnualRate = 65;

// "1500", "1500.50", "100.00" for 99.999: no decimals when the value is whole.
QString amountText(double amount);
// The whole percentage of the debt that `planned` pays, 0 to 100; 100 without debt.
int percentage(double planned, double debt);
// The slider's position for `planned`: 0 to 1; 1 without debt.
double sliderPosition(double planned, double debt);
// The planned payment for a slider position: 0 in the lowest half percent, the debt in the
// highest, whole cents between.
double amountForSlider(double position, double debt);
// The field text after a slider move: "0" for no payment, else amountText.
QString sliderText(double amount);
// "#34C759" at 100 %, "#FF3B30" at 0 %, "#0A84FF" between.
QString statusColor(int percentage);
// One month of interest on `remaining` at the annual `rate` (65 without one), plus 16 % tax.
double monthlyInterest(double remaining, std::optional<double> annualRate);
// What the debt leaves unpaid, never below 0.
double remainingBalance(double debt, double planned);
bool hasRemaining(double debt, double planned);

// A typed amount made safe: digits of any script become ASCII digits, the first "." or ","
// becomes ".", everything else goes; at most 11 whole digits and 2 decimals survive.
QString filterTypedAmount(const QString& text);
// The value of a filtered text: empty reads as 0, "12." and ".5" as numbers; none for a
// text that is no number (a lone ".").
std::optional<double> typedValue(const QString& filtered);

// The month step a finished drag asks for: +1 (finger to the left), -1 (to the right) or 0.
// `width`/`height` are the translation, `predictedWidth` its predicted end.
int swipeStep(double width, double height, double predictedWidth);
// Whether a swipe may change the month now: no slider dragged or tracking, more than 0.4 s
// since the last slider interaction, no amount field focused.
bool swipeAllowed(bool cardDragging, bool anyTracking, double secondsSinceSliderInteraction, bool fieldFocused);

// The note on the interest rate, from the cards' configured rates (absent: none configured).
QString interestRateNote(const QList<std::optional<double>>& rates);

} // namespace SimulationRules
