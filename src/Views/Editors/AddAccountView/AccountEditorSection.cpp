/*
 * Binds each section to its editor as Qt parent and passes changes up for refreshing.
 */
#include "Views/Editors/AddAccountView/AccountEditorSection.h"

#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

AccountEditorSection::AccountEditorSection(AddAccountViewModel& editor)
    : QObject(&editor)
    , m_editor(editor)
{
}

void AccountEditorSection::formChanged()
{
    m_editor.refresh();
}
