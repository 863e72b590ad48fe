#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"
#include "Views/Movements/TransactionGroups.h"

class FinanceAccount;
class FinanceManager;
class FinanceTransaction;

// What the home screen's movement rows, receipt cards and day headers show, computed from an
// occurrence and the screen's state without any view. Colours are hex texts; an empty colour
// means the primary text colour of the current appearance.
namespace MovementRowPresenter {

inline constexpr const char* green = "#34C759";
inline constexpr const char* orange = "#FF9500";
inline constexpr const char* red = "#FF3B30";
inline constexpr const char* blue = "#007AFF";
inline constexpr const char* grey = "#8E8E93";

// What every row reads of the screen besides its own occurrence.
struct Context {
    // The start of today in the user's calendar (the overdue test of statement payments).
    Date todayStart;
    // The dashboard's base currency (sums are converted into it).
    QString baseCurrencyCode;
    // The engine that converts into it.
    const FinanceManager* engine = nullptr;
};

struct Chip {
    QString text;
    QString colorHex;
    bool operator==(const Chip&) const = default;
};

struct Badge {
    QString symbol;
    QString label;
    QString colorHex;
    bool bold = false;
    bool operator==(const Badge&) const = default;
};

struct MovementRow {
    // The dashed ring of an estimate instead of a filled disc.
    bool estimateRing = false;
    // For an estimate the plain symbol; otherwise the icon text handed to the icon view with
    // `defaultIcon` as its fallback.
    QString icon;
    QString defaultIcon;
    QString iconColorHex;
    QString title;
    // The estimate's caption; when set, nothing else shows under the title.
    QString caption;
    std::optional<Chip> originChip;
    std::optional<Chip> destinationChip;
    bool showsArrow = false;
    bool recurrenceMark = false;
    QString installmentText;
    QString amountChip;
    std::optional<Badge> badge;
    QString amountText;
    QString amountColorHex;
    double amountOpacity = 1;
    double opacity = 1;
    bool operator==(const MovementRow&) const = default;

    QVariantMap toVariant() const;
};

struct ReceiptItem {
    QString id;
    QString icon;
    QString iconColorHex;
    QString title;
    std::optional<Chip> accountBadge;
    QString amountText;
    bool operator==(const ReceiptItem&) const = default;

    QVariantMap toVariant() const;
};

// The receipt card's texts that are the same on every card: its items' menu and "en tarjeta".
struct ReceiptCardTexts {
    QVariantList itemMenu;
    QString onCardText;
    bool operator==(const ReceiptCardTexts&) const = default;
};

struct ReceiptCard {
    QString name;
    double expenseTotal = 0;
    double pointsSpent = 0;
    double pointsEarned = 0;
    double cardAmount = 0;
    std::optional<Chip> accountBadge;
    bool severalAccounts = false;
    // The points line ("Total: …", "• Pts: -…", "• +…"), or the item count when empty.
    bool showsPointsLine = false;
    QString totalText;
    QString pointsSpentText;
    QString pointsEarnedText;
    QString itemCountText;
    QString amountText;
    bool amountIsIncome = false;
    bool showsOnCard = false;
    bool expanded = false;
    QList<ReceiptItem> items;
    bool operator==(const ReceiptCard&) const = default;
    // Equal toVariant() maps: the same texts and items, whatever the totals behind them.
    bool showsSameAs(const ReceiptCard& other) const;

    QVariantMap toVariant() const;
    QVariantMap toVariant(const ReceiptCardTexts& texts) const;
};

struct DayHeader {
    QString dateText;
    bool isToday = false;
    bool showsBalance = false;
    QString balanceText;
    QString balanceColorHex;
    // The empty day's notice; empty for a day with movements.
    QString emptyNotice;
    bool operator==(const DayHeader&) const = default;

    QVariantMap toVariant() const;
};

// --- Money ---
// The currency a movement's amount is in (the engine's rule: its account's, else its own code,
// else the statement card's); empty (the base currency) when nothing says.
QString currencyOf(const VirtualTransaction& occurrence);
// The amount in the base currency, converted by `engine` (without one, as it is).
double amountInBase(const FinanceManager* engine, const VirtualTransaction& occurrence, const QString& baseCurrencyCode);
// "+", "-" or nothing by type, directly before the (possibly masked) money text.
QString signedText(const QString& moneyText, TransactionType type);
// A figure written "%.2f" (point, no grouping) without printf.
QString fixedTwo(double value);

// --- Rows ---
bool isStatementPayment(const VirtualTransaction& occurrence);
MovementRow movementRow(const VirtualTransaction& occurrence, const Context& context);
ReceiptItem receiptItem(const VirtualTransaction& occurrence, bool showAccountBadge);
ReceiptCard receiptCard(const TransactionGroupItem::Ticket& ticket, bool expanded, const Context& context);
// "Hoy, " and the medium date for today, the medium date otherwise; months capitalised.
QString dayLabel(Date date, bool isToday);
// The empty day's notice: "Sin pagos registrados en <month>" on a credit card under the cash
// basis, else "Sin movimientos el día de hoy".
QString emptyDayNotice(bool cashBasisOnCreditCard, Date selectedMonth);
DayHeader dayHeader(const DailyTransactionGroup& group, const QString& emptyNotice, const Context& context);

// --- Menus ---
enum class MenuAction { showBreakdown, hideEstimate, undoPayment, edit, remove };
struct MenuEntry {
    MenuAction action;
    QString text;
    QString symbol;
    bool destructive = false;
};
// "Pago no realizado" is offered for the stored record of one confirmed payment only: never for
// a series or an instalment purchase itself (a branched series also names a parent).
bool offersUndoPayment(const FinanceTransaction* record);
// The few distinct menus rows carry: built once per kind and shared by the rows of that kind.
enum class MenuKind { none, statement, estimate, confirmedPayment, record, receiptCard };
inline constexpr int menuKindCount = int(MenuKind::receiptCard) + 1;
MenuKind menuKindFor(const VirtualTransaction& occurrence);
QList<MenuEntry> menu(MenuKind kind);
QList<MenuEntry> menuFor(const VirtualTransaction& occurrence);
QList<MenuEntry> receiptItemMenu();
// The receipt card header's one entry, "Eliminar ticket completo".
QList<MenuEntry> receiptCardMenu();
QVariantList toVariant(const QList<MenuEntry>& entries);
ReceiptCardTexts receiptCardTexts();

} // namespace MovementRowPresenter
