#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Platform/Store/LiveQueryModel.h"
#include "Views/FormComponents/RecordEditorModel.h"
#include "Views/Onboarding/OnboardingEditorSlot.h"

class ModelContext;

// The shape the budgets and objectives steps share: every record of one kind in store order,
// a count title once there is one, and one button pair that opens a new, empty editor in a
// sheet. The step writes nothing; a saved record reaches it through the live list.
class OnboardingListStepModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The budgets and objectives steps make their own")
    Q_PROPERTY(QAbstractItemModel* rows READ rowsModel CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // "Presupuestos Definidos (N)" and the like; empty without records.
    Q_PROPERTY(QString countTitle READ countTitle NOTIFY countChanged)
    Q_PROPERTY(QObject* editor READ editorObject NOTIFY editorChanged)
    // The open editor holds typed changes: closing it asks first.
    Q_PROPERTY(bool editorHasUnsavedChanges READ editorHasUnsavedChanges NOTIFY editorDraftChanged)
    Q_PROPERTY(double sheetCornerRadius READ sheetCornerRadius CONSTANT)

public:
    ~OnboardingListStepModel() override;

    LiveQueryModel* rows() const { return m_rows; }
    QAbstractItemModel* rowsModel() const { return m_rows; }
    int count() const { return m_rows ? m_rows->count() : 0; }
    QString countTitle() const;
    RecordEditorModel* editor() const { return m_sheet.editor(); }
    QObject* editorObject() const { return m_sheet.editor(); }
    bool editorHasUnsavedChanges() const { return m_sheet.hasUnsavedChanges(); }
    static constexpr double sheetCornerRadius() { return 32; }

    // Either add button: a new editor with nothing preset.
    Q_INVOKABLE void addTapped();
    Q_INVOKABLE void closeSheet();

signals:
    void countChanged();
    void editorChanged();
    void editorDraftChanged();

protected:
    // `countKey` holds one "%d" for the count.
    OnboardingListStepModel(const char* countKey, QObject* parent);
    ModelContext* context() const { return m_context.data(); }
    // Called once from the subclass's constructor, with the context resolved.
    void setUp(ModelContext* context, LiveQueryModel* rows);
    virtual RecordEditorModel* makeEditor(ModelContext& context) = 0;

private:
    const char* m_countKey;
    QPointer<ModelContext> m_context;
    LiveQueryModel* m_rows = nullptr;
    OnboardingEditorSlot<RecordEditorModel> m_sheet;
};
