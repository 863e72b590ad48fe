#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QPointer>
#include <QString>

#include "Platform/NotificationCenter.h"
#include "Views/Home/DashboardSection.h"

class FinanceAccount;

// The home screen's navigation level: the notifications that steer it from outside (the app
// going inactive, budgets, card statements and movements from links, assistant commands), the
// observers of its search focus, assistant focus and pushed screens, the orientation, the
// toolbar's items and the cards handed to the payment simulation.
//   DashboardNavigationController { id: navigation; screen: root.viewModel }
class DashboardNavigationController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    // Toolbar: the centre title (empty when none), the top controls or the expanded cards' pair.
    Q_PROPERTY(QString toolbarTitle READ toolbarTitle NOTIFY toolbarChanged)
    Q_PROPERTY(bool showsMainToolbar READ showsMainToolbar NOTIFY toolbarChanged)
    Q_PROPERTY(bool showsExpandedCardsButtons READ showsExpandedCardsButtons NOTIFY toolbarChanged)
    Q_PROPERTY(bool navigationBarVisible READ navigationBarVisible NOTIFY toolbarChanged)
    // The cards' lists or one account's figures are shown: Escape and "‹" go back to all accounts.
    Q_PROPERTY(bool showsAccountView READ showsAccountView NOTIFY accountViewChanged)
    // Destinations and sheets bound to the screen's flags.
    Q_PROPERTY(bool showingCategoryExpenses READ showingCategoryExpenses WRITE setShowingCategoryExpenses NOTIFY destinationsChanged)
    Q_PROPERTY(bool showingBudgets READ showingBudgets WRITE setShowingBudgets NOTIFY destinationsChanged)
    Q_PROPERTY(bool showSimulationSheet READ showSimulationSheet WRITE setShowSimulationSheet NOTIFY simulationSheetChanged)
    Q_PROPERTY(bool showsEditorBackdrop READ showsEditorBackdrop NOTIFY editorBackdropChanged)
    Q_PROPERTY(bool isHorizontal READ isHorizontal NOTIFY toolbarChanged)
    Q_PROPERTY(double selectedMonthSeconds READ selectedMonthSeconds NOTIFY destinationsChanged)
public:
    // Runs `step` once, `milliseconds` from now, on the main thread.
    using Scheduler = std::function<void(int milliseconds, std::function<void()> step)>;

    static constexpr int accountFocusDelayMs = 50;
    static constexpr int detailOpenDelayMs = 100;
    static constexpr int searchFocusReassertDelayMs = 200;

    explicit DashboardNavigationController(QObject* parent = nullptr);
    ~DashboardNavigationController() override;

    // Tests replace the timer-based scheduler with one they step by hand.
    void setScheduler(Scheduler scheduler);

    QString toolbarTitle() const;
    bool showsMainToolbar() const;
    bool showsExpandedCardsButtons() const;
    bool navigationBarVisible() const { return !isHorizontal(); }
    bool showsAccountView() const;
    bool isHorizontal() const;
    bool showingCategoryExpenses() const;
    void setShowingCategoryExpenses(bool showing);
    bool showingBudgets() const;
    void setShowingBudgets(bool showing);
    bool showSimulationSheet() const;
    void setShowSimulationSheet(bool showing);
    bool showsEditorBackdrop() const;
    double selectedMonthSeconds() const;

    // Credit cards with a payment day, in the store's order: the simulation sheet's cards.
    QList<FinanceAccount*> simulationCards() const;

    // Toolbar actions. The cards' "‹" (and Escape) closes the lists back to all accounts.
    Q_INVOKABLE void collapseCards();
    Q_INVOKABLE void addAccount();

    // The root measured its space; a width strictly greater than the height is landscape.
    Q_INVOKABLE void containerMeasured(double width, double height);
    // The assistant's text field gained or lost focus.
    Q_INVOKABLE void setAIInputFocused(bool focused);

    // Receivers (also reached through the screen's message board, once attached to a screen).
    void applicationStateChanged(Qt::ApplicationState state);
    void openBudgets();
    void openPaymentBreakdown(const Notification& notification);
    void openTransactionDetail(const Notification& notification);
    void executeAssistantCommand(const Notification& notification);
    void sendFloatingChatMessage(const Notification& notification);

signals:
    void toolbarChanged();
    void accountViewChanged();
    void destinationsChanged();
    void simulationSheetChanged();
    void editorBackdropChanged();
    // Back on the home screen with no pushed screen: the assistant's description was refreshed.
    void returnedHome();

private:
    struct Seen {
        bool searchFocused = false;
        bool categoryExpenses = false;
        bool budgets = false;
    };

    void screenAttached(DashboardState* screen) override;
    void queueObserverCheck();
    void checkObservers();
    Seen seen() const;
    void searchFocusGained();
    void returnedToHome();
    void later(int milliseconds, std::function<void()> step);

    Scheduler m_scheduler;
    QPointer<NotificationCenter> m_board;
    std::vector<ObserverToken> m_tokens;
    Seen m_seen;
    bool m_checkQueued = false;
    Qt::ApplicationState m_appState = Qt::ApplicationActive;
};
