/*
 * Backs two icon sections: one picks symbols from a catalogue, the other converts the icon to
 * match the emoji preference. In both, setIcon() only stores and notifies, while changes made by
 * the section itself also emit iconEdited. The universal section converts when it appears and when
 * the preference changes, both through syncIconWithPreference().
 */
#include "Views/FormComponents/IconPickerSectionModels.h"

#include "Engine/EditorHooks.h"
#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "UI/Emoji.h"
#include "Views/FormComponents/SFSymbolsCatalog.h"

// --- Catalogue section ---

CatalogIconPickerSectionModel::CatalogIconPickerSectionModel(QObject* parent)
    : QObject(parent)
{
}

void CatalogIconPickerSectionModel::setIcon(const QString& icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    // One signal serves all the properties, because the header texts derive from the icon and the
    // suggestions from the context.
    emit changed();
}

void CatalogIconPickerSectionModel::setContext(const QString& context)
{
    if (m_context == context)
        return;
    m_context = context;
    emit changed();
}

QStringList CatalogIconPickerSectionModel::suggestions() const
{
    return SFSymbolsCatalog::quickSuggestions(SFSymbolsCatalog::contextNamed(m_context));
}

bool CatalogIconPickerSectionModel::iconIsEmoji() const
{
    return Emoji::isSingleEmoji(m_icon);
}

QString CatalogIconPickerSectionModel::headerSymbol() const
{
    // The "or" binds tighter than the conditional, so an emoji and an empty icon both give the
    // question mark.
    return iconIsEmoji() || m_icon.isEmpty() ? QStringLiteral("questionmark.circle") : m_icon;
}

QString CatalogIconPickerSectionModel::headerLabel() const
{
    return iconIsEmoji() ? loc("Elige un icono del catálogo") : m_icon;
}

void CatalogIconPickerSectionModel::setShowingCatalogSheet(bool showing)
{
    if (m_showingSheet == showing)
        return;
    m_showingSheet = showing;
    emit changed();
}

void CatalogIconPickerSectionModel::pickSuggestion(const QString& name)
{
    EditorHooks::lightImpact();
    // The icon is stored before iconEdited, so a handler that writes the name back through
    // setIcon() stops at the equality check.
    setIcon(name);
    emit iconEdited(name);
}

// --- Universal section ---

UniversalIconPickerSectionModel::UniversalIconPickerSectionModel(QObject* parent)
    : QObject(parent)
{
}

void UniversalIconPickerSectionModel::followSettings(AppSettings& settings)
{
    // Passing this as the context object ends the connection when the model is destroyed.
    connect(&settings, &AppSettings::preferEmojisAsIconsChanged, this, [this] {
        emit preferenceChanged();
        syncIconWithPreference();
    });
}

void UniversalIconPickerSectionModel::setIcon(const QString& icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    emit iconChanged();
}

void UniversalIconPickerSectionModel::setContext(const QString& context)
{
    if (m_context == context)
        return;
    m_context = context;
    emit contextChanged();
}

void UniversalIconPickerSectionModel::setFallbackSymbol(const QString& symbol)
{
    if (m_fallbackSymbol == symbol)
        return;
    m_fallbackSymbol = symbol;
    // Shares the context's signal, which is the one the fallbackSymbol property declares.
    emit contextChanged();
}

bool UniversalIconPickerSectionModel::preferEmojisAsIcons() const
{
    return m_settings.get().preferEmojisAsIcons();
}

QString UniversalIconPickerSectionModel::defaultEmoji() const
{
    return SFSymbolsCatalog::contextNamed(m_context) == SFSymbolsCatalog::Context::objective
        ? QString::fromUcs4(U"\U0001F3AF")
        : QString::fromUcs4(U"\U0001F3F7\uFE0F");
}

void UniversalIconPickerSectionModel::appear()
{
    syncIconWithPreference();
}

void UniversalIconPickerSectionModel::syncIconWithPreference()
{
    // Converting there and back does not restore the first symbol. With the preference on and
    // context "general", "cart.fill" becomes the tag emoji; turning it off then gives
    // m_fallbackSymbol, "tag.fill" by default.
    const bool emoji = Emoji::isSingleEmoji(m_icon);
    QString next = m_icon;
    if (preferEmojisAsIcons() && !emoji)
        next = defaultEmoji();
    else if (!preferEmojisAsIcons() && emoji)
        next = m_fallbackSymbol;
    // An icon that already suits the preference emits nothing, so merely appearing does not count
    // as an edit.
    if (next == m_icon)
        return;
    setIcon(next);
    emit iconEdited(next);
}

#include "moc_IconPickerSectionModels.cpp"
