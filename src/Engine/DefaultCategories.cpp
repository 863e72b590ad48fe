/*
 * Fills a store that has no categories with a fixed starter set, either as a plain insertion that
 * the caller saves or as a checked step that saves by itself.
 */
#include "Engine/DefaultCategories.h"

#include "Models/TransactionCategory.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextLookup.h"

namespace DefaultCategories {

void insertInto(ModelContext& context)
{
    struct Starter {
        QString name;
        TransactionType type;
        const char* colorHex;
        QString icon;
    };
    // Emoji written as code points so that the selectors and the joiner survive editors.
    const Starter starters[] = {
        { loc("Sueldo"), TransactionType::income, "#34C759", QStringLiteral(u"\U0001F4B0") },
        { loc("Alimentos"), TransactionType::expense, "#FF9F0A", QStringLiteral(u"\U0001F6D2") },
        { loc("Transporte"), TransactionType::expense, "#007AFF", QStringLiteral(u"\U0001F697") },
        { loc("Suscripciones"), TransactionType::expense, "#AF52DE", QStringLiteral(u"\U0001F37F") },
        { loc("Vivienda"), TransactionType::expense, "#8E8E93", QStringLiteral(u"\U0001F3E0") },
        { loc("Servicios"), TransactionType::expense, "#FFCC00", QStringLiteral(u"\u26A1\uFE0F") },
        { loc("Salud y Bienestar"), TransactionType::expense, "#FF2D55", QStringLiteral(u"\U0001F3CB\U0001F3FB\u200D\u2642\uFE0F") },
    };
    for (const Starter& s : starters)
        context.insert(new TransactionCategory(s.name, s.type, QString::fromLatin1(s.colorHex), s.icon));
}

bool seedIfNeeded(ModelContext& context)
{
    // A single category of whatever kind is enough to stop the seeding, so a starter that was
    // deleted does not come back while another category remains.
    if (!context.fetch<TransactionCategory>().isEmpty())
        return false;
    insertInto(context);
    StoreError error;
    if (!context.save(&error)) {
        // Without this the unsaved starters would stay in the context after the failure.
        context.rollback();
        qCCritical(lcCore).noquote() << QStringLiteral("Creating the default categories: ") + error.toString();
        // False also means that categories already existed; only the log tells the two cases
        // apart.
        return false;
    }
    return true;
}

} // namespace DefaultCategories
