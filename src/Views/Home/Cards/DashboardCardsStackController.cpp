/*
 * Stands between the home screen's state and the model of the card stack. Signals from the model
 * become changes to the attached screen's carousel, frame or presentation; signals from the screen
 * run pushData, which hands over accounts and figures, or pullState, which hands over the position
 * and two flags. The model is created in the constructor, before a screen is attached, so its
 * handlers look the screen up on each call and do nothing without one.
 */
#include "Views/Home/Cards/DashboardCardsStackController.h"

#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardState.h"

DashboardCardsStackController::DashboardCardsStackController(QObject* parent)
    : DashboardSection(parent)
    , m_stack(new WalletCardsPreviewModel(this))
{
    connect(m_stack, &WalletCardsPreviewModel::carouselProgressWritten, this, [this](double progress) {
        if (screen())
            screen()->setCarouselProgress(progress);
    });
    connect(m_stack, &WalletCardsPreviewModel::showExpandedCardsWritten, this, [this](bool shown) {
        if (screen())
            screen()->frame()->setShowExpandedCards(shown);
    });
    // A tap on the account in front goes back to all accounts; the front card's tap with all
    // accounts shown (or on the card after the one in front) opens the card lists.
    connect(m_stack, &WalletCardsPreviewModel::tapped, this, [this](int index) {
        DashboardState* s = screen();
        if (!s)
            return;
        // The first test keeps a null active account from matching the null that value() gives for
        // an index outside the list. Example: with the account at index 2 active, a tap on 2 shows
        // all accounts, while a tap on 3 opens the lists.
        if (s->activeDashboardAccount() && s->activeDashboardAccount() == s->sortedDashboardAccounts().value(index))
            s->showAllAccounts();
        else
            s->frame()->setShowExpandedCards(true);
    });
    connect(m_stack, &WalletCardsPreviewModel::addTapped, this, [this] {
        if (!screen())
            return;
        // Set before the notification, so that whoever reacts to it reads the new value.
        screen()->presentation()->setShowingAddAccount(true);
        screen()->notifyPresentationChanged();
    });
    connect(m_stack, &WalletCardsPreviewModel::accountToEditRequested, this, [this](FinanceAccount* account) {
        if (!screen())
            return;
        screen()->presentation()->setAccountToEdit(account);
        screen()->notifyPresentationChanged();
    });
    connect(m_stack, &WalletCardsPreviewModel::accountForDiscrepancyRequested, this, [this](FinanceAccount* account) {
        if (!screen())
            return;
        screen()->presentation()->setAccountForDiscrepancy(account);
        screen()->notifyPresentationChanged();
    });
}

void DashboardCardsStackController::screenAttached(DashboardState* screen)
{
    if (!screen)
        return;
    connect(screen, &DashboardState::recomputed, this, &DashboardCardsStackController::pushData);
    connect(screen, &DashboardState::figuresChanged, this, &DashboardCardsStackController::pushData);
    connect(screen, &DashboardState::carouselChanged, this, &DashboardCardsStackController::pullState);
    connect(screen, &DashboardState::stateChanged, this, &DashboardCardsStackController::pullState);
    connect(screen, &DashboardState::presentationChanged, this, &DashboardCardsStackController::pullState);
    // The connections report only later changes, so the stack is filled here with what the screen
    // already holds, the accounts before the position that points into them.
    pushData();
    pullState();
}

void DashboardCardsStackController::pushData()
{
    DashboardState* s = screen();
    if (!s)
        return;
    m_stack->setData(s->sortedDashboardAccounts(), s->allTransactions(), s->evaluatedTargetDate(), s->cachedCardData(), s->dataVersion());
}

// Copies all three values whichever signal came in, so none of them depends on knowing what
// changed.
void DashboardCardsStackController::pullState()
{
    DashboardState* s = screen();
    if (!s)
        return;
    m_stack->setCarouselProgress(s->carouselProgress());
    m_stack->setShowExpandedCards(s->frame()->showExpandedCards());
    m_stack->setMotionAllowed(s->isCardsMotionActive());
}

#include "moc_DashboardCardsStackController.cpp"
