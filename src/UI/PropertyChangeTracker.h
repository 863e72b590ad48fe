#pragma once

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

// Gives each property of a view-model its own change signal without hand-written bookkeeping:
// after a change, emitChanges() reads every notifying property of the object's own class and
// emits the signal of each one whose value differs from the last look. The first look only
// remembers the values.
class PropertyChangeTracker {
public:
    void emitChanges(QObject& object)
    {
        const QMetaObject* meta = object.metaObject();
        QList<QMetaMethod> signalsToEmit;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.isConstant() || !property.hasNotifySignal())
                continue;
            const QVariant value = property.read(&object);
            const auto last = m_last.find(i);
            if (last == m_last.end()) {
                m_last.insert(i, value);
                continue;
            }
            if (*last == value)
                continue;
            *last = value;
            if (!signalsToEmit.contains(property.notifySignal()))
                signalsToEmit.append(property.notifySignal());
        }
        for (const QMetaMethod& signal : signalsToEmit)
            signal.invoke(&object, Qt::DirectConnection);
    }

private:
    QHash<int, QVariant> m_last;
};
