#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class AppSettings;
class LocalizationManager;
class Styling;

// Draws an intent's snippet offscreen: the view of Cofrelo.Intents that the result names,
// with its values, at the given width. Needs a QGuiApplication.
namespace SnippetRenderer {

inline constexpr int defaultWidth = 360;

// Drawn with `styling`, its texts read through `language`, amounts in the base currency of
// `settings` where the values name none; a null image, with `errors` filled, when the view is
// unknown or does not load.
QImage render(Styling& styling, const AppSettings& settings, LocalizationManager& language, const QString& viewName, const QVariantMap& values, int width = defaultWidth, QStringList* errors = nullptr);

} // namespace SnippetRenderer
