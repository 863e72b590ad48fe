/*
 * Exercises the objective editor's view model and its QML form: starting values, saving, deleting,
 * input modes, deadlines and unsaved changes. The tests get an editor from editor(), drive it as
 * the form would, then look at the view model, the store, the search index or the dataChanges
 * counter. When a stored record is edited, appear() has to come before any typing, because it
 * loads the record into the form. Dates are compared exactly with Date::now(), which works only
 * while the clock stands still, and the deadline test takes 15 June 2026 as today.
 */
#include <functional>

#include <QCoreApplication>

#include "App/SpotlightManager.h"
#include "Platform/AppSettings.h"
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"
#include "Views/Objectives/ObjectiveFixture.h"

namespace {

using Keyboard = AddObjectiveViewModel::Keyboard;
// 30 * 86400 seconds, the distance from now to the day a new editor proposes as its deadline.
constexpr double thirtyDays = 2592000;

} // namespace

class ObjectiveEditor : public ObjectiveFixture {
protected:
    // The inputs are filled by position: the objective to edit (null to create one), a preset
    // title, a preset amount, a preset deadline and the callback for a saved objective. An empty
    // title, an amount of 0 and an absent deadline mean no preset. With the delay scale at 0, work
    // the editor postpones is ready to run at the next settle().
    std::unique_ptr<AddObjectiveViewModel> editor(AddObjectiveInputs inputs = {})
    {
        auto vm = std::make_unique<AddObjectiveViewModel>(context(), settings, std::move(inputs));
        vm->setDelayScale(0);
        return vm;
    }
    // Runs the events that are already pending, among them the step that gives the name field its
    // focus after appear().
    static void settle() { QCoreApplication::processEvents(); }
};

TEST_F(ObjectiveEditor, InitialiserTakesPresetsThenTheRecordThenDefaults)
{
    auto fresh = editor();
    EXPECT_EQ(fresh->title(), QString());
    EXPECT_EQ(fresh->targetAmountString(), QString());
    EXPECT_EQ(fresh->currencyCode(), QStringLiteral("MXN"));
    EXPECT_EQ(fresh->icon(), QStringLiteral("target"));
    EXPECT_EQ(fresh->colorHex(), QStringLiteral("#34C759"));
    EXPECT_FALSE(fresh->hasDeadline());
    // The deadline is switched off but already holds a day, so turning it on has something to
    // show.
    EXPECT_EQ(fresh->deadline(), Date::now().addingTimeInterval(thirtyDays));
    EXPECT_EQ(fresh->modes(), ObjectiveInputModes {});
    EXPECT_EQ(fresh->screenTitle(), QStringLiteral("Crear Objetivo"));
    EXPECT_EQ(fresh->saveButtonText(), QStringLiteral("Crear"));

    // Preset amounts print without locale: whole ones bare, others with two decimals.
    const std::vector<std::pair<double, QString>> amounts { { 2500, QStringLiteral("2500") }, { 2500.5, QStringLiteral("2500.50") },
        { 99.999, QStringLiteral("100.00") }, { 0, QString() }, { -5, QString() } };
    // 99.999 is not whole, so it is rounded to two decimals and prints "100.00", where a whole 100
    // would print bare. Zero and negative amounts count as no preset and leave the field empty.
    for (const auto& [amount, text] : amounts)
        EXPECT_EQ(editor({ nullptr, {}, amount })->targetAmountString(), text) << amount;

    FinanceObjective* stored = objective(QStringLiteral("Viaje"), 1200);
    const Date storedDeadline = Date::now().addingTimeInterval(86400 * 90);
    const Date preset = Date::now().addingTimeInterval(86400 * 10);
    EXPECT_EQ(editor({ stored })->targetAmountString(), QStringLiteral("1200"));
    // A preset beats the record: 800 is shown although 1200 is stored.
    EXPECT_EQ(editor({ stored, {}, 800 })->targetAmountString(), QStringLiteral("800"));
    EXPECT_EQ(editor({ stored, QStringLiteral("Casa") })->title(), QStringLiteral("Casa"));
    EXPECT_FALSE(editor({ stored })->hasDeadline());
    // The change is not saved first; the editor reads the live object it was given.
    stored->deadline = storedDeadline;
    auto withPreset = editor({ stored, {}, 0, preset });
    EXPECT_TRUE(withPreset->hasDeadline());
    // The preset is 10 days ahead and the stored deadline 90, and the preset wins.
    EXPECT_EQ(withPreset->deadline(), preset);
    EXPECT_EQ(editor({ stored })->screenTitle(), QStringLiteral("Editar Objetivo"));

    // Comes last because editors made after this line start in EUR, while the checks at the top
    // expect MXN.
    PreferenceSuite::standard().setValue(QStringLiteral("baseCurrencyCode"), QStringLiteral("EUR"));
    EXPECT_EQ(editor()->currencyCode(), QStringLiteral("EUR"));
}

TEST_F(ObjectiveEditor, AppearingLoadsTheRecordAppliesPresetsAndFocusesTheName)
{
    FinanceObjective* stored = objective(QStringLiteral("Viaje"), 1234.5, 0, QStringLiteral("USD"));
    stored->deadline = Date::now().addingTimeInterval(86400 * 90);
    auto plain = editor({ stored });
    plain->appear();
    // Before appear() the constructor prints a stored amount without grouping, as in "1200" above.
    // Loading the record in appear() replaces that text with the grouped form, so 1234.5 becomes
    // "1,234.50".
    EXPECT_EQ(plain->targetAmountString(), QStringLiteral("1,234.50"));
    EXPECT_EQ(plain->currencyCode(), QStringLiteral("USD"));
    // A symbol name is not an emoji: the form shows, and a save stores, the target emoji.
    EXPECT_EQ(plain->icon(), QStringLiteral("🎯"));
    EXPECT_TRUE(plain->hasDeadline());
    // appear() only schedules the focus. The name gets it one pass of the event loop later, which
    // leaves time for another field to be picked first.
    EXPECT_FALSE(plain->isTitleFocused());
    settle();
    EXPECT_TRUE(plain->isTitleFocused());
    EXPECT_EQ(plain->activeKeyboard(), Keyboard::text);

    // A proposal confirmed over an existing objective keeps what the user confirmed.
    const Date proposed = Date::now().addingTimeInterval(86400 * 5);
    auto proposal = editor({ stored, QStringLiteral("Viaje a Japón"), 5000, proposed });
    proposal->appear();
    EXPECT_EQ(proposal->title(), QStringLiteral("Viaje a Japón"));
    // Still the plain "5000" of the preset: had appear() loaded the record over it, the text would
    // read "1,234.50".
    EXPECT_EQ(proposal->targetAmountString(), QStringLiteral("5000"));
    EXPECT_EQ(proposal->deadline(), proposed);
    ASSERT_TRUE(proposal->saveObjective());
    // The editor writes to the very object it was given, so the result can be read from stored
    // without another fetch.
    EXPECT_EQ(stored->title, QStringLiteral("Viaje a Japón"));
    EXPECT_EQ(stored->targetAmount, 5000);
    EXPECT_EQ(stored->deadline, proposed);
}

TEST_F(ObjectiveEditor, SaveNeedsATrimmedTitleAndAnAmountAboveZero)
{
    // One form entry with its outcome; storedTitle is looked at only when saves is true.
    struct Case {
        QString title;
        QString amount;
        bool saves;
        QString storedTitle;
    };
    // Trimming removes spaces and tabs at both ends but not line breaks, which is why the last
    // title keeps its "\n". The amount may contain grouping commas, so "1,500.25" is accepted,
    // while empty, zero, negative and non-numeric texts are refused.
    const std::vector<Case> cases {
        { QStringLiteral("   "), QStringLiteral("100"), false, {} },
        { QStringLiteral("\t \t"), QStringLiteral("100"), false, {} },
        { QStringLiteral("Viaje"), QString(), false, {} },
        { QStringLiteral("Viaje"), QStringLiteral("0"), false, {} },
        { QStringLiteral("Viaje"), QStringLiteral("abc"), false, {} },
        { QStringLiteral("Viaje"), QStringLiteral("-5"), false, {} },
        { QStringLiteral(" \tViaje \t"), QStringLiteral("5"), true, QStringLiteral("Viaje") },
        { QStringLiteral("Viaje\n"), QStringLiteral("1,500.25"), true, QStringLiteral("Viaje\n") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " / " + c.amount.toStdString());
        auto vm = editor();
        vm->setTitle(c.title);
        vm->setTargetAmountString(c.amount);
        EXPECT_EQ(vm->canSave(), c.saves);
        // saveObjective() makes the same check itself, so calling it without asking canSave()
        // stores nothing and leaves the editor open.
        EXPECT_EQ(vm->saveObjective(), c.saves);
        EXPECT_EQ(vm->isDismissed(), c.saves);
        if (c.saves) {
            const QList<FinanceObjective*> all = context().fetch<FinanceObjective>();
            ASSERT_FALSE(all.isEmpty());
            // Relies on fetch returning the newest record last, since the second row that saves
            // finds the first one's record already stored.
            EXPECT_EQ(all.last()->title, c.storedTitle);
        }
    }
    // Two of the eight rows save; a higher count would mean that a refused entry had left a record
    // behind.
    EXPECT_EQ(storedCount(), 2);
}

TEST_F(ObjectiveEditor, CreatingStoresTheFormIndexesAndReportsOnce)
{
    FinanceObjective* reported = nullptr;
    int reports = 0;
    // The lambda refers to reported and reports, which are declared before vm and therefore
    // outlive it.
    auto vm = editor({ nullptr, {}, 0, {}, [&](FinanceObjective& o) {
                          reported = &o;
                          ++reports;
                      } });
    vm->appear();
    vm->setTitle(QStringLiteral("Fondo de emergencia"));
    vm->setTargetAmountString(QStringLiteral("10,000"));
    vm->pickCurrency(QStringLiteral("USD"));
    vm->pickEmoji(QStringLiteral("🛟"));
    vm->swatchTapped(QStringLiteral("#0F52BA"));
    vm->setHasDeadline(true);
    vm->pickDeadlineDay(2026, 12, 24);
    ASSERT_TRUE(vm->saveObjective());

    // A second context reads what reached the store instead of the objects the first one still
    // holds in memory.
    auto second = freshContext();
    const QList<FinanceObjective*> all = second->fetch<FinanceObjective>();
    ASSERT_EQ(all.size(), 1);
    const FinanceObjective& o = *all.first();
    EXPECT_EQ(o.title, QStringLiteral("Fondo de emergencia"));
    EXPECT_EQ(o.targetAmount, 10000);
    EXPECT_EQ(o.currentAmount, 0);
    EXPECT_EQ(o.currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(o.icon, QStringLiteral("🛟"));
    EXPECT_EQ(o.colorHex, QStringLiteral("#0F52BA"));
    EXPECT_EQ(o.creationDate, Date::now());
    ASSERT_TRUE(o.deadline.has_value());
    EXPECT_EQ(formatDate(*o.deadline, QStringLiteral("yyyy-MM-dd")), QStringLiteral("2026-12-24"));
    EXPECT_TRUE(o.progressEntries.isEmpty());
    ASSERT_NE(reported, nullptr);
    // The reported object belongs to the first context and o to the second, so they are matched by
    // id and not by address.
    EXPECT_EQ(reported->id, o.id);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(search.isObjectiveIndexed(o.id));
    const QString symbol = Currency::symbolFor(QStringLiteral("USD"));
    // Nothing is saved yet, so the remaining amount is 10000 - 0 and equals the goal. The index
    // prints both without grouping.
    EXPECT_EQ(search.indexedObjectiveSubtitle(o.id),
        QStringLiteral("Faltan ") + symbol + QStringLiteral("10000 • Meta: ") + symbol + QStringLiteral("10000 (USD)"));
    EXPECT_EQ(dataChanges, 1);
    EXPECT_TRUE(vm->isDismissed());
    // Picking the objective's currency wrote no preference of either suite.
    EXPECT_EQ(settings.baseCurrencyCode(), QStringLiteral("MXN"));
    EXPECT_FALSE(settings.stored(AppSettings::Key::hasUserCustomizedCurrency));
    EXPECT_FALSE(settings.stored(AppSettings::Key::isCurrencyAutomatic));
}

TEST_F(ObjectiveEditor, EditingChangesOnlyTheSixFormFields)
{
    FinanceObjective* o = objective(QStringLiteral("Viaje"), 1000, 300, QStringLiteral("MXN"), 40);
    o->deadline = Date::now().addingTimeInterval(86400 * 60);
    // The two contributions add up to the saved 300, so the record is consistent before it is
    // edited.
    add(new ObjectiveProgressEntry(100, o));
    add(new ObjectiveProgressEntry(200, o));
    saveSetup();
    // Copied before the edit, because the editor changes the object o points at.
    const Date created = o->creationDate;

    auto vm = editor({ o });
    vm->appear();
    EXPECT_EQ(vm->savedAmountText(), QStringLiteral("Ahorrado: ") + Currency::format(300, QStringLiteral("MXN")));
    vm->setTitle(QStringLiteral("Viaje largo"));
    vm->setTargetAmountString(QStringLiteral("2000"));
    vm->pickCurrency(QStringLiteral("USD"));
    // The same saved number, relabelled in the new currency.
    EXPECT_EQ(vm->savedAmountText(), QStringLiteral("Ahorrado: ") + Currency::format(300, QStringLiteral("USD")));
    vm->setHasDeadline(false);
    ASSERT_TRUE(vm->saveObjective());

    auto second = freshContext();
    const QList<FinanceObjective*> all = second->fetch<FinanceObjective>();
    ASSERT_EQ(all.size(), 1);
    const FinanceObjective& saved = *all.first();
    EXPECT_EQ(saved.title, QStringLiteral("Viaje largo"));
    EXPECT_EQ(saved.targetAmount, 2000);
    EXPECT_EQ(saved.currencyCode, QStringLiteral("USD"));
    // The icon was never picked here, yet it changes: appear() put the target emoji in the form in
    // place of the stored symbol name, and the save wrote it.
    EXPECT_EQ(saved.icon, QStringLiteral("🎯"));
    // Switching the deadline off removes it from the record, even though the form keeps the day in
    // case the switch goes back on.
    EXPECT_FALSE(saved.deadline.has_value());
    EXPECT_EQ(saved.currentAmount, 300);
    EXPECT_EQ(saved.creationDate, created);
    // The contributions are not part of the form and have to survive the save untouched.
    EXPECT_EQ(saved.progressEntries.size(), 2);
    EXPECT_EQ(dataChanges, 1);
}

TEST_F(ObjectiveEditor, DeletingTakesTheContributionsAndTheSearchEntry)
{
    FinanceObjective* o = objective(QStringLiteral("Viaje"), 1000, 300);
    add(new ObjectiveProgressEntry(300, o));
    saveSetup();
    // Put in the index here, so that the check after the deletion has an entry to see removed.
    search.indexObjective(*o);
    bool reported = false;
    auto vm = editor({ o, {}, 0, {}, [&](FinanceObjective&) { reported = true; } });
    vm->appear();
    // Typed but never saved, so the form and the record now hold different titles for the alert to
    // choose between.
    vm->setTitle(QStringLiteral("Sin guardar"));
    vm->setShowingDeleteAlert(true);
    // The alert names the stored title, not the typed one; a "%" in it stays literal.
    EXPECT_EQ(vm->deleteAlertMessage(),
        QStringLiteral("¿Estás seguro de que deseas eliminar el objetivo 'Viaje'? Esta acción no se puede deshacer."));

    ASSERT_TRUE(vm->deleteObjective());
    EXPECT_EQ(storedCount(), 0);
    // The contribution goes with its objective; otherwise it would stay in the store without an
    // owner.
    EXPECT_TRUE(freshContext()->fetch<ObjectiveProgressEntry>().isEmpty());
    EXPECT_FALSE(search.isObjectiveIndexed(o->id));
    EXPECT_EQ(dataChanges, 1);
    EXPECT_TRUE(vm->isDismissed());
    // The callback stands for a saved objective only. A deletion is announced through dataChanges
    // and by closing the editor.
    EXPECT_FALSE(reported);
}

TEST_F(ObjectiveEditor, AFailedSaveOrDeleteRollsBackAndKeepsTheEditorOpen)
{
    objective(QStringLiteral("Viaje"), 1000);
    reopenReadOnly();
    // Fetched after the reopening, so it belongs to the context that the editors below work on.
    FinanceObjective* readOnly = context().fetch<FinanceObjective>().first();
    // Indexed in advance, because a delete that fails must leave this entry in place.
    search.indexObjective(*readOnly);
    bool reported = false;
    const auto report = [&](FinanceObjective&) { reported = true; };

    auto create = editor({ nullptr, {}, 0, {}, report });
    create->setTitle(QStringLiteral("Casa"));
    create->setTargetAmountString(QStringLiteral("500"));
    EXPECT_FALSE(create->saveObjective());
    EXPECT_FALSE(create->errorMessage().isEmpty());
    EXPECT_FALSE(create->isDismissed());
    // The new "Casa" must not linger in the context after the failed save, where a later save
    // could still write it. Only the original record remains.
    EXPECT_EQ(context().fetch<FinanceObjective>().size(), 1);

    auto edit = editor({ readOnly, {}, 0, {}, report });
    edit->appear();
    edit->setTitle(QStringLiteral("Otro"));
    EXPECT_FALSE(edit->saveObjective());
    // The rollback restores the record but not the form: the typed "Otro" stays, so the user can
    // try again without entering it once more.
    EXPECT_EQ(readOnly->title, QStringLiteral("Viaje"));
    EXPECT_EQ(edit->title(), QStringLiteral("Otro"));
    EXPECT_FALSE(edit->isDismissed());

    // Uses the editor whose save has just failed, so a failed save must leave it able to handle a
    // delete.
    EXPECT_FALSE(edit->deleteObjective());
    EXPECT_EQ(context().fetch<FinanceObjective>().size(), 1);
    EXPECT_TRUE(search.isObjectiveIndexed(readOnly->id));
    EXPECT_FALSE(edit->errorMessage().isEmpty());
    EXPECT_FALSE(edit->isDismissed());
    EXPECT_FALSE(reported);
    // Neither the callback nor the change signal fires unless the store accepted the change, so
    // other views don't refresh for nothing.
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(ObjectiveEditor, PickersTakeOnlyWhatTheyOffer)
{
    auto vm = editor();
    EXPECT_TRUE(vm->pickEmoji(QStringLiteral("🚀")));
    // The emoji is taken out of the surrounding text: "a🎉" gives "🎉". Text without an emoji is
    // refused and the icon stays as it was.
    EXPECT_TRUE(vm->pickEmoji(QStringLiteral("a🎉")));
    EXPECT_EQ(vm->icon(), QStringLiteral("🎉"));
    EXPECT_FALSE(vm->pickEmoji(QStringLiteral("target")));
    EXPECT_EQ(vm->icon(), QStringLiteral("🎉"));

    vm->setShowingCurrencyPicker(true);
    // An unknown code still closes the picker but leaves the currency alone, so the symbol is that
    // of MXN.
    vm->pickCurrency(QStringLiteral("ZZZ"));
    EXPECT_FALSE(vm->showingCurrencyPicker());
    EXPECT_EQ(vm->currencySymbol(), QStringLiteral("$"));
    // The amount text is empty here; only its display form falls back to "0".
    EXPECT_EQ(vm->displayAmount(), QStringLiteral("0"));

    // A lower-case stored colour still selects its swatch.
    vm->swatchTapped(QStringLiteral("#ff3b30"));
    int selected = 0;
    for (const QVariant& swatch : vm->palette())
        selected += swatch.toMap().value(QStringLiteral("selected")).toBool() ? 1 : 0;
    // Exactly one, so comparing colours without regard to case doesn't mark a second swatch.
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(vm->palette().size(), 18);
    // The content's scheme: dark over a dark screen, else by the colour's luminance.
    vm->swatchTapped(QStringLiteral("#34C759"));
    EXPECT_TRUE(vm->effectiveForegroundDark());
    vm->swatchTapped(QStringLiteral("#FF9F0A"));
    // The orange is lighter than the green, which turns the answer to false. Over a dark screen
    // the same orange gives true, so the screen's scheme takes precedence over the luminance.
    EXPECT_FALSE(vm->effectiveForegroundDark());
    vm->setPresentingDark(true);
    EXPECT_TRUE(vm->effectiveForegroundDark());
}

TEST_F(ObjectiveEditor, InputModeTransitions)
{
    using VM = AddObjectiveViewModel;
    // One transition: setup brings a new editor to the starting state, action is the single step
    // under test, and expect reads the result through a const reference so it can't alter it.
    struct Row {
        const char* trigger;
        std::function<void(VM&)> setup;
        std::function<void(VM&)> action;
        std::function<void(const VM&)> expect;
    };
    const auto none = [](VM&) {};
    // Serves as the setup of rows that start in number mode and as the action of row 3, where the
    // return key itself is tested.
    const auto numberMode = [](VM& vm) { vm.returnKeyPressed(); };
    // The order matters: focusing the name closes the deadline panel, as row 2 shows, so the panel
    // has to be opened second.
    const auto textWithPanel = [](VM& vm) {
        vm.setTitleFocused(true);
        vm.deadlineChipTapped();
    };
    const std::vector<Row> rows {
        { "1 appears", none, [](VM& vm) { vm.appear(); settle(); },
            [](const VM& vm) {
                EXPECT_TRUE(vm.isTitleFocused());
                EXPECT_EQ(vm.activeKeyboard(), Keyboard::text);
                EXPECT_FALSE(vm.showsNumberPad());
                EXPECT_FALSE(vm.isShowingDatePicker());
            } },
        // A field picked before the name takes the keyboard keeps it once the name's turn comes.
        { "1 amount tapped as the editor appears", [](VM& vm) { vm.appear(); }, [](VM& vm) { vm.amountTapped(); settle(); },
            [](const VM& vm) {
                // The pending focus step runs inside settle() and must notice that the amount
                // already has the keyboard; otherwise it would pull the user back to the name.
                EXPECT_EQ(vm.activeKeyboard(), Keyboard::number);
                EXPECT_FALSE(vm.isTitleFocused());
                EXPECT_TRUE(vm.showsNumberPad());
            } },
        { "1 icon tapped as the editor appears", [](VM& vm) { vm.appear(); }, [](VM& vm) { vm.iconTapped(); settle(); },
            [](const VM& vm) {
                EXPECT_EQ(vm.activeKeyboard(), Keyboard::emoji);
                EXPECT_FALSE(vm.isTitleFocused());
            } },
        { "1 name clicked and left with Tab as the editor appears", [](VM& vm) { vm.appear(); },
            [](VM& vm) {
                // Gaining and then losing the focus uses up the name's turn, so settle() must not
                // focus it again although no other field was chosen.
                vm.setTitleFocused(true);
                vm.setTitleFocused(false);
                settle();
            },
            [](const VM& vm) { EXPECT_FALSE(vm.isTitleFocused()); } },
        { "2 name field gains focus", [](VM& vm) { vm.iconTapped(); vm.deadlineChipTapped(); },
            [](VM& vm) { vm.setTitleFocused(true); },
            [](const VM& vm) {
                EXPECT_EQ(vm.activeKeyboard(), Keyboard::text);
                EXPECT_FALSE(vm.isEmojiKeyboardPresented());
                EXPECT_FALSE(vm.isShowingDatePicker());
                // The panel had remembered the emoji keyboard. Focusing the name closes the panel
                // without going back to it, and the remembered value simply stays behind.
                EXPECT_EQ(vm.modes().keyboardBeforeDatePicker, Keyboard::emoji);
            } },
        { "3 return key", [](VM& vm) { vm.setTitleFocused(true); }, numberMode,
            [](const VM& vm) {
                EXPECT_EQ(vm.activeKeyboard(), Keyboard::number);
                EXPECT_FALSE(vm.isTitleFocused());
                EXPECT_TRUE(vm.showsNumberPad());
            } },
        { "4 amount tapped with the panel open", textWithPanel, [](VM& vm) { vm.amountTapped(); },
            [](const VM& vm) {
                EXPECT_FALSE(vm.isShowingDatePicker());
                // The amount takes the number pad at once; the text keyboard that was up before
                // the panel is not brought back.
                EXPECT_TRUE(vm.showsNumberPad());
                EXPECT_FALSE(vm.isColorPickerExpanded());
            } },
        { "5 icon tapped with the palette open", [](VM& vm) { vm.colorButtonTapped(); }, [](VM& vm) { vm.iconTapped(); },
            [](const VM& vm) {
                EXPECT_FALSE(vm.isColorPickerExpanded());
                EXPECT_EQ(vm.activeKeyboard(), Keyboard::emoji);
                EXPECT_TRUE(vm.isEmojiKeyboardPresented());
                EXPECT_FALSE(vm.isTitleFocused());
            } },
        { "6 currency chip in number mode, panel never opened", numberMode, [](VM& vm) { vm.currencyChipTapped(); },
            [](const VM& vm) {
                // The chip doesn't keep the number pad: it goes to the text keyboard with the name
                // focused, and the picker opens on top of that.
                EXPECT_EQ(vm.activeKeyboard(), Keyboard::text);
                EXPECT_TRUE(vm.isTitleFocused());
                EXPECT_TRUE(vm.showingCurrencyPicker());
            } },
        { "7 background tap with the panel open and a deadline",
            [](VM& vm) { vm.setTitleFocused(true); vm.setHasDeadline(true); vm.deadlineChipTapped(); },
            [](VM& vm) { vm.backgroundTapped(); },
            [](const VM& vm) {
                EXPECT_FALSE(vm.isShowingDatePicker());
                // Closing the panel gives the focus back, because the name had it when the panel
                // was opened.
                EXPECT_TRUE(vm.isTitleFocused());
            } },
        { "8 deadline chip in number mode", numberMode, [](VM& vm) { vm.deadlineChipTapped(); },
            [](const VM& vm) {
                EXPECT_TRUE(vm.isShowingDatePicker());
                // The number pad gives way to the panel, and number is remembered so that closing
                // the panel can bring it back.
                EXPECT_FALSE(vm.showsNumberPad());
                EXPECT_EQ(vm.modes().keyboardBeforeDatePicker, Keyboard::number);
            } },
        { "9 colour button with the panel open in number mode", [](VM& vm) { vm.returnKeyPressed(); vm.deadlineChipTapped(); },
            [](VM& vm) { vm.colorButtonTapped(); },
            [](const VM& vm) {
                EXPECT_FALSE(vm.isShowingDatePicker());
                EXPECT_TRUE(vm.isColorPickerExpanded());
                // Closing the panel from the colour button restores the remembered number
                // keyboard, which then stays up beside the palette.
                EXPECT_TRUE(vm.showsNumberPad());
            } },
        { "10 swatch", [](VM& vm) { vm.colorButtonTapped(); }, [](VM& vm) { vm.swatchTapped(QStringLiteral("#FF3B30")); },
            [](const VM& vm) {
                EXPECT_EQ(vm.colorHex(), QStringLiteral("#FF3B30"));
                EXPECT_FALSE(vm.isColorPickerExpanded());
            } },
        { "11 panel close restores the keyboard", [](VM& vm) { vm.setTitleFocused(true); vm.deadlineChipTapped(); vm.setHasDeadline(true); },
            [](VM& vm) { vm.panelCloseTapped(); },
            [](const VM& vm) {
                EXPECT_FALSE(vm.isShowingDatePicker());
                // Turning the deadline on had taken the focus from the name, so this depends on
                // the keyboard remembered when the panel opened, not on the state just before
                // closing.
                EXPECT_TRUE(vm.isTitleFocused());
            } },
        { "12 deadline toggle on lowers the keyboard", textWithPanel, [](VM& vm) { vm.setHasDeadline(true); },
            [](const VM& vm) {
                EXPECT_TRUE(vm.hasDeadline());
                EXPECT_FALSE(vm.isTitleFocused());
                // Only the focus is dropped. The mode stays text and the panel stays open, so the
                // keyboard goes down while the day is chosen.
                EXPECT_EQ(vm.activeKeyboard(), Keyboard::text);
                EXPECT_TRUE(vm.isShowingDatePicker());
            } },
        { "13 deadline toggle off keeps the day", [](VM& vm) { vm.deadlineChipTapped(); vm.setHasDeadline(true); },
            [](VM& vm) { vm.setHasDeadline(false); },
            [](const VM& vm) {
                EXPECT_FALSE(vm.hasDeadline());
                EXPECT_TRUE(vm.isShowingDatePicker());
                // The day survives the switch, so turning the deadline on again brings back the
                // same date.
                EXPECT_EQ(vm.deadline(), Date::now().addingTimeInterval(thirtyDays));
            } },
        { "14 day picked", textWithPanel, [](VM& vm) { vm.pickDeadlineDay(2027, 1, 31); },
            [](const VM& vm) {
                EXPECT_EQ(formatDate(vm.deadline(), QStringLiteral("yyyy-MM-dd")), QStringLiteral("2027-01-31"));
                // Picking a day doesn't close the panel, so another day can be tried.
                EXPECT_TRUE(vm.isShowingDatePicker());
            } },
        { "15 save", [](VM& vm) { vm.setTitle(QStringLiteral("Auto")); vm.setTargetAmountString(QStringLiteral("9")); },
            [](VM& vm) { vm.saveObjective(); }, [](const VM& vm) { EXPECT_TRUE(vm.isDismissed()); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.trigger);
        // A new editor for each row keeps the modes of one transition from leaking into the next.
        auto vm = editor();
        row.setup(*vm);
        row.action(*vm);
        row.expect(*vm);
        // The deadline panel and the palette are never both up.
        EXPECT_FALSE(vm->isShowingDatePicker() && vm->isColorPickerExpanded());
    }
}

TEST_F(ObjectiveEditor, LoadsOffscreenInCreateAndEditMode)
{
    FinanceObjective* o = objective(QStringLiteral("Viaje"), 1000, 250);
    o->deadline = Date::now().addingTimeInterval(86400 * 60);
    saveSetup();
    // The cast gives both elements one type; a bare nullptr beside a pointer would leave the
    // list's type undeducible.
    for (FinanceObjective* edited : { static_cast<FinanceObjective*>(nullptr), o }) {
        auto vm = editor({ edited });
        // The view holds a plain pointer to the view model. Since vm is declared first, the view
        // is destroyed before it.
        auto loaded = testing_support::loadQml(QStringLiteral("Objectives/AddObjectiveView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_NE(item, nullptr);
        QQuickWindow window;
        showAndCapture(window, item, edited ? QStringLiteral("objective-editor-edit") : QStringLiteral("objective-editor-create"));
        auto* badge = item->findChild<QQuickItem*>(QStringLiteral("savedBadge"));
        ASSERT_NE(badge, nullptr);
        // The badge exists in both modes and is merely hidden when creating, so a null result
        // above means a renamed item and not create mode.
        EXPECT_EQ(badge->isVisible(), edited != nullptr);
        // The deadline panel with its calendar, and the palette.
        vm->deadlineChipTapped();
        vm->setHasDeadline(true);
        // Lets the event loop run so that bindings and layout catch up before the capture.
        QTest::qWait(50);
        showAndCapture(window, item, edited ? QStringLiteral("objective-editor-edit-deadline") : QStringLiteral("objective-editor-create-deadline"));
        vm->colorButtonTapped();
        QTest::qWait(50);
        // Checked again at the end, because opening the panel and the palette can raise warnings
        // that loading alone did not.
        EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
    }
}

// A deadline falls today or later: days before today are not taken, and a deadline in the
// past (a preset, or one typed in) keeps "Crear" off. A stored one left as it was stays.
TEST_F(ObjectiveEditor, ADeadlineInThePastIsRefused)
{
    // Whole dates are compared, not their parts: 31 May has a higher day than 15 June and December
    // 2025 a higher month, yet both are past, while 1 January 2027 is lower in both and still
    // allowed. Today itself counts as choosable.
    const struct {
        int year, month, day;
        bool choosable;
    } days[] = { { 2026, 6, 14, false }, { 2026, 6, 15, true }, { 2026, 5, 31, false }, { 2025, 12, 15, false }, { 2027, 1, 1, true } };
    auto vm = editor({ nullptr, QStringLiteral("Viaje"), 900 });
    vm->appear();
    vm->setHasDeadline(true);
    for (const auto& d : days) {
        EXPECT_EQ(vm->isDeadlineDayChoosable(d.year, d.month, d.day), d.choosable) << d.year << "-" << d.month << "-" << d.day;
        const Date before = vm->deadline();
        vm->pickDeadlineDay(d.year, d.month, d.day);
        // True when the pick moved the deadline or the deadline was already on that day. The form
        // starts on 15 July, so picking 14 June leaves it there and gives false, while picking 15
        // June moves it and gives true. The pattern has no zero padding, to match the bare numbers
        // in arg().
        EXPECT_EQ(vm->deadline() != before || formatDate(before, QStringLiteral("yyyy-M-d")) == QStringLiteral("%1-%2-%3").arg(d.year).arg(d.month).arg(d.day),
            d.choosable) << d.day;
        // Holds after refused picks too, because they leave the previous valid deadline in place.
        EXPECT_TRUE(vm->canSave());
    }

    const Date past = *Calendar::current().date(2026, 6, 10, 12);
    auto preset = editor({ nullptr, QStringLiteral("Viaje"), 900, past });
    preset->appear();
    EXPECT_TRUE(preset->deadlineInPast());
    EXPECT_FALSE(preset->canSave());
    EXPECT_FALSE(preset->saveObjective());
    EXPECT_TRUE(context().fetch<FinanceObjective>().isEmpty());
    // A past day blocks saving only while the deadline is switched on. The day itself is kept, so
    // switching back on needs a new pick before the form can be saved.
    preset->setHasDeadline(false);
    EXPECT_TRUE(preset->canSave());
    preset->setHasDeadline(true);
    preset->pickDeadlineDay(2026, 6, 15);
    EXPECT_FALSE(preset->deadlineInPast());
    EXPECT_TRUE(preset->canSave());

    // An objective whose stored deadline has passed is edited as it is; moving it to another
    // past day is refused.
    FinanceObjective* o = objective(QStringLiteral("Auto"), 1000, 250);
    o->deadline = past;
    saveSetup();
    auto edit = editor({ o });
    edit->appear();
    edit->setTitle(QStringLiteral("Auto nuevo"));
    EXPECT_TRUE(edit->canSave());
    // Unlike pickDeadlineDay(), setDeadline() takes a past day, and canSave() is what refuses it.
    // 9 June differs from the stored 10 June, so the exception for an untouched deadline no longer
    // applies.
    edit->setDeadline(past.addingTimeInterval(-86400));
    EXPECT_FALSE(edit->canSave());

    // On screen the days before today are faint and a tap on one picks nothing.
    auto shown = editor({ nullptr, QStringLiteral("Viaje"), 900, *Calendar::current().date(2026, 6, 20, 12) });
    auto loaded = testing_support::loadQml(QStringLiteral("Objectives/AddObjectiveView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(shown.get()) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    showAndCapture(window, item, QStringLiteral("objective-editor-past-days"));
    shown->deadlineChipTapped();
    QTest::qWait(50);
    auto* calendar = item->findChild<QQuickItem*>(QStringLiteral("deadlineCalendar"));
    ASSERT_NE(calendar, nullptr);
    // Searches the visual tree depth first. It is a std::function because the lambda has to call
    // itself, which it does through the captured reference. Asking for the isChoosable property as
    // well as the text skips plain labels that happen to show the same number.
    const std::function<QQuickItem*(QQuickItem*, const QString&)> dayCell = [&](QQuickItem* under, const QString& day) -> QQuickItem* {
        for (QQuickItem* cell : under->childItems()) {
            if (cell->property("text").toString() == day && cell->property("isChoosable").isValid())
                return cell;
            if (QQuickItem* found = dayCell(cell, day))
                return found;
        }
        return nullptr;
    };
    QQuickItem* yesterday = dayCell(calendar, QStringLiteral("14"));
    QQuickItem* tomorrow = dayCell(calendar, QStringLiteral("16"));
    ASSERT_NE(yesterday, nullptr);
    ASSERT_NE(tomorrow, nullptr);
    EXPECT_FALSE(yesterday->property("isChoosable").toBool());
    EXPECT_LT(yesterday->opacity(), tomorrow->opacity());
    const Date chosen = shown->deadline();
    // The click goes to the middle of the cell, converted from the cell's own coordinates to those
    // of the window.
    QTest::mouseClick(&window, Qt::LeftButton, {}, yesterday->mapToScene(QPointF(yesterday->width() / 2, yesterday->height() / 2)).toPoint());
    EXPECT_EQ(shown->deadline(), chosen);
    QTest::mouseClick(&window, Qt::LeftButton, {}, tomorrow->mapToScene(QPointF(tomorrow->width() / 2, tomorrow->height() / 2)).toPoint());
    // The same kind of click works on the 16th, so the unchanged deadline above comes from the day
    // being refused and not from a click that missed.
    EXPECT_EQ(formatDate(shown->deadline(), QStringLiteral("yyyy-MM-dd")), QStringLiteral("2026-06-16"));
}

// A long name shrinks to the name field's width instead of scrolling its start out of sight;
// a short one keeps the largest size.
TEST_F(ObjectiveEditor, ALongNameShrinksToTheFieldsWidth)
{
    auto vm = editor({ nullptr, QStringLiteral("Fondo de emergencia"), 900 });
    auto loaded = testing_support::loadQml(QStringLiteral("Objectives/AddObjectiveView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    vm->appear();
    showAndCapture(window, item, QStringLiteral("objective-editor-long-name"));
    auto* field = item->findChild<QQuickItem*>(QStringLiteral("nameField"));
    ASSERT_NE(field, nullptr);
    // The width left for text once both paddings are taken off. It is a lambda, like size below,
    // so that each call reads the field's current values.
    const auto room = [&] { return field->width() - field->property("leftPadding").toDouble() - field->property("rightPadding").toDouble(); };
    const auto size = [&] { return field->property("font").value<QFont>().pixelSize(); };
    for (const char* name : { "Fondo de emergencia", "Vacaciones con la familia", "Auto" }) {
        vm->setTitle(QString::fromUtf8(name));
        // The field adjusts its font after the title changes, so the event loop must run before
        // the width is measured.
        QTest::qWait(20);
        EXPECT_LE(field->property("contentWidth").toDouble(), room()) << name;
    }
    // Measured on "Auto", the last name of the loop, so the font also has to grow back after the
    // longer ones.
    EXPECT_EQ(size(), 34);
    vm->setTitle(QStringLiteral("Fondo de emergencia"));
    QTest::qWait(20);
    EXPECT_LT(size(), 34);
    // Past the smallest size the field scrolls.
    vm->setTitle(QStringLiteral("Vacaciones en la playa con toda la familia y los abuelos"));
    QTest::qWait(20);
    // 18 is the floor: the font stops there even though this name is still too wide for the field.
    EXPECT_EQ(size(), 18);
}

TEST_F(ObjectiveEditor, TellsWhetherTheFormChangedSinceItOpened)
{
    auto vm = editor({ nullptr, QStringLiteral("Viaje"), 900 });
    vm->appear();
    settle();
    // Loading the presets and focusing the name don't count as changes, or closing an untouched
    // form would look like losing work.
    EXPECT_FALSE(vm->hasUnsavedChanges());
    vm->setHasDeadline(!vm->hasDeadline());
    EXPECT_TRUE(vm->hasUnsavedChanges());
    vm->setHasDeadline(!vm->hasDeadline());
    // Switching twice returns to the opening state, so values are compared with those at the start
    // instead of noting that something was touched.
    EXPECT_FALSE(vm->hasUnsavedChanges());
    vm->setTitle(QStringLiteral("Viaje a Oaxaca"));
    EXPECT_TRUE(vm->hasUnsavedChanges());
    ASSERT_TRUE(vm->saveObjective());
    // The title still differs from the one the form opened with, but once saved it no longer
    // counts as unsaved.
    EXPECT_FALSE(vm->hasUnsavedChanges());
}
