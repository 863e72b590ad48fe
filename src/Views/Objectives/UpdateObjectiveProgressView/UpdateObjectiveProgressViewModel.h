#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Platform/Date.h"
#include "Views/Objectives/UpdateObjectiveProgressView/ContributionServices.h"
#include "Views/Styling/ServicesLookup.h"

class FinanceObjective;
class ModelContext;
class ObjectiveProgressEntry;

// The contributions sheet of one savings objective: the add page (amount and date of a new
// contribution), the history page, the edit sheet and the delete confirmation, the summary
// card and the paging between the two pages. Every write recomputes the objective's amount
// and saves once; a refused save rolls back, keeps the sheet as it was and says so.
// Dialogs keep entry ids and fetch the entry again before acting.
class UpdateObjectiveProgressViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QString objectiveId READ objectiveIdText WRITE setObjectiveIdText NOTIFY objectiveChanged)
    Q_PROPERTY(bool hasObjective READ hasObjective NOTIFY objectiveChanged)
    Q_PROPERTY(QString title READ title NOTIFY objectiveChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY objectiveChanged)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY objectiveChanged)
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY objectiveChanged)
    // The catalogue's symbol for the badge ("$" for a code it lacks).
    Q_PROPERTY(QString badgeSymbol READ badgeSymbol NOTIFY objectiveChanged)
    // The symbol before typed amounts.
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY objectiveChanged)
    // {accumulatedText, targetText, fraction (0…1), percentText, remainingText, isCompleted}.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY objectiveChanged)
    // {entryId, dateText, amountText}, newest first.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY objectiveChanged)
    Q_PROPERTY(int entryCount READ entryCount NOTIFY objectiveChanged)

    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY pagingChanged)
    Q_PROPERTY(double dragOffset READ dragOffset NOTIFY pagingChanged)
    Q_PROPERTY(double listScrollOffsetY READ listScrollOffsetY WRITE setListScrollOffsetY NOTIFY pagingChanged)
    // The height of the page area, and where the two pages sit in it:
    // {addY, historyY, addOpacity, historyOpacity}.
    Q_PROPERTY(double pageHeight READ pageHeight WRITE setPageHeight NOTIFY pagingChanged)
    Q_PROPERTY(QVariantMap pagePlacement READ pagePlacement NOTIFY pagingChanged)
    // Swipe-to-close only from the add page.
    Q_PROPERTY(bool interactiveDismissEnabled READ interactiveDismissEnabled NOTIFY pagingChanged)

    Q_PROPERTY(QString addedAmountString READ addedAmountString WRITE setAddedAmountString NOTIFY addFormChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY addFormChanged)
    Q_PROPERTY(QString entryDateText READ entryDateText NOTIFY addFormChanged)
    // {year, month (1-12), day} of the new contribution's date.
    Q_PROPERTY(QVariantMap entryDateParts READ entryDateParts NOTIFY addFormChanged)
    Q_PROPERTY(bool showingDatePicker READ showingDatePicker WRITE setShowingDatePicker NOTIFY addFormChanged)

    Q_PROPERTY(bool showingEditSheet READ showingEditSheet NOTIFY editFormChanged)
    Q_PROPERTY(QString editAmountString READ editAmountString WRITE setEditAmountString NOTIFY editFormChanged)
    Q_PROPERTY(bool canSaveEdit READ canSaveEdit NOTIFY editFormChanged)
    Q_PROPERTY(QString editDateText READ editDateText NOTIFY editFormChanged)
    Q_PROPERTY(QVariantMap editDateParts READ editDateParts NOTIFY editFormChanged)
    Q_PROPERTY(bool showingEditDatePicker READ showingEditDatePicker WRITE setShowingEditDatePicker NOTIFY editFormChanged)

    Q_PROPERTY(bool showingDeleteAlert READ showingDeleteAlert NOTIFY presentationChanged)
    Q_PROPERTY(QString deleteAlertMessage READ deleteAlertMessage NOTIFY presentationChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY presentationChanged)

public:
    // The app's main context (its QML engine's store's); inert without one.
    explicit UpdateObjectiveProgressViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    explicit UpdateObjectiveProgressViewModel(ModelContext& context, QObject* parent = nullptr);
    // The haptics it plays: those handed to it or its nearest parent, else those of the QML
    // engine that created it or that parent.
    void setServices(ContributionServices& services) { m_services.set(services); }
    ~UpdateObjectiveProgressViewModel() override;

    // --- Objective ---
    QString objectiveIdText() const;
    void setObjectiveIdText(const QString& id);
    void setObjectiveId(const QUuid& id);
    FinanceObjective* objective() const { return m_objective; }
    bool hasObjective() const { return m_objective != nullptr; }
    QString title() const;
    QString icon() const;
    QString colorHex() const;
    QString currencyCode() const;
    QString badgeSymbol() const;
    QString currencySymbol() const;
    QVariantMap summary() const;
    // The objective's contributions by date, newest first; equal dates keep the list's order.
    QList<ObjectiveProgressEntry*> sortedEntries() const;
    QVariantList entries() const;
    int entryCount() const;

    // --- Paging ---
    int currentPage() const { return m_currentPage; }
    // Back on the add page the history list starts again from its top.
    void setCurrentPage(int page);
    double dragOffset() const { return m_dragOffset; }
    double listScrollOffsetY() const { return m_listScrollOffsetY; }
    void setListScrollOffsetY(double offset);
    bool interactiveDismissEnabled() const { return m_currentPage == 0; }
    double pageHeight() const { return m_pageHeight; }
    void setPageHeight(double height);
    double pageOffset(int page, double height) const;
    double pageOpacity(int page) const;
    QVariantMap pagePlacement() const;
    // The drags, in points (dy grows downwards); predictedDy is the observer's predicted end.
    Q_INVOKABLE void pageDragChanged(double dx, double dy);
    Q_INVOKABLE void pageDragEnded(double dx, double dy, double predictedDy);
    Q_INVOKABLE void pageDragCancelled();
    Q_INVOKABLE void headerDragEnded(double dx, double dy);
    Q_INVOKABLE void historyDragEnded(double dx, double dy);
    Q_INVOKABLE void emptyHistoryDragEnded(double dy);
    Q_INVOKABLE void amountSwipeEnded(double dx, double dy);
    Q_INVOKABLE void hintSwipeEnded(double dx, double dy);
    // The history button and the swipe hint: closes the calendar, then shows the history.
    Q_INVOKABLE void showHistory();
    Q_INVOKABLE void returnToAddPage();

    // --- Add page ---
    QString addedAmountString() const { return m_addedAmountString; }
    void setAddedAmountString(const QString& text);
    // The text parses (device locale) to an amount above 0.
    bool canAdd() const;
    Date entryDate() const { return m_entryDate; }
    void setEntryDate(Date date);
    QString entryDateText() const { return formatDateButton(m_entryDate); }
    QVariantMap entryDateParts() const;
    bool showingDatePicker() const { return m_showingDatePicker; }
    void setShowingDatePicker(bool showing);
    // A day picked in the calendar (month 1-12); the time of day stays.
    Q_INVOKABLE void pickEntryDay(int year, int month, int day);

    // --- Edit sheet ---
    bool showingEditSheet() const { return m_showingEditSheet; }
    QString editAmountString() const { return m_editAmountString; }
    void setEditAmountString(const QString& text);
    bool canSaveEdit() const;
    Date editDate() const { return m_editDate; }
    void setEditDate(Date date);
    QString editDateText() const { return formatDateButton(m_editDate); }
    QVariantMap editDateParts() const;
    bool showingEditDatePicker() const { return m_showingEditDatePicker; }
    void setShowingEditDatePicker(bool showing);
    Q_INVOKABLE void pickEditDay(int year, int month, int day);
    QUuid entryToEditId() const { return m_entryToEditId; }
    // The close button and the swipe down: the edit state stays until the next start.
    Q_INVOKABLE void closeEditSheet();

    // --- Delete confirmation ---
    bool showingDeleteAlert() const { return m_showingDeleteAlert; }
    QString deleteAlertMessage() const;
    QUuid entryToDeleteId() const { return m_entryToDeleteId; }
    Q_INVOKABLE void requestDelete(const QString& entryId);
    Q_INVOKABLE void cancelDelete();
    // Deletes the contribution the confirmation names, fetched again; false when nothing was.
    Q_INVOKABLE bool confirmDelete();

    QString errorMessage() const { return m_errorMessage; }
    Q_INVOKABLE void clearError();

    // --- Operations ---
    // Each time the sheet comes on screen: an objective without contributions whose amount is
    // above 0 gets one contribution of that amount at its creation date.
    Q_INVOKABLE void appear();
    bool migrateInitialProgressIfNeeded();
    Q_INVOKABLE bool registerNewEntry();
    Q_INVOKABLE void startEditing(const QString& entryId);
    void startEditing(const ObjectiveProgressEntry& entry);
    Q_INVOKABLE bool saveEditedEntry();
    bool deleteEntry(ObjectiveProgressEntry& entry);
    // The header's close button.
    Q_INVOKABLE void dismiss();

    // An amount in the objective's currency (masked while privacy masking is on).
    QString formatCurrency(double amount) const;
    // "Hoy", "Ayer", or day and abbreviated month in the device's locale.
    static QString formatDateButton(Date date);
    // The stored contribution with that id; none once it was deleted.
    ObjectiveProgressEntry* fetchEntry(const QUuid& id) const;

signals:
    void objectiveChanged();
    void pagingChanged();
    void addFormChanged();
    void editFormChanged();
    void presentationChanged();
    // The sheet closes (the header's close button).
    void dismissRequested();

private:
    void init();
    void refetchObjective();
    // One save of what the operation changed: on failure the changes roll back, the error is
    // logged and shown, and false comes back. On success the follow-ups run.
    bool commit(const char* what, const QString& failureText);
    void setError(const QString& message);
    void setDragOffset(double offset);

    QPointer<ModelContext> m_context;
    QUuid m_objectiveId;
    FinanceObjective* m_objective = nullptr;
    int m_currentPage = 0;
    double m_dragOffset = 0;
    double m_listScrollOffsetY = 0;
    double m_pageHeight = 0;
    QString m_addedAmountString;
    Date m_entryDate;
    bool m_showingDatePicker = false;
    QUuid m_entryToEditId;
    QString m_editAmountString;
    Date m_editDate;
    bool m_showingEditDatePicker = false;
    bool m_showingEditSheet = false;
    QUuid m_entryToDeleteId;
    bool m_showingDeleteAlert = false;
    QString m_errorMessage;
    AreaServicesHandle<ContributionServices> m_services { this };
};
