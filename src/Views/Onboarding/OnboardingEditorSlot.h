#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

// The editor of a step's sheet: a new one for every opening, dropped when the sheet closes.
template<class Editor>
class OnboardingEditorSlot {
public:
    // Takes `editor` (owned by `owner`) in place of the open one; `closeSheet` runs when the
    // editor is done.
    void open(QObject* owner, Editor* editor, std::function<void()> closeSheet)
    {
        close();
        m_editor = editor;
        QObject::connect(editor, &Editor::dismissRequested, owner, [this, editor, closeSheet = std::move(closeSheet)] {
            if (editor == m_editor)
                closeSheet();
        });
    }
    void close()
    {
        if (m_editor)
            m_editor->deleteLater();
        m_editor = nullptr;
    }
    Editor* editor() const { return m_editor.data(); }

private:
    QPointer<Editor> m_editor;
};
