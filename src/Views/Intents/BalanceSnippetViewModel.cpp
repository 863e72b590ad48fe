/*
 * Holds the card's values; setSnippet replaces them and emits snippetChanged even for an equal
 * card, so bound texts are read again.
 */
#include "Views/Intents/BalanceSnippetViewModel.h"

#include "Language/LocalizationManager.h"

BalanceSnippetViewModel::BalanceSnippetViewModel(QObject* parent)
    : QObject(parent)
{
}

void BalanceSnippetViewModel::setSnippet(const BalanceSnippet& snippet)
{
    m_snippet = snippet;
    emit snippetChanged();
}

QString BalanceSnippetViewModel::titleText() const
{
    return loc("Balance Previsto");
}

#include "moc_BalanceSnippetViewModel.cpp"
