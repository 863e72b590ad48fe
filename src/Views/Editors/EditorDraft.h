#pragma once

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>

// Whether an editor of any kind holds typed changes, read through its hasUnsavedChanges
// property, for the hosts that keep editors of several kinds untyped.
namespace EditorDraft {

// False for no editor and for an editor that does not track its changes.
inline bool hasUnsavedChanges(const QObject* editor)
{
    return editor && editor->property("hasUnsavedChanges").toBool();
}

// Emits `changed` on `receiver` whenever the editor's hasUnsavedChanges may have changed.
template<class Receiver>
void watch(QObject* editor, Receiver* receiver, void (Receiver::*changed)())
{
    const QMetaObject* meta = editor->metaObject();
    const int index = meta->indexOfProperty("hasUnsavedChanges");
    if (index < 0 || !meta->property(index).hasNotifySignal())
        return;
    QObject::connect(editor, meta->property(index).notifySignal(), receiver, QMetaMethod::fromSignal(changed));
}

} // namespace EditorDraft
