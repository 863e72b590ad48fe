#pragma once

#include <optional>

#include <QString>

#include "Engine/FinanceModels.h"
#include "Platform/Date.h"

class FinanceAccount;

// The texts of one card face, compact and full, from the card's figures: picked once per data
// change, never per motion frame. Amounts are written in the account's own currency and
// follow the privacy masking in force when the face is built.
struct WalletCardFace {
    enum class RightColumn { none, points, yield };

    QString name;
    QString currencyCode;
    QString icon;
    QString colorHex;
    QString typeName;
    bool isCredit = false;
    bool isSimulated = false;
    bool isSettled = false;
    // "Corte: 15 | Pago: 5"; empty without both days.
    QString cutoffLine;

    // Compact layout. A card's figure is what falls due, named by its label; other accounts'
    // figure is their balance, with no label.
    QString compactFigureLabel;
    QString compactFigureText;
    QString compactDetailText;

    // Full layout, credit card.
    QString dueLabel;
    QString dueAmountText;
    QString debtLabel;
    QString debtText;
    QString availableText;
    QString limitText;
    // Full layout, other accounts.
    QString heroLabel;
    QString heroAmountText;
    RightColumn rightColumn = RightColumn::none;
    QString pointsLabel;
    QString pointsValue;
    QString endOfMonthText;
    QString rateText;

    bool operator==(const WalletCardFace& other) const = default;

    // `now` decides the debt label (target month against the current month).
    static WalletCardFace make(FinanceAccount& account, const std::optional<CardFinancialData>& cached,
        const SharedCardMetrics& metrics, Date evaluatedTargetDate, Date now);
};

namespace WalletCardTexts {
// The amount as the card shows it: the app's money text in that currency, masked when hidden.
QString amount(double value, const QString& currencyCode);
// A number in the locale's decimal style (grouping, up to three decimals).
QString decimalNumber(double value);
// "7.5%" with a fractional part, "5%" without.
QString rate(double rate);
} // namespace WalletCardTexts
