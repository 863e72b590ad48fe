#pragma once

class ModelContext;

// The seven starter categories (one income, six expenses), named in the app language at the
// moment they are made. The home screen, the onboarding and the factory reset share them.
namespace DefaultCategories {

// Inserts the seven into the context in their order; the caller saves.
void insertInto(ModelContext& context);

// When the store holds no category at all: inserts the seven and saves once; true when they
// were created. A failed save rolls the context back and is logged; the data-changed hook
// runs only after success.
bool seedIfNeeded(ModelContext& context);

} // namespace DefaultCategories
