/*
 * Holds the state of the delete dialog and carries out its two outcomes, hiding or deleting the
 * edited account. Both work on the stored account itself, so form edits still held by the other
 * controllers are not written along with them. On success each one dismisses the editor; when the
 * store refuses, the editor gets an error message and stays open.
 */
#include "Views/Editors/AddAccountView/AccountRemovalController.h"

#include "Engine/AccountWrites.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"
#include "Views/Editors/EditorsLogging.h"

AccountRemovalController::AccountRemovalController(AddAccountViewModel& editor)
    : AccountEditorSection(editor)
{
}

void AccountRemovalController::setShowingDeleteConfirmation(bool shown)
{
    m_showingDeleteConfirmation = shown;
    formChanged();
}

QString AccountRemovalController::deleteConfirmationTitle() const
{
    const FinanceAccount* account = editor().accountToEdit();
    return Text::formatted(loc("¿Eliminar cuenta '%@'?"), { account ? account->name.get() : QString() });
}

bool AccountRemovalController::hideEditedAccount()
{
    FinanceAccount* account = editor().accountToEdit();
    if (!account)
        return false;
    account->isHidden = true;
    // commit() rolls the context back on failure, which undoes the flag set above, and it sets the
    // editor's error itself.
    if (!editor().commit(QStringLiteral("Hiding account ") + Text::uuidString(account->id)))
        return false;
    editor().dismiss();
    return true;
}

bool AccountRemovalController::deleteEditedAccount()
{
    FinanceAccount* account = editor().accountToEdit();
    if (!account || account->isMarkedDeleted())
        return false;
    // Copied before the delete, so the log line need not read the account after the attempt.
    const QUuid accountId = account->id;
    StoreError error;
    if (!AccountWrites::deleteWithMovements(editor().context(), *account, &error)) {
        qCCritical(lcEditors).noquote() << QStringLiteral("Deleting account %1: %2").arg(Text::uuidString(accountId), error.toString());
        editor().fail(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
        return false;
    }
    editor().dismiss();
    return true;
}

#include "moc_AccountRemovalController.cpp"
