#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

class ModelContext;

// "Eliminar" on a movement card of a reply: asks with the movement detail's question, then
// deletes the movement with its occurrences and cashback and saves once. The dialog keeps
// the movement's id and fetches it again before acting.
class PreviewMovementDeletion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chat screen owns it")
    Q_PROPERTY(bool showingConfirmation READ showingConfirmation NOTIFY confirmationChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY confirmationChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    explicit PreviewMovementDeletion(ModelContext* context, QObject* parent = nullptr);

    bool showingConfirmation() const { return !m_pendingId.isNull(); }
    QString confirmationMessage() const;
    QString errorMessage() const { return m_error; }
    QUuid pendingId() const { return m_pendingId; }

    // Opens the question for the movement with that id; nothing for an unknown id.
    Q_INVOKABLE void request(const QString& transactionId);
    Q_INVOKABLE void cancel();
    // Deletes the asked movement and what belongs to it. A refused save rolls back and says
    // so; false then, and when the movement is gone already.
    Q_INVOKABLE bool confirm();
    Q_INVOKABLE void clearError();

signals:
    void confirmationChanged();
    void errorMessageChanged();

private:
    void setError(const QString& message);

    QPointer<ModelContext> m_context;
    QUuid m_pendingId;
    QString m_error;
};
