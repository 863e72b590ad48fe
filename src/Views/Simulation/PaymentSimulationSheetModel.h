#pragma once

#include <optional>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceManager.h"
#include "Engine/SimulationEnvironment.h"
#include "Platform/Date.h"
#include "Views/Simulation/SimulationServices.h"
#include "Views/Styling/ServicesLookup.h"

class FinanceDashboardViewModel;
Q_MOC_INCLUDE("Views/Home/FinanceDashboardViewModel.h")

// The card payment simulation sheet: each card's statement debt for the month on screen,
// planned payments kept as drafts per month, and the one moment the home screen's
// simulation is written (confirming) or cleared (resetting everything). Nothing is stored.
class PaymentSimulationSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The home screen whose month, cards, movements and simulation the sheet takes.
    Q_PROPERTY(FinanceDashboardViewModel* screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    // The card ids in row order; changes only when a month loads (rows keep their items).
    Q_PROPERTY(QStringList cardIds READ cardIds NOTIFY cardOrderChanged)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY cardsChanged)
    Q_PROPERTY(bool hasModifications READ hasModifications NOTIFY cardsChanged)
    Q_PROPERTY(bool hasAnySimulation READ hasAnySimulation NOTIFY cardsChanged)
    Q_PROPERTY(QString interestRateNote READ interestRateNote NOTIFY cardsChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged)
    Q_PROPERTY(double monthSeconds READ monthSeconds NOTIFY monthChanged)
    Q_PROPERTY(int monthTransitionDirection READ monthTransitionDirection NOTIFY monthChanged)
    Q_PROPERTY(bool hasUserMadeChangesInSession READ hasUserMadeChangesInSession NOTIFY sessionChanged)
    Q_PROPERTY(bool showingDiscardAlert READ showingDiscardAlert WRITE setShowingDiscardAlert NOTIFY sessionChanged)
    Q_PROPERTY(bool showingMonthPicker READ showingMonthPicker WRITE setShowingMonthPicker NOTIFY pickerChanged)
    Q_PROPERTY(int pickerMonth READ pickerMonth WRITE setPickerMonth NOTIFY pickerChanged)
    Q_PROPERTY(int pickerYear READ pickerYear WRITE setPickerYear NOTIFY pickerChanged)
    Q_PROPERTY(QVariantList pickerYears READ pickerYears NOTIFY pickerChanged)
    Q_PROPERTY(QStringList monthNames READ monthNames NOTIFY pickerChanged)
    Q_PROPERTY(QString draggingAccountId READ draggingAccountId NOTIFY cardsChanged)
    Q_PROPERTY(QString focusedAccountId READ focusedAccountId NOTIFY cardsChanged)
public:
    explicit PaymentSimulationSheetModel(QObject* parent = nullptr);
    // The haptics it plays: those handed here, else those of the QML engine that created it.
    void setServices(SimulationServices& services) { m_services.set(services); }

    FinanceDashboardViewModel* screen() const;
    void setScreen(FinanceDashboardViewModel* screen);
    // The sheet's inputs without a home screen: the shared simulation (required), the cards
    // in the opener's order, all movements and the month to start on.
    void open(SimulationEnvironment* simulation, const AccountList& cards, const TransactionList& transactions, Date month);

    // First showing: copies the shared simulation once and loads the month.
    Q_INVOKABLE void appear();

    QVariantList cards() const;
    QStringList cardIds() const;
    // One card's row (as in `cards`), by id text; empty for an unknown card.
    Q_INVOKABLE QVariantMap cardRow(const QString& cardId) const;
    int cardCount() const { return int(m_cards.size()); }
    bool hasModifications() const;
    bool hasAnySimulation() const;
    QString interestRateNote() const;
    QString monthTitle() const;
    double monthSeconds() const { return m_currentMonth.timeIntervalSince1970(); }
    int monthTransitionDirection() const { return m_direction; }
    bool hasUserMadeChangesInSession() const { return m_changedInSession; }
    bool showingDiscardAlert() const { return m_showingDiscardAlert; }
    void setShowingDiscardAlert(bool showing);
    bool showingMonthPicker() const { return m_showingPicker; }
    void setShowingMonthPicker(bool showing);
    int pickerMonth() const;
    void setPickerMonth(int month);
    int pickerYear() const;
    void setPickerYear(int year);
    QVariantList pickerYears() const;
    QStringList monthNames() const;
    QString draggingAccountId() const;
    QString focusedAccountId() const;

    // Month-level state and its inputs (tests and the benchmark read them).
    Date currentSimMonth() const { return m_currentMonth; }
    Date tempPickerMonth() const { return m_pickerMonth; }
    bool isInitialized() const { return m_initialized; }
    const QHash<SimulationKey, SimulatedAmount>& localSimulatedPayments() const { return m_local; }
    AccountList sortedCreditCards() const;
    double getOriginalDebt(const FinanceAccount* card) const;
    double getCurrentSimulatedPayment(const FinanceAccount* card, double originalDebt) const;
    std::optional<double> draftAmount(const QUuid& cardId) const;
    QString textAmount(const QUuid& cardId) const;
    void loadStateForMonth(Date month);
    void saveCurrentMonthDraftsToLocal();

    // Card row bindings, by card id text.
    Q_INVOKABLE void moveSlider(const QString& cardId, double position);
    Q_INVOKABLE void typeAmount(const QString& cardId, const QString& text);
    Q_INVOKABLE void setDragging(const QString& cardId, bool dragging);
    Q_INVOKABLE void setFocused(const QString& cardId, bool focused);

    Q_INVOKABLE void applyChanges();
    Q_INVOKABLE void resetDraft();
    Q_INVOKABLE void resetAllSimulations();

    Q_INVOKABLE void goToNextMonth();
    Q_INVOKABLE void goToPreviousMonth();
    // A finished drag over the content or the header (translation and predicted end).
    Q_INVOKABLE void handleHorizontalSwipe(double width, double height, double predictedWidth);

    Q_INVOKABLE void openMonthPicker();
    Q_INVOKABLE void pickToday();
    Q_INVOKABLE void acceptPickedMonth();

    // The close button: closes without asking, nothing applied.
    Q_INVOKABLE void close();
    // A swipe down, Esc or a scrim click: closes while nothing changed, else asks.
    Q_INVOKABLE void attemptDismiss();
    Q_INVOKABLE void discardChanges();
    Q_INVOKABLE void keepEditing();

signals:
    void screenChanged();
    void cardsChanged();
    void cardOrderChanged();
    void monthChanged();
    void sessionChanged();
    void pickerChanged();
    // The sheet is done (applied or discarded); the host hides it.
    void closeRequested();

private:
    FinanceAccount* cardFor(const QString& cardId) const;
    QVariantMap rowFor(const FinanceAccount* card) const;
    SimulationKey keyFor(const FinanceAccount* card) const;
    double computeDebt(const FinanceAccount* card, Date month, const SimulationEnvironment& draft) const;
    void markChanged();
    void moveTo(Date month, int direction);
    void step(int direction);
    void setPickerParts(std::optional<int> year, std::optional<int> month);
    void finish();

    QPointer<FinanceDashboardViewModel> m_screen;
    QPointer<SimulationEnvironment> m_simulation;
    AccountList m_cards;
    TransactionList m_transactions;
    Date m_currentMonth;
    Date m_pickerMonth;
    int m_direction = 0;
    bool m_showingPicker = false;
    QHash<SimulationKey, SimulatedAmount> m_local;
    QHash<QUuid, double> m_debts;
    QHash<QUuid, double> m_drafts;
    QHash<QUuid, QString> m_texts;
    QUuid m_dragging;
    QUuid m_focused;
    bool m_initialized = false;
    bool m_changedInSession = false;
    bool m_showingDiscardAlert = false;
    AreaServicesHandle<SimulationServices> m_services { this };
    // The base currency's: the settings handed to it or a parent, else its QML engine's.
    SettingsHandle m_settings { this };
};
