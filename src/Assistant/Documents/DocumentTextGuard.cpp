#include "Assistant/Documents/DocumentTextGuard.h"

#include "Language/LocalizationManager.h"
#include "Platform/Text.h"

void DocumentTextGuard::checkDocumentTextLength(const QString& text)
{
    // No text of fewer code units can be over the limit; skip the count then.
    if (text.size() <= maxDocumentTextCharacterLimit)
        return;
    if (Text::characterCount(text) > maxDocumentTextCharacterLimit)
        throw DocumentTextError::textTooLong(
            loc("El documento contiene demasiado texto para ser procesado de manera segura. Por favor intenta con un archivo más específico o de menor extensión."));
}
