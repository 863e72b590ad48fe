#pragma once

#include <QString>
#include <QVariantList>

#include "Views/Home/DashboardSection.h"

// The dark header's hero: the headline title and amount with the simulation look, how opaque
// and wide its column is, the secondary figures row by basis and the income and expense
// buttons; and the actions the hero and the account cards hand back to the screen.
class DashboardHeroController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double containerWidth READ containerWidth WRITE setContainerWidth NOTIFY containerWidthChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString amountText READ amountText NOTIFY amountTextChanged)
    Q_PROPERTY(double amount READ amount NOTIFY amountChanged)
    Q_PROPERTY(bool isSimulated READ isSimulated NOTIFY isSimulatedChanged)
    Q_PROPERTY(double heroOpacity READ heroOpacity NOTIFY heroOpacityChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY columnWidthChanged)
    Q_PROPERTY(bool showsVariableIncomePill READ showsVariableIncomePill NOTIFY showsVariableIncomePillChanged)
    Q_PROPERTY(int tutorialStep READ tutorialStep NOTIFY tutorialStepChanged)
    Q_PROPERTY(bool showsFigureRow READ showsFigureRow NOTIFY showsFigureRowChanged)
    Q_PROPERTY(double figureRowOpacity READ figureRowOpacity NOTIFY figureRowOpacityChanged)
    // Two maps: title, text, color.
    Q_PROPERTY(QVariantList figures READ figures NOTIFY figuresChanged)
    // Two maps, income first: icon, color, caption, text.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY buttonsChanged)
public:
    explicit DashboardHeroController(QObject* parent = nullptr);

    double containerWidth() const { return m_containerWidth; }
    void setContainerWidth(double width);
    QString title() const { return m_title; }
    QString amountText() const { return m_amountText; }
    double amount() const { return m_amount; }
    bool isSimulated() const { return m_isSimulated; }
    double heroOpacity() const { return m_heroOpacity; }
    double columnWidth() const { return m_columnWidth; }
    bool showsVariableIncomePill() const { return m_showsPill; }
    int tutorialStep() const { return m_tutorialStep; }
    bool showsFigureRow() const { return m_showsFigureRow; }
    double figureRowOpacity() const { return m_figureRowOpacity; }
    QVariantList figures() const { return m_figures; }
    QVariantList buttons() const { return m_buttons; }

    // A tap on the title or the amount: back to all accounts (nothing when already there).
    Q_INVOKABLE void tapHero();
    // The income or the expense button: a light haptic, then the breakdown sheet of that side.
    Q_INVOKABLE void openIncomeBreakdown();
    Q_INVOKABLE void openExpenseBreakdown();
    // The cards' tap on the front card: the expanded card view.
    Q_INVOKABLE void expandCards();
    // The cards' add-account tile: the new-account editor.
    Q_INVOKABLE void addAccount();

signals:
    void containerWidthChanged();
    void titleChanged();
    void amountTextChanged();
    void amountChanged();
    void isSimulatedChanged();
    void heroOpacityChanged();
    void columnWidthChanged();
    void showsVariableIncomePillChanged();
    void tutorialStepChanged();
    void showsFigureRowChanged();
    void figureRowOpacityChanged();
    void figuresChanged();
    void buttonsChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();
    void openBreakdown(const QString& type);

    double m_containerWidth = 0;
    QString m_title;
    QString m_amountText;
    double m_amount = 0;
    bool m_isSimulated = false;
    double m_heroOpacity = 1;
    double m_columnWidth = 0;
    bool m_showsPill = false;
    int m_tutorialStep = 1;
    bool m_showsFigureRow = true;
    double m_figureRowOpacity = 1;
    QVariantList m_figures;
    QVariantList m_buttons;
};
