#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class Calendar;
class VariableRecurringExpense;

// The pending movements of the home screen as pure rules: what confirming one does, the
// texts and actions of the confirmation dialogs, how one card looks, and when the section is
// open. Main thread values only; nothing here touches the store.
namespace DashboardPending {

// --- Confirmation decision ---

enum class Decision {
    editCardPayment, // a statement payment: the editor prefilled as a transfer
    editEstimate,    // a variable estimate: the editor prefilled from it
    advanceDialog,   // "Anticipar Movimiento"
    confirmNow,      // due today: booked on its own date
    dateDialog,      // "Fecha de Confirmación"
};
Decision decide(const VirtualTransaction& occurrence, bool isFuture, Date now, const Calendar& cal);

// The occurrence's instalment count (its own, else its movement's, else 1).
int installmentCount(const VirtualTransaction& occurrence);
// The movement's origin or destination, or the occurrence's own destination, is a credit card.
bool involvesCard(const VirtualTransaction& occurrence);

// One button of a dialog: what choosing it does.
enum class DialogAction { confirmToday, confirmScheduled, customDate, cancel };
struct DialogButton {
    QString title;
    DialogAction action = DialogAction::cancel;
    bool isCancel = false;
};
// A dialog value shown by the screen: title, message and its buttons top to bottom.
struct NativeAlert {
    QString title;
    QString message;
    QList<DialogButton> buttons;
};
NativeAlert advanceDialog(const VirtualTransaction& occurrence, Date now);
NativeAlert confirmationDateDialog(const VirtualTransaction& occurrence, Date now);
QVariantList buttonsToVariant(const QList<DialogButton>& buttons);

// --- Card ---

enum class CardAction { settled, advance, confirm };

// The date texts of the cards and of the bell's rows, one per day: written once for as long
// as the locale and the time zone stay.
class DayTexts {
public:
    QString of(Date date, const Calendar& cal);

private:
    QString m_zoneId;
    QString m_localeId;
    QHash<double, QString> m_texts;
};

struct CardContext {
    QList<VariableRecurringExpense*> variableExpenses;
    // The active account's colour, else the theme colour.
    QString accentHex;
    QString baseCurrencyCode;
    Date now;
    // The cards some of whose debt is late: their payments are not "para no generar intereses".
    QSet<QUuid> lateCards;
    // Where the date texts are kept between cards; without one each card writes its own.
    DayTexts* dayTexts = nullptr;
};
struct Card {
    QString id;
    QString title;
    QString badgeColorHex;
    QString badgeIcon;
    bool badgeDashed = false;
    QString subtitle;
    // "green", "orange" or "secondary".
    QString subtitleTone = QStringLiteral("secondary");
    QString subtitleAccount;
    bool isEstimate = false;
    QString statusText;
    bool overdue = false;
    QString amountText;
    // "green", "orange", "red" or "primary".
    QString amountTone = QStringLiteral("primary");
    CardAction action = CardAction::confirm;
    QString actionTitle;
    QString accentHex;

    QVariantMap toVariant() const;
};
Card card(const VirtualTransaction& occurrence, const CardContext& context, const Calendar& cal);

// --- Section ---

// "Pendientes de pago" (cash) or "Movimientos previstos" (accrual).
QString sectionTitle(AccountingBasis basis);
// Some occurrence is dated today or earlier.
bool hasDueItem(const QList<VirtualTransaction>& pending, Date now, const Calendar& cal);
// The stored choice when there is one, else open while something is due.
bool isExpanded(std::optional<bool> stored, const QList<VirtualTransaction>& pending, Date now, const Calendar& cal);

// --- Hidden variable estimates ---

// The items hidden for the month key, in the given order.
QList<VariableRecurringExpense*> hiddenItems(const QList<VariableRecurringExpense*>& items, const QString& monthKey);
// "<n> previsiones ocultas".
QString hiddenCountText(int count);

} // namespace DashboardPending
