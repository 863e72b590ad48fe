#pragma once

class ModelContext;

// The seven starter categories of a store that has none.
namespace DashboardDefaultCategories {

// Creates them in order and saves once when the store holds no category; true when created.
// A failed save rolls back and is logged; the data-changed hook runs only after success.
bool createIfNeeded(ModelContext& context);

} // namespace DashboardDefaultCategories
