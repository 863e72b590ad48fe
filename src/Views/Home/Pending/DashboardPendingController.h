#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"
#include "Views/Home/DashboardSection.h"
#include "Views/Home/Header/DashboardDarkHeaderController.h"
#include "Views/Home/Pending/DashboardPending.h"

class FinanceAccount;
class MovementListActions;
class TransactionCategory;

// The pending movements section: its title and expansion, one card per pending occurrence,
// the confirmation decision and dialogs, the booking with its haptic, and the section of
// variable estimates hidden for the shown month. The host hands the list (setPending); until
// it does, the screen's pending occurrences are listed.
class DashboardPendingController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY sectionChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY sectionChanged)
    Q_PROPERTY(bool hasCards READ hasCards NOTIFY sectionChanged)
    Q_PROPERTY(QString accentHex READ accentHex NOTIFY sectionChanged)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(bool showingNativeAlert READ showingNativeAlert NOTIFY nativeAlertChanged)
    Q_PROPERTY(QString nativeAlertTitle READ nativeAlertTitle NOTIFY nativeAlertChanged)
    Q_PROPERTY(QString nativeAlertMessage READ nativeAlertMessage NOTIFY nativeAlertChanged)
    Q_PROPERTY(QVariantList nativeAlertButtons READ nativeAlertButtons NOTIFY nativeAlertChanged)
    // The custom date sheet's actions (bookings and estimates of this section).
    Q_PROPERTY(QObject* actions READ actionsObject NOTIFY actionsChanged)
    Q_PROPERTY(bool showsHiddenEstimates READ showsHiddenEstimates NOTIFY hiddenChanged)
    Q_PROPERTY(QString hiddenCountText READ hiddenCountText NOTIFY hiddenChanged)
    Q_PROPERTY(QVariantList hiddenEstimates READ hiddenEstimates NOTIFY hiddenChanged)
    Q_PROPERTY(bool showingHiddenVariables READ showingHiddenVariables WRITE setShowingHiddenVariables NOTIFY hiddenChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    // The dark header whose pending list this section shows, kept in step with it.
    Q_PROPERTY(DashboardDarkHeaderController* pendingSource READ pendingSource WRITE setPendingSource NOTIFY pendingSourceChanged)
public:
    explicit DashboardPendingController(QObject* parent = nullptr);

    // The occurrences to list, in order (the dark header composes them).
    void setPending(const QList<VirtualTransaction>& pending);
    const QList<VirtualTransaction>& pending() const;
    DashboardDarkHeaderController* pendingSource() const { return m_pendingSource; }
    void setPendingSource(DashboardDarkHeaderController* source);

    QString title() const;
    bool expanded() const;
    bool hasCards() const { return !pending().isEmpty(); }
    QString accentHex() const;
    // Built on the first read, from then on whenever the list or the screen's state moves
    // (signalled only when a card changed); a controller whose cards nobody reads builds none.
    QVariantList cards() const;
    DashboardPending::Card cardFor(const VirtualTransaction& occurrence) const;
    // Times the cards were built, and cards written (the others were kept).
    int cardBuilds() const { return m_cardBuilds; }
    int cardWrites() const { return m_cardWrites; }
    Q_INVOKABLE void toggleExpanded();

    // The card's button ("Anticipar": isFuture) and body tap, by card position.
    Q_INVOKABLE void cardAction(int index);
    Q_INVOKABLE void tapCard(int index);
    void handlePendingConfirmation(const VirtualTransaction& occurrence, bool isFuture);
    void handlePendingCardTap(const VirtualTransaction& occurrence);
    // Books the occurrence on `executionDate` unless it has no movement or is already booked.
    bool confirmPendingTransaction(const VirtualTransaction& occurrence, Date executionDate);
    // The card was booked (or found booked) and waits for the next recompute.
    bool isBooked(const QString& occurrenceId) const { return m_booked.contains(occurrenceId); }

    bool showingNativeAlert() const { return m_alert.has_value(); }
    QString nativeAlertTitle() const { return m_alert ? m_alert->title : QString(); }
    QString nativeAlertMessage() const { return m_alert ? m_alert->message : QString(); }
    QVariantList nativeAlertButtons() const;
    const std::optional<DashboardPending::NativeAlert>& nativeAlert() const { return m_alert; }
    // A dialog button by position; the dialog closes.
    Q_INVOKABLE void chooseNativeAlertButton(int index);
    Q_INVOKABLE void dismissNativeAlert();

    MovementListActions* actions() const { return m_actions; }
    QObject* actionsObject() const;

    bool showsHiddenEstimates() const;
    QString hiddenCountText() const;
    QVariantList hiddenEstimates() const;
    bool showingHiddenVariables() const;
    void setShowingHiddenVariables(bool showing);
    // "Mostrar": the estimate of the hidden item at that position comes back for the month.
    Q_INVOKABLE bool showHiddenEstimate(int index);
    // Hides an estimate for its month (the movements list's "Ocultar este mes").
    bool hideVariableEstimate(const VirtualTransaction& occurrence);

    QString errorMessage() const;
    Q_INVOKABLE void clearError();

signals:
    void sectionChanged();
    void cardsChanged();
    void nativeAlertChanged();
    void hiddenChanged();
    void errorMessageChanged();
    void actionsChanged();
    void pendingSourceChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();
    void rebuildCards();
    // `unchanged`, when given, tells whether every card is the one built last at its place.
    QVariantList buildCards(const QString& environment, bool* unchanged = nullptr) const;
    // What every card reads besides its own inputs: the context, the day, the time zone, the
    // language, the masking and the revisions of the records the cards read.
    QString cardsEnvironment() const;
    // What the cards read as a whole: the list, the bookings, the store and `environment`.
    QString cardsKey(const QString& environment) const;
    DashboardPending::CardContext cardContext() const;
    void present(DashboardPending::NativeAlert alert, const VirtualTransaction& occurrence);
    void openCardPayment(const VirtualTransaction& occurrence);
    QString monthKey() const;

    MovementListActions* m_actions = nullptr;
    mutable QList<VirtualTransaction> m_pending;
    // The screen's own occurrences are to be listed again on the next read.
    mutable bool m_ownListStale = false;
    QPointer<DashboardDarkHeaderController> m_pendingSource;
    bool m_hostList = false;
    // The screen's data version and basis the screen's own list was taken at.
    std::optional<std::pair<qint64, AccountingBasis>> m_listedFrom;
    QSet<QString> m_booked;
    mutable QVariantList m_cards;
    mutable DashboardPending::DayTexts m_dayTexts;
    // The cards were read once; they are out of date while nobody has.
    mutable bool m_cardsRead = false;
    mutable bool m_cardsStale = false;
    // Moves with every change of the list or of the bookings.
    qint64 m_cardsInputRevision = 0;
    // The key the cards were last built for.
    mutable QString m_cardsKey;
    mutable int m_cardBuilds = 0;
    mutable int m_cardWrites = 0;
    // What one card reads: its occurrence, the fields of its movement that the card shows
    // and its booking; the accounts, categories and variable items it reads are the same
    // while the memo's environment holds.
    // The occurrence is kept without its movement's address: the card reads the movement only
    // through the fields below, and an entry the engine builds comes with a new one each time.
    struct CardInputs {
        explicit CardInputs(const VirtualTransaction& occurrence)
            : occurrence(occurrence)
        {
            this->occurrence.originalTransaction = nullptr;
        }
        VirtualTransaction occurrence;
        const FinanceAccount* account = nullptr;
        const FinanceAccount* destination = nullptr;
        const TransactionCategory* category = nullptr;
        std::optional<QString> currencyCode;
        bool booked = false;
        // The card it pays has a late payment.
        bool late = false;
        bool operator==(const CardInputs&) const = default;
    };
    struct CardMemo {
        CardInputs inputs;
        QVariant card;
    };
    // The cards last built, in order, and the context, day, language and record revisions
    // they were built in: a card whose inputs stayed is not built again.
    mutable std::vector<CardMemo> m_cardMemo;
    mutable QString m_cardMemoEnvironment;
    std::optional<DashboardPending::NativeAlert> m_alert;
    std::optional<VirtualTransaction> m_alertOccurrence;
    // A booking from the custom date sheet is under way (its haptic follows the save).
    bool m_customDateBooking = false;
};
