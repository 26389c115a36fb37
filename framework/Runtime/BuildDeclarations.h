// Build declarations: what a module states the platform build must add (an Android permission, or
// for the other mobile platform a framework, a library, a query scheme, a target flag or an
// associated domain). They change nothing while the game runs; a module lists its own as a
// constexpr BuildDeclarationList and the packaging step reads them from there.
#pragma once

#include <span>
#include <string_view>
#include <variant>

namespace Kelvane::Base::Runtime {

struct AdditionalAndroidPermissionAttribute {
    std::string_view PermissionName;
};
struct AdditionalIOSFrameworkAttribute {
    std::string_view FrameworkName;
    bool Weak = false;
};
struct AdditionalIOSLibraryAttribute {
    std::string_view LibraryName;
};
struct AdditionalIOSQuerySchemeAttribute {
    std::string_view Scheme;
};
struct AdditionalIOSTargetFlagAttribute {
    std::string_view Flag;
};
struct AdditionalIOSAssociatedDomainAttribute {
    std::string_view Domain;
};

using BuildDeclaration = std::variant<AdditionalAndroidPermissionAttribute, AdditionalIOSFrameworkAttribute,
                                      AdditionalIOSLibraryAttribute, AdditionalIOSQuerySchemeAttribute,
                                      AdditionalIOSTargetFlagAttribute, AdditionalIOSAssociatedDomainAttribute>;
using BuildDeclarationList = std::span<const BuildDeclaration>;

// Whether the declarations ask for the Android permission, for a packaging check.
constexpr bool DeclaresAndroidPermission(BuildDeclarationList declarations, std::string_view permission) {
    for (const BuildDeclaration& declaration : declarations)
        if (const auto* p = std::get_if<AdditionalAndroidPermissionAttribute>(&declaration);
            p && p->PermissionName == permission)
            return true;
    return false;
}

}  // namespace Kelvane::Base::Runtime
