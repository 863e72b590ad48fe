/*
 * Condenses the write states of several preference suites into one message. Any change of state
 * runs update, which takes the first suite in list order that is failed or locked, and textChanged
 * follows only when the wording differs.
 */
#include "App/SettingsWriteNotice.h"

#include <QDir>
#include <QFileInfo>

#include "Platform/Preferences.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

SettingsWriteNotice::SettingsWriteNotice(QList<PreferenceSuite*> suites, QObject* parent)
    : QObject(parent)
{
    for (PreferenceSuite* suite : suites) {
        m_suites.append(suite);
        connect(suite, &PreferenceSuite::writeWaitChanged, this, &SettingsWriteNotice::update);
    }
    // A wait that began before the connections were made would otherwise stay unreported until the
    // next change.
    update();
}

void SettingsWriteNotice::update()
{
    QString text;
    for (const QPointer<PreferenceSuite>& suite : m_suites) {
        if (!suite)
            continue;
        const QString file = QDir::toNativeSeparators(suite->filePath());
        switch (suite->writeWait()) {
        case PreferenceSuite::WriteWait::none:
            // This continues the loop, not the switch: a suite with nothing waiting gives way to
            // the next, while the other cases reach the break below and end the search.
            continue;
        case PreferenceSuite::WriteWait::failed:
            text = Text::formatted(loc("Tus ajustes no se pudieron guardar en %@. Siguen aplicados y se guardarán en cuanto se pueda "
                                       "escribir en esa carpeta."),
                { QDir::toNativeSeparators(QFileInfo(file).absolutePath()) });
            break;
        case PreferenceSuite::WriteWait::locked:
            text = Text::formatted(loc("Tus ajustes esperan para guardarse: otro proceso de la app tiene bloqueado %@."), { file });
            break;
        }
        break;
    }
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}
