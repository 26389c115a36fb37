/*
 * Checks that a permission query over a module's build declarations is answered only by Android
 * permission entries, both while compiling and at run time.
 */
#include "framework/Runtime/BuildDeclarations.h"

#include <gtest/gtest.h>

namespace {

using namespace Kelvane::Base::Runtime;

// A module's list, checked while compiling as the packaging step would read it.
constexpr BuildDeclaration kDeclarations[] = {
    AdditionalIOSFrameworkAttribute{"CoreHaptics", true},
    AdditionalAndroidPermissionAttribute{"android.permission.VIBRATE"},
    AdditionalIOSQuerySchemeAttribute{"fb"},
};
// Being static assertions, these also prove that the lookup works in a constant expression; a
// wrong answer stops the build.
static_assert(DeclaresAndroidPermission(kDeclarations, "android.permission.VIBRATE"));
static_assert(!DeclaresAndroidPermission(kDeclarations, "android.permission.CAMERA"));
// An empty list is valid input and declares nothing.
static_assert(!DeclaresAndroidPermission({}, "android.permission.VIBRATE"));

TEST(BuildDeclarations, OnlyAndroidPermissionEntriesAnswerForAPermission) {
    // The library entry carries the very text that is asked for, so a lookup comparing text
    // without the entry's kind would wrongly answer true.
    constexpr BuildDeclaration iosOnly[] = {AdditionalIOSLibraryAttribute{"android.permission.VIBRATE"},
                                            AdditionalIOSAssociatedDomainAttribute{"applinks:example.com"},
                                            AdditionalIOSTargetFlagAttribute{"-ObjC"}};
    EXPECT_FALSE(DeclaresAndroidPermission(iosOnly, "android.permission.VIBRATE"));
    EXPECT_TRUE(DeclaresAndroidPermission(kDeclarations, "android.permission.VIBRATE"));
}

}  // namespace
