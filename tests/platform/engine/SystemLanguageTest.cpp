// The device's language from the process locale: $LC_ALL before $LANG, named in English.
#include "platform/engine/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The language has to be worked out afresh on each call, since an answer kept from the first case
// would fail the second.
TEST(SystemLanguageTest, TheLocaleVariablesNameTheLanguage) {
    struct Case {
        const char* lcAll;  // null: unset
        const char* lang;
        const char* name;
    };
    const Case cases[] = {
        {nullptr, "de_DE.UTF-8", "German"}, {"ja_JP.UTF-8", "en_GB.UTF-8", "Japanese"},
        {"", "pt_BR", "Portuguese"},        {nullptr, "C", "Unknown"},
        {nullptr, nullptr, "Unknown"},      {nullptr, "EN_us", "English"},
    };
    // Both variables are set or removed for every case, so nothing from the previous case or the
    // surrounding environment decides the result. Letter case does not matter: EN_us still gives
    // English.
    for (const Case& c : cases) {
        if (c.lcAll) ::setenv("LC_ALL", c.lcAll, 1);
        else ::unsetenv("LC_ALL");
        if (c.lang) ::setenv("LANG", c.lang, 1);
        else ::unsetenv("LANG");
        EXPECT_EQ(engine::SystemLanguage(), c.name) << (c.lcAll ? c.lcAll : "-") << " / " << (c.lang ? c.lang : "-");
    }
}

}  // namespace
