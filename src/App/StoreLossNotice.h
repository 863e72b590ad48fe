#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "Platform/Store/StoreLoss.h"

class ModelContext;

// What the person is told when saves reported done were lost with the store's deleted side
// files (ModelContext::savesLost()): when they were made and what they held, so that they can
// be entered again. Each loss adds its paragraph until the person dismisses them. Main thread
// only.
class StoreLossNotice : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    explicit StoreLossNotice(ModelContext& context, QObject* parent = nullptr);

    QString text() const { return m_text; }
    void dismiss();

    // The paragraph of one loss, in the app language.
    static QString describe(const StoreLoss& loss);

signals:
    void textChanged();

private:
    void add(const StoreLoss& loss);

    QString m_text;
};
