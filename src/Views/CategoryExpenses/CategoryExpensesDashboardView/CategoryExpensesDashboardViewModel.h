#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Views/CategoryExpenses/CategoryDetailView/CategoryDetailViewModel.h"
#include "Views/CategoryExpenses/CategoryExpensesDashboardView/CategoryExpenses.h"
#include "Views/Styling/FigureRowsModel.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class ModelContext;

// The category expenses screen: the period (a month or a range of days), the donut of the
// period's spending per category with its highlighted slice and comparison, the category
// list's sheet states, the picker sheet and one category's movements. The figures are
// computed once per (period, store revision, base currency, rates revision) and shared by
// the donut, both headers, the list and the assistant's text.
class CategoryExpensesDashboardViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(double initialMonthSeconds READ initialMonthSeconds WRITE setInitialMonthSeconds NOTIFY selectedMonthChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY appThemeColorChanged)
    // Period.
    Q_PROPERTY(bool isDateRangeMode READ isDateRangeMode WRITE setDateRangeMode NOTIFY dateRangeModeChanged)
    Q_PROPERTY(QString dateString READ dateString NOTIFY dateStringChanged)
    Q_PROPERTY(int pickerMonth READ pickerMonth NOTIFY selectedMonthChanged)
    Q_PROPERTY(int pickerYear READ pickerYear NOTIFY selectedMonthChanged)
    Q_PROPERTY(QVariantMap startParts READ startParts NOTIFY rangeChanged)
    Q_PROPERTY(QVariantMap endParts READ endParts NOTIFY rangeChanged)
    Q_PROPERTY(QStringList monthNames READ monthNames CONSTANT)
    Q_PROPERTY(QVariantList yearChoices READ yearChoices NOTIFY yearChoicesChanged)
    Q_PROPERTY(bool showingMonthPicker READ showingMonthPicker WRITE setShowingMonthPicker NOTIFY showingMonthPickerChanged)
    // Figures.
    Q_PROPERTY(QString totalText READ totalText NOTIFY figuresChanged)
    Q_PROPERTY(int categoryCount READ categoryCount NOTIFY categoryCountChanged)
    // "1 categoría", "3 categorías".
    Q_PROPERTY(QString categoryCountText READ categoryCountText NOTIFY categoryCountChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY hasDataChanged)
    Q_PROPERTY(FigureRowsModel* segments READ segments CONSTANT)
    Q_PROPERTY(FigureRowsModel* rows READ rows CONSTANT)
    // Donut selection.
    Q_PROPERTY(QString highlightedSegmentId READ highlightedSegmentId WRITE setHighlightedSegmentId NOTIFY highlightedSegmentIdChanged)
    Q_PROPERTY(QVariantMap highlight READ highlight NOTIFY highlightChanged)
    // Category list sheet.
    Q_PROPERTY(bool isWhiteSectionExpanded READ isWhiteSectionExpanded WRITE setWhiteSectionExpanded NOTIFY whiteSectionExpandedChanged)
    Q_PROPERTY(bool isHeaderSticky READ isHeaderSticky NOTIFY headerStickyChanged)
    Q_PROPERTY(bool isScrollingDown READ isScrollingDown NOTIFY scrollingDownChanged)
    Q_PROPERTY(double darkSectionHeight READ darkSectionHeight WRITE setDarkSectionHeight NOTIFY darkSectionHeightChanged)
    Q_PROPERTY(double collapsedOffset READ collapsedOffset NOTIFY collapsedOffsetChanged)
    // Layout.
    Q_PROPERTY(bool isHorizontal READ isHorizontal NOTIFY horizontalChanged)
    Q_PROPERTY(QVariantMap sheetMetrics READ sheetMetrics NOTIFY sheetMetricsChanged)
    // Category movements sheet.
    Q_PROPERTY(bool showingCategorySheet READ showingCategorySheet NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QVariantMap categorySheet READ categorySheet NOTIFY selectedCategoryChanged)
    Q_PROPERTY(FigureRowsModel* categoryMovements READ categoryMovements CONSTANT)
    Q_PROPERTY(CategoryDetailViewModel* categoryDetail READ categoryDetail CONSTANT)

public:
    // The app's main context (its QML engine's store's); inert without one.
    explicit CategoryExpensesDashboardViewModel(QObject* parent = nullptr);
    // Created by QML: reads the store and starts once it knows the QML engine that made it.
    void classBegin() override;
    void componentComplete() override {}
    CategoryExpensesDashboardViewModel(const FinanceManager& engine, ModelContext& context, QObject* parent = nullptr);
    ~CategoryExpensesDashboardViewModel() override;

    // The caller's month, kept as given; only the first value counts.
    double initialMonthSeconds() const { return m_selection.selectedMonth.timeIntervalSince1970(); }
    void setInitialMonthSeconds(double seconds);
    void setInitialMonth(Date month);

    QString appThemeColor() const;
    QString baseCurrencyCode() const;

    const CategoryExpenses::PeriodSelection& selection() const { return m_selection; }
    bool isDateRangeMode() const { return m_selection.isDateRangeMode; }
    void setDateRangeMode(bool range);
    QString dateString() const;
    int pickerMonth() const;
    int pickerYear() const;
    QVariantMap startParts() const;
    QVariantMap endParts() const;
    QStringList monthNames() const;
    QVariantList yearChoices() const;
    bool showingMonthPicker() const { return m_showingMonthPicker; }
    void setShowingMonthPicker(bool showing);
    void setStartDate(Date date);
    void setEndDate(Date date);

    // The chevrons: one calendar month back or forward, the day clamped to the month.
    Q_INVOKABLE void stepMonth(int direction);
    // The wheels: day 1 of the chosen month (or year) at midnight.
    Q_INVOKABLE void chooseMonth(int month);
    Q_INVOKABLE void chooseYear(int year);
    // The range pickers: a new day, keeping the time of day.
    Q_INVOKABLE void chooseRangeDay(bool end, int year, int month, int day);
    // "Hoy": this moment in month mode, the sheet closes. "Listo": the sheet closes.
    Q_INVOKABLE void today();
    Q_INVOKABLE void done();

    // --- Figures (cached) ---
    const CategoryExpenses::ExpenseList& expensesByCategory() const;
    double totalExpenses() const;
    const CategoryExpenses::SegmentList& groupedSegments() const;
    QString totalText() const;
    int categoryCount() const;
    QString categoryCountText() const;
    bool hasData() const;
    FigureRowsModel* segments() const { return m_segmentsModel; }
    FigureRowsModel* rows() const { return m_rowsModel; }
    // Number of times the figures were computed.
    int figureRuns() const { return m_figureRuns; }
    // The formatted amount in the base currency, masked while privacy masking is on.
    QString formatCurrency(double amount) const;

    // --- Donut ---
    QString highlightedSegmentId() const { return m_highlightedSegmentId; }
    void setHighlightedSegmentId(const QString& id);
    QVariantMap highlight() const;
    CategoryExpenses::Comparison comparison(const CategoryExpenses::DonutSegment& segment) const;
    // A tap or a drag in the donut's w x h box; the view's haptics go with them.
    Q_INVOKABLE void tapDonut(double x, double y, double width, double height);
    Q_INVOKABLE void dragDonut(double x, double y, double width, double height);
    // A tap elsewhere in the header: the highlight goes.
    Q_INVOKABLE void clearHighlight();
    int lightImpacts() const { return m_lightImpacts; }
    int selectionChanges() const { return m_selectionChanges; }

    // --- Category list ---
    bool isWhiteSectionExpanded() const { return m_list.isWhiteSectionExpanded; }
    void setWhiteSectionExpanded(bool expanded);
    bool isHeaderSticky() const { return m_isHeaderSticky; }
    bool isScrollingDown() const { return m_list.isScrollingDown; }
    double lastScrollY() const { return m_list.lastScrollY; }
    double darkSectionHeight() const { return m_darkSectionHeight; }
    void setDarkSectionHeight(double height);
    double collapsedOffset() const;
    Q_INVOKABLE void reportScroll(double offset);
    Q_INVOKABLE void sheetDragEnded(double translation);

    // --- Layout ---
    bool isHorizontal() const { return m_isHorizontal; }
    QVariantMap sheetMetrics() const;
    Q_INVOKABLE void containerMeasured(double width, double height);

    // --- Category movements ---
    const std::optional<CategoryExpenses::CategoryExpenseData>& selectedCategoryData() const { return m_selectedCategory; }
    bool showingCategorySheet() const { return m_selectedCategory.has_value(); }
    QVariantMap categorySheet() const;
    FigureRowsModel* categoryMovements() const { return m_movementsModel; }
    CategoryDetailViewModel* categoryDetail() const { return m_detail; }
    Q_INVOKABLE void selectCategory(const QString& id);
    Q_INVOKABLE void closeCategorySheet();
    QList<VirtualTransaction> transactions(const std::optional<QUuid>& categoryId) const;

    // --- Assistant ---
    QString screenContextText() const;
    // Hands the text over as the current screen's context; the screen was shown.
    Q_INVOKABLE void appear();

signals:
    void appThemeColorChanged();
    void selectedMonthChanged();
    void dateRangeModeChanged();
    void dateStringChanged();
    void rangeChanged();
    void yearChoicesChanged();
    void showingMonthPickerChanged();
    void figuresChanged();
    void categoryCountChanged();
    void hasDataChanged();
    void highlightedSegmentIdChanged();
    void highlightChanged();
    void whiteSectionExpandedChanged();
    void headerStickyChanged();
    void scrollingDownChanged();
    void darkSectionHeightChanged();
    void collapsedOffsetChanged();
    void horizontalChanged();
    void sheetMetricsChanged();
    void selectedCategoryChanged();

private:
    struct FiguresKey {
        CategoryExpenses::PeriodSelection selection;
        quint64 storeRevision = 0;
        QString baseCurrency;
        quint64 ratesRevision = 0;
        bool operator==(const FiguresKey&) const = default;
    };
    struct Figures {
        FiguresKey key;
        CategoryExpenses::ExpenseList expenses;
        double total = 0;
        CategoryExpenses::SegmentList segments;
        CategoryExpenses::Interval period;
        CategoryExpenses::Interval previous;
    };

    void init();
    void refetch();
    const Figures& figures() const;
    FiguresKey currentKey() const;
    // The period, the store, the currency or the rates changed: the drawn figures follow.
    void figuresMayHaveChanged();
    void periodChanged(bool monthOrRangeChanged);
    void fillSegments();
    void fillRows();
    void fillMovements();
    void applyList(const CategoryExpenses::ListState& next);
    void updateScreenContext();

    EngineHandle m_engine { this };
    // The preferences, found as the engine is; their signals are followed from the first read.
    void followSettings(AppSettings& settings);
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    ModelContext* m_context = nullptr;
    TransactionList m_allTransactions;
    QList<TransactionCategory*> m_allCategories;
    quint64 m_storeRevision = 0;
    quint64 m_ratesRevision = 0;
    mutable std::optional<Figures> m_figures;
    mutable int m_figureRuns = 0;

    CategoryExpenses::PeriodSelection m_selection;
    bool m_seeded = false;
    int m_wheelYear = 0;
    bool m_showingMonthPicker = false;
    QString m_highlightedSegmentId;
    int m_lightImpacts = 0;
    int m_selectionChanges = 0;
    CategoryExpenses::ListState m_list;
    bool m_isHeaderSticky = false;
    double m_darkSectionHeight = 340;
    bool m_isHorizontal = false;
    QSizeF m_containerSize;
    std::optional<CategoryExpenses::CategoryExpenseData> m_selectedCategory;
    CategoryDetailViewModel* m_detail = nullptr;

    FigureRowsModel* m_segmentsModel = nullptr;
    FigureRowsModel* m_rowsModel = nullptr;
    FigureRowsModel* m_movementsModel = nullptr;
};
