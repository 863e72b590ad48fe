#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the editors of a record with an emoji, a palette colour and an amount share: the form's
// icon, colour and amount text, the texts and checks that depend on whether a record is
// edited, the delete alert's flag, the error line and the dismissal. Each editor adds its own
// fields, input modes and saving.
class RecordEditorModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(QString icon READ icon NOTIFY formChanged)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY formChanged)
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(QString screenTitle READ screenTitle CONSTANT)
    Q_PROPERTY(QString saveButtonText READ saveButtonText CONSTANT)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(QString displayAmount READ displayAmount NOTIFY formChanged)
    // {id, hex, selected} per palette colour.
    Q_PROPERTY(QVariantList palette READ palette NOTIFY formChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY presentationChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY presentationChanged)

public:
    QString icon() const { return m_icon; }
    QString colorHex() const { return m_colorHex; }
    bool isEditing() const { return m_isEditing; }
    virtual QString screenTitle() const = 0;
    QString saveButtonText() const;
    virtual bool canSave() const = 0;
    // The amount text, "0" while it is empty.
    QString displayAmount() const;
    QVariantList palette() const;
    // The delete alert exists only while a record is edited.
    bool showingDeleteAlert() const { return m_showingDeleteAlert; }
    QString errorMessage() const { return m_errorMessage; }
    bool isDismissed() const { return m_dismissed; }

    // Takes the emoji of the text (the whole text when it is one emoji, else its last emoji);
    // text without one changes nothing.
    Q_INVOKABLE bool pickEmoji(const QString& text);

    // "%.0f" for a whole amount, "%.2f" otherwise, a point as separator, no grouping; empty
    // for what is not finite.
    static QString plainAmountText(double amount);
    // A localised format with its first "%@" replaced by the value; the value (a title, an
    // amount) is never read as a format.
    static QString filled(const QString& format, const QString& value);

signals:
    void formChanged();
    void modesChanged();
    void presentationChanged();
    // The editor is done (saved, deleted or closed): the sheet closes.
    void dismissRequested();

protected:
    RecordEditorModel(bool isEditing, QObject* parent);

    // The symbol the currency list gives the code; "$" for a code it does not list.
    static QString listedCurrencySymbol(const QString& code);

    void setAmountText(const QString& text);
    // A picked palette colour; formChanged on a change.
    void setColorHex(const QString& hex);
    // Stores the delete alert's flag (never up while adding); true when it changed.
    bool storeDeleteAlert(bool showing);
    // errorMessage; presentationChanged on a change.
    void setError(const QString& message);
    // Marks the editor dismissed and asks for the sheet to close.
    void markDismissed();

    // The form's fields; an editor that sets several at once sends one formChanged itself.
    QString m_icon;
    QString m_colorHex;
    QString m_amountText;

private:
    const bool m_isEditing;
    bool m_showingDeleteAlert = false;
    bool m_dismissed = false;
    QString m_errorMessage;
};
