#pragma once

#include <memory>

#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/TextLookup.h"

namespace testing_support {

namespace detail {

// What a test's language manager is built over: the texts the test program installed (loc()
// reads them) and settings of its own over the program's suites.
struct LanguageBase {
    std::shared_ptr<TextLookup> texts = TextLookup::installed();
    AppSettings settings;
};

} // namespace detail

// A language manager for a test that changes the language its texts are in. The texts are the
// process's, so every manager over them changes what loc() gives; a controller that follows the
// language hears this one when it is handed it (ServicesLookup::hand), and a screen QML made
// hears its engine's services' (`ServicesLookup::language(controller)`).
class TestLanguage : private detail::LanguageBase, public LocalizationManager {
public:
    TestLanguage()
        : LocalizationManager(*texts, settings)
    {
    }
};

} // namespace testing_support
