#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class TransactionDetailViewModel;

// A section of the movement detail: a controller owned by the screen that reads the screen's
// shared state and writes through it.
class TransactionDetailSection : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    TransactionDetailViewModel& screen() const { return m_screen; }

protected:
    // `figuresChanged` runs on every change of the screen's figures.
    explicit TransactionDetailSection(TransactionDetailViewModel& screen);
    // The screen's figures changed: the signals of the properties derived from them fire.
    virtual void figuresChanged() = 0;

    // Stores a presentation flag; its own signal fires only on a change. True on a change.
    template<class Owner>
    bool setFlag(bool& field, bool value, void (Owner::*changed)())
    {
        if (field == value)
            return false;
        field = value;
        emit(static_cast<Owner*>(this)->*changed)();
        return true;
    }

private:
    TransactionDetailViewModel& m_screen;
};
