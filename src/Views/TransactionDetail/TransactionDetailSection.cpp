/*
 * Ties a section to its screen: the screen owns it as QObject parent and its change signal drives
 * the section's own signals.
 */
#include "Views/TransactionDetail/TransactionDetailSection.h"

#include "Views/TransactionDetail/TransactionDetailViewModel.h"

TransactionDetailSection::TransactionDetailSection(TransactionDetailViewModel& screen)
    : QObject(&screen)
    , m_screen(screen)
{
    // The lambda makes a virtual call, which reaches the derived class because the signal is
    // emitted only after construction. Passing `this` as context ends the connection with the
    // section.
    connect(&screen, &TransactionDetailViewModel::figuresChanged, this, [this] { figuresChanged(); });
}

#include "moc_TransactionDetailSection.cpp"
