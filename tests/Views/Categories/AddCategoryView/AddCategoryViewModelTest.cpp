/*
 * Tests the category editor's view model over a real store, from the values it opens with to what
 * a save, a failed write or a delete leaves behind. A test builds the view model on the fixture's
 * context, drives it through its setters and then compares its properties with the stored records.
 * Objects fetched from that same context show pending edits, while a fresh context or the census
 * shows only what reached the file. Existing categories are saved before an editor opens on them,
 * and the editor receives their id, not the object.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Platform/Text.h"
#include "Views/Categories/AddCategoryView/AddCategoryViewModel.h"
#include "Views/Categories/CategoriesListView/CategoriesFixture.h"

namespace {

using Inputs = AddCategoryInputs;

// Adds nothing to the fixture; GoogleTest takes the suite name from the class, so the editor's
// tests are reported under their own name.
class AddCategoryEditor : public CategoriesFixture {};

TEST_F(AddCategoryEditor, OpeningDefaultsFollowTheTypeAndACategoryWinsOverPresets)
{
    // One opening state per row. The label is printed when a check fails, since all rows share the
    // same assertions.
    struct Case {
        const char* label;
        std::optional<TransactionType> type;
        const char* wantType;
        const char* wantIcon;
        const char* wantColor;
    };
    // Only income has defaults of its own. Transfer keeps its own type name but shares the cart
    // and orange of expense, and no type at all opens as expense.
    const Case cases[] = {
        { "no presets", std::nullopt, "Gasto", "🛒", "#FF9F0A" },
        { "income", TransactionType::income, "Ingreso", "💰", "#34C759" },
        { "expense", TransactionType::expense, "Gasto", "🛒", "#FF9F0A" },
        { "transfer", TransactionType::transfer, "Transferencia", "🛒", "#FF9F0A" },
    };
    for (const Case& c : cases) {
        // A new view model for each row, so nothing set for one type carries over to the next.
        // Inputs not named here keep their default values.
        AddCategoryViewModel vm(context(), Inputs { .initialType = c.type });
        EXPECT_EQ(vm.typeRaw(), QString::fromUtf8(c.wantType)) << c.label;
        EXPECT_EQ(vm.icon(), QString::fromUtf8(c.wantIcon)) << c.label;
        EXPECT_EQ(vm.colorHex(), QString::fromUtf8(c.wantColor)) << c.label;
        EXPECT_EQ(vm.name(), QString()) << c.label;
        // The name is still empty, and that alone is enough to refuse a save.
        EXPECT_FALSE(vm.canSave()) << c.label;
        EXPECT_FALSE(vm.isEditing()) << c.label;
        EXPECT_EQ(vm.saveButtonText(), QStringLiteral("Crear Categoría")) << c.label;
    }

    // Presets shape a new category as given.
    AddCategoryViewModel preset(context(), Inputs { .initialType = TransactionType::income, .initialName = QStringLiteral(" Bono "),
                                               .initialIcon = QStringLiteral("🎁"), .initialColorHex = QStringLiteral("#abcdef") });
    // The surrounding spaces survive opening; a name is trimmed only when it is saved. The
    // lower-case colour is likewise kept as written.
    EXPECT_EQ(preset.name(), QStringLiteral(" Bono "));
    EXPECT_EQ(preset.icon(), QStringLiteral("🎁"));
    EXPECT_EQ(preset.colorHex(), QStringLiteral("#abcdef"));

    // A stored category wins over every preset; an unknown raw type opens as expense.
    TransactionCategory* odd = category(QStringLiteral("Rara"), TransactionType::income, QStringLiteral("cart.fill"), QStringLiteral("#123456"));
    // The raw text is overwritten after construction because the constructor takes the enum, which
    // cannot express an unknown type.
    odd->typeRaw = QStringLiteral("Otro");
    saveSetup();
    // The preset type is income on purpose: "Gasto" below can then come only from the fallback for
    // the unknown stored text, not from the preset.
    AddCategoryViewModel editing(context(), Inputs { .categoryToEdit = odd->id, .initialType = TransactionType::income,
                                                .initialName = QStringLiteral("X"), .initialIcon = QStringLiteral("🎁") });
    EXPECT_TRUE(editing.isEditing());
    EXPECT_EQ(editing.typeRaw(), QStringLiteral("Gasto"));
    EXPECT_EQ(editing.name(), QStringLiteral("Rara"));
    EXPECT_EQ(editing.icon(), QStringLiteral("cart.fill"));
    EXPECT_EQ(editing.colorHex(), QStringLiteral("#123456"));
    EXPECT_EQ(editing.saveButtonText(), QStringLiteral("Guardar Cambios"));
    // Saving writes the type the editor shows, so an untouched save turns the stored "Otro" into
    // "Gasto". `odd` belongs to the same context and shows the result without another fetch.
    ASSERT_TRUE(editing.save());
    EXPECT_EQ(odd->typeRaw, QStringLiteral("Gasto"));
}

// What the editor opened with is no typed change; a name, colour or emoji picked is, and
// opening it again on a category starts afresh.
TEST_F(AddCategoryEditor, TypedChangesAreToldFromWhatTheEditorOpenedWith)
{
    // The opening name is not empty, so the next check fails if changes are measured against an
    // empty form instead of the opening values.
    AddCategoryViewModel vm(context(), Inputs { .initialName = QStringLiteral("Mascotas") });
    EXPECT_FALSE(vm.hasUnsavedChanges());
    QSignalSpy changes(&vm, &AddCategoryViewModel::hasUnsavedChangesChanged);
    vm.setName(QStringLiteral("Mascotas y más"));
    EXPECT_TRUE(vm.hasUnsavedChanges());
    // At least one signal is required, not an exact number, so extra notifications do not break
    // the test.
    EXPECT_GE(changes.count(), 1);
    // Typing the opening text again clears the flag: it results from a comparison and does not
    // stay set after the first edit.
    vm.setName(QStringLiteral("Mascotas"));
    EXPECT_FALSE(vm.hasUnsavedChanges());
    // This colour is left unsaved so that the open() below has a pending change to discard.
    vm.pickColor(QStringLiteral("#0F52BA"));
    EXPECT_TRUE(vm.hasUnsavedChanges());

    TransactionCategory* stored = category(QStringLiteral("Renta"), TransactionType::expense, QStringLiteral("🏠"), QStringLiteral("#123456"));
    saveSetup();
    // Reuses the view model for a stored category. The values to compare with must be taken anew
    // from it; measured against the earlier "Mascotas", the editor would count as changed at once.
    vm.open(Text::uuidString(stored->id), QStringLiteral("Gasto"));
    EXPECT_FALSE(vm.hasUnsavedChanges());
    vm.pickEmoji(QStringLiteral("🏡"));
    EXPECT_TRUE(vm.hasUnsavedChanges());
}

TEST_F(AddCategoryEditor, TypeChangeRuleWhenCreatingAndWhenEditing)
{
    // Creating: the default icon and colour follow the type, whatever colour was picked.
    AddCategoryViewModel vm(context(), Inputs { .initialType = TransactionType::income });
    // Picked only to show that it is lost: the change to expense below replaces #1A365D with
    // #FF9F0A.
    vm.pickColor(QStringLiteral("#1A365D"));
    vm.setType(TransactionType::expense);
    EXPECT_EQ(vm.icon(), QStringLiteral("🛒"));
    EXPECT_EQ(vm.colorHex(), QStringLiteral("#FF9F0A"));
    vm.setType(TransactionType::income);
    EXPECT_EQ(vm.icon(), QStringLiteral("💰"));
    EXPECT_EQ(vm.colorHex(), QStringLiteral("#34C759"));
    // Setting the same type again is no change.
    vm.pickColor(QStringLiteral("#1A365D"));
    // Were the defaults applied again here, the colour would go back to income's #34C759.
    vm.setType(TransactionType::income);
    EXPECT_EQ(vm.colorHex(), QStringLiteral("#1A365D"));
    // A picked emoji stays through type changes; transfer never changes anything.
    vm.pickEmoji(QStringLiteral("🎁"));
    // Once an emoji is picked the colour default is held back too: it stays #1A365D and does not
    // become #FF9F0A, unlike in the first change above.
    vm.setType(TransactionType::expense);
    EXPECT_EQ(vm.icon(), QStringLiteral("🎁"));
    EXPECT_EQ(vm.colorHex(), QStringLiteral("#1A365D"));
    // Text that names no type leaves the editor on expense, which is also the type it had before
    // the call.
    vm.setTypeRaw(QStringLiteral("no es un tipo"));
    EXPECT_EQ(vm.typeRaw(), QStringLiteral("Gasto"));

    // Editing: the icon follows, the colour never does.
    TransactionCategory* cart = category(QStringLiteral("Súper"), TransactionType::expense, QStringLiteral("cart.fill"), QStringLiteral("#5856D6"));
    saveSetup();
    AddCategoryViewModel edit(context(), Inputs { .categoryToEdit = cart->id });
    // The stored cart.fill gives way to income's icon. Going back to expense brings the default 🛒,
    // not cart.fill, because the icon comes from the type and not from the record.
    edit.setType(TransactionType::income);
    EXPECT_EQ(edit.icon(), QStringLiteral("💰"));
    EXPECT_EQ(edit.colorHex(), QStringLiteral("#5856D6"));
    edit.setType(TransactionType::expense);
    EXPECT_EQ(edit.icon(), QStringLiteral("🛒"));
    EXPECT_EQ(edit.colorHex(), QStringLiteral("#5856D6"));
    // Nothing reached the store while editing.
    EXPECT_EQ(cart->icon, QStringLiteral("cart.fill"));
    // The editor holds its edits in its own fields until save(). If it wrote them to the record at
    // once, any other save on this shared context would store a half-finished edit.
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(AddCategoryEditor, SaveTrimsTheNameCallsBackAndAllowsDuplicates)
{
    category(QStringLiteral("Café"), TransactionType::expense);
    saveSetup();

    // Declared before the view model because the callback captures it by reference and must not
    // outlive it.
    QList<QUuid> created;
    AddCategoryViewModel vm(context(), Inputs { .onCategoryCreated = [&](TransactionCategory& c) { created << c.id; } });
    QSignalSpy dismissed(&vm, &AddCategoryViewModel::dismissRequested);
    // Spaces, a line break and a tab trim to nothing, so this counts as an empty name: no save and
    // no callback.
    vm.setName(QStringLiteral(" \n\t "));
    EXPECT_FALSE(vm.canSave());
    EXPECT_FALSE(vm.save());
    EXPECT_TRUE(created.isEmpty());

    // Only the ends are trimmed. The stored name is "Café  de   la tarde", with its inner double
    // and triple spaces kept.
    vm.setName(QStringLiteral("  Café  de   la tarde \n"));
    ASSERT_TRUE(vm.save());
    EXPECT_EQ(dismissed.count(), 1);
    // One successful save reports one data change; the setup save above is not in the count.
    EXPECT_EQ(dataChanges, 1);
    ASSERT_EQ(created.size(), 1);

    // A second "Café" is a new category too.
    AddCategoryViewModel again(context(), {});
    again.setName(QStringLiteral("Café"));
    ASSERT_TRUE(again.save());

    // Reads the file through a separate context, so the names listed are the saved ones and not
    // objects still pending in memory.
    auto fresh = freshContext();
    QStringList names;
    for (const TransactionCategory* c : fresh->fetch<TransactionCategory>())
        names << c->name;
    EXPECT_EQ(names, (QStringList { QStringLiteral("Café"), QStringLiteral("Café  de   la tarde"), QStringLiteral("Café") }));

    // Editing calls back with the same category and keeps the record.
    TransactionCategory* stored = fresh->fetch<TransactionCategory>().first();
    QList<QUuid> edited;
    // `stored` and `original` are two objects for one record, each in its own context. The editor
    // is given only the id and has to find the object in its own context, which the address
    // comparison in the callback checks.
    TransactionCategory* original = context().fetch<TransactionCategory>().first();
    AddCategoryViewModel edit(context(), Inputs { .categoryToEdit = stored->id, .onCategoryCreated = [&](TransactionCategory& c) {
                                                     edited << c.id;
                                                     EXPECT_EQ(&c, original);
                                                 } });
    edit.setName(QStringLiteral("Cafetería "));
    ASSERT_TRUE(edit.save());
    EXPECT_EQ(edited, QList<QUuid> { stored->id });
    // Still three records: an edit changes the existing one and adds none.
    EXPECT_EQ(census().categories, 3);
    EXPECT_EQ(freshContext()->fetch<TransactionCategory>().first()->name, QStringLiteral("Cafetería"));
}

TEST_F(AddCategoryEditor, AFailedSaveLeavesTheEditorOpenAndTheStoreAsItWas)
{
    TransactionCategory* food = category(QStringLiteral("Comida"), TransactionType::expense);
    // Only the id is used after the reopening, so nothing below depends on `food` still pointing
    // to a live object.
    const QUuid foodId = food->id;
    reopenReadOnly();

    int callbacks = 0;
    AddCategoryViewModel create(context(), Inputs { .onCategoryCreated = [&](TransactionCategory&) { ++callbacks; } });
    QSignalSpy dismissed(&create, &AddCategoryViewModel::dismissRequested);
    QSignalSpy saved(&create, &AddCategoryViewModel::saved);
    create.setName(QStringLiteral("Nueva"));
    // The write is refused by the read-only store. The typed name has to stay so the user can try
    // again, while the new record has to leave the context: one category remains, not two.
    EXPECT_FALSE(create.save());
    EXPECT_FALSE(create.errorMessage().isEmpty());
    EXPECT_EQ(create.name(), QStringLiteral("Nueva"));
    EXPECT_EQ(context().fetch<TransactionCategory>().size(), 1);

    AddCategoryViewModel edit(context(), Inputs { .categoryToEdit = foodId, .onCategoryCreated = [&](TransactionCategory&) { ++callbacks; } });
    QSignalSpy editDismissed(&edit, &AddCategoryViewModel::dismissRequested);
    edit.setName(QStringLiteral("Restaurantes"));
    EXPECT_FALSE(edit.save());
    // The record is back to its stored name although the editor still shows the typed one. Without
    // that rollback the context would keep a change that never reached the file.
    EXPECT_EQ(context().fetch<TransactionCategory>().first()->name, QStringLiteral("Comida"));
    EXPECT_EQ(edit.name(), QStringLiteral("Restaurantes"));

    // Deleting takes two steps, a request and its confirmation; only the second touches the store,
    // and here it fails.
    edit.requestDelete();
    EXPECT_FALSE(edit.confirmDelete());
    EXPECT_FALSE(edit.errorMessage().isEmpty());
    EXPECT_EQ(context().fetch<TransactionCategory>().size(), 1);

    EXPECT_EQ(callbacks, 0);
    // Counts cannot be negative, so a sum of zero proves that each of the three signals stayed
    // silent.
    EXPECT_EQ(dismissed.count() + editDismissed.count() + saved.count(), 0);
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(AddCategoryEditor, ForegroundSchemeFollowsTheColourInLightModeOnly)
{
    AddCategoryViewModel vm(context(), {});
    // Pairs of a picked colour and the scheme expected in light mode. The bright orange gives
    // "light" and the somewhat darker green already gives "dark", so these two rows hold the
    // switch between them. Text that is no colour gives "dark".
    const std::pair<const char*, const char*> light[] = {
        { "#FF9F0A", "light" }, { "#34C759", "dark" }, { "#E8E6E1", "light" }, { "#1A365D", "dark" }, { "nope", "dark" } };
    for (const auto& [hex, scheme] : light) {
        vm.pickColor(QString::fromLatin1(hex));
        EXPECT_EQ(vm.effectiveForegroundScheme(), QString::fromLatin1(scheme)) << hex;
    }
    // The same #E8E6E1 gave "light" in the table above, so this result can come only from the dark
    // appearance.
    vm.setDarkAppearance(true);
    vm.pickColor(QStringLiteral("#E8E6E1"));
    EXPECT_EQ(vm.effectiveForegroundScheme(), QStringLiteral("dark"));
}

TEST_F(AddCategoryEditor, DetentFollowsTheNameFocusAndTheEmojiKeyboard)
{
    AddCategoryViewModel vm(context(), {});
    const QString compact = AddCategoryViewModel::compactDetent;
    const QString large = AddCategoryViewModel::largeDetent;
    EXPECT_EQ(vm.selectedDetent(), compact);
    // Each step: (what happens, detent after it).
    const std::pair<std::function<void()>, QString> steps[] = {
        { [&] { vm.setNameFocused(true); }, large },
        { [&] { vm.iconTapped(); }, large },                  // the keyboard opens while the name still has focus
        { [&] { vm.setNameFocused(false); }, large },         // the keyboard is still up
        { [&] { vm.setEmojiKeyboardPresented(false); }, compact },
        { [&] { vm.iconTapped(); }, large },
        { [&] { vm.setEmojiKeyboardPresented(false); }, compact },
        { [&] { vm.setNameFocused(true); }, large },
        { [&] { vm.backgroundTapped(); }, compact },
    };
    int i = 0;
    // All steps act on one view model, so each starts from the state the previous one left and
    // their order matters. The sheet is large while the name has focus or the emoji keyboard is
    // up: losing focus with the keyboard open keeps it large, and closing the keyboard then makes
    // it compact.
    for (const auto& [step, want] : steps) {
        step();
        EXPECT_EQ(vm.selectedDetent(), want) << "step " << i++;
    }
    // A drag may choose either height; anything else is refused.
    vm.setSelectedDetent(large);
    EXPECT_EQ(vm.selectedDetent(), large);
    // The current height is large, so a refusal can be told from a fall back to compact.
    vm.setSelectedDetent(QStringLiteral("medium"));
    EXPECT_EQ(vm.selectedDetent(), large);
}

TEST_F(AddCategoryEditor, PaletteMarksThePresetIgnoringCase)
{
    // Given in lower case so that a plain text comparison with an upper-case palette entry would
    // mark nothing.
    AddCategoryViewModel vm(context(), Inputs { .initialColorHex = QStringLiteral("#1a365d") });
    int marked = 0;
    // Each true "selected" adds 1 to the sum, so the total is the number of marked entries.
    for (const QVariant& s : vm.palette())
        marked += s.toMap().value(QStringLiteral("selected")).toBool();
    EXPECT_EQ(vm.palette().size(), 18);
    EXPECT_EQ(marked, 1);
    // This is the default colour of an expense but no entry of the palette, so picking it clears
    // the earlier mark and sets no other.
    vm.pickColor(QStringLiteral("#FF9F0A"));
    marked = 0;
    for (const QVariant& s : vm.palette())
        marked += s.toMap().value(QStringLiteral("selected")).toBool();
    EXPECT_EQ(marked, 0);
}

} // namespace
