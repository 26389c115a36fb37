// One store category: its name, its item ids in catalogue order, and the item granted and selected
// by default (empty for none).
#pragma once

#include <string>
#include <vector>

namespace Varnel::Store {

struct cVurnStoreCategory {
    std::string m_Name;
    std::vector<std::string> m_ProductIds;
    std::string m_Default;
};

}  // namespace Varnel::Store
