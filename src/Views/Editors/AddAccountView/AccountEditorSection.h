#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "UI/PropertyChangeTracker.h"

class AddAccountViewModel;

// A part of the account editor: a small object owned by the editor, holding its own share of
// the form and reading the rest through the editor.
class AccountEditorSection : public QObject {
public:
    // Re-reads this section's properties and emits the signal of each one that changed.
    void refresh() { m_tracker.emitChanges(*this); }

protected:
    explicit AccountEditorSection(AddAccountViewModel& editor);

    AddAccountViewModel& editor() const { return m_editor; }
    // After a change of this section: the editor and every section re-read.
    void formChanged();

private:
    AddAccountViewModel& m_editor;
    PropertyChangeTracker m_tracker;
};
