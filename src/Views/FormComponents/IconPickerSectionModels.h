#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/ServicesLookup.h"

class AppSettings;

// The catalogue icon section: the header (current symbol or a question mark for an emoji),
// the context's suggestions and the full catalogue sheet's flag. Writes leave through
// `iconEdited`.
class CatalogIconPickerSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY changed)
    // "account", "objective", "category" or "general".
    Q_PROPERTY(QString context READ context WRITE setContext NOTIFY changed)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY changed)
    Q_PROPERTY(QString headerSymbol READ headerSymbol NOTIFY changed)
    Q_PROPERTY(QString headerLabel READ headerLabel NOTIFY changed)
    Q_PROPERTY(bool headerIsPrompt READ iconIsEmoji NOTIFY changed)
    Q_PROPERTY(bool showingCatalogSheet READ showingCatalogSheet WRITE setShowingCatalogSheet NOTIFY changed)

public:
    explicit CatalogIconPickerSectionModel(QObject* parent = nullptr);

    QString icon() const { return m_icon; }
    void setIcon(const QString& icon);
    QString context() const { return m_context; }
    void setContext(const QString& context);
    QStringList suggestions() const;
    bool iconIsEmoji() const;
    QString headerSymbol() const;
    QString headerLabel() const;
    bool showingCatalogSheet() const { return m_showingSheet; }
    void setShowingCatalogSheet(bool showing);

    // A suggestion tile: light tap, then the name (also when it already is the icon).
    Q_INVOKABLE void pickSuggestion(const QString& name);

signals:
    void changed();
    void iconEdited(const QString& icon);

private:
    QString m_icon;
    QString m_context = QStringLiteral("general");
    bool m_showingSheet = false;
};

// The universal icon section: the emoji section while "preferEmojisAsIcons" holds (true when
// absent), the catalogue section otherwise, converting the icon to suit the one shown on each
// appearance and each change of the preference.
class UniversalIconPickerSectionModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(QString context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString fallbackSymbol READ fallbackSymbol WRITE setFallbackSymbol NOTIFY contextChanged)
    Q_PROPERTY(bool preferEmojisAsIcons READ preferEmojisAsIcons NOTIFY preferenceChanged)
    Q_PROPERTY(QString defaultEmoji READ defaultEmoji NOTIFY contextChanged)

public:
    explicit UniversalIconPickerSectionModel(QObject* parent = nullptr);
    // Follows the preference of the QML engine that creates it from the start.
    void classBegin() override { (void)m_settings.get(); }
    void componentComplete() override {}

    QString icon() const { return m_icon; }
    void setIcon(const QString& icon);
    QString context() const { return m_context; }
    void setContext(const QString& context);
    QString fallbackSymbol() const { return m_fallbackSymbol; }
    void setFallbackSymbol(const QString& symbol);
    bool preferEmojisAsIcons() const;
    QString defaultEmoji() const;

    // Each time the section comes on screen; also runs on every change of the preference.
    Q_INVOKABLE void appear();
    void syncIconWithPreference();

signals:
    void iconChanged();
    void contextChanged();
    void preferenceChanged();
    void iconEdited(const QString& icon);

private:
    void followSettings(AppSettings& settings);

    QString m_icon;
    QString m_context = QStringLiteral("general");
    QString m_fallbackSymbol = QStringLiteral("tag.fill");
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
};
