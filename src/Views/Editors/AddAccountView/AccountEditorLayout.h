#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "Models/StoredEnumerations.h"

#include <unicode/locid.h>

// What the account editor shows for a form state, as plain functions: the type menu, the
// main amount's caption and marks, the details block, the chips, the sheet heights, the lower
// row's texts and the number fields' text.
namespace AccountEditorLayout {

// The type menu: "Débito", "Digital", "Crédito", "Préstamo", "Efectivo", "Cashback".
QList<AccountType> typeMenuOrder();

QString mainValueLabel(AccountType type, RewardUnitType unit);
// Credit cards, loans and cashback accounts always; digital accounts while yield is on.
bool hasDetailsSection(AccountType type, bool yieldEnabled);
// "card", "loan", "yield", "rewards" or empty.
QString detailsKind(AccountType type, bool yieldEnabled);
bool amountInPoints(AccountType type, RewardUnitType unit);
// The text without the spaces and tabs at either end; line breaks stay.
QString trimmedSpacesAndTabs(const QString& text);
// The catalogue symbol of the code (exact match), "$" when none.
QString currencySymbol(const QString& currencyCode);
// `rewardUnitName` as typed, "pts" when empty.
QString pointsSuffix(const QString& rewardUnitName);

// The presenting sheet's heights: "height:410" or "fraction:0.75" / "fraction:0.55", then "large".
QStringList sheetDetents(AccountType type, bool hasDetails);

// One toggle chip: its name, symbols, label and tint when on.
struct Chip {
    QString name;
    QString symbolOn;
    QString symbolOff;
    QString label;
    // "account" (the account colour), "orange" or "purple".
    QString tint;
    double tintOpacity = 0.85;
    bool transitions = false;

    QVariantMap toMap(bool on, bool expanded) const;
};
// The chips of the type, in order.
QList<Chip> chips(AccountType type);

// "mes" for 1, "meses" otherwise.
QString loanMonthWord(int months);
// "15/5".
QString cardDatesText(int statementDay, int paymentDay);
// The palette entry equal to the colour once both are upper-cased; -1 when none.
int selectedSwatch(const QString& colorHex);

// A number field's text: the value in the device locale with `minFraction` to `maxFraction`
// decimals; empty for an absent value.
QString numberText(std::optional<double> value, int minFraction, int maxFraction, const icu::Locale& locale);
// The number the text reads as in the device locale; empty when it is not a finite number.
std::optional<double> parseNumber(const QString& text, const icu::Locale& locale);

} // namespace AccountEditorLayout
