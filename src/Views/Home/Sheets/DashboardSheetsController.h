#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Views/Editors/AddAccountView/AddAccountViewModel.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Home/DashboardSection.h"
#include "Views/Home/SheetConfigurations.h"
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"

struct CategoryExpenseData;

// Every modal presentation of the home screen, driven by the screen's flags and items, shown
// one at a time: a request made while another presentation is up waits in arrival order.
// Closing a presentation writes its flag or item back and runs its close action.
class DashboardSheetsController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString presentedSheet READ presentedSheet NOTIFY presentedSheetChanged)
    Q_PROPERTY(QString presentedStyle READ presentedStyle NOTIFY presentedSheetChanged)
    Q_PROPERTY(QStringList presentedDetents READ presentedDetents NOTIFY presentedSheetChanged)
    Q_PROPERTY(QObject* editor READ editor NOTIFY presentedSheetChanged)
    Q_PROPERTY(QStringList waitingSheets READ waitingSheets NOTIFY waitingSheetsChanged)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY alertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertChanged)
    Q_PROPERTY(QString parsingErrorMessage READ parsingErrorMessage NOTIFY alertChanged)
public:
    enum class Kind { item, flag, alert };
    // How a presentation is drawn: "material" (translucent, standard radius), "full" (over
    // the whole window, no surface: pickers), "plain" (black or white background, detents),
    // "themed" (the app's sheet styling), "alert".
    struct Row {
        const char* name;
        Kind kind;
        bool recomputesOnClose;
        const char* style;
        // Its screen exists in this build.
        bool hasScreen;
    };
    // The table in attachment order.
    static const QList<Row>& rows();
    static const Row* row(const QString& name);

    // The account and objective editors' initial values from a configuration; absent values stay absent.
    static AddAccountInputs accountEditorInputs(const AccountConfig& config);
    static AddObjectiveInputs objectiveEditorInputs(const ObjectiveConfig& config);
    // The category detail's title and colour for an item (none: the spending without category).
    static QString categoryDetailName(const CategoryExpenseData& data);
    static QString categoryDetailColor(const CategoryExpenseData& data);

    explicit DashboardSheetsController(QObject* parent = nullptr);
    ~DashboardSheetsController() override;

    QString presentedSheet() const { return m_presented; }
    QString presentedStyle() const;
    QStringList presentedDetents() const;
    QObject* editor() const { return m_editor; }
    QStringList waitingSheets() const { return m_waiting; }
    QString alertTitle() const { return m_alertTitle; }
    QString alertMessage() const { return m_alertMessage; }
    QString parsingErrorMessage() const { return m_parsingErrorMessage; }

    // The presented sheet went away (swipe, Esc, its content's own dismissal, the alert's
    // button): its flag or item is cleared, its close action runs, the next request shows.
    Q_INVOKABLE void closePresented();
    // A choice in the capture options: "camera", "photoLibrary", "documentPicker" or
    // "statementDocumentPicker"; the options close and that picker opens.
    Q_INVOKABLE void chooseTicketSource(const QString& source);

signals:
    void presentedSheetChanged();
    void waitingSheetsChanged();
    void alertChanged();

private slots:
    void editorStateChanged();
    // The screen learns whether the open editor holds unsaved input (a link keeps it open).
    void editorFormChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();
    bool isRequested(const QString& name) const;
    // The identity of an item row's value (a new value presents a new content).
    QUuid itemIdentity(const QString& name) const;
    void clearRequest(const QString& name);
    void present(const QString& name);
    void dismissPresented(bool runCloseAction);
    void dropEditor();

    QString m_presented;
    QUuid m_presentedIdentity;
    QStringList m_waiting;
    QPointer<QObject> m_editor;
    QString m_alertTitle;
    QString m_alertMessage;
    QString m_parsingErrorMessage;
    bool m_refreshing = false;
    QList<QMetaObject::Connection> m_assistantConnections;
};
