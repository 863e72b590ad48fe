#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Models/StoredEnumerations.h"

class ModelContext;
class TransactionCategory;

// What the opener passes; a category to edit wins over every preset.
struct AddCategoryInputs {
    QUuid categoryToEdit {};
    std::optional<TransactionType> initialType {};
    std::optional<QString> initialName {};
    std::optional<QString> initialIcon {};
    std::optional<QString> initialColorHex {};
    // After every save, create or edit, with the saved category.
    std::function<void(TransactionCategory&)> onCategoryCreated {};
};

// The category editor: type, icon, name and colour of a new or an existing category, its two
// sheet heights, and its deletion. Nothing reaches the store before save() or confirmDelete();
// the edited category is held by id and fetched again when acted on.
class AddCategoryViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // Raw type text: "Ingreso", "Gasto" or "Transferencia".
    Q_PROPERTY(QString type READ typeRaw WRITE setTypeRaw NOTIFY typeChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY colorHexChanged)
    // The icon shown when `icon` is neither a symbol nor an emoji.
    Q_PROPERTY(QString defaultIcon READ defaultIcon NOTIFY typeChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY modeChanged)
    Q_PROPERTY(QString saveButtonText READ saveButtonText NOTIFY modeChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY nameChanged)
    // {id, hex, selected} per preset colour.
    Q_PROPERTY(QVariantList palette READ palette NOTIFY colorHexChanged)
    // The appearance around the editor; with the colour it decides the editor's own scheme.
    Q_PROPERTY(bool darkAppearance READ darkAppearance WRITE setDarkAppearance NOTIFY darkAppearanceChanged)
    // "dark" or "light".
    Q_PROPERTY(QString effectiveForegroundScheme READ effectiveForegroundScheme NOTIFY schemeChanged)
    Q_PROPERTY(bool isNameFocused READ isNameFocused WRITE setNameFocused NOTIFY isNameFocusedChanged)
    Q_PROPERTY(bool isEmojiKeyboardPresented READ isEmojiKeyboardPresented WRITE setEmojiKeyboardPresented NOTIFY isEmojiKeyboardPresentedChanged)
    // "height:410" or "large"; the sheet follows it and reports drags back.
    Q_PROPERTY(QString selectedDetent READ selectedDetent WRITE setSelectedDetent NOTIFY selectedDetentChanged)
    Q_PROPERTY(bool showingDeleteConfirmation READ showingDeleteConfirmation NOTIFY showingDeleteConfirmationChanged)
    Q_PROPERTY(QString deleteConfirmationTitle READ deleteConfirmationTitle NOTIFY showingDeleteConfirmationChanged)
    Q_PROPERTY(QString deleteConfirmationMessage READ deleteConfirmationMessage NOTIFY showingDeleteConfirmationChanged)
    // Non-empty while the alert of a failed save is up.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    // The name, type, icon or colour differ from what the editor opened with.
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY hasUnsavedChangesChanged)

public:
    using Inputs = AddCategoryInputs;
    static inline const QString compactDetent = QStringLiteral("height:410");
    static inline const QString largeDetent = QStringLiteral("large");

    // The app's main context (its QML engine's store's), for QML; call open() before showing.
    explicit AddCategoryViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    AddCategoryViewModel(ModelContext& context, Inputs inputs, QObject* parent = nullptr);
    ~AddCategoryViewModel() override;

    // Starts over for one presentation: `categoryId` to edit (empty: a new category) and the
    // raw type a new one starts with (empty: expense). Other presets need the C++ inputs.
    Q_INVOKABLE void open(const QString& categoryId, const QString& initialType);

    QString name() const { return m_name; }
    void setName(const QString& name);
    TransactionType type() const { return m_type; }
    QString typeRaw() const { return m_type.rawValue(); }
    // Runs the type rule on a real change: the default icon of the old type follows the
    // new one, and so does the default colour of a new category.
    void setType(TransactionType type);
    void setTypeRaw(const QString& raw);
    QString icon() const { return m_icon; }
    QString colorHex() const { return m_colorHex; }
    QString defaultIcon() const;
    bool isEditing() const { return !m_categoryId.isNull(); }
    QString saveButtonText() const;
    bool canSave() const;
    QVariantList palette() const;
    bool darkAppearance() const { return m_dark; }
    void setDarkAppearance(bool dark);
    QString effectiveForegroundScheme() const;
    bool isNameFocused() const { return m_nameFocused; }
    void setNameFocused(bool focused);
    bool isEmojiKeyboardPresented() const { return m_emojiPresented; }
    void setEmojiKeyboardPresented(bool presented);
    QString selectedDetent() const { return m_detent; }
    void setSelectedDetent(const QString& detent);
    bool showingDeleteConfirmation() const { return m_showingDelete; }
    QString deleteConfirmationTitle() const;
    QString deleteConfirmationMessage() const;
    QString errorMessage() const { return m_errorMessage; }
    bool hasUnsavedChanges() const { return formValues() != m_openedForm; }
    TransactionCategory* categoryToEdit() const;

    Q_INVOKABLE void pickColor(const QString& hex);
    Q_INVOKABLE void pickEmoji(const QString& emoji);
    // The preview: the emoji keyboard comes up.
    Q_INVOKABLE void iconTapped();
    // A tap that no control takes: the name field lets go of the focus.
    Q_INVOKABLE void backgroundTapped();
    // The save button and the name field's Done key. False, with the editor open and
    // unchanged, when the name is blank or the store refused the save.
    Q_INVOKABLE bool save();
    // "Eliminar Categoría" of the menu (editing only).
    Q_INVOKABLE void requestDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE bool confirmDelete();
    Q_INVOKABLE void clearError();

signals:
    void nameChanged();
    void typeChanged();
    void iconChanged();
    void colorHexChanged();
    void modeChanged();
    void darkAppearanceChanged();
    void schemeChanged();
    void isNameFocusedChanged();
    void isEmojiKeyboardPresentedChanged();
    void selectedDetentChanged();
    void showingDeleteConfirmationChanged();
    void errorMessageChanged();
    void hasUnsavedChangesChanged();
    // Ids as upper-case text.
    void saved(const QString& categoryId);
    void deleted(const QString& categoryId);
    void dismissRequested();

private:
    void load(Inputs inputs);
    void watchForm();
    QVariantList formValues() const;
    void setIcon(const QString& icon);
    void setColorHex(const QString& hex);
    void setError(const QString& message);

    QPointer<ModelContext> m_context;
    QUuid m_categoryId;
    std::function<void(TransactionCategory&)> m_onCategoryCreated;
    QString m_name;
    TransactionType m_type = TransactionType::expense;
    QString m_icon;
    QString m_colorHex;
    bool m_dark = false;
    bool m_nameFocused = false;
    bool m_emojiPresented = false;
    QString m_detent = compactDetent;
    bool m_showingDelete = false;
    QString m_errorMessage;
    // The form as it was opened.
    QVariantList m_openedForm;
};
