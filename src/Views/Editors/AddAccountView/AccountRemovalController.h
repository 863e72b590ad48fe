#pragma once

#include <QString>

#include "Views/Editors/AddAccountView/AccountEditorSection.h"

// The edited account's delete dialog: its flag and title, and its two ways out, hiding the
// account or deleting it with its movements.
class AccountRemovalController : public AccountEditorSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AddAccountViewModel.")
    Q_PROPERTY(bool showingDeleteConfirmation READ showingDeleteConfirmation WRITE setShowingDeleteConfirmation NOTIFY showingDeleteConfirmationChanged)
    Q_PROPERTY(QString deleteConfirmationTitle READ deleteConfirmationTitle NOTIFY deleteConfirmationTitleChanged)

public:
    explicit AccountRemovalController(AddAccountViewModel& editor);

    bool showingDeleteConfirmation() const { return m_showingDeleteConfirmation; }
    void setShowingDeleteConfirmation(bool shown);
    QString deleteConfirmationTitle() const;

    // False (with the editor's error set and the editor still open) when there is no edited
    // account or the store refused the write.
    Q_INVOKABLE bool hideEditedAccount();
    // Deletes the account with every movement that leaves or enters it.
    Q_INVOKABLE bool deleteEditedAccount();

signals:
    void showingDeleteConfirmationChanged();
    void deleteConfirmationTitleChanged();

private:
    bool m_showingDeleteConfirmation = false;
};
