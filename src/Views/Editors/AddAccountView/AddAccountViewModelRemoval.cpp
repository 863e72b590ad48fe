// Hiding and deleting the edited account, from the editor's delete dialog.
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

#include "Managers/AccountWrites.h"
#include "Managers/EditorHooks.h"
#include "Managers/LocalizationManager.h"
#include "Managers/SpotlightManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Editors/EditorsLogging.h"

// Returns false when a new account is being made or the store refuses the change; the editor is
// not dismissed in either case.
bool AddAccountViewModel::hideEditedAccount()
{
    FinanceAccount* account = m_inputs.accountToEdit;
    if (!account)
        return false;
    account->isHidden = true;
    if (!commit(QStringLiteral("Hiding account ") + Text::uuidString(account->id)))
        return false;
    // Runs after the store has accepted the change, so a refused save leaves the search index as
    // it was.
    SpotlightManager::shared().deindexAccount(account->id);
    EditorHooks::dataChanged();
    dismiss();
    return true;
}

// An account already marked deleted is refused, so a second call does not repeat the delete.
bool AddAccountViewModel::deleteEditedAccount()
{
    FinanceAccount* account = m_inputs.accountToEdit;
    if (!account || account->isMarkedDeleted())
        return false;
    // Copied before the delete, so the failure log does not have to read the id from the account
    // afterwards.
    const QUuid accountId = account->id;
    StoreError error;
    if (!AccountWrites::deleteWithMovements(m_context, *account, &error)) {
        qCCritical(lcEditors).noquote() << QStringLiteral("Deleting account %1: %2").arg(Text::uuidString(accountId), error.toString());
        m_errorMessage = loc("No se pudieron guardar los cambios. Inténtalo de nuevo.");
        emit formChanged();
        return false;
    }
    dismiss();
    return true;
}
