#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

#include "Views/Editors/EditorDraft.h"

// The editor of a step's sheet: a new one for every opening, dropped when the sheet closes.
template<class Editor>
class OnboardingEditorSlot {
public:
    // Takes `editor` (owned by `owner`) in place of the open one; `closeSheet` runs when the
    // editor is done, and the owner's `draftChanged` signal when its typed changes may have.
    template<class Owner>
    void open(Owner* owner, Editor* editor, std::function<void()> closeSheet, void (Owner::*draftChanged)() = nullptr)
    {
        close();
        m_editor = editor;
        QObject::connect(editor, &Editor::dismissRequested, owner, [this, editor, closeSheet = std::move(closeSheet)] {
            if (editor == m_editor)
                closeSheet();
        });
        if (draftChanged)
            EditorDraft::watch(editor, owner, draftChanged);
    }
    void close()
    {
        if (m_editor)
            m_editor->deleteLater();
        m_editor = nullptr;
    }
    Editor* editor() const { return m_editor.data(); }
    // The open editor holds typed changes (false for an editor that does not track them).
    bool hasUnsavedChanges() const { return EditorDraft::hasUnsavedChanges(m_editor.data()); }

private:
    QPointer<Editor> m_editor;
};
