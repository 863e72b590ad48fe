#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The settings tab's root rows that are not data screens of their own: the introduction
// again. The data rows live on "Datos y Respaldo" (DataBackupSettingsViewModel).
class BackupSettingsRootModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit BackupSettingsRootModel(QObject* parent = nullptr);

    // "Ver Introducción de Orvik": asks the shell to present the onboarding again.
    Q_INVOKABLE void showIntroduction();
};
