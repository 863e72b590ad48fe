/*
 * Runs the deletion of one movement as a question and an answer. request stores the id, which
 * opens the question; cancel clears it, and confirm clears it and then deletes. A null m_pendingId
 * means that no question is open. The record is fetched again at each step instead of being kept
 * as a pointer.
 */
#include "Views/Assistant/ChatReferences/PreviewMovementDeletion.h"

#include "Engine/MovementDeletion.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

PreviewMovementDeletion::PreviewMovementDeletion(ModelContext* context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
}

QString PreviewMovementDeletion::confirmationMessage() const
{
    const FinanceTransaction* t = m_context ? m_context->fetchById<FinanceTransaction>(m_pendingId) : nullptr;
    return t ? MovementDeletion::confirmationMessage(t) : QString();
}

void PreviewMovementDeletion::request(const QString& transactionId)
{
    const QUuid id = Text::parseUuid(transactionId).value_or(QUuid());
    if (!m_context || !m_context->fetchById<FinanceTransaction>(id))
        return;
    m_pendingId = id;
    emit confirmationChanged();
}

void PreviewMovementDeletion::cancel()
{
    if (m_pendingId.isNull())
        return;
    m_pendingId = {};
    emit confirmationChanged();
}

bool PreviewMovementDeletion::confirm()
{
    // Copied first, because cancel clears m_pendingId. The question thus closes whatever the
    // outcome of the deletion.
    const QUuid id = m_pendingId;
    cancel();
    FinanceTransaction* record = m_context ? m_context->fetchById<FinanceTransaction>(id) : nullptr;
    // The movement may have gone while the question was open; the error message then stays as it
    // was.
    if (!record)
        return false;
    MovementDeletion::deleteWithDependents(*m_context, record);
    StoreError error;
    if (!m_context->save(&error)) {
        // The deletion is still pending in the context after a failed save, so it is undone there
        // before the error is shown.
        m_context->rollback();
        logLine(QStringLiteral("❌ [AIChatDetailView] Could not delete a movement from its card: ") + error.toString());
        setError(loc("No se pudo eliminar el movimiento. Inténtalo de nuevo."));
        return false;
    }
    // A success also removes the message of an earlier failure.
    setError({});
    return true;
}

void PreviewMovementDeletion::clearError()
{
    setError({});
}

void PreviewMovementDeletion::setError(const QString& message)
{
    if (m_error == message)
        return;
    m_error = message;
    emit errorMessageChanged();
}
