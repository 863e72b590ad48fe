#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class DashboardState;
Q_MOC_INCLUDE("Views/Home/DashboardState.h")

// A section of the home screen: a small controller given the screen's state (DashboardState),
// never the root view-model.
class DashboardSection : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(DashboardState* screen READ screen WRITE setScreen NOTIFY screenChanged)
public:
    DashboardState* screen() const;
    void setScreen(DashboardState* screen);

signals:
    void screenChanged();

protected:
    explicit DashboardSection(QObject* parent);
    // The screen was replaced (or cleared: null); every connection to the previous one (and to
    // its parts: its frame, search, presentation, details and the sections it made) is gone.
    virtual void screenAttached(DashboardState* screen) = 0;

    // Stores a value read from the screen; the property's own signal fires only on a change.
    template<class T, class Owner>
    void assign(T& field, const T& value, void (Owner::*changed)())
    {
        if (field == value)
            return;
        field = value;
        emit(static_cast<Owner*>(this)->*changed)();
    }

    // What texts made from the screen's records and figures read besides the section's own
    // state: the store's and the figures' revisions, the language and the masking of amounts.
    QString figureTextsKey() const;

    // The screen's sheets follow a change of this section's presentation state.
    void notifyScreenPresentation();
    // Stores a presentation flag; on a change its own signal and the screen's presentation
    // signal fire.
    template<class Owner>
    void setPresentationFlag(bool& field, bool value, void (Owner::*changed)())
    {
        if (field == value)
            return;
        field = value;
        emit(static_cast<Owner*>(this)->*changed)();
        notifyScreenPresentation();
    }

private:
    QPointer<DashboardState> m_screen;
};
